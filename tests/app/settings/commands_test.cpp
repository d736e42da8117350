// The Configuration menu's commands, "Input command file" and the command
// file that runs at the end of every menu command.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../../jtkit_gui/toolkit_dialogs.h"
#include "../../model/model_support.h"
#include "../app_fixture.h"
#include "error_capture.h"
#include "settings_support.h"
#include "switches.h"
#include "temp_files.h"

namespace {

// A line-input dialog of a console, with or without its History button:
// the field is set to `value`, then the dialog ends with `id`.
expect_dialog<wxDialog> answer_line(const std::string& value, int id = wxID_OK) {
  return expect_dialog<wxDialog>([value, id](wxDialog* dlg) -> int {
    if (auto* t = dynamic_cast<wxTextEntryDialog*>(dlg)) {
      t->SetValue(to_wx(value));
    } else if (auto* h = dynamic_cast<jt_history_dialog*>(dlg)) {
      h->SetValue(to_wx(value));
    } else {
      ADD_FAILURE() << describe_dialog(dlg) << " where a line was asked for";
      return wxID_CANCEL;
    }
    return id;
  });
}

// The text control placed right after the prompt `prompt` on a form page.
wxTextCtrl* field_after(wxWindow* page, const std::string& prompt) {
  bool next = false;
  for (wxWindow* child : page->GetChildren()) {
    if (next) return dynamic_cast<wxTextCtrl*>(child);
    if (auto* label = dynamic_cast<wxStaticText*>(child)) next = from_wx(label->GetLabel()) == prompt;
  }
  return nullptr;
}

std::string console_text(jtwindow& w) {
  wxTextCtrl* t = w.get_textwin();
  return t ? from_wx(t->GetValue()) : std::string();
}

class commands_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    reset_settings();
    fill(ped, {{"A1", 'M', "", ""}, {"A2", 'F', "", ""}});
  }
  void TearDown() override {
    ped.clear();
    app_test::TearDown();
  }
  std::string path(const std::string& name) { return testing::TempDir() + "kl_cmd_" + std::to_string(getpid()) + name; }
  std::string file(const std::string& name, const std::string& content) {
    return write_temp_file("kl_cmd_" + std::to_string(getpid()) + name, content);
  }

  settings_guard guard_;
};

// ------------------------------------------------------------- configure

TEST_F(commands_test, configure_applies_the_typed_switches) {
  error_capture cap;
  short r = -1;
  wxTEST_DIALOG(r = configure(), answer_line("-sh30 -g3"));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(pparms.sym_h, 30);
  EXPECT_EQ(pparms.gen_to_print, 3);
  EXPECT_EQ(console_text(prompt_window), "Enter ? for help");
  EXPECT_EQ(cap.count(), 0u);
}

TEST_F(commands_test, configure_question_mark_shows_the_help_once) {
  seen_dialog help;
  short r = -1;
  wxTEST_DIALOG(r = configure(), answer_line("?"), expect_message(wxOK, &help), answer_line("-u"));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(pparms.unsex, 1);
  EXPECT_EQ(help.message, flag_help_str);
  EXPECT_EQ(help.caption, "");

  // A second "?" is handed to the switches, which find none in it.
  wxTEST_DIALOG(r = configure(), answer_line("?"), expect_message(wxOK), answer_line("?"));
  EXPECT_EQ(r, 1);
}

TEST_F(commands_test, configure_cancel_returns_0) {
  short r = -1;
  wxTEST_DIALOG(r = configure(), answer_line("-u", wxID_CANCEL));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(pparms.unsex, 0);
  wxTEST_DIALOG(r = configure(), answer_line("?"), expect_message(wxOK), answer_line("-u", wxID_CANCEL));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(pparms.unsex, 0);
}

TEST_F(commands_test, configure_bad_switch_returns_0) {
  error_capture cap;
  short r = -1;
  wxTEST_DIALOG(r = configure(), answer_line("-b -ox"));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(pparms.no_diag, 1);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Bad output type X (must be one of PBIS)");
}

TEST_F(commands_test, configure_empty_answer_opens_the_settings_form) {
  short r = -1;
  auto form_ok = expect_dialog<modal_panel>([](modal_panel* page) {
    EXPECT_EQ(from_wx(page->GetTitle()).rfind("Edit parameters", 0), 0u);
    wxTextCtrl* t = field_after(page, "Symbol height     ");
    EXPECT_NE(t, nullptr);
    if (t) t->SetValue(wxASCII_STR("44"));
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(r = configure(), answer_line(""), form_ok);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(pparms.sym_h, 44);

  auto form_cancel = expect_dialog<modal_panel>([](modal_panel* page) {
    if (wxTextCtrl* t = field_after(page, "Symbol height     ")) t->SetValue(wxASCII_STR("55"));
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(r = configure(), answer_line(""), form_cancel);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(pparms.sym_h, 44);
}

TEST_F(commands_test, change_configuration_menu_item) {
  error_capture cap;
  wxTEST_DIALOG(menu(ID_CHANGE_CONFIG), answer_line("-r5"));
  EXPECT_EQ(pparms.max_gen, 5);
  EXPECT_EQ(im_busy, 0);
  EXPECT_FALSE(frame_closed());
  EXPECT_EQ(cap.count(), 0u);
}

// ------------------------------------------------------ configuration files

TEST_F(commands_test, save_configuration_writes_the_chosen_file) {
  std::string cfg = path("saved.cfg");
  std::remove(cfg.c_str());
  pparms.sym_w = 37;
  seen_dialog seen;
  error_capture cap;
  wxTEST_DIALOG(menu(ID_SAVE_CONFIG), expect_file(cfg, wxID_OK, &seen));
  EXPECT_EQ(seen.message, "Select file to save to (kinloom.cfg for new default)");
  EXPECT_TRUE(seen.save_style);  // a new file can be named
  EXPECT_EQ(seen.wildcard, "*.cfg");
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  pedparms back;
  EXPECT_EQ(back.load(cfg.c_str(), "1.8"), 1);
  EXPECT_EQ(back.sym_w, 37);
  std::remove(cfg.c_str());
}

TEST_F(commands_test, load_configuration_reads_the_chosen_file) {
  pedparms p;
  p.gap_h = 21;
  std::string cfg = path("load.cfg");
  {
    error_capture cap;
    ASSERT_EQ(p.save(cfg.c_str(), "1.8"), 1);
  }
  seen_dialog seen;
  error_capture cap;
  wxTEST_DIALOG(menu(ID_LOAD_CONFIG), expect_file(cfg, wxID_OK, &seen));
  EXPECT_EQ(seen.message, "Select configuration file to load");
  EXPECT_EQ(seen.wildcard, "*.cfg");
  EXPECT_EQ(pparms.gap_h, 21);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  std::remove(cfg.c_str());
}

// A configuration file that carries a command file name: the command file
// runs at the end of the same command.
TEST_F(commands_test, loaded_configuration_runs_its_command_file) {
  std::string cmd = file("from_cfg.inp", "-sw42\nA1\n");
  pedparms p;
  p.gap_h = 21;
  p.input_file_name = cmd.c_str();
  std::string cfg = path("with_cmd.cfg");
  {
    error_capture cap;
    ASSERT_EQ(p.save(cfg.c_str(), "1.8"), 1);
  }
  error_capture cap;
  wxTEST_DIALOG(menu(ID_LOAD_CONFIG), expect_file(cfg));
  EXPECT_EQ(pparms.gap_h, 21);
  EXPECT_EQ(pparms.sym_w, 42);
  EXPECT_TRUE(pparms.input_file_name.is_null());  // released once opened
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(im_busy, 0);
  EXPECT_FALSE(frame_closed());
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  std::remove(cfg.c_str());
  std::remove(cmd.c_str());
}

TEST_F(commands_test, cancelled_file_choices_do_nothing) {
  error_capture cap;
  for (int id : {int(ID_LOAD_CONFIG), int(ID_SAVE_CONFIG), int(ID_COMMAND_FILE)}) {
    SCOPED_TRACE(id);
    wxTEST_DIALOG(menu(id), expect_file_cancel());
    EXPECT_EQ(im_busy, 0);
    EXPECT_FALSE(frame_closed());
  }
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_TRUE(pparms.input_file_name.is_null());
  expect_same_settings(pparms, pedparms());
}

// ------------------------------------------------------------ command files

TEST_F(commands_test, input_command_file_runs_after_the_command) {
  std::string cmd = file("run.inp", "-sh33\nA1\n\n-b\nA2\n");
  seen_dialog seen;
  error_capture cap;
  int iconised = prompt_window.iconise_count();
  int frame_iconised = frame->iconised;
  wxTEST_DIALOG(menu(ID_COMMAND_FILE), expect_file(cmd, wxID_OK, &seen));
  EXPECT_EQ(frame->iconised, frame_iconised + 1);  // while the file ran; restored after
  EXPECT_EQ(seen.message, "Select command file to read");
  EXPECT_EQ(seen.wildcard, "*.inp");
  EXPECT_EQ(pparms.sym_h, 33);
  EXPECT_EQ(pparms.no_diag, 1);  // the blank line did not end the run
  EXPECT_TRUE(pparms.input_file_name.is_null());
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(prompt_window.iconise_count(), iconised + 1);
  EXPECT_FALSE(frame->IsIconized());
  EXPECT_EQ(im_busy, 0);
  EXPECT_FALSE(frame_closed());
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  std::remove(cmd.c_str());
}

TEST_F(commands_test, command_file_exit_deletes_the_frame) {
  std::string cmd = file("exit.inp", "A1\nEXIT\n-b\n");
  saved = 0;  // no question about unsaved data
  wxTEST_DIALOG(menu(ID_COMMAND_FILE), expect_file(cmd));
  EXPECT_EQ(I_want_to_exit, 1);
  EXPECT_EQ(pparms.no_diag, 0);  // nothing after EXIT ran
  EXPECT_TRUE(frame_closed());
  EXPECT_EQ(im_busy, 1);
  EXPECT_TRUE(wait_main_frame_gone());
  std::remove(cmd.c_str());
}

TEST_F(commands_test, command_file_that_cannot_be_opened_is_reported) {
  std::string missing = path("missing.inp");
  std::remove(missing.c_str());
  error_capture cap;
  wxTEST_DIALOG(menu(ID_COMMAND_FILE), expect_file(missing));  // the dialog's probe file is gone again
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Could not open input file " + missing);
  EXPECT_EQ(frame->iconised, 0);  // no command file ran
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_TRUE(pparms.input_file_name.is_null());
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(im_busy, 0);
  EXPECT_FALSE(frame_closed());
}

// A command file named by any means runs at the end of any command, even
// after the command reported an error.
TEST_F(commands_test, named_command_file_runs_after_a_failing_command) {
  std::string cmd = file("after.inp", "-u\n");
  pparms.input_file_name = cmd.c_str();
  error_capture cap;
  wxTEST_DIALOG(menu(ID_CHANGE_CONFIG), answer_line("-ox"));
  EXPECT_EQ(cap.count(), 1u);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_TRUE(pparms.input_file_name.is_null());
  // The error of the command is still pending, so the batch loop did not run.
  EXPECT_EQ(pparms.unsex, 0);
  std::remove(cmd.c_str());
}

// After a menu command the named command file is opened whether or not the
// command left an error pending (at start-up it is not opened then): it is
// opened, or reported when it cannot be, though its lines do not run.
TEST_F(commands_test, command_file_is_opened_after_a_failing_command) {
  struct row {
    const char* name;
    bool exists;
    size_t messages;  // the command's, then the open's
    int frame_iconised;  // 1: the file was open while the batch loop ran
  };
  const row rows[] = {{"opened_not_run", true, 1, 1}, {"missing_reported", false, 2, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string cmd = r.exists ? file("failing.inp", "-u\n") : path("failing_missing.inp");
    if (!r.exists) std::remove(cmd.c_str());
    pparms.input_file_name = cmd.c_str();
    error_capture cap;
    int iconised = frame->iconised;
    wxTEST_DIALOG(menu(ID_CHANGE_CONFIG), answer_line("-ox"));
    ASSERT_EQ(cap.count(), r.messages) << cap.all();
    EXPECT_EQ(cap.messages()[0], "Bad output type X (must be one of PBIS)");
    if (r.messages > 1) {
      EXPECT_EQ(cap.messages()[1], "Could not open input file " + cmd);
      EXPECT_EQ(cap.codes()[1], ERR_LIMIT);
    }
    EXPECT_EQ(frame->iconised, iconised + r.frame_iconised);
    EXPECT_EQ(pparms.unsex, 0);  // the pending error kept the lines from running
    EXPECT_EQ(input_file, nullptr);
    EXPECT_TRUE(pparms.input_file_name.is_null());
    EXPECT_EQ(im_busy, 0);
    std::remove(cmd.c_str());
  }
}

TEST_F(commands_test, command_file_switch_line_names_the_next_command_file) {
  // The second file is named relative to the working directory.
  const std::string second = "kl_second_" + std::to_string(getpid()) + ".inp";
  {
    std::ofstream out(second);
    out << "-u\n";
  }
  std::string first = file("first.inp", "-m" + second + "\nA1\n");
  // Only the chooser's name runs in this command; the name set by the
  // file's -m line waits for the end of the next command.
  wxTEST_DIALOG(menu(ID_COMMAND_FILE), expect_file(first));
  EXPECT_EQ(pparms.unsex, 0);
  EXPECT_EQ(text_of(pparms.input_file_name), second);
  wxTEST_DIALOG(menu(ID_CHANGE_CONFIG), answer_line("-a"));
  EXPECT_EQ(pparms.unsex, 1);
  EXPECT_TRUE(pparms.input_file_name.is_null());
  std::remove(first.c_str());
  std::remove(second.c_str());
}

}  // namespace
