// The bundled example drawn: on the screen through the Output menu, as
// scripts/run offers it, and to PostScript by the real program running the
// example's command file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>

#include "../program_run.h"
#include "loader.h"
#include "output_support.h"
#include "ped_canvas.h"

namespace {

const std::string example_dir = std::string(KINLOOM_SOURCE_DIR) + "/examples";

// The screen windows titled title.
std::vector<ped_canvas*> screen_windows(const std::string& title) {
  std::vector<ped_canvas*> found;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* pc = dynamic_cast<ped_canvas*>(w))
      if (from_wx(pc->GetLabel()) == title && !wxTheApp->IsScheduledForDestruction(pc)) found.push_back(pc);
  return found;
}

// The black pixels of an image.
long black_pixels(const wxImage& img) {
  long n = 0;
  const unsigned char* p = img.GetData();
  for (long i = 0, end = long(img.GetWidth()) * img.GetHeight(); i < end; ++i, p += 3)
    if (p[0] == 0) ++n;
  return n;
}

TEST_F(output_test, example_on_the_screen_from_its_founder) {
  ASSERT_EQ(loadfile((example_dir + "/family.dat").c_str(), ped, 0), 1);
  ASSERT_GT(ped.size(), 10);
  wxTEST_DIALOG(menu(ID_SCREEN), expect_text("F1"));
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_EQ(changed, 0);
  std::vector<ped_canvas*> shown = screen_windows("F1");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->IsShown());
  wxImage page = shown[0]->get_drawer().page_image();
  ASSERT_TRUE(page.IsOk());
  // Four generations of symbols, side by side and one under the other.
  EXPECT_GT(page.GetWidth(), 4 * pparms.sym_w);
  EXPECT_GT(page.GetHeight(), 4 * pparms.sym_h);
  EXPECT_GT(black_pixels(page), 1000);
  shown[0]->Destroy();
  pump_events();
}

class example_program : public testing::Test {
 protected:
  void SetUp() override {
    if (!*program_path || access(program_path, X_OK) != 0) GTEST_SKIP() << "the program is not built";
    if (!have_tool("gs")) GTEST_SKIP() << "Ghostscript is not installed";
  }
};

TEST_F(example_program, command_file_draws_the_example_to_postscript) {
  // Beside the output, as in examples/, and named within a switch's 30
  // characters.
  std::ofstream(program_run::directory() + "/family.inp") << read_file(example_dir + "/family.inp");
  program_run run({example_dir + "/family.dat", "-mfamily.inp"});
  int status = run.wait_exit(600);
  ASSERT_NE(status, -1) << "the program did not end (a dialog waits?)";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ps_box b = postscript_bbox(run.dir() + "/family.ps");
  ASSERT_TRUE(b.ok) << b.gs_output;
  EXPECT_GE(b.x0, 0);
  EXPECT_GE(b.y0, 0);
  EXPECT_LE(b.x1, 595.3);
  EXPECT_LE(b.y1, 841.9);
}

// Text widths come from the installed font metrics, not from anything made
// in the temporary folder: with TMPDIR naming no folder the page is the
// same, its names cut at the same characters.
TEST_F(example_program, postscript_does_not_depend_on_the_temporary_folder) {
  auto draw = [&](const char* tmpdir) {
    std::ofstream(program_run::directory() + "/family.inp") << read_file(example_dir + "/family.inp");
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    if (tmpdir) setenv("TMPDIR", tmpdir, 1);
    program_run run({example_dir + "/family.dat", "-mfamily.inp"});
    if (old)
      setenv("TMPDIR", saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
    int status = run.wait_exit(600);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return read_file(run.dir() + "/family.ps");
  };
  std::string usual = draw(nullptr);
  ASSERT_NE(usual.find("showpage"), std::string::npos);
  EXPECT_NE(usual.find("(Jo) "), std::string::npos);  // two characters of "Johann Weber"
  EXPECT_EQ(draw("/no/such/folder"), usual);
}

}  // namespace
