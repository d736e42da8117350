// The real program in batch mode: a command file draws members of a family
// to text, PostScript (portrait and landscape) and BMP and ends the
// program; the files are checked with the text device, Ghostscript and
// ImageMagick.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>

#include "../program_run.h"
#include "datafile.h"
#include "output_support.h"

namespace {

const std::string family_file = std::string(KINLOOM_TEST_DATA) + "/output/family.dat";

// The text pedigree of root with the default settings, made in this
// process from the same file.
std::string reference_text_of(const std::string& root, const std::string& out) {
  pedparms defaults;
  tab_pedigree fam(20);
  data_file f;
  EXPECT_EQ(f.open(family_file.c_str(), "r"), 1);
  fam.load(f);
  f.close();
  fam.do_pointers();
  EXPECT_EQ(fam.is_valid(), 1);
  table t(defaults.max_gen, defaults.max_wid);
  for (short i = 0; i < NUM_T_LINES; ++i) t.set_t_line(i, defaults.t_lines[i]);
  t.set_title(defaults.title_str);
  EXPECT_EQ(t.sort_table_from(fam.get_anc(fam.which(root.c_str())), defaults.extend), 1);
  {
    tre_file dev(out.c_str(), defaults.gen_to_print);
    dev.output(t, 0);
    EXPECT_EQ(dev.save(), 1);
  }
  t.clear();
  return read_file(out);
}

// The share of white pixels in a square of side px at (x, y) of page 1 of
// a PostScript file rendered in black and white at dpi.
double white_in(const std::string& ps, int dpi, int x, int y, int px) {
  std::string png = ps + ".png";
  command_result r = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pngmono -r" + std::to_string(dpi) +
                                      " -sOutputFile='" + png + "' '" + ps + "'");
  if (r.status != 0) return -1;
  command_result m = run_command_line("convert '" + png + "' -crop " + std::to_string(px) + "x" + std::to_string(px) +
                                      "+" + std::to_string(x) + "+" + std::to_string(y) + " -format '%[fx:mean]' info:");
  std::remove(png.c_str());
  return m.status == 0 ? std::atof(m.out.c_str()) : -1;
}

class end_to_end : public testing::Test {
 protected:
  void SetUp() override {
    if (!*program_path || access(program_path, X_OK) != 0) GTEST_SKIP() << "the program is not built";
    if (!have_tool("gs") || !have_tool("convert") || !have_tool("identify"))
      GTEST_SKIP() << "Ghostscript or ImageMagick is not installed";
  }
};

TEST_F(end_to_end, command_file_draws_text_postscript_and_bmp) {
  // Named relative to the program's directory.
  std::ofstream(program_run::directory() + "/draw.inp") << "-o\nF1\n-oP\n-pl0\nC1\n-pl1\nM1\n-oB\nC2\nEXIT\n";
  program_run run({family_file, "-mdraw.inp"});
  int status = run.wait_exit(600);
  ASSERT_NE(status, -1) << "the program did not end (a dialog waits?)";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string dir = run.dir() + "/";

  // Text: what the text device writes for the same table.
  ASSERT_TRUE(file_exists(dir + "F1.tre"));
  EXPECT_EQ(read_file(dir + "F1.tre"), reference_text_of("F1", dir + "reference.tre"));

  // PostScript in both orientations: on the page, no errors.
  for (const char* name : {"C1.ps", "M1.ps"}) {
    SCOPED_TRACE(name);
    ps_box b = postscript_bbox(dir + name);
    ASSERT_TRUE(b.ok) << b.gs_output;
    EXPECT_GE(b.x0, 0);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.x1, 595.3);
    EXPECT_LE(b.y1, 841.9);
  }
  EXPECT_EQ(read_file(dir + "C1.ps").find("90 rotate"), std::string::npos);
  EXPECT_NE(read_file(dir + "M1.ps").find("90 rotate"), std::string::npos);

  // C1's symbol (hatched, code 3) is the root's, at the page's top left:
  // border 8 and side 24 units of 1/96 inch, so points 6 to 24; its inner
  // part sampled at 288 dpi (4 pixels a point) is neither white nor solid.
  double hatch = white_in(dir + "C1.ps", 288, 36, 36, 60);
  EXPECT_GT(hatch, 0.3);
  EXPECT_LT(hatch, 0.95);

  // BMP: a one-bit BMP file.
  command_result id = run_command_line("identify -format '%m %z' '" + dir + "C2.bmp'");
  EXPECT_EQ(id.status, 0) << id.out;
  EXPECT_EQ(id.out.substr(0, 3), "BMP") << id.out;
  EXPECT_EQ(id.out.substr(id.out.find(' ')), " 1") << id.out;
}

}  // namespace
