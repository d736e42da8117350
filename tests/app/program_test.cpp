// The real program, run as a child process on the tests' X display and
// driven with xdotool (the tests are skipped when it is not installed).
#include "program_run.h"

namespace {

TEST_F(program_test, no_arguments_shows_the_main_window) {
  program_run run({});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  EXPECT_FALSE(main_window.empty()) << "the main window did not appear";
  std::string mine = visible_windows_of(run.pid());
  EXPECT_NE(mine.find(main_window), std::string::npos);
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended by itself";
}

// "Quit" chosen from the File menu with the keyboard: nothing is unsaved, so
// the program ends without a question, with status 0.
TEST_F(program_test, quit_with_nothing_unsaved_ends_with_status_0) {
  program_run run({});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  ASSERT_FALSE(main_window.empty()) << "the main window did not appear";
  EXPECT_TRUE(quits_with_status_0(run));
}

TEST_F(program_test, bad_switch_is_reported_and_ends_the_program_before_the_frame) {
  program_run run({"a.dat", "word"});
  ASSERT_GT(run.pid(), 0);
  // The report is a message box of the program; the main frame is not shown.
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::string id = box.substr(0, box.find('\n'));
  EXPECT_EQ(output_of("xdotool getwindowname " + id), "\n");  // untitled
  std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end after the report";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
