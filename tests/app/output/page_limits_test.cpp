// PostScript pages at the bounds of the settings (sizes up to 1000, borders
// within 1000, scales 0.001 to 100, translations within 100000), of the
// bundled example and of a family of 281 members: Ghostscript renders every
// page at 1200 dots an inch and ps2pdf converts it, and the page's bounding
// box is the ink on the paper as Ghostscript's bounding box device finds it,
// for drawings that fit the paper and drawings that run off it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "loader.h"
#include "output_support.h"
#include "switches.h"

namespace {

struct limits_case {
  const char* name;
  bool large;             // the family of 281 members, else the example
  const char* switches;
  const char* box;        // the header's box when it is known, else null
};

void PrintTo(const limits_case& c, std::ostream* os) { *os << c.name; }

// A founding couple, then four children a couple, each with a spouse, the
// next couples in turn, until there are n members.
std::vector<member_spec> large_family(size_t n) {
  std::vector<member_spec> m = {{"F1", 'M', "", "", 0, "Root Father"}, {"M1", 'F', "", "", 0, "Root Mother"}};
  std::vector<std::pair<std::string, std::string>> couples = {{"F1", "M1"}};
  for (size_t next = 0, k = 0; m.size() < n && next < couples.size(); ++next) {
    auto [father, mother] = couples[next];
    for (int c = 0; c < 4 && m.size() < n; ++c) {
      ++k;
      std::string child = "C" + std::to_string(k), spouse = "S" + std::to_string(k);
      char sex = c % 2 == 0 ? 'M' : 'F';
      m.push_back({child, sex, father, mother, static_cast<short>(k * 7 % 24), "Child " + std::to_string(k)});
      if (m.size() < n) {
        m.push_back({spouse, sex == 'M' ? 'F' : 'M', "", "", 0, "Spouse " + std::to_string(k)});
        couples.push_back(sex == 'M' ? std::make_pair(child, spouse) : std::make_pair(spouse, child));
      }
    }
  }
  return m;
}

// Ghostscript's bounding box counts whole dots of 4000 an inch: its box
// may reach that far (0.018 points) past the ink.
const double DOT = 0.02;

const std::string paper = "-dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=841 -dFIXEDMEDIA";

class page_limits : public output_test, public testing::WithParamInterface<limits_case> {
 protected:
  void SetUp() override {
    output_test::SetUp();
    if (!have_tool("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    const limits_case& c = GetParam();
    if (c.large)
      fill_pedigree(large_family(281));
    else
      ASSERT_EQ(loadfile((std::string(KINLOOM_SOURCE_DIR) + "/examples/family.dat").c_str(), ped, 0), 1);
    // Room for the whole large family.
    ASSERT_EQ(do_switch("-c400 -r100 -g10 -l1 -l2 -l3"), 1);
    ASSERT_EQ(do_switch(c.switches), 1) << c.switches;
    ASSERT_EQ(batch_draw("F1", 'P'), 1);
    ASSERT_EQ(jterror.stat(), 0);
    page_ = path("F1.ps");
    ASSERT_TRUE(file_exists(page_));
  }
  std::string page_;
};

// The header's box and Ghostscript's agree within 1.5 points, the header's
// holding Ghostscript's.
TEST_P(page_limits, bounding_box_is_the_ink_on_the_paper) {
  command_result r = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE " + paper + " -sDEVICE=bbox '" + page_ + "'");
  double g[4], h[4];
  const char* hi = std::strstr(r.out.c_str(), "%%HiResBoundingBox:");
  ASSERT_TRUE(r.status == 0 && hi) << r.out;
  ASSERT_EQ(std::sscanf(hi, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &g[0], &g[1], &g[2], &g[3]), 4);
  std::string ps = read_file(page_);
  const char* bb = std::strstr(ps.c_str(), "\n%%BoundingBox: ");
  ASSERT_NE(bb, nullptr);
  ASSERT_EQ(std::sscanf(bb, "\n%%%%BoundingBox: %lf %lf %lf %lf", &h[0], &h[1], &h[2], &h[3]), 4);
  std::string header = std::string(bb + 16, std::strchr(bb + 16, '\n'));
  SCOPED_TRACE("the header's box " + header + ", Ghostscript's " + std::string(hi));
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], h[k], 1.5) << "side " << k;
  if (g[2] > g[0]) {
    EXPECT_LE(h[0], g[0] + DOT);
    EXPECT_LE(h[1], g[1] + DOT);
    EXPECT_GE(h[2], g[2] - DOT);
    EXPECT_GE(h[3], g[3] - DOT);
  }
  if (GetParam().box) {
    EXPECT_EQ(header, GetParam().box);
  }
}

// Rendered at 600 and 1200 dots an inch (on a device that keeps no
// pixels) and converted by ps2pdf without a word from either.
TEST_P(page_limits, every_reader_renders_it) {
  for (const char* dpi : {"600", "1200"}) {
    command_result r = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE " + paper + " -sDEVICE=nullpage -r" +
                                        dpi + " '" + page_ + "'");
    EXPECT_EQ(r.status, 0) << dpi << ": " << r.out;
    EXPECT_EQ(r.out, "") << dpi;
  }
  if (!have_tool("ps2pdf")) return;
  command_result r = run_command_line("ps2pdf '" + page_ + "' '" + path("F1.pdf") + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    pages, page_limits,
    testing::Values(limits_case{"example_scaled_off_the_paper", false, "-pl0 -psx10 -psy10", "0 0 0 0"},
                    limits_case{"example_wide", false, "-pl0 -sw200 -gw100", nullptr},
                    limits_case{"example_wide_landscape", false, "-pl1 -sw200 -gw100", nullptr},
                    limits_case{"example_largest", false, "-pl0 -sw1000 -gw1000 -psx100 -psy100", nullptr},
                    limits_case{"example_moved_back", false, "-pl1 -psx3 -psy3 -ptx-100 -pty-200", nullptr},
                    limits_case{"example_moved_back_portrait", false, "-pl0 -psx2 -psy5 -ptx-300 -pty-100", nullptr},
                    limits_case{"example_smallest", false, "-pl0 -sw4 -sh4 -gw4 -gh4 -psx0.001 -psy0.001 -ptx20 -pty20",
                                nullptr},
                    limits_case{"example_thin_and_tall", false, "-pl1 -sw1000 -sh1000 -psx0.01 -psy100 -ptx5", nullptr},
                    limits_case{"large_family_wide", true, "-pl0 -sw1000 -gw1000 -psx10", nullptr},
                    limits_case{"large_family_wide_landscape", true, "-pl1 -sw1000 -gw1000 -psx10", nullptr},
                    limits_case{"large_family_at_the_bounds", true,
                                "-pl0 -sw1000 -sh1000 -gw1000 -gh1000 -h1000 -bw-1000 -bh-1000 -psx100 -psy100 "
                                "-ptx-100000 -pty-100000",
                                nullptr},
                    limits_case{"large_family_moved_far", true,
                                "-pl1 -sw1000 -sh1000 -gw1000 -gh1000 -bw1000 -bh1000 -psx100 -psy100 -ptx100000 "
                                "-pty100000",
                                nullptr},
                    limits_case{"large_family_small", true, "-pl0 -psx0.3 -psy0.3", nullptr}),
    [](const testing::TestParamInfo<limits_case>& i) { return std::string(i.param.name); });

}  // namespace
