// The roman font's outlines as the Type 1 reader reads them: each glyph's
// curves reach the box its AFM file gives it, and the reader makes
// nothing of a file that is no font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "font_metrics.h"
#include "glyph_outlines.h"

namespace {

// The extent of a glyph's contours (curves sampled finely), 1/1000 em.
struct extent {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void take(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

extent extent_of(const std::vector<glyph_contour>& contours) {
  extent e;
  for (const glyph_contour& c : contours) {
    double px = c.x0, py = c.y0;
    e.take(px, py);
    for (const glyph_contour::piece& k : c.pieces) {
      if (k.curve) {
        for (int i = 1; i <= 64; ++i) {
          double t = i / 64.0, u = 1 - t;
          e.take(u * u * u * px + 3 * u * u * t * k.x1 + 3 * u * t * t * k.x2 + t * t * t * k.x3,
                 u * u * u * py + 3 * u * u * t * k.y1 + 3 * u * t * t * k.y2 + t * t * t * k.y3);
        }
      } else {
        e.take(k.x3, k.y3);
      }
      px = k.x3, py = k.y3;
    }
  }
  return e;
}

// Every inked glyph's outline fills the AFM box to within two units on
// each side; blanks have no outline.
TEST(GlyphOutlines, ReachTheirMetricBoxes) {
  const glyph_outlines& g = roman_outlines();
  const font_metrics& m = roman_metrics();
  if (!g.from_file || !m.from_file) GTEST_SKIP() << "no URW font installed";
  int checked = 0;
  for (int i = 32; i < 256; ++i) {
    const glyph_box& b = m.latin1[i];
    if (!b.ink) {
      EXPECT_TRUE(g.latin1[i].empty()) << i;
      continue;
    }
    ASSERT_FALSE(g.latin1[i].empty()) << i << " " << latin1_name(i);
    extent e = extent_of(g.latin1[i]);
    EXPECT_NEAR(e.x0, b.llx, 2) << latin1_name(i);
    EXPECT_NEAR(e.y0, b.lly, 2) << latin1_name(i);
    EXPECT_NEAR(e.x1, b.urx, 2) << latin1_name(i);
    EXPECT_NEAR(e.y1, b.ury, 2) << latin1_name(i);
    ++checked;
  }
  EXPECT_GT(checked, 180);
}

TEST(GlyphOutlines, NoFontNoOutlines) {
  glyph_outlines g;
  for (const char* text : {"", "%!PS-AdobeFont-1.0\n", "%!\ncurrentfile eexec\n00ff00ff", "\x80\x01\x05"}) {
    EXPECT_FALSE(parse_type1(text, &g)) << text;
    EXPECT_FALSE(g.from_file);
  }
}

}  // namespace
