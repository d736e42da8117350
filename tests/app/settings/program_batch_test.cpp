// End to end: the built program in batch mode. Command files given on the
// command line or by a configuration file in the current directory, bad
// switches, a command file that cannot be opened, a file name that is not
// UTF-8.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../program_run.h"
#include "pedparms.h"
#include "temp_files.h"

namespace {

// The directory a program_run will make its current directory, made
// beforehand so that files can be put into it.
std::string run_directory() {
  std::string dir = testing::TempDir() + "kinloomw_run_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

// A command file `name` in directory dir, named on the command line by its
// name alone (the program runs in dir), so that "-m" and the name stay
// within a switch's 30 characters however long the temporary path is.
std::string command_file_in(const std::string& dir, const std::string& name, const std::string& text) {
  write_temp_file(dir.substr(testing::TempDir().size()) + "/" + name, text);
  return "-m" + name;
}

// Height in pixels of a window (xdotool window id).
int window_height(const std::string& id) {
  std::string geometry = output_of("xdotool getwindowgeometry " + id + " 2>/dev/null");
  std::string::size_type x = geometry.rfind('x');
  return x == std::string::npos ? 0 : std::atoi(geometry.c_str() + x + 1);
}

TEST_F(program_test, command_file_with_switches_ids_a_blank_line_and_exit_ends_with_status_0) {
  std::string dir = run_directory();
  std::string m = command_file_in(dir, "a.inp", "-sh30 -oS\n001002\n\n-b\n001005 trailing words\nEXIT\n001003\n");
  program_run run({data_path("ped/basic.ped"), m});
  ASSERT_GT(run.pid(), 0);
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end (a dialog is waiting?): " << visible_windows_of(run.pid());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A start-up command file that ends without "EXIT": the main window opens.
TEST_F(program_test, command_file_without_exit_leaves_the_main_window) {
  std::string dir = run_directory();
  std::string m = command_file_in(dir, "b.inp", "001002\n");
  program_run run({data_path("ped/basic.ped"), m});
  ASSERT_GT(run.pid(), 0);
  EXPECT_FALSE(poll(visible_main_window).empty()) << "the main window did not appear";
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended by itself";
}

// What a user tries first: the whole help text in an untitled box, then
// the program ends without its main window.
TEST_F(program_test, bad_switch_shows_the_whole_help_text_and_ends) {
  program_run run({"-?"});
  ASSERT_GT(run.pid(), 0);
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::string id = first_window(box);
  EXPECT_EQ(output_of("xdotool getwindowname " + id), "\n");  // untitled
  EXPECT_GT(window_height(id), 21 * 12) << "the box is too small for the 21 lines of help";
  std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end after the report";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

// Reported in a box; the program then goes on and shows its main window.
TEST_F(program_test, command_file_that_cannot_be_opened_is_reported) {
  std::string missing = testing::TempDir() + "kl" + std::to_string(getpid()) + "no.inp";
  std::remove(missing.c_str());
  program_run run({"-m" + missing});
  ASSERT_GT(run.pid(), 0);
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::system(("xdotool windowfocus --sync " + first_window(box) + " key Return").c_str());
  EXPECT_FALSE(poll(visible_main_window).empty()) << "the main window did not appear after the report";
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended";
}

// kinloom.cfg of the current directory is read at start-up; the command
// file it names runs, and its "EXIT" ends the program before any window.
TEST_F(program_test, configuration_in_the_current_directory_runs_its_command_file) {
  std::string dir = run_directory();
  write_temp_file(dir.substr(testing::TempDir().size()) + "/run.inp", "001003\nEXIT\n");
  pedparms cfg;
  cfg.input_file_name = "run.inp";
  ASSERT_EQ(cfg.save((dir + "/kinloom.cfg").c_str(), "1.8"), 1);
  program_run run({data_path("ped/basic.ped")});
  ASSERT_GT(run.pid(), 0);
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end: " << visible_windows_of(run.pid());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A pedigree file whose name is Latin-1, not UTF-8: loaded by its bytes,
// and the library prints no warning about converting it.
TEST_F(program_test, file_name_that_is_not_utf8_loads_without_a_warning) {
  std::string dir = testing::TempDir() + "kl_latin1_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string name = dir + "/caf\xe9.ped";
  std::filesystem::copy_file(data_path("ped/basic.ped"), name, std::filesystem::copy_options::overwrite_existing);
  std::string m = command_file_in(dir, "c.inp", "001005\nEXIT\n");
  std::string out = output_of("cd '" + dir + "' && timeout 20 '" + program_path + "' \"$(printf 'caf\\351.ped')\" " + m +
                              " 2>&1; echo \"status $?\"");
  EXPECT_EQ(out.find("couldn't be converted"), std::string::npos) << out;
  EXPECT_NE(out.find("status 0"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
