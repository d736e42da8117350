// Start-up steps of the settings: the configuration files beside the
// program and in the current directory, the start-up command file, the
// arguments the library is given, and the main window's panel.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../../model/model_support.h"
#include "../app_fixture.h"
#include "error_capture.h"
#include "settings_support.h"
#include "temp_files.h"

namespace {

struct library_args_case {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> kept;
};

void PrintTo(const library_args_case& c, std::ostream* os) { *os << c.name; }

class library_args : public testing::TestWithParam<library_args_case> {};

TEST_P(library_args, only_utf8_arguments_reach_the_library) {
  const library_args_case& c = GetParam();
  std::vector<std::string> text = c.args;
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::vector<char*> got = library_arguments(static_cast<int>(text.size()), argv.data());
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), nullptr);
  std::vector<std::string> kept;
  for (size_t i = 0; i + 1 < got.size(); ++i) kept.push_back(got[i]);
  EXPECT_EQ(kept, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    args, library_args,
    testing::Values(
        library_args_case{"program_only", {"kinloomw"}, {"kinloomw"}},
        library_args_case{"ascii", {"kinloomw", "a.ped", "-b"}, {"kinloomw", "a.ped", "-b"}},
        library_args_case{"utf8_name", {"kinloomw", "caf\xc3\xa9.ped"}, {"kinloomw", "caf\xc3\xa9.ped"}},
        library_args_case{"latin1_name_left_out", {"kinloomw", "caf\xe9.ped", "-b"}, {"kinloomw", "-b"}},
        library_args_case{"latin1_program_name_kept", {"/opt/k\xe9/kinloomw", "-b"}, {"/opt/k\xe9/kinloomw", "-b"}}),
    [](const testing::TestParamInfo<library_args_case>& i) { return std::string(i.param.name); });

// The panel paints its own background over the key catcher, which lies
// behind it, so the window shows the panel's text and no empty text box.
TEST_F(app_test, panel_covers_the_key_catcher) {
  EXPECT_TRUE(frame->panel->UseBackgroundColour());
  wxRect catcher = frame->key_catcher->GetRect();
  wxRect panel = frame->panel->GetRect();
  EXPECT_TRUE(panel.Contains(catcher)) << "the key catcher sticks out of the panel";
}

class startup_config_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    reset_settings();
    here_ = std::filesystem::current_path().string();
    dir_ = testing::TempDir() + "kl_start_" + std::to_string(getpid());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    program_cfg_ = program_config_path(nullptr);
    // The configuration file beside the test binary is one for every test
    // process: these tests take turns with it.
    lock_fd_ = open((program_cfg_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock_fd_ >= 0) flock(lock_fd_, LOCK_EX);
  }
  void TearDown() override {
    std::remove(program_cfg_.c_str());
    if (lock_fd_ >= 0) close(lock_fd_);  // the turn ends
    std::filesystem::current_path(here_);
    std::filesystem::remove_all(dir_);
    ped.clear();
    app_test::TearDown();
  }
  void save(const pedparms& p, const std::string& path) {
    error_capture cap;
    pedparms copy;
    copy = p;
    ASSERT_EQ(copy.save(path.c_str(), "1.8"), 1) << path;
  }

  settings_guard guard_;
  std::string here_, dir_, program_cfg_;
  int lock_fd_ = -1;  // holds the turn with the program directory's file
};

TEST_F(startup_config_test, both_configuration_files_the_current_directory_last) {
  pedparms beside, current;
  beside.sym_h = 31;
  beside.gap_h = 32;
  current.sym_h = 41;
  save(beside, program_cfg_);
  save(current, "kinloom.cfg");
  error_capture cap;
  load_program_config("kinloomw");
  EXPECT_EQ(pparms.sym_h, 31);
  EXPECT_EQ(pparms.gap_h, 32);
  load_current_config();
  EXPECT_EQ(pparms.sym_h, 41);   // the second one's values win
  EXPECT_EQ(pparms.gap_h, 16);   // a whole record: the default it carries
  EXPECT_EQ(cap.count(), 0u) << cap.all();
}

TEST_F(startup_config_test, missing_configuration_files_are_passed_over_in_silence) {
  error_capture cap;
  load_program_config("kinloomw");
  load_current_config();
  EXPECT_EQ(cap.count(), 0u);
  expect_same_settings(pparms, pedparms());
}

// A bad configuration file leaves its error pending: the start-up command
// file is then not opened, but its name is released all the same.
TEST_F(startup_config_test, bad_configuration_keeps_the_command_file_from_running) {
  std::string cmd = write_temp_file("kl_start_run.inp", "-u\n");
  write_temp_file("kl_start_" + std::to_string(getpid()) + "/kinloom.cfg", std::string("1.7 and more"));
  error_capture cap;
  load_current_config();
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  pparms.input_file_name = cmd.c_str();
  open_command_file(true);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_TRUE(pparms.input_file_name.is_null());
  std::remove(cmd.c_str());
}

// A bad configuration file leaves its error pending: the pedigree file of
// the command line is opened (the old members go), but its first record
// meets the pending error and the load stops there, keeping none.
TEST_F(startup_config_test, bad_configuration_cuts_the_start_up_pedigree_short) {
  fill(ped, {{"OLD", 'M', "", ""}});
  changed = 0;
  write_temp_file("kl_start_" + std::to_string(getpid()) + "/kinloom.cfg", std::string("1.7 and more"));
  std::string file = data_path("ped/basic.ped");
  std::vector<char*> argv = {const_cast<char*>("kinloomw"), &file[0], nullptr};
  error_capture cap;
  load_current_config();
  ASSERT_EQ(jterror.stat(), ERR_DATA);
  load_start_pedigree(2, argv.data());
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  EXPECT_EQ(cap.count(), 1u) << cap.all();  // only the configuration's report
}

// A configuration file in the current directory that names a command file:
// the start-up opens and runs it; "EXIT" asks to end the program.
TEST_F(startup_config_test, configuration_command_file_runs_at_start_up) {
  fill(ped, {{"A1", 'M', "", ""}});
  std::string cmd = dir_ + "/start.inp";
  write_temp_file("kl_start_" + std::to_string(getpid()) + "/start.inp", "-b\nA1\n\nEXIT\n-u\n");
  pedparms current;
  current.input_file_name = cmd.c_str();
  save(current, "kinloom.cfg");
  error_capture cap;
  load_current_config();
  EXPECT_EQ(text_of(pparms.input_file_name), cmd);
  open_command_file(true);
  EXPECT_NE(input_file, nullptr);
  EXPECT_TRUE(pparms.input_file_name.is_null());
  run_batch();
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(pparms.no_diag, 1);
  EXPECT_EQ(pparms.unsex, 0);  // after EXIT nothing more is read
  EXPECT_EQ(I_want_to_exit, 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
}

TEST_F(startup_config_test, start_up_command_file_that_cannot_be_opened) {
  pparms.input_file_name = "nowhere.inp";
  error_capture cap;
  open_command_file(true);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Could not open input file nowhere.inp");
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_TRUE(pparms.input_file_name.is_null());
}

}  // namespace
