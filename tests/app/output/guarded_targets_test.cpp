// The files the run works from are no output's target: no drawing (text,
// PostScript, BMP, a key) and no "Print to file" replaces the loaded
// pedigree, the running command file, or a configuration file loaded at
// start-up, with -c or from the Configuration menu; "Save configuration"
// replaces neither the pedigree file nor the running command file; the
// pedigree save replaces neither the running command file nor a loaded
// configuration. Each under any of its names; each refusal code 2, naming
// the file and what it is, with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include <wx/cmndata.h>

#include "child_run.h"
#include "error_capture.h"
#include "jterror_wx.h"
#include "loader.h"
#include "menu_ids.h"
#include "output_support.h"
#include "pedigree_file.h"
#include "startup.h"
#include "switches.h"
#include "wxstr.h"

namespace {

// A message as its box shows it: a long name without a place to break may
// get line breaks of the box's own.
std::string as_shown(const std::string& message) {
  return from_wx(fit_message_text(to_wx(message), message_box_columns(), message_box_rows()));
}

const std::string family_file = std::string(KINLOOM_TEST_DATA) + "/output/family.dat";

// A file the run works from, and how it came to be that.
enum guarded_how { LOADED_PEDIGREE, RUNNING_COMMANDS, STARTUP_CONFIG, SWITCH_CONFIG, MENU_CONFIG };

struct guarded_kind {
  const char* name;
  guarded_how how;
  const char* file;  // its name in the test's directory
  const char* what;  // the refusal after the name
};

void PrintTo(const guarded_kind& k, std::ostream* os) { *os << k.name; }

const guarded_kind pedigree_kind{"pedigree", LOADED_PEDIGREE, "family.dat", " is the pedigree file; choose another name"};
const guarded_kind command_kind{"command_file", RUNNING_COMMANDS, "self.inp",
                                " is the running command file; choose another name"};
const guarded_kind startup_kind{"startup_configuration", STARTUP_CONFIG, "kinloom.cfg",
                                " is a loaded configuration file; choose another name"};
const guarded_kind switch_kind{"switch_configuration", SWITCH_CONFIG, "settings.cfg",
                               " is a loaded configuration file; choose another name"};
const guarded_kind menu_kind{"menu_configuration", MENU_CONFIG, "menu.cfg",
                             " is a loaded configuration file; choose another name"};

// A name of the guarded file: "%" stands for its own name.
struct name_form {
  const char* name;
  const char* form;  // "<absolute>": its whole path
};

void PrintTo(const name_form& n, std::ostream* os) { *os << n.name; }

const name_form same_name{"same_name", "%"};
const name_form dot_path{"dot_path", "./%"};
const name_form hard_link{"hard_link", "hard.lnk"};
const name_form symbolic_link{"symbolic_link", "soft.lnk"};
const name_form absolute_path{"absolute_path", "<absolute>"};
const name_form through_a_directory{"through_a_directory", "sub/../%"};

// One drawing: the default output type letter (0: a key on text, through
// the file dialogs) and the name it is given.
struct draw_case {
  const char* name;
  char type;
  name_form target;
};

void PrintTo(const draw_case& d, std::ostream* os) { *os << d.name; }

// The nine names the pedigree file's own guard is tested with.
const draw_case nine_names[] = {
    {"text_same_name", 'T', same_name},          {"text_dot_path", 'T', dot_path},
    {"text_hard_link", 'T', hard_link},          {"postscript_same_name", 'P', same_name},
    {"postscript_symbolic_link", 'P', symbolic_link}, {"postscript_absolute_path", 'P', absolute_path},
    {"bmp_hard_link", 'B', hard_link},           {"bmp_through_a_directory", 'B', through_a_directory},
    {"key_symbolic_link", 0, symbolic_link}};

const name_form six_forms[] = {same_name, dot_path, hard_link, symbolic_link, absolute_path, through_a_directory};

class guarded_target : public output_test {
 protected:
  void TearDown() override {
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    forget_pedigree_file();
    forget_configuration_files();
    printer_data().SetPrintMode(wxPRINT_MODE_PRINTER);
    printer_data().SetFilename(wxString());
    output_test::TearDown();
  }

  // Makes kind's file one the run works from, with a hard link, a symbolic
  // link and a directory beside it; the command file that runs the drawings
  // is self.inp ("F1").
  void make(const guarded_kind& kind) {
    kind_ = kind;
    ASSERT_TRUE(put_bytes(path("self.inp"), "F1\n"));
    switch (kind.how) {
      case LOADED_PEDIGREE: {
        std::filesystem::copy_file(family_file, path("family.dat"));
        error_capture cap;
        ASSERT_EQ(loadfile("family.dat", ped, 0), 1) << cap.all();
        break;
      }
      case RUNNING_COMMANDS:
        break;
      case STARTUP_CONFIG:
      case SWITCH_CONFIG:
      case MENU_CONFIG: {
        error_capture cap;
        ASSERT_EQ(pparms.save(path(kind.file).c_str(), kinloom_version), 1) << cap.all();
        if (kind.how == STARTUP_CONFIG) {
          load_current_config();  // the current directory's kinloom.cfg
        } else if (kind.how == SWITCH_CONFIG) {
          ASSERT_EQ(apply_switch("-csettings.cfg"), 1) << cap.all();
        } else {
          wxTEST_DIALOG(menu(ID_LOAD_CONFIG), expect_file(path(kind.file)));
        }
        ASSERT_EQ(cap.count(), 0u) << cap.all();
        ASSERT_EQ(is_configuration_file(kind.file), 1);
        break;
      }
    }
    std::filesystem::create_hard_link(path(kind.file), path("hard.lnk"));
    std::filesystem::create_symlink(kind.file, path("soft.lnk"));
    std::filesystem::create_directory(path("sub"));
    original_ = bytes_of(path(kind.file));
    listing_ = listing(dir_);
  }

  // The name form gives for the guarded file.
  std::string name_of(const name_form& form) const {
    std::string f = form.form;
    if (f == "<absolute>") return path(kind_.file);
    size_t at = f.find('%');
    if (at != std::string::npos) f.replace(at, 1, kind_.file);
    return f;
  }

  // Opens self.inp as the command file that runs.
  void run_commands_file() {
    input_file = std::fopen(path("self.inp").c_str(), "r");
    ASSERT_NE(input_file, nullptr);
  }

  // Draws F1 from the command file self.inp on type to file (type 0: the
  // key on text through the file dialogs, the command file open all the
  // while); the text of the message box that follows, and the result.
  std::string draw(char type, const std::string& file, int* result) {
    seen_dialog seen;
    run_commands_file();
    if (!type) {
      std::string key = path("legend.key");
      std::ofstream(key) << "Legend\n1 affected\n";
      wxTEST_DIALOG(*result = sortkey(OUT_TEXT), expect_file(key), expect_file(file), expect_message(wxOK, &seen));
      std::remove(key.c_str());
    } else {
      if (!file.empty()) pparms.save_file = file.c_str();
      pparms.default_output_type = type;
      wxTEST_DIALOG(*result = display(ped, 0), expect_message(wxOK, &seen));
    }
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    return seen.message;
  }

  // The guarded file and the directory are as make left them.
  void expect_untouched() {
    EXPECT_EQ(bytes_of(path(kind_.file)), original_);
    EXPECT_EQ(listing(dir_), listing_);
    EXPECT_TRUE(std::filesystem::is_symlink(path("soft.lnk")));
  }

  guarded_kind kind_ = pedigree_kind;
  std::string original_;  // the guarded file's bytes
  std::string listing_;   // the directory's names
};

// ------------------------------------------------------------ drawings

class guarded_drawing : public guarded_target,
                        public testing::WithParamInterface<std::tuple<guarded_kind, draw_case>> {};

TEST_P(guarded_drawing, is_refused_and_nothing_is_written) {
  const guarded_kind& kind = std::get<0>(GetParam());
  const draw_case& d = std::get<1>(GetParam());
  make(kind);
  std::string file = name_of(d.target);
  if (!d.type && file[0] != '/') file = path(file);  // the file dialog gives a whole path
  int r = -1;
  EXPECT_EQ(draw(d.type, file, &r), as_shown(file + kind.what));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(files, guarded_drawing,
                         testing::Combine(testing::Values(command_kind, startup_kind, switch_kind, menu_kind),
                                          testing::ValuesIn(nine_names)),
                         [](const testing::TestParamInfo<std::tuple<guarded_kind, draw_case>>& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// A file the run works from under one of its names.
class guarded_name : public guarded_target, public testing::WithParamInterface<std::tuple<guarded_kind, name_form>> {
 protected:
  // Makes the file one the run works from (the command file running) and
  // saves with save to the name: refused, nothing written.
  void expect_save_refused(const std::function<short(const char*)>& save) {
    const guarded_kind& kind = std::get<0>(GetParam());
    make(kind);
    if (kind.how == RUNNING_COMMANDS) run_commands_file();
    std::string file = name_of(std::get<1>(GetParam()));
    error_capture cap;
    EXPECT_EQ(save(file.c_str()), 0);
    EXPECT_EQ(cap.all(), file + kind.what);
    EXPECT_EQ(cap.codes(), std::vector<short>{ERR_DATA});
    expect_untouched();
  }
};

std::string kind_and_name(const testing::TestParamInfo<std::tuple<guarded_kind, name_form>>& i) {
  return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
}

// The print dialog's "Print to file" into a file the run works from.
class guarded_print_to_file : public guarded_name {};

TEST_P(guarded_print_to_file, is_refused_and_nothing_is_written) {
  const guarded_kind& kind = std::get<0>(GetParam());
  make(kind);
  std::string file = name_of(std::get<1>(GetParam()));
  printer_data().SetPrintMode(wxPRINT_MODE_FILE);
  printer_data().SetFilename(wxString::FromUTF8(file.c_str()));
  int r = -1;
  EXPECT_EQ(draw('I', "", &r), as_shown(file + kind.what));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(files, guarded_print_to_file,
                         testing::Combine(testing::Values(pedigree_kind, command_kind, startup_kind, switch_kind,
                                                          menu_kind),
                                          testing::ValuesIn(six_forms)),
                         kind_and_name);

// Printing into another file still works with all of them in place.
TEST_F(guarded_target, print_to_another_file_is_written) {
  make(switch_kind);
  printer_data().SetPrintMode(wxPRINT_MODE_FILE);
  printer_data().SetFilename(wxString::FromUTF8(path("printed.ps").c_str()));
  run_commands_file();
  pparms.default_output_type = 'I';
  error_capture cap;
  EXPECT_EQ(display(ped, 0), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(bytes_of(path("printed.ps")).rfind("%!PS", 0), 0u);
}

// ------------------------------------------------------------ saves

// "Save configuration" into the pedigree file or the running command file.
class guarded_configuration_save : public guarded_name {};

TEST_P(guarded_configuration_save, is_refused_and_nothing_is_written) { expect_save_refused(save_configuration); }

INSTANTIATE_TEST_SUITE_P(files, guarded_configuration_save,
                         testing::Combine(testing::Values(pedigree_kind, command_kind), testing::ValuesIn(six_forms)),
                         kind_and_name);

// The menu command, as a user meets it: the loaded family.dat is kept.
TEST_F(guarded_target, save_configuration_command_keeps_the_pedigree_file) {
  make(pedigree_kind);
  seen_dialog seen;
  wxTEST_DIALOG(menu(ID_SAVE_CONFIG), expect_file(path("family.dat")), expect_message(wxOK, &seen));
  EXPECT_EQ(seen.message, as_shown(path("family.dat") + pedigree_kind.what));
  expect_untouched();
}

// A loaded configuration file may be saved over: that is what the command
// is for ("kinloom.cfg for new default"); it stays a loaded one.
TEST_F(guarded_target, save_configuration_replaces_a_loaded_configuration) {
  make(startup_kind);
  pparms.sym_w = 37;
  error_capture cap;
  EXPECT_EQ(save_configuration("kinloom.cfg"), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_NE(bytes_of(path("kinloom.cfg")), original_);
  EXPECT_EQ(is_configuration_file("kinloom.cfg"), 1);
  EXPECT_EQ(is_configuration_file("hard.lnk"), 1);  // the file loaded, still held
}

// The pedigree save into the running command file or a loaded
// configuration file.
class guarded_pedigree_save : public guarded_name {};

TEST_P(guarded_pedigree_save, is_refused_and_nothing_is_written) {
  expect_save_refused([](const char* file) { return savefile(file, ped); });
}

INSTANTIATE_TEST_SUITE_P(files, guarded_pedigree_save,
                         testing::Combine(testing::Values(command_kind, startup_kind, switch_kind, menu_kind),
                                          testing::ValuesIn(six_forms)),
                         kind_and_name);

// The menu command: saved = 1 only after a save that worked.
TEST_F(guarded_target, save_pedigree_command_keeps_a_loaded_configuration) {
  make(switch_kind);
  saved = 0;
  seen_dialog seen;
  wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), expect_file(path("settings.cfg")), expect_message(wxOK, &seen));
  EXPECT_EQ(seen.message, as_shown(path("settings.cfg") + switch_kind.what));
  EXPECT_EQ(saved, 0);
  expect_untouched();
}

// A command file that has ended is no longer the running one; a
// configuration that failed to load was never a loaded one.
TEST_F(guarded_target, an_ended_command_file_and_a_failed_configuration_are_not_guarded) {
  make(command_kind);
  EXPECT_EQ(is_command_file("self.inp"), 0);
  run_commands_file();
  EXPECT_EQ(is_command_file("self.inp"), 1);
  EXPECT_EQ(is_command_file("hard.lnk"), 1);
  std::fclose(input_file);
  input_file = nullptr;
  EXPECT_EQ(is_command_file("self.inp"), 0);
  ASSERT_TRUE(put_bytes(path("broken.cfg"), "not a configuration"));
  {
    error_capture cap;
    EXPECT_EQ(apply_switch("-cbroken.cfg"), 0);
  }
  EXPECT_EQ(is_configuration_file("broken.cfg"), 0);
  error_capture cap;
  pparms.default_output_type = 'T';
  pparms.save_file = "self.inp";
  ASSERT_TRUE(put_bytes(path("draw.inp"), "F1\n"));
  input_file = std::fopen(path("draw.inp").c_str(), "r");
  ASSERT_NE(input_file, nullptr);
  EXPECT_EQ(display(ped, 0), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_NE(bytes_of(path("self.inp")), "F1\n");
}

}  // namespace
