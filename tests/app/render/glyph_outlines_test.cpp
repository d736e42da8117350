// The roman font's outlines as the Type 1 reader reads them: each glyph's
// curves reach the box its AFM file gives it, and the reader makes
// nothing of a file that is no font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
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

// ------------------------------------------------------ a font made here

// Type 1's encryption (the inverse of the reader's), with four zero bytes
// first.
std::string encrypt(const std::string& plain, unsigned short key) {
  std::string in = std::string(4, '\0') + plain, out;
  unsigned short r = key;
  for (unsigned char p : in) {
    unsigned char c = static_cast<unsigned char>(p ^ (r >> 8));
    out += static_cast<char>(c);
    r = static_cast<unsigned short>((c + r) * 52845u + 22719u);
  }
  return out;
}

// A charstring from numbers and operators ("hsbw", ...).
std::string charstring(const std::vector<std::string>& words) {
  static const std::map<std::string, std::string> ops = {
      {"rmoveto", "\x15"}, {"rlineto", "\x05"},  {"closepath", "\x09"}, {"endchar", "\x0e"},
      {"hsbw", "\x0d"},    {"callsubr", "\x0a"}, {"return", "\x0b"},    {"seac", "\x0c\x06"},
      {"callothersubr", "\x0c\x10"}, {"pop", "\x0c\x11"}, {"setcurrentpoint", "\x0c\x21"}};
  std::string out;
  for (const std::string& w : words) {
    auto op = ops.find(w);
    if (op != ops.end()) {
      out += op->second;
      continue;
    }
    int v = std::stoi(w);
    if (v >= -107 && v <= 107) {
      out += static_cast<char>(v + 139);
    } else {
      out += '\xff';
      for (int k = 3; k >= 0; --k) out += static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xff);
    }
  }
  return encrypt(out, 4330);
}

// A font of five glyphs: A a square, acute a small square, Aacute the two
// (seac), B a bump and a dip drawn as flex, with the standard flex
// subroutines, and C, which calls a subroutine that calls itself.
std::string made_font() {
  auto entry = [](const std::string& head, const std::string& code, const char* tail) {
    return head + " " + std::to_string(code.size()) + " RD " + code + " " + tail + "\n";
  };
  std::string priv = "dup /Private 8 dict dup begin\n/RD{string currentfile exch readstring pop}executeonly def\n";
  priv += "/Subrs 4 array\n";
  priv += entry("dup 0", charstring({"3", "0", "callothersubr", "pop", "pop", "setcurrentpoint", "return"}), "NP");
  priv += entry("dup 1", charstring({"0", "1", "callothersubr", "return"}), "NP");
  priv += entry("dup 2", charstring({"0", "2", "callothersubr", "return"}), "NP");
  priv += entry("dup 3", charstring({"3", "callsubr", "return"}), "NP");  // calls itself
  priv += "ND\n2 index /CharStrings 4 dict dup begin\n";
  priv += entry("/A", charstring({"0", "500", "hsbw", "100", "0", "rmoveto", "300", "0", "rlineto", "0", "300", "rlineto",
                                  "-300", "0", "rlineto", "closepath", "endchar"}),
                "ND");
  priv += entry("/acute", charstring({"0", "300", "hsbw", "50", "400", "rmoveto", "100", "0", "rlineto", "0", "100",
                                      "rlineto", "closepath", "endchar"}),
                "ND");
  priv += entry("/Aacute", charstring({"0", "500", "hsbw", "0", "200", "100", "65", "194", "seac"}), "ND");
  std::vector<std::string> b = {"0", "500", "hsbw", "0", "0", "rmoveto", "1", "callsubr"};
  const int d[7][2] = {{100, 0}, {-50, 200}, {100, 0}, {50, -200}, {50, -200}, {100, 0}, {50, 200}};
  for (const auto& p : d) {
    b.insert(b.end(), {std::to_string(p[0]), std::to_string(p[1]), "rmoveto", "2", "callsubr"});
  }
  b.insert(b.end(), {"50", "400", "0", "0", "callsubr", "0", "-100", "rlineto", "-400", "0", "rlineto", "closepath",
                     "endchar"});
  priv += entry("/B", charstring(b), "ND");
  priv += entry("/C", charstring({"0", "100", "hsbw", "0", "0", "rmoveto", "10", "0", "rlineto", "3", "callsubr", "0",
                                  "10", "rlineto", "closepath", "endchar"}),
                "ND");
  priv += "end\nend\n";
  return "%!PS-AdobeFont-1.0: Made 1.0\n/FontName /Made def\ncurrentfile eexec\n" + encrypt(priv, 55665);
}

// The reader builds an accented glyph from its two (the accent moved as
// seac says) and draws flex as its two curves.
TEST(GlyphOutlines, AccentsAndFlex) {
  glyph_outlines g;
  ASSERT_TRUE(parse_type1(made_font(), &g));
  struct {
    int code;
    double x0, y0, x1, y1;
  } cases[] = {
      {'A', 100, 0, 400, 300},
      {0xC1, 100, 0, 400, 600},  // the accent 200 right, 100 up
      {'B', 0, -150, 400, 150},  // the curves' controls 200 off the line
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(g.latin1[c.code].empty()) << c.code;
    extent e = extent_of(g.latin1[c.code]);
    EXPECT_NEAR(e.x0, c.x0, 1) << c.code;
    EXPECT_NEAR(e.y0, c.y0, 1) << c.code;
    EXPECT_NEAR(e.x1, c.x1, 1) << c.code;
    EXPECT_NEAR(e.y1, c.y1, 1) << c.code;
  }
  EXPECT_TRUE(g.latin1['D'].empty());
}

// A subroutine that calls itself ends after a few calls: the glyph is
// read, its line before the call kept.
TEST(GlyphOutlines, EndlessSubroutinesEnd) {
  glyph_outlines g;
  ASSERT_TRUE(parse_type1(made_font(), &g));
  ASSERT_FALSE(g.latin1['C'].empty());
  EXPECT_EQ(g.latin1['C'][0].pieces[0].x3, 10);
}

// A damaged font file (bytes changed here and there, or cut short) is
// read without harm: whatever it gives, or nothing.
// A glyph that leaves its contour open and one that draws before it has
// moved: the second starts a contour of its own, nothing of the first
// carries over.
TEST(GlyphOutlines, AGlyphStartsAfreshAfterAnOpenOne) {
  auto entry = [](const std::string& head, const std::string& code) {
    return head + " " + std::to_string(code.size()) + " RD " + code + " ND\n";
  };
  std::string priv = "dup /Private 8 dict dup begin\n/RD{string currentfile exch readstring pop}executeonly def\n";
  priv += "2 index /CharStrings 2 dict dup begin\n";
  priv += entry("/A", charstring({"0", "500", "hsbw", "100", "0", "rmoveto", "300", "0", "rlineto", "endchar"}));
  priv += entry("/B", charstring({"0", "300", "rlineto", "endchar"}));
  priv += "end\nend\n";
  std::string font = "%!PS-AdobeFont-1.0: Open 1.0\n/FontName /Open def\ncurrentfile eexec\n" + encrypt(priv, 55665);
  glyph_outlines g;
  ASSERT_TRUE(parse_type1(font, &g));
  ASSERT_EQ(g.latin1['A'].size(), 1u);
  ASSERT_EQ(g.latin1['B'].size(), 1u);
  EXPECT_EQ(g.latin1['B'][0].x0, 0);
  EXPECT_EQ(g.latin1['B'][0].y0, 0);
  ASSERT_EQ(g.latin1['B'][0].pieces.size(), 1u);
  EXPECT_EQ(g.latin1['B'][0].pieces[0].y3, 300);
}

TEST(GlyphOutlines, DamagedFontsAreReadSafely) {
  std::ifstream in(ROMAN_T1_FILES[0], std::ios::binary);
  if (!in) GTEST_SKIP() << "no URW font installed";
  std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  glyph_outlines g;
  ASSERT_TRUE(parse_type1(font, &g));
  unsigned seed = 7;
  for (int round = 0; round < 12; ++round) {
    std::string bad = font;
    for (int k = 0; k < 40; ++k) {
      seed = seed * 1103515245u + 12345u;
      bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
    }
    if (round % 3 == 2) bad.resize(bad.size() * (round + 1) / 13);
    parse_type1(bad, &g);
  }
}

}  // namespace
