// The PostScript surface itself: the document's parts, one line per mark in
// device units under the page's unit, scale and translation, texts escaped
// and in Latin-1, ellipses filling their box, marks far off the paper left
// out or cut at the margin around it, and the bounding box of the ink on
// the paper as Ghostscript finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "ps_render_support.h"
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

// The printer's page: drawn in points.
ps_page page_in_points() {
  ps_page p;
  p.unit = 1;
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
                       "-100 -2 1150 -627 L\n-12 -83 1163 -1271 L\n(Hg) 25 -190 T\n"},
        // A unit a point (600 / 72 device units); the text's baseline 9
        // of the font's 12 units below its top, less the guess's descent.
        placement_case{"printer_points", page_in_points(),
                       "0 841 translate 0.12 0.12 scale\n8.333 setlinewidth 1 setlinecap 1 setlinejoin\n",
                       "0 0 833 -833 L\n58 -108 842 -1692 L\n(Hg) 83 -233 T\n"}),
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

// On the printer's page the font is 12 points too: 12 units, measured so.
TEST(PsSurface, FontInPoints) {
  ps_surface s(page_in_points(), guessed_metrics());
  double w = 0, h = 0;
  s.text_extent("Hello", &w, &h);
  EXPECT_EQ(w, 30);  // 5 * 500 / 1000 * 12
  EXPECT_EQ(h, 12);
  EXPECT_NE(s.take_document().find(" 100 scalefont setfont\n"), std::string::npos);
  if (roman_metrics().from_file) {
    ps_surface r(page_in_points());
    r.text_extent("M", &w, &h);
    EXPECT_EQ(w, 10);  // 889 / 1000 * 12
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

// Marks that lie off the paper are no ink, however far apart they lie:
// lines beyond opposite corners, one passing by a corner, a shape beside
// the paper give an empty box (the box of the marks cut axis by axis would
// hold the paper). They are still written: they lie in the margin.
TEST(PsSurface, MarksOffThePaperAreNoInk) {
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    ps_surface s(page_of(landscape, 1, 1, 0, 0));
    s.line(-300, -300, -200, -250);
    s.line(2000, 2500, 2100, 2600);
    s.line(-100, 50, 50, -100);
    s.set_brush(BRUSH_BLACK);
    s.ellipse(-200, 400, 150, 60);
    std::string doc = s.take_document();
    EXPECT_EQ(comment(doc, "BoundingBox"), "0 0 0 0");
    std::string marks = marks_of(doc);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), '\n'), 4) << marks;
  }
}

// A mark that reaches over the paper's edge counts with its part on the
// paper: the box of a line running in from far left starts at the edge.
TEST(PsSurface, MarksOverTheEdgeCountTheirPartOnThePaper) {
  ps_surface s(ps_page{});
  s.line(-4000, 100, 100, 100);
  s.set_brush(BRUSH_BLACK);
  device_point corner[4] = {{-50, -50}, {20, -50}, {20, 30}, {-50, 30}};
  s.polygon(4, corner);
  // The line 75 points below the top, the pen 0.75 wide; the square to 15
  // points right and 22.5 down of the corner.
  EXPECT_EQ(comment(s.take_document(), "BoundingBox"), "0 765 76 841");
}

// Marks wholly past the margin around the paper (200 inches: at scale 1
// 19200 units) are not written; the ones in it are, as they are.
TEST(PsSurface, MarksFarOffAreLeftOut) {
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    ps_surface s(page_of(landscape, 1, 1, 0, 0));
    const int far = 40000;
    s.line(far, far, far + 10, far + 10);
    s.line(-far, 10, -far - 100, 10);
    device_point p[3] = {{10, far}, {30, far}, {30, far + 40}};
    s.polygon(3, p);
    s.ellipse(far, 10, 40, 30);
    s.half_ellipse(10, -far, 40, 30);
    s.arc(far + 40, 10, far, 10, far + 20, 10);
    s.text("far", 10, far);
    std::string doc = s.take_document();
    EXPECT_EQ(marks_of(doc), "");
    EXPECT_EQ(comment(doc, "BoundingBox"), "0 0 0 0");
    ps_surface near(page_of(landscape, 1, 1, 0, 0));
    near.line(-15000, 10, -15100, 10);
    EXPECT_EQ(marks_of(near.take_document()), "-93750 -63 -94375 -63 L\n");
  }
}

// Marks that reach from far beyond the margin onto the paper, at scale 10
// (a unit 62.5 device units; the paper 79 by 112 units): a line, a black
// square over the top-left corner, an ellipse, a black half ellipse and a
// pie whose curves pass over the paper, two million points across.
void draw_huge(ps_surface& s) {
  s.line(-200000, 50, 200000, 60);
  s.set_brush(BRUSH_BLACK);
  device_point square[4] = {{-200000, -200000}, {40, -200000}, {40, 30}, {-200000, 30}};
  s.polygon(4, square);
  s.set_brush(BRUSH_WHITE);
  s.ellipse(-266600, -100000, 266640, 200060);
  s.set_brush(BRUSH_BLACK);
  s.half_ellipse(-200000, 80 - 100000, 200060, 200000);
  s.set_brush(BRUSH_NONE);
  s.arc(60, 100, -200000, 200140, -200000, 100);
}

// The numbers of the written marks.
std::vector<double> numbers_written(const std::string& doc) {
  std::istringstream words(marks_of(doc));
  std::vector<double> v;
  for (std::string w; words >> w;)
    if (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-') v.push_back(std::atof(w.c_str()));
  return v;
}

// They are written cut at the margin: no number past it.
TEST(PsSurface, MarksBeyondTheMarginAreCutThere) {
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    ps_surface s(page_of(landscape, 10, 10, 0, 0));
    draw_huge(s);
    std::string doc = s.take_document();
    std::vector<double> v = numbers_written(doc);
    EXPECT_GT(v.size(), 20u);
    for (double n : v) EXPECT_LE(std::fabs(n), 120000 + 7009) << n;
    EXPECT_LT(doc.size(), 100000u);
    EXPECT_NE(comment(doc, "BoundingBox"), "0 0 0 0");
  }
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

// Ghostscript's box of the marks painted on the program's A4, in points.
bool gs_bbox(const std::string& doc, double b[4]) {
  std::string path = testing::TempDir() + "ps_surface_bbox.ps";
  std::ofstream(path, std::ios::binary) << doc;
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=841 -dFIXEDMEDIA "
                    "-sDEVICE=bbox '" + path + "' 2>&1";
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

// Ghostscript's bounding box counts whole dots of 4000 an inch: its box
// may reach that far (0.018 points) past the ink.
const double DOT = 0.02;

class PsBoundingBox : public testing::TestWithParam<placement_case> {};

// The header's box holds what Ghostscript paints on the paper, within 1.5
// points of it, in every orientation and with translations: lines, shapes
// and the ink of texts, on the paper and over its edges.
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
      {"off_corners", [](ps_surface& s) {
         s.line(-300, -300, -200, -250);
         s.line(-100, 50, 50, -100);
         s.line(2000, 2500, 2100, 2600);
         s.text("Wavy", 1600, 2000);
       }},
      {"across", [](ps_surface& s) { s.line(-500, 300, 2000, 900); }},
      {"black_over_corner", [](ps_surface& s) {
         s.set_brush(BRUSH_BLACK);
         device_point p[4] = {{-50, -50}, {60, -50}, {60, 60}, {-50, 60}};
         s.polygon(4, p);
       }},
      {"diamond_over_edge", [](ps_surface& s) {
         device_point p[4] = {{-40, 200}, {0, 150}, {40, 200}, {0, 250}};
         s.polygon(4, p);
       }},
      {"ring_round_the_paper", [](ps_surface& s) { s.ellipse(-300, -250, 1400, 1650); }},
      {"half_over_edge", [](ps_surface& s) {
         s.set_brush(BRUSH_BLACK);
         s.half_ellipse(-40, 100, 80, 60);
       }},
      {"pie_over_edge", [](ps_surface& s) {
         s.set_brush(BRUSH_BLACK);
         s.arc(-40, 300, 40, 300, 0, 300);
         s.set_brush(BRUSH_NONE);
         s.arc(600, 300, 600, 300, 500, 300);
       }},
      {"text_over_edge", [](ps_surface& s) {
         s.text("Wavy lines", 740, 300);
         s.text("Jolly", -20, 500);
       }},
      {"huge", draw_huge},
      {"blanks", [](ps_surface& s) {
         s.text("Wavy     ", 200, 300);
         s.text("      ", 30, 700);
         s.line(30, 200, 60, 200);
       }},
      {"big_text", [](ps_surface& s) {
         s.text("WAVY gap", 0, 0);
         s.text("Jolly", 1, 1);
       }},
      {"texts_apart", [](ps_surface& s) {
         s.text("Child 85", 100, 300);
         s.text("x -", 100, 700);
       }},
  };
  // Ghostscript paints nothing of a text smaller than about a fifth of a
  // point, which the page still writes and counts (a reader may enlarge
  // it): such texts are left out of the comparison.
  const bool tiny_text = 12 * c.page.x_scale < 0.2f;  // the font, points
  const std::set<std::string> with_text = {"text", "all", "off_corners", "text_over_edge",
                                           "blanks", "big_text", "texts_apart"};
  for (const drawing& d : drawings) {
    SCOPED_TRACE(d.name);
    if (tiny_text && with_text.count(d.name)) continue;
    ps_surface s(c.page);
    d.draw(s);
    std::string doc = s.take_document();
    double g[4], h[4];
    ASSERT_TRUE(gs_bbox(doc, g));
    ASSERT_EQ(std::sscanf(comment(doc, "BoundingBox").c_str(), "%lf %lf %lf %lf", &h[0], &h[1], &h[2], &h[3]), 4);
    SCOPED_TRACE("the header's box " + comment(doc, "BoundingBox") + ", Ghostscript's " + std::to_string(g[0]) + " " +
                 std::to_string(g[1]) + " " + std::to_string(g[2]) + " " + std::to_string(g[3]));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], h[k], 1.5) << "side " << k;
    EXPECT_LE(h[0], g[0] + DOT);
    EXPECT_LE(h[1], g[1] + DOT);
    EXPECT_GE(h[2], g[2] - DOT);
    EXPECT_GE(h[3], g[3] - DOT);
  }
}

INSTANTIATE_TEST_SUITE_P(pages, PsBoundingBox,
                         testing::Values(placement_case{"portrait", page_of(false, 1, 1, 0, 0), "", ""},
                                         placement_case{"landscape", page_of(true, 1.5f, 0.8f, 30, 12), "", ""},
                                         placement_case{"portrait_scaled", page_of(false, 0.6f, 1.3f, 40, 70), "", ""},
                                         placement_case{"landscape_moved_back", page_of(true, 3, 2.5f, -200, -150), "", ""},
                                         placement_case{"portrait_large", page_of(false, 10, 8, -100, -60), "", ""},
                                         placement_case{"printer_points", page_in_points(), "", ""},
                                         placement_case{"tiny_text", page_of(false, 0.001f, 1, 30, 0), "", ""},
                                         placement_case{"largest", page_of(false, 100, 100, -250, -430), "", ""},
                                         placement_case{"largest_landscape", page_of(true, 100, 60, -310, -120), "", ""}),
                         [](const testing::TestParamInfo<placement_case>& i) { return std::string(i.param.name); });

// A text too small to read at the page's size is written all the same,
// and its glyphs' box is the page's box: a reader may enlarge the page.
TEST(PsSurface, ATinyTextIsWritten) {
  ps_surface s(page_of(false, 0.001f, 0.001f, 30, 0));
  s.text("Wavy", 30, 50);
  std::string doc = s.take_document();
  EXPECT_NE(doc.find("(Wavy)"), std::string::npos);
  EXPECT_NE(comment(doc, "BoundingBox"), "0 0 0 0");
}

// The cut marks look as the whole marks did, where a reader can still
// render those (100 dots an inch), and the cut page renders at 1200 dots an
// inch and in ps2pdf; the whole one overflows Ghostscript's coordinates
// there.
TEST(PsCut, LooksAsTheWholeMarksAndRenders) {
  if (!have_gs()) GTEST_SKIP() << "Ghostscript is not installed";
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    ps_page page = page_of(landscape, 10, 10, 0, 0);
    ps_surface s(page);
    draw_huge(s);
    std::string cut = s.take_document();

    // The same marks written whole, as the page's procedures draw them.
    auto X = [&](int x) { return std::to_string(s.device_x(x)) + " "; };
    auto Y = [&](int y) { return std::to_string(-s.device_y(y)) + " "; };
    std::string whole = cut.substr(0, cut.find("scalefont setfont\n") + 18);
    whole += X(-200000) + Y(50) + X(200000) + Y(60) + "L\n";
    whole += X(-200000) + Y(-200000) + X(40) + Y(-200000) + X(40) + Y(30) + X(-200000) + Y(30) + "4 P b\n";
    whole += X(-266600) + Y(-100000) + X(40) + Y(100060) + "0 360 E w\n";
    whole += X(-200000) + Y(80 - 100000) + X(60) + Y(80 + 100000) + "0 180 E b\n";
    whole += X(-200000 - 200060) + Y(100 - 200060) + X(-200000 + 200060) + Y(100 + 200060) + "0 270 K n\n";
    whole += "showpage\n";

    std::string dir = testing::TempDir();
    std::string cut_path = dir + "ps_cut.ps", whole_path = dir + "ps_whole.ps";
    std::ofstream(cut_path, std::ios::binary) << cut;
    std::ofstream(whole_path, std::ios::binary) << whole;
    ps_check::bitmap a, b;
    ASSERT_TRUE(ps_check::render(cut_path, 100, &a));
    ASSERT_TRUE(ps_check::render(whole_path, 100, &b));
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    int black = 0, only_cut = 0, only_whole = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) {
        black += a.black(x, y);
        if (a.black(x, y) && !b.black_near(x, y, 1)) ++only_cut;
        if (b.black(x, y) && !a.black_near(x, y, 1)) ++only_whole;
      }
    EXPECT_GT(black, 5000);
    EXPECT_EQ(only_cut, 0);
    EXPECT_EQ(only_whole, 0);

    int status = -1;
    std::string out = ps_check::gs("-sDEVICE=nullpage -r1200", cut_path, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "");
    out = ps_check::gs("-sDEVICE=nullpage -r1200", whole_path, &status);
    EXPECT_NE(out.find("limitcheck"), std::string::npos) << "the whole marks no longer overflow: " << out;
    if (std::system("command -v ps2pdf >/dev/null 2>&1") == 0) {
      std::string pdf = dir + "ps_cut.pdf";
      EXPECT_EQ(std::system(("ps2pdf '" + cut_path + "' '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
      std::remove(pdf.c_str());
    }
    std::remove(cut_path.c_str());
    std::remove(whole_path.c_str());
  }
}

}  // namespace
