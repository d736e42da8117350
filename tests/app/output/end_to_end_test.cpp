// The real program in batch mode: a command file draws members of a family
// to text, PostScript (portrait and landscape) and BMP and ends the
// program; the files are checked with the text device, Ghostscript and
// ImageMagick.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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

// ------------------------------------------------------------ files kept whole

// Whether this process may mount a small file system in a mount namespace
// of a child's own: it runs as root and unshare works.
bool can_mount_small_file_systems() {
  if (geteuid() != 0 || access("/usr/bin/unshare", X_OK) != 0) return false;
  std::string dir = testing::TempDir() + "kinloom_mount_probe";
  std::filesystem::create_directories(dir);
  bool ok = std::system(("/usr/bin/unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs \"" + dir + "\"' 2>/dev/null")
                            .c_str()) == 0;
  std::filesystem::remove_all(dir);
  return ok;
}

// The program run in a mount namespace of its own in which full/ of its
// directory is a tmpfs of 96 KB holding what earlier/ holds, filled up to
// the last block when fill is set; afterwards what full/ holds is copied
// to after/. Its status is the program's.
std::vector<std::string> small_disk_wrapper(bool fill) {
  std::string script =
      "mount -t tmpfs -o size=96k tmpfs full || exit 97\n"
      "cp earlier/* full/ || exit 98\n";
  if (fill) script += "dd if=/dev/zero of=full/filler bs=4096 2>/dev/null\n";
  script +=
      "\"$0\" \"$@\"; status=$?\n"
      "rm -f full/filler\n"
      "cp -a full/. after/\n"
      "exit $status\n";
  return {"/usr/bin/unshare", "-m", "/bin/sh", "-c", script};
}

// A refused drawing ends the command file with a report in the "Error"
// box; answered, the main window appears, and the program quits with 0.
testing::AssertionResult reported_then_quits(program_run& run) {
  std::string box = poll([] { return output_of("xdotool search --onlyvisible --name '^Error$' 2>/dev/null"); });
  if (box.empty()) return testing::AssertionFailure() << "no report appeared";
  std::system(("xdotool windowfocus --sync " + first_window(box) + " key Return").c_str());
  if (poll(visible_main_window).empty()) return testing::AssertionFailure() << "no main window after the report";
  return quits_with_status_0(run);
}

const std::string earlier_drawing = "an earlier drawing, kept whole\n";

struct small_disk_case {
  const char* name;
  const char* commands;  // the command file
  const char* file;      // the drawing's file in full/
  bool fill;             // the disk is full
};

void PrintTo(const small_disk_case& c, std::ostream* os) { *os << c.name; }

class small_disk : public end_to_end, public testing::WithParamInterface<small_disk_case> {
 protected:
  void SetUp() override {
    end_to_end::SetUp();
    if (IsSkipped()) return;
    if (!have_xdotool()) GTEST_SKIP() << "xdotool is not installed";
    if (!can_mount_small_file_systems()) GTEST_SKIP() << "a small file system cannot be mounted (needs root)";
  }
};

TEST_P(small_disk, keeps_the_earlier_file_when_full_and_replaces_it_when_not) {
  const small_disk_case& c = GetParam();
  std::string dir = program_run::directory();
  for (const char* sub : {"full", "earlier", "after"}) std::filesystem::create_directories(dir + "/" + sub);
  std::ofstream(dir + "/earlier/" + c.file) << earlier_drawing;
  std::ofstream(dir + "/draw.inp") << c.commands;
  program_run run({family_file, "-mdraw.inp"}, small_disk_wrapper(c.fill));
  if (c.fill) {
    ASSERT_TRUE(reported_then_quits(run));
  } else {
    int status = run.wait_exit(600);
    ASSERT_NE(status, -1) << "the program did not end (a dialog waits?)";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  std::string after = dir + "/after/";
  EXPECT_EQ(listing(after), std::string(c.file) + " ");  // no temporary left
  std::string now = read_file(after + c.file);
  if (c.fill) {
    EXPECT_EQ(now, earlier_drawing);
  } else {
    EXPECT_NE(now, earlier_drawing);
    EXPECT_EQ(now.substr(0, 4), "%!PS");
  }
}

INSTANTIATE_TEST_SUITE_P(
    outputs, small_disk,
    testing::Values(small_disk_case{"text_on_a_full_disk", "-o\n-ffull/F1.tre\nF1\nEXIT\n", "F1.tre", true},
                    small_disk_case{"postscript_on_a_full_disk", "-oP\n-ffull/F1.ps\nF1\nEXIT\n", "F1.ps", true},
                    small_disk_case{"bmp_on_a_full_disk", "-oB\n-ffull/F1.bmp\nF1\nEXIT\n", "F1.bmp", true},
                    small_disk_case{"postscript_with_room", "-oP\n-ffull/F1.ps\nF1\nEXIT\n", "F1.ps", false}),
    [](const testing::TestParamInfo<small_disk_case>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ the pedigree file

struct own_file_case {
  const char* name;
  const char* commands;  // the command file
};

void PrintTo(const own_file_case& c, std::ostream* os) { *os << c.name; }

class pedigree_as_target : public end_to_end, public testing::WithParamInterface<own_file_case> {
 protected:
  void SetUp() override {
    end_to_end::SetUp();
    if (!IsSkipped() && !have_xdotool()) GTEST_SKIP() << "xdotool is not installed";
  }
};

TEST_P(pedigree_as_target, is_refused_and_nothing_is_written) {
  std::string dir = program_run::directory();
  std::filesystem::copy_file(family_file, dir + "/family.dat");
  std::filesystem::create_hard_link(dir + "/family.dat", dir + "/same.dat");
  std::ofstream(dir + "/draw.inp") << GetParam().commands;
  std::string before = listing(dir);
  program_run run({"family.dat", "-mdraw.inp"});
  ASSERT_TRUE(reported_then_quits(run));
  EXPECT_EQ(read_file(dir + "/family.dat"), read_file(family_file));
  EXPECT_EQ(listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    names, pedigree_as_target,
    testing::Values(own_file_case{"text_by_its_name", "-o\n-ffamily.dat\nF1\nEXIT\n"},
                    own_file_case{"postscript_by_a_hard_link", "-oP\n-fsame.dat\nF1\nEXIT\n"},
                    own_file_case{"bmp_by_a_dot_path", "-oB\n-f./family.dat\nF1\nEXIT\n"}),
    [](const testing::TestParamInfo<own_file_case>& i) { return std::string(i.param.name); });

}  // namespace
