// The renderer on the program's PostScript surface: persons' texts written
// as Latin-1, the font's real metrics, and hatches that print as lines
// (rendered back with Ghostscript).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/image.h>

#include "ps_render_support.h"
#include "ps_surface.h"
#include "render_support.h"

namespace {

// Draws the table as the output dispatch does into a PostScript document
// (portrait, scale 1), measured with metrics; returns it, and the device's
// character width through *cw.
std::string draw_postscript(table& t, pedparms& pp, const font_metrics& metrics = roman_metrics(),
                            short* cw = nullptr) {
  ps_surface surface{ps_page(), metrics};
  {
    wx_tre_file dev(&surface, pp.gen_to_print, &pp);
    dev.output(t, 0);
    if (cw) *cw = dev.char_width;
  }
  return surface.take_document();
}

TEST(PostScript, PersonsTextsAreLatin1) {
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("Zo\xc3\xab");    // UTF-8
  a->lines[1] = strdup("\xe9t\xe9");     // Latin-1
  a->lines[2] = strdup("\xc5\x81odz");   // beyond Latin-1
  a->lines[3] = strdup("(a)\\b");        // the string's own marks
  h.put_person(0, 0, a);
  pedparms pp;
  pp.sym_w = 200;
  char title[] = "Fam\xc3\xadlia";
  apply_settings(h.t, pp, title);
  std::string ps = draw_postscript(h.t, pp);
  EXPECT_NE(ps.find("(Zo\\353"), std::string::npos);
  EXPECT_NE(ps.find("(\\351t\\351"), std::string::npos);
  EXPECT_NE(ps.find("(?odz"), std::string::npos);
  EXPECT_NE(ps.find("(\\(a\\)\\\\b"), std::string::npos);
  EXPECT_NE(ps.find("(Fam\\355lia)"), std::string::npos);
}

// "M" is 889/1000 of the 16-unit em of the 12-point font; the guess gives
// half an em. Text lines are cut by it: (sym_w + gap_w) / char_width.
TEST(PostScript, FontMetricsAreReal) {
  if (!roman_metrics().from_file) GTEST_SKIP() << "no URW font metrics installed";
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("abcdefghij");
  h.put_person(0, 0, a);
  pedparms pp;
  apply_settings(h.t, pp, nullptr);
  short cw = 0;
  std::string ps = draw_postscript(h.t, pp, roman_metrics(), &cw);
  EXPECT_EQ(cw, 14);
  EXPECT_NE(ps.find("(ab) "), std::string::npos);  // 40 / 14: two characters
  ps = draw_postscript(h.t, pp, guessed_metrics(), &cw);
  EXPECT_EQ(cw, 8);
  EXPECT_NE(ps.find("(abcde) "), std::string::npos);  // 40 / 8
}

// With the default sizes a text line is cut to the cell by characters: the
// UTF-8 name keeps its whole first letters (written as Latin-1), and a line
// that is not valid UTF-8 is cut as Latin-1, a byte a character.
TEST(PostScript, TextLinesAreCutByCharacters) {
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("J\xc3\xa9r\xc3\xb4me");  // UTF-8
  a->lines[1] = strdup("J\xc3r\xc3\xb4me");       // not UTF-8: Latin-1
  h.put_person(0, 0, a);
  pedparms pp;
  apply_settings(h.t, pp, nullptr);
  short cw = 0;
  std::string ps = draw_postscript(h.t, pp, roman_metrics(), &cw);
  ASSERT_GT(cw, 0);
  size_t maxch = std::min(20, (pp.sym_w + pp.gap_w) / cw);
  ASSERT_GE(maxch, 2u);  // a byte cut would split the first letter
  // The characters of each line as the PostScript strings write them.
  const std::vector<std::string> utf8 = {"J", "\\351", "r", "\\364", "m", "e"};
  const std::vector<std::string> latin1 = {"J", "\\303", "r", "\\303", "\\264", "m", "e"};
  auto written = [&](const std::vector<std::string>& chars) {
    std::string w = "(";
    for (size_t i = 0; i < maxch && i < chars.size(); i++) w += chars[i];
    return w + ")";
  };
  EXPECT_NE(ps.find(written(utf8)), std::string::npos) << written(utf8);
  EXPECT_NE(ps.find(written(latin1)), std::string::npos) << written(latin1);
}

// One symbol printed and rendered back at 96 dpi: inside its outline a
// hatch leaves white between black lines.
class PrintedShade : public testing::TestWithParam<std::tuple<char, short>> {};

TEST_P(PrintedShade, LooksAsOnTheScreen) {
  char gender = std::get<0>(GetParam());
  short shade = std::get<1>(GetParam());
  hand_table h(4, 4);
  h.put_person(0, 0, h.person("A", gender, shade));
  pedparms pp;
  pp.sym_w = pp.sym_h = 48;
  for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
  apply_settings(h.t, pp, nullptr);
  std::string ps = testing::TempDir() + "render_shade.ps", bmp = testing::TempDir() + "render_shade.bmp";
  std::ofstream(ps, std::ios::binary) << draw_postscript(h.t, pp);
  std::string cmd = "gs -q -dNOPAUSE -dBATCH -sDEVICE=bmpmono -r96 -sOutputFile='" + bmp + "' '" + ps + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  wxImage img;
  ASSERT_TRUE(img.LoadFile(wxString::FromUTF8(bmp.c_str()), wxBITMAP_TYPE_BMP));
  // The symbol's box: the black pixels' extent.
  int x0 = img.GetWidth(), y0 = img.GetHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.GetHeight(); y++)
    for (int x = 0; x < img.GetWidth(); x++)
      if (img.GetRed(x, y) < 128) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_GE(x1 - x0, 40);
  ASSERT_GE(y1 - y0, 40);
  // The middle of the symbol, clear of its outline.
  int b = 0, w = 0;
  int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  for (int y = my - 8; y <= my + 8; y++)
    for (int x = mx - 8; x <= mx + 8; x++) (img.GetRed(x, y) < 128 ? b : w)++;
  if (shade == 1) {
    EXPECT_EQ(w, 0);
  } else if (shade == 0) {
    EXPECT_EQ(b, 0);
  } else {
    EXPECT_GT(b, 20);
    EXPECT_GT(w, 20);
  }
  std::remove(ps.c_str());
  std::remove(bmp.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shades, PrintedShade,
                         testing::Combine(testing::Values('M', 'F', 'X'), testing::Values(0, 1, 3, 4, 5, 6, 7, 8)),
                         [](const testing::TestParamInfo<std::tuple<char, short>>& i) {
                           return std::string(1, std::get<0>(i.param)) + "_" + std::to_string(std::get<1>(i.param));
                         });

}  // namespace

namespace {

// A circle of each fill printed at 600 dpi (a device unit a pixel): just
// outside its outline the page stays white, so hatch lines, the half fill
// and the dot keep inside; just inside it the fills reach the outline.
struct circle_case {
  const char* name;
  short shade;
  short w, h;       // the symbol cell
  float sx, sy;     // the page's scales
};

void PrintTo(const circle_case& c, std::ostream* os) { *os << c.name; }

class PrintedCircle : public testing::TestWithParam<circle_case> {};

TEST_P(PrintedCircle, FillsStayInsideTheOutline) {
  if (!ps_check::have_gs()) GTEST_SKIP() << "Ghostscript is not installed";
  const circle_case& c = GetParam();
  hand_table h(2, 2);
  h.put_person(0, 0, h.person("A", 'F', c.shade));
  pedparms pp;
  pp.sym_w = c.w;
  pp.sym_h = c.h;
  for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
  apply_settings(h.t, pp, nullptr);
  ps_page page;
  page.x_scale = c.sx;
  page.y_scale = c.sy;
  page.x_trans = 30;
  page.y_trans = 40;

  // Where the renderer put the circle.
  ps_check::metric_recording rec;
  {
    wx_tre_file dev(&rec, pp.gen_to_print, &pp);
    dev.output(h.t, 0);
  }
  std::vector<std::string> ellipses = rec.only("ellipse");
  ASSERT_FALSE(ellipses.empty());
  std::vector<int> box = ps_check::numbers_of(ellipses[0]);
  ASSERT_EQ(box.size(), 4u);

  ps_surface surface(page);
  {
    wx_tre_file dev(&surface, pp.gen_to_print, &pp);
    dev.output(h.t, 0);
  }
  std::string path = testing::TempDir() + "render_circle.ps";
  std::ofstream(path, std::ios::binary) << surface.take_document();
  ps_check::bitmap img;
  ASSERT_TRUE(ps_check::render(path, 600, &img));
  std::remove(path.c_str());

  ps_check::page_map map(page, 600);
  double x0, y0, x1, y1;
  map.pixel(box[0], box[1], &x0, &y0);
  map.pixel(box[0] + box[2], box[1] + box[3], &x1, &y1);
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
  double half_pen = 6.25 * c.sx / 2;
  int outside_black = 0, inside_white = 0, inside_count = 0;
  for (int deg = 0; deg < 360; ++deg) {
    double a = deg * 3.14159265358979 / 180, ca = std::cos(a), sa = std::sin(a);
    double nx = ca / rx, ny = sa / ry, nl = std::sqrt(nx * nx + ny * ny);
    nx /= nl;
    ny /= nl;
    double px = cx + rx * ca, py = cy + ry * sa;  // on the outline; y grows downwards
    double d = half_pen + 2.5;
    if (img.black(static_cast<int>(std::floor(px + nx * d)), static_cast<int>(std::floor(py + ny * d)))) {
      ++outside_black;
      ADD_FAILURE() << "black outside at " << deg << " degrees";
    }
    // Inside, where the fill reaches: everywhere for solid, the upper half
    // (away from the diameter) for the half fill.
    bool filled = c.shade == 1 || (c.shade == 2 && sa < -0.2);
    if (filled) {
      ++inside_count;
      if (!img.black(static_cast<int>(std::floor(px - nx * d)), static_cast<int>(std::floor(py - ny * d))))
        ++inside_white;
    }
  }
  EXPECT_EQ(outside_black, 0);
  EXPECT_EQ(inside_white, 0) << "of " << inside_count;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, PrintedCircle,
    testing::Values(circle_case{"solid", 1, 24, 24, 1, 1}, circle_case{"half", 2, 24, 24, 1, 1},
                    circle_case{"half_wide_odd", 2, 41, 23, 1, 1}, circle_case{"half_scaled", 2, 24, 24, 0.6f, 1.3f},
                    circle_case{"rising", 3, 24, 24, 1, 1}, circle_case{"cross_diagonal", 4, 25, 21, 1, 1},
                    circle_case{"falling", 5, 24, 24, 0.6f, 1.3f}, circle_case{"cross", 6, 24, 24, 1, 1},
                    circle_case{"horizontal", 7, 25, 21, 1.3f, 0.7f}, circle_case{"vertical", 8, 24, 24, 1, 1},
                    circle_case{"vertical_odd", 8, 31, 19, 1, 1}, circle_case{"dot", 20, 24, 24, 1, 1}),
    [](const testing::TestParamInfo<circle_case>& i) { return std::string(i.param.name); });

}  // namespace
