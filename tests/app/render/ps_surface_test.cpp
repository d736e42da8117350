// The PostScript surface itself: the document's parts, one line per mark in
// device units under the page's scale and translation, texts escaped and
// in Latin-1, ellipses filling their box, and the bounding box that
// Ghostscript finds.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ps_surface.h"

namespace {

// The page's marks: the lines between the page's set-up and showpage.
std::string marks_of(const std::string& doc) {
  size_t start = doc.find("scalefont setfont\n");
  size_t end = doc.find("showpage");
  if (start == std::string::npos || end == std::string::npos) return "?";
  start += std::strlen("scalefont setfont\n");
  return doc.substr(start, end - start);
}

// The value of a header comment ("%%Key: value"), or "?".
std::string comment(const std::string& doc, const std::string& key) {
  size_t p = doc.find("\n%%" + key + ": ");
  if (p == std::string::npos || p > doc.find("%%EndComments")) return "?";
  p += key.size() + 5;
  return doc.substr(p, doc.find('\n', p) - p);
}

ps_page page_of(bool landscape, float sx, float sy, float tx, float ty) {
  ps_page p;
  p.landscape = landscape;
  p.x_scale = sx;
  p.y_scale = sy;
  p.x_trans = tx;
  p.y_trans = ty;
  return p;
}

TEST(PsSurface, DocumentParts) {
  ps_surface s(ps_page{});
  s.line(0, 0, 100, 100);
  std::string doc = s.take_document();
  EXPECT_EQ(doc.compare(0, 15, "%!PS-Adobe-3.0\n"), 0);
  EXPECT_EQ(comment(doc, "BoundingBox"), "0 765 76 841");
  EXPECT_EQ(comment(doc, "Orientation"), "Portrait");
  EXPECT_EQ(comment(doc, "Pages"), "1");
  EXPECT_EQ(comment(doc, "DocumentPaperSizes"), "A4");
  // The prolog once, then the one page.
  size_t prolog = doc.find("%%BeginProlog\n");
  ASSERT_NE(prolog, std::string::npos);
  EXPECT_LT(doc.find("%%EndComments\n"), prolog);
  EXPECT_EQ(doc.find("%%BeginProlog", prolog + 1), std::string::npos);
  EXPECT_LT(doc.find("%%EndProlog\n"), doc.find("%%Page: 1 1\n"));
  EXPECT_EQ(marks_of(doc), "0 0 625 -625 L\n");
  EXPECT_EQ(doc.substr(doc.size() - 15), "showpage\n%%EOF\n");
  EXPECT_EQ(doc.find("showpage"), doc.size() - 15);
}

// Device units as the library's context computed them (the numbers it
// wrote, in points, times 600 / 72): each renderer unit 6.25 times the
// scale, rounded, then the translation; y written downwards as negative.
struct placement_case {
  const char* name;
  ps_page page;
  const char* setup;  // the page's set-up before the font
  const char* marks;
};

void PrintTo(const placement_case& c, std::ostream* os) { *os << c.name; }

class PsPlacement : public testing::TestWithParam<placement_case> {};

TEST_P(PsPlacement, MarksInDeviceUnits) {
  const placement_case& c = GetParam();
  ps_surface s(c.page, guessed_metrics());
  s.line(0, 0, 100, 100);
  s.line(7, 13, 101, 203);
  s.text("Hg", 10, 20);
  std::string doc = s.take_document();
  size_t setup = doc.find("%%Page: 1 1\n") + 12;
  EXPECT_EQ(doc.substr(setup, doc.find("/Times-Roman") - setup), c.setup);
  EXPECT_EQ(marks_of(doc), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    pages, PsPlacement,
    testing::Values(
        placement_case{"portrait", page_of(false, 1, 1, 0, 0),
                       "0 841 translate 0.12 0.12 scale\n6.25 setlinewidth 1 setlinecap 1 setlinejoin\n",
                       // the guessed font's descent (2 units) raises the baseline
                       "0 0 625 -625 L\n44 -81 631 -1269 L\n(Hg) 63 -188 T\n"},
        placement_case{"landscape_scaled_moved", page_of(true, 0.5f, 0.75f, 10, 20),
                       "90 rotate\n0 0.04 translate 0.12 0.12 scale\n3.125 setlinewidth 1 setlinecap 1 setlinejoin\n",
                       "83 -167 396 -636 L\n105 -228 399 -1119 L\n(Hg) 114 -308 T\n"},
        placement_case{"portrait_moved_back", page_of(false, 2, 1, -12, 0.2f),
                       "0 841 translate 0.12 0.12 scale\n12.5 setlinewidth 1 setlinecap 1 setlinejoin\n",
                       "-100 -2 1150 -627 L\n-12 -83 1163 -1271 L\n(Hg) 25 -190 T\n"}),
    [](const testing::TestParamInfo<placement_case>& i) { return std::string(i.param.name); });

// The font at 12 points times the x scale (written in device units); the
// baseline 12 units below the text's top, less the font's descent (none in
// the URW file).
TEST(PsSurface, FontAndBaseline) {
  ps_surface s(page_of(false, 0.6f, 0.7f, 0, 0));
  s.text("Hg", 10, 20);
  std::string doc = s.take_document();
  EXPECT_NE(doc.find(" 60 scalefont setfont\n"), std::string::npos);
  EXPECT_NE(doc.find("/Times-Roman findfont"), std::string::npos);
  EXPECT_NE(doc.find("/Encoding ISOLatin1Encoding def"), std::string::npos);
  if (roman_metrics().from_file) {
    EXPECT_EQ(marks_of(doc), "(Hg) 38 -140 T\n");  // 32 * 4.375
  }
}

TEST(PsSurface, TextsEscapedInLatin1) {
  struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"(a)\\b", "(\\(a\\)\\\\b)"},
      {"Zo\xc3\xab", "(Zo\\353)"},      // UTF-8
      {"\xe9t\xe9", "(\\351t\\351)"},   // Latin-1
      {"\xc5\x81odz", "(?odz)"},        // beyond Latin-1
      {"a\tb\x7f", "(a\\011b\\177)"},   // control bytes
  };
  for (const auto& c : cases) {
    ps_surface s(ps_page{}, guessed_metrics());
    s.text(c.text, 0, 0);
    EXPECT_EQ(marks_of(s.take_document()), std::string(c.written) + " 0 -63 T\n") << c.text;
  }
  ps_surface s(ps_page{});
  s.text("", 0, 0);
  s.text(nullptr, 0, 0);
  EXPECT_EQ(marks_of(s.take_document()), "");
}

// Ellipses and half ellipses fill exactly the box they are given; a flat
// box is a line; the fill follows the brush.
TEST(PsSurface, EllipsesFillTheirBox) {
  ps_surface s(ps_page{});
  s.ellipse(10, 20, 24, 23);
  s.set_brush(BRUSH_BLACK);
  s.half_ellipse(10, 20, 24, 23);
  s.set_brush(BRUSH_NONE);
  s.ellipse(10, 20, 25, 22);
  s.ellipse(10, 20, 0, 22);
  s.set_brush(BRUSH_WHITE);
  s.arc(34, 31, 10, 31, 22, 31);
  EXPECT_EQ(marks_of(s.take_document()),
            "63 -125 213 -269 0 360 E w\n"
            "63 -125 213 -269 0 180 E b\n"
            "63 -125 219 -263 0 360 E n\n"
            "63 -125 63 -263 L\n"
            "63 -119 213 -269 0 180 K w\n");
}

TEST(PsSurface, PolygonsWithTheirFill) {
  ps_surface s(ps_page{});
  device_point p[4] = {{1, 2}, {30, 2}, {30, 40}, {1, 40}};
  s.polygon(4, p);
  s.set_brush(BRUSH_BLACK);
  s.polygon(3, p);
  s.set_brush(BRUSH_NONE);
  s.polygon(4, p);
  s.polygon(0, p);
  EXPECT_EQ(marks_of(s.take_document()),
            "6 -13 188 -13 188 -250 6 -250 4 P w\n"
            "6 -13 188 -13 188 -250 3 P b\n"
            "6 -13 188 -13 188 -250 6 -250 4 P n\n");
}

// Scales and translations that are not numbers draw as the defaults; a
// line to a huge position is cut where the margin around the paper ends
// (200 inches: 120000 device units).
TEST(PsSurface, NonsenseScalesStayNumbers) {
  ps_surface s(page_of(false, NAN, INFINITY, NAN, -INFINITY));
  s.line(0, 0, 100, 100);
  s.line(INT_MAX, INT_MIN, 0, 0);
  std::string doc = s.take_document();
  EXPECT_EQ(doc.find("nan"), std::string::npos);
  EXPECT_EQ(doc.find("inf"), std::string::npos);
  EXPECT_EQ(marks_of(doc), "0 0 625 -625 L\n120000 120000 0 0 L\n");

  // Scales and shifts far beyond any paper: every number written stays a
  // plain number.
  ps_surface huge(page_of(true, 3e38f, -3e38f, 3e38f, -3e38f));
  huge.line(INT_MAX, INT_MIN, 1, 1);
  huge.text("x", INT_MIN, INT_MAX);
  huge.ellipse(0, 0, INT_MAX, INT_MAX);
  std::string big = huge.take_document();
  size_t setup = big.find("%%Page: 1 1\n");
  ASSERT_NE(setup, std::string::npos);
  std::istringstream words(big.substr(setup + 12, big.find("showpage") - setup - 12));
  for (std::string w; words >> w;) {
    if (!std::isdigit(static_cast<unsigned char>(w[0])) && w[0] != '-') continue;  // a name or a string
    EXPECT_EQ(w.find_first_not_of("-0123456789."), std::string::npos) << w;
    EXPECT_LE(w.size(), 24u) << w;
  }
}

TEST(PsSurface, NothingAfterTheEnd) {
  ps_surface s(ps_page{});
  s.line(0, 0, 1, 1);
  s.end_drawing();
  s.line(5, 5, 9, 9);
  s.text("late", 0, 0);
  std::string doc = s.take_document();
  EXPECT_EQ(marks_of(doc), "0 0 6 -6 L\n");
  EXPECT_EQ(doc.find("showpage"), doc.rfind("showpage"));
}

TEST(PsSurface, EmptyPageHasAnEmptyBox) {
  ps_surface s(ps_page{});
  EXPECT_EQ(comment(s.take_document(), "BoundingBox"), "0 0 0 0");
}

// The text's measure: the library's widths (truncated sums of 16/1000 em),
// 16 high, whatever the page's scale.
TEST(PsSurface, TextExtentInRendererUnits) {
  ps_surface s(page_of(true, 0.5f, 2, 0, 0), guessed_metrics());
  double w = 0, h = 0;
  s.text_extent("Hello", &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 16);
  s.text_extent("\xc5\x81\xc3\xa9", &w, &h);  // two characters
  EXPECT_EQ(w, 16);
  s.text_extent(nullptr, &w, &h);
  EXPECT_EQ(w, 0);
}

// ------------------------------------------------------------ Ghostscript

bool have_gs() { return std::system("command -v gs >/dev/null 2>&1") == 0; }

// Ghostscript's box of the painted marks, in points.
bool gs_bbox(const std::string& doc, double b[4]) {
  std::string path = testing::TempDir() + "ps_surface_bbox.ps";
  std::ofstream(path, std::ios::binary) << doc;
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "' 2>&1";
  std::string out;
  if (std::FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  std::remove(path.c_str());
  const char* hi = std::strstr(out.c_str(), "%%HiResBoundingBox:");
  return hi && out.find("Error") == std::string::npos &&
         std::sscanf(hi, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]) == 4;
}

class PsBoundingBox : public testing::TestWithParam<placement_case> {};

// The header's box holds what Ghostscript paints, within a point of it, in
// every orientation: lines, shapes and the ink of texts.
TEST_P(PsBoundingBox, AgreesWithGhostscript) {
  if (!have_gs()) GTEST_SKIP() << "Ghostscript is not installed";
  const placement_case& c = GetParam();
  struct drawing {
    const char* name;
    void (*draw)(ps_surface&);
  } drawings[] = {
      {"line", [](ps_surface& s) { s.line(40, 30, 300, 90); }},
      {"ellipse", [](ps_surface& s) { s.ellipse(50, 40, 60, 23); }},
      {"half", [](ps_surface& s) {
         s.set_brush(BRUSH_BLACK);
         s.half_ellipse(50, 40, 60, 23);
       }},
      {"square", [](ps_surface& s) {
         device_point p[4] = {{20, 20}, {44, 20}, {44, 44}, {20, 44}};
         s.polygon(4, p);
       }},
      {"text", [](ps_surface& s) { s.text("Jolly (g) \xe9p\xe9", 30, 50); }},
      {"all", [](ps_surface& s) {
         s.text("Wavy", 200, 300);
         s.ellipse(50, 40, 60, 23);
         s.line(10, 400, 12, 401);
       }},
  };
  for (const drawing& d : drawings) {
    SCOPED_TRACE(d.name);
    ps_surface s(c.page);
    d.draw(s);
    std::string doc = s.take_document();
    double g[4], h[4];
    ASSERT_TRUE(gs_bbox(doc, g));
    ASSERT_EQ(std::sscanf(comment(doc, "BoundingBox").c_str(), "%lf %lf %lf %lf", &h[0], &h[1], &h[2], &h[3]), 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], h[k], 1.5) << "side " << k;
    EXPECT_LE(h[0], g[0] + 0.01);
    EXPECT_LE(h[1], g[1] + 0.01);
    EXPECT_GE(h[2], g[2] - 0.01);
    EXPECT_GE(h[3], g[3] - 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(pages, PsBoundingBox,
                         testing::Values(placement_case{"portrait", page_of(false, 1, 1, 0, 0), "", ""},
                                         placement_case{"landscape", page_of(true, 1.5f, 0.8f, 30, 12), "", ""},
                                         placement_case{"portrait_scaled", page_of(false, 0.6f, 1.3f, 40, 70), "", ""}),
                         [](const testing::TestParamInfo<placement_case>& i) { return std::string(i.param.name); });

}  // namespace
