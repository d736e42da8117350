// End to end: the built program opens the bundled example as scripts/run
// does with no arguments (the example's DAT file named on the command line):
// the main window appears with no report, and "Quit" ends it with status 0,
// since a pedigree just loaded has nothing unsaved.
#include <sstream>
#include <string>

#include "program_run.h"

namespace {

TEST_F(program_test, opens_the_bundled_example_without_a_report) {
  program_run run({std::string(KINLOOM_SOURCE_DIR) + "/examples/family.dat"});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  ASSERT_FALSE(main_window.empty()) << "the main window did not appear";
  // Only the frame and the message console: a report would stand in an
  // untitled message box of its own.
  usleep(500 * 1000);
  std::istringstream windows(visible_windows_of(run.pid()));
  for (std::string id; std::getline(windows, id);) {
    std::string name = output_of("xdotool getwindowname " + id);
    EXPECT_TRUE(name == "KINLOOMW v1.8\n" || name == "KINLOOM message\n") << "window [" << name << "]";
  }
  ASSERT_EQ(run.wait_exit(1), -1) << "the program ended by itself";
  EXPECT_TRUE(quits_with_status_0(run));
}

}  // namespace
