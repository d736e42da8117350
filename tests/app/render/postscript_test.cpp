// The renderer on the library's PostScript context: persons' texts written
// as Latin-1, real font metrics, and hatches that print as lines (rendered
// back with Ghostscript).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/dcps.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "render_support.h"

namespace {

const char* const ROMAN_AFM = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.afm";

// Draws h's table into a PostScript file at path, one unit a 96-dpi pixel,
// as the output dispatch does; returns the device's character width.
short draw_postscript(table& t, pedparms& pp, const std::string& path) {
  wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
  wxPrintData pd;
  pd.SetFilename(wxString::FromUTF8(path.c_str()));
  pd.SetPrintMode(wxPRINT_MODE_FILE);
  pd.SetOrientation(wxPORTRAIT);
  pd.SetPaperId(wxPAPER_A4);
  wxPostScriptDC dc(pd);
  if (!dc.StartDoc(wxString::FromUTF8("Hello printout"))) {
    ADD_FAILURE() << "cannot write " << path;
    return 0;
  }
  dc.SetUserScale(600.0 / 96, 600.0 / 96);
  dc.StartPage();
  short cw;
  {
    wx_tre_file dev(&dc, pp.gen_to_print, &pp);
    dev.output(t, 0);
    cw = dev.char_width;
  }
  dc.EndPage();
  dc.EndDoc();
  return cw;
}

TEST(PostScript, PersonsTextsAreLatin1) {
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("Zo\xc3\xab");    // UTF-8
  a->lines[1] = strdup("\xe9t\xe9");     // Latin-1
  a->lines[2] = strdup("\xc5\x81odz");   // beyond Latin-1
  h.put_person(0, 0, a);
  pedparms pp;
  pp.sym_w = 200;
  char title[] = "Fam\xc3\xadlia";
  apply_settings(h.t, pp, title);
  std::string path = testing::TempDir() + "render_latin1.ps";
  draw_postscript(h.t, pp, path);
  std::string ps = slurp(path);
  EXPECT_NE(ps.find("(Zo\\353"), std::string::npos);
  EXPECT_NE(ps.find("(\\351t\\351"), std::string::npos);
  EXPECT_NE(ps.find("(?odz"), std::string::npos);
  EXPECT_NE(ps.find("(Fam\\355lia)"), std::string::npos);
  std::remove(path.c_str());
}

TEST(PostScript, FontMetricsAreReal) {
  if (!std::filesystem::exists(ROMAN_AFM)) GTEST_SKIP() << "no URW font metrics installed";
  hand_table h(4, 4);
  h.put_person(0, 0, h.person("A", 'M'));
  pedparms pp;
  apply_settings(h.t, pp, nullptr);
  std::string path = testing::TempDir() + "render_metrics.ps";
  // "M" is 889/1000 of the 16-unit em of the 12-point font; a guess would
  // give half an em.
  EXPECT_EQ(draw_postscript(h.t, pp, path), 14);
  std::remove(path.c_str());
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
  std::string path = testing::TempDir() + "render_cut.ps";
  short cw = draw_postscript(h.t, pp, path);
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
  std::string ps = slurp(path);
  EXPECT_NE(ps.find(written(utf8)), std::string::npos) << written(utf8);
  EXPECT_NE(ps.find(written(latin1)), std::string::npos) << written(latin1);
  std::remove(path.c_str());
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
  draw_postscript(h.t, pp, ps);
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
