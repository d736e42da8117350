// The consoles during a long batch run, as a person watching the screen
// sees them: the real program draws the bundled example's founder over and
// over from a command file, and the test reads the screen's pixels where the
// two consoles stand. No event loop runs during the batch; the consoles must
// show their text all the same, and be painted again after another window
// has lain over them.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "gui_test.h"
#include "program_run.h"

namespace {

// What the screen shows in a rectangle, by kinds of pixels.
struct pixel_count {
  long all = 0, light = 0, dark = 0, red = 0;
  bool painted_with_text() const { return all > 0 && light * 2 > all && dark > 0; }
  bool red_all_over() const { return all > 0 && red * 10 > all * 9; }
  std::string describe() const {
    return std::to_string(all) + " pixels, " + std::to_string(light) + " light, " + std::to_string(dark) +
           " dark, " + std::to_string(red) + " red";
  }
};

// Reads the rectangle from the screen itself (the root window, as it is
// shown, windows lying over others included).
pixel_count screen_pixels(const screen_rect& r, const std::string& scratch) {
  pixel_count c;
  if (r.width <= 0 || r.height <= 0) return c;
  std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                     std::to_string(r.y);
  if (std::system(("import -window root -crop " + crop + " +repage -depth 8 ppm:" + scratch + " 2>/dev/null").c_str()) !=
      0)
    return c;
  std::ifstream in(scratch, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255 || w <= 0 || h <= 0) return c;
  std::string data(static_cast<size_t>(w) * h * 3, '\0');
  in.read(&data[0], static_cast<std::streamsize>(data.size()));
  for (size_t i = 0; i + 2 < data.size(); i += 3) {
    int R = static_cast<unsigned char>(data[i]), G = static_cast<unsigned char>(data[i + 1]),
        B = static_cast<unsigned char>(data[i + 2]);
    ++c.all;
    if (R > 200 && G > 200 && B > 200) ++c.light;
    if (R < 120 && G < 120 && B < 120) ++c.dark;
    if (R > 200 && G < 80 && B < 80) ++c.red;
  }
  return c;
}

// Polls (about `seconds` at most) until test(pixels of every rectangle)
// holds for each; the last counts are left in `last`.
template <class F>
bool poll_pixels(const std::vector<screen_rect>& rects, const std::string& scratch, double seconds, F test,
                 std::vector<pixel_count>& last) {
  for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
    last.clear();
    bool all = true;
    for (const screen_rect& r : rects) {
      last.push_back(screen_pixels(r, scratch));
      all = all && test(last.back());
    }
    if (all) return true;
    usleep(100 * 1000);
  }
  return false;
}

// Runs this process's pending window events once (its own red window).
void pump_once() {
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  loop.YieldFor(wxEVT_CATEGORY_ALL);
}

std::string describe(const std::vector<pixel_count>& counts) {
  std::string s;
  for (const pixel_count& c : counts) s += "[" + c.describe() + "] ";
  return s;
}

// The batch still runs: the program has not ended, and its main window
// (shown after the batch) has not appeared.
bool batch_runs(program_run& run) {
  return run.wait_exit(1) == -1 && visible_main_window().empty();
}

class batch_painting : public program_test {
 protected:
  void SetUp() override {
    program_test::SetUp();
    if (IsSkipped()) return;
    if (std::system("command -v import >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's import is not installed";
  }
};

TEST_F(batch_painting, consoles_show_their_text_and_are_painted_again_while_the_batch_runs) {
  // Far more drawings than the test watches: the run is ended when it is
  // done. Without "EXIT" the main window shows when the batch is over, and
  // from then on the event loop would paint the consoles.
  std::string dir = program_run::directory();
  {
    std::ofstream inp(dir + "/long.inp");
    inp << "-o\n-fout.tre\n";
    for (int i = 0; i < 1000000; ++i) inp << "F1\n";
  }
  program_run run({std::string(KINLOOM_SOURCE_DIR) + "/examples/family.dat", "-mlong.inp"});
  ASSERT_GT(run.pid(), 0);
  std::string message = poll([] { return output_of("xdotool search --name '^KINLOOM message$' 2>/dev/null"); });
  std::string input = poll([] { return output_of("xdotool search --name '^KINLOOM input$' 2>/dev/null"); });
  ASSERT_FALSE(message.empty()) << "the message console did not appear";
  ASSERT_FALSE(input.empty()) << "the input console did not appear";
  screen_rect in = window_geometry(first_window(input));
  screen_rect msg = window_geometry(first_window(message));
  ASSERT_GT(in.width, 0);
  ASSERT_GT(msg.width, 0);
  // The input console lies over the message console's lower edge: of the
  // message console, the part above it ("Select an individual ...").
  if (in.y > msg.y && in.y < msg.y + msg.height) msg.height = in.y - msg.y;
  std::vector<screen_rect> consoles = {msg, in};
  std::string scratch = dir + "/screen.ppm";
  std::vector<pixel_count> seen;

  // The text shows while the batch runs.
  EXPECT_TRUE(poll_pixels(consoles, scratch, 5, [](const pixel_count& c) { return c.painted_with_text(); }, seen))
      << "the consoles were not painted: " << describe(seen);
  ASSERT_TRUE(batch_runs(run)) << "the batch ended before the test could watch it";

  // A red window over both consoles, then gone again: the consoles must be
  // painted again, while the batch still runs; three times, seconds apart,
  // so that painting that stops after a while is seen too.
  int top = std::min(msg.y, in.y), left = std::min(msg.x, in.x);
  int bottom = std::max(msg.y + msg.height, in.y + in.height), right = std::max(msg.x + msg.width, in.x + in.width);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    usleep(1000 * 1000);
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, wxASCII_STR("cover"), wxPoint(left, top),
                                 wxSize(right - left, bottom - top), wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    cover->SetBackgroundColour(*wxRED);
    cover->Show();
    bool covered = false;
    for (int i = 0; i < 50 && !covered; ++i) {
      pump_once();
      usleep(50 * 1000);
      covered = screen_pixels(in, scratch).red_all_over() && screen_pixels(msg, scratch).red_all_over();
    }
    cover->Hide();
    cover->Destroy();
    pump_once();
    ASSERT_TRUE(covered) << "the red window did not cover the consoles";
    EXPECT_TRUE(poll_pixels(consoles, scratch, 5, [](const pixel_count& c) { return c.painted_with_text(); }, seen))
        << "the consoles were not painted again: " << describe(seen);
    ASSERT_TRUE(batch_runs(run)) << "the batch ended before the test could watch it";
  }
}

}  // namespace
