// The graphic renderer's page: measuring, the section, the cell walk, the
// mapping of cell coordinates, text lines and the title, all through a
// recording surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_support.h"

namespace {

using lines = std::vector<std::string>;

// The couple A + B with children C1 and C2, laid out.
struct couple {
  couple() : f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}}), t(8, 20) {
    EXPECT_EQ(f.link(), 1);
    EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  }
  ~couple() { t.clear(); }
  family f;
  table t;
};

TEST(PageGeometry, CoupleWithTwoChildrenIsMeasuredAndPlaced) {
  couple k;
  auto pp = settings_with_lines({0});
  apply_settings(k.t, *pp, nullptr);
  recording_surface s;
  wx_tre_file dev(&s, pp->gen_to_print, pp.get());
  EXPECT_EQ(dev.output(k.t, 0), 1);
  EXPECT_EQ(dev.char_width, 8);
  EXPECT_EQ(dev.char_height, 14);
  // Two column pairs of 24 + 16, borders of 8; rows 38, 16, 38, 16.
  EXPECT_EQ(dev.get_max_width(), 96);
  EXPECT_EQ(dev.get_max_height(), 124);
  EXPECT_EQ(dev.this_height, 124);
  EXPECT_EQ(dev.minr, 0);
  EXPECT_EQ(dev.maxr, 3);
  EXPECT_EQ(dev.maxc, 3);
  // A's square fills its cell at the top-left inside the border.
  EXPECT_TRUE(s.has("polygon[white] 8,32 32,32 32,8 8,8"));
  // B's circle: the cell two columns on.
  EXPECT_TRUE(s.has("ellipse[white] 48,8 24,23"));
  // The marriage line across its gap cell and its line of descent, which
  // reaches the last row of the text block (row 45).
  EXPECT_TRUE(s.has("line 32,20 47,20"));
  EXPECT_TRUE(s.has("line 40,20 40,45"));
  // The connector row starts on row 46.
  EXPECT_TRUE(s.has("line 40,54 40,46"));
  // The IDs under the symbols, one row below each.
  EXPECT_TRUE(s.has("text 'A  ' 8,32"));
  EXPECT_TRUE(s.has("text 'C1 ' 8,86"));
  EXPECT_EQ(s.calls.back(), "end");
}

}  // namespace
