// A 3,000-character name on the command line, as the real program shows it:
// every message box that names it appears, lies within the screen, and is
// answered with the Return key; the program then goes on as it does after
// a short name.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui_test.h"
#include "program_run.h"

namespace {

const std::string long_name = "/tmp/" + std::string(2995, 'n');

struct long_name_case {
  const char* name;
  std::vector<std::string> args;
  bool goes_on;  // the main window shows afterwards; else the program ends
};

void PrintTo(const long_name_case& c, std::ostream* os) { *os << c.name; }

class long_name_box_test : public program_test, public testing::WithParamInterface<long_name_case> {};

TEST_P(long_name_box_test, box_fits_the_screen_and_is_answered) {
  const long_name_case& c = GetParam();
  {
    std::ofstream inp(program_run::directory() + "/draw.inp");  // one drawing
    inp << "F1\n";
  }
  program_run run(c.args);
  ASSERT_GT(run.pid(), 0);
  wxSize screen = wxGetDisplaySize();
  int boxes = 0;
  bool ended = false, main_shown = false;
  // Answers each box as it comes, for about 15 seconds at most.
  for (int i = 0; i < 300 && !ended && !main_shown; ++i) {
    usleep(50 * 1000);
    std::istringstream windows(visible_windows_of(run.pid()));
    for (std::string id; std::getline(windows, id);) {
      std::string name = output_of("xdotool getwindowname " + id + " 2>/dev/null");
      if (name == "KINLOOMW v1.8\n") main_shown = true;
      if (name != "\n" && name != "Error\n") continue;  // the consoles, the main window
      screen_rect g = window_geometry(id);
      ++boxes;
      EXPECT_GE(g.x, 0) << "box " << boxes;
      EXPECT_GE(g.y, 0) << "box " << boxes;
      EXPECT_GT(g.width, 0) << "box " << boxes;
      EXPECT_LE(g.x + g.width, screen.GetWidth()) << "box " << boxes << " is wider than the screen";
      EXPECT_LE(g.y + g.height, screen.GetHeight()) << "box " << boxes << " is taller than the screen";
      std::system(("xdotool windowfocus --sync " + id + " key Return 2>/dev/null").c_str());
      usleep(200 * 1000);
    }
    if (!main_shown) ended = run.wait_exit(1) != -1;
  }
  EXPECT_GE(boxes, 1) << "no message box appeared";
  if (c.goes_on)
    EXPECT_TRUE(main_shown) << "the program did not go on to its main window";
  else
    EXPECT_TRUE(ended) << "the program did not end after the report";
}

INSTANTIATE_TEST_SUITE_P(
    names, long_name_box_test,
    testing::Values(
        // "Could not open input file %s"; the program goes on without a batch.
        long_name_case{"command_file", {"-m" + long_name}, true},
        // "Problem with %s - could not load configuration file %s": the switch
        // is refused and the program ends.
        long_name_case{"configuration_file", {"-c" + long_name}, false},
        // "Bad switch: %s" for a word after the pedigree file's name.
        long_name_case{"bad_switch", {"a.dat", long_name.substr(1)}, false},
        // A drawing's file of that name cannot be made: the batch reports it.
        long_name_case{"drawing_file", {std::string(KINLOOM_SOURCE_DIR) + "/examples/family.dat", "-oP",
                                        "-f" + long_name, "-mdraw.inp"},
                       true}),
    [](const testing::TestParamInfo<long_name_case>& i) { return std::string(i.param.name); });

}  // namespace
