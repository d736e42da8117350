// The bitmap renderer under the GUI library: pixels of the page where the
// geometry puts the symbols, hatches as line patterns, the one-bit BMP file
// read back by an independent decoder, and pages that cannot be bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "error_capture.h"
#include "one_bit_bmp.h"
#include "render_support.h"
#include "wxmem_tre_file.h"

namespace {

// The output of a shell command.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char b[512];
  while (std::fgets(b, sizeof b, p)) out += b;
  pclose(p);
  return out;
}

// One person of the given gender and diagnosis in cell (0, 0), with no
// text lines and the default sizes (symbols of sym_w x sym_h otherwise): the
// symbol's cell starts at column and row 8, and with the default sizes spans
// columns and rows 8 to 31 of a 56 x 56 page. With from_file the pixels are
// those of the BMP file, read back by the library's own decoder.
struct one_symbol {
  one_symbol(char gender, short diag, short sym_w = 24, short sym_h = 24, bool from_file = false) : h(4, 4) {
    h.put_person(0, 0, h.person("A", gender, diag));
    for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
    pp.sym_w = sym_w;
    pp.sym_h = sym_h;
    apply_settings(h.t, pp, nullptr);
    wxmem_tre_file dev(&dc, pp.gen_to_print, &pp);
    dev.output(h.t, 0);
    width = dev.get_max_width();
    height = dev.get_max_height();
    if (!from_file) {
      img = dev.page_image();
      return;
    }
    std::string path = testing::TempDir() + "render_symbol.bmp";
    if (dev.save_bmp(path.c_str()) == 1) img.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_BMP);
    std::remove(path.c_str());
  }
  bool black(int x, int y) const { return img.GetRed(x, y) == 0; }
  // Black and white pixels in the box (x0, y0)-(x1, y1), inclusive.
  std::pair<int, int> count(int x0, int y0, int x1, int y1) const {
    int b = 0, w = 0;
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++) (black(x, y) ? b : w)++;
    return {b, w};
  }
  hand_table h;
  pedparms pp;
  wxMemoryDC dc;
  wxImage img;
  int width = 0, height = 0;
};

TEST(BitmapPixels, SolidSquareIsBlackInsideWhiteOutside) {
  one_symbol s('M', 1);
  ASSERT_TRUE(s.img.IsOk());
  EXPECT_EQ(s.width, 56);
  EXPECT_EQ(s.height, 56);
  EXPECT_EQ(s.img.GetWidth(), 56);
  EXPECT_EQ(s.img.GetHeight(), 56);
  EXPECT_TRUE(s.black(20, 20));
  EXPECT_TRUE(s.black(10, 10));
  EXPECT_TRUE(s.black(30, 30));
  EXPECT_FALSE(s.black(4, 4));    // the border
  EXPECT_FALSE(s.black(44, 20));  // the gap beside it
  EXPECT_FALSE(s.black(20, 44));  // the connector row below
}

TEST(BitmapPixels, WhiteSquareHasItsOutline) {
  one_symbol s('M', 0);
  EXPECT_TRUE(s.black(8, 20));   // left edge
  EXPECT_TRUE(s.black(20, 8));   // top edge
  EXPECT_FALSE(s.black(20, 20));
  EXPECT_EQ(s.count(11, 11, 29, 29).first, 0);
}

TEST(BitmapPixels, HalfFilledCircleIsBlackAboveTheDiameter) {
  one_symbol s('F', 2);
  EXPECT_TRUE(s.black(20, 12));
  EXPECT_TRUE(s.black(14, 16));
  EXPECT_FALSE(s.black(20, 26));
  EXPECT_FALSE(s.black(14, 24));
}

// Shade 2 in each symbol: black above the horizontal middle (row 20 of the
// cell 8 to 31), white below it, outline aside.
class HalfFilled : public testing::TestWithParam<char> {};

TEST_P(HalfFilled, IsBlackAboveTheMiddleOnly) {
  one_symbol s(GetParam(), 2);
  for (int y : {12, 14, 17}) EXPECT_TRUE(s.black(20, y)) << y;
  for (int y : {23, 25, 27}) EXPECT_FALSE(s.black(20, y)) << y;
  EXPECT_EQ(s.count(17, 23, 23, 27).first, 0);
}

INSTANTIATE_TEST_SUITE_P(Symbols, HalfFilled, testing::Values('M', 'F', 'X'),
                         [](const testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// Shade 2 in a circle of any width and height, in the BMP file: the upper
// half of the symbol's own ellipse. The ellipse is the outline that shade 0
// draws; in each of its rows, the pixels from its leftmost to its rightmost
// are inside it. The fill never leaves the ellipse; down to the row of the
// horizontal diameter it fills the ellipse, and below that row the symbol is
// the white one.
struct ellipse_case {
  const char* name;
  short w, h;  // the symbol's size
};

void PrintTo(const ellipse_case& c, std::ostream* os) { *os << c.name; }

class HalfFilledEllipse : public testing::TestWithParam<ellipse_case> {};

TEST_P(HalfFilledEllipse, IsTheUpperHalfOfItsEllipse) {
  const ellipse_case& c = GetParam();
  one_symbol white('F', 0, c.w, c.h, true), half('F', 2, c.w, c.h, true);
  ASSERT_TRUE(white.img.IsOk());
  ASSERT_TRUE(half.img.IsOk());
  ASSERT_EQ(half.img.GetWidth(), white.img.GetWidth());
  ASSERT_EQ(half.img.GetHeight(), white.img.GetHeight());
  const int middle = 8 + (c.h - 1) / 2;
  int outside = 0, unfilled = 0, below = 0, rows = 0;
  for (int y = 0; y < white.img.GetHeight(); y++) {
    int lo = white.img.GetWidth(), hi = -1;
    for (int x = 0; x < white.img.GetWidth(); x++)
      if (white.black(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
    if (hi >= 0) {
      rows++;
      // The outline keeps to the symbol's cell.
      EXPECT_GE(lo, 8) << y;
      EXPECT_LE(hi, 8 + c.w) << y;
      EXPECT_GE(y, 8);
      EXPECT_LE(y, 8 + c.h - 1);
    }
    for (int x = 0; x < white.img.GetWidth(); x++) {
      bool in = x >= lo && x <= hi;
      if (half.black(x, y) && !in) outside++;
      if (y <= middle && in && !half.black(x, y)) unfilled++;
      if (y > middle && half.black(x, y) != white.black(x, y)) below++;
    }
  }
  EXPECT_GE(rows, c.h - 1);
  EXPECT_EQ(outside, 0) << "black pixels outside the ellipse";
  EXPECT_EQ(unfilled, 0) << "white pixels inside the upper half";
  EXPECT_EQ(below, 0) << "pixels below the diameter that differ from the white symbol";
}

const ellipse_case ELLIPSES[] = {
    {"wide", 90, 30},      {"tall", 30, 90},     {"wide_odd", 61, 17}, {"tall_odd", 17, 61},
    {"nearly_round", 25, 24}, {"flat", 200, 6}, {"narrow", 6, 200},
};

INSTANTIATE_TEST_SUITE_P(Sizes, HalfFilledEllipse, testing::ValuesIn(ELLIPSES),
                         [](const testing::TestParamInfo<ellipse_case>& i) { return std::string(i.param.name); });

// Shade 2 in a circle (a box as wide as high, or one unit wider, as an equal
// width and height give it) is the half-disc drawn as before: the pie from
// the diameter's right end counter-clockwise to its left end, of radius
// w - w / 2, over the white circle.
class HalfFilledCircle : public testing::TestWithParam<std::pair<short, short>> {};

TEST_P(HalfFilledCircle, IsTheHalfDiscOfBefore) {
  short w = GetParam().first, h = GetParam().second;
  one_symbol half('F', 2, w, h);
  ASSERT_TRUE(half.img.IsOk());
  // The same page drawn by hand: the white circle, then the pie.
  wxBitmap page;
  ASSERT_TRUE(page.Create(half.width, half.height, 1));
  wxImage want;
  {
    wxMemoryDC dc(page);
    std::unique_ptr<draw_surface> s = make_dc_surface(&dc);
    s->setup();
    dc.Clear();
    int bw = w, bh = h - 1, m = 8 + bh / 2;
    s->ellipse(8, 8, bw, bh);
    s->set_brush(BRUSH_BLACK);
    s->arc(8 + bw, m, 8, m, 8 + bw / 2, m);
    s->end_drawing();
  }
  want = page.ConvertToImage();
  ASSERT_EQ(want.GetWidth(), half.img.GetWidth());
  ASSERT_EQ(want.GetHeight(), half.img.GetHeight());
  int differ = 0;
  for (int y = 0; y < want.GetHeight(); y++)
    for (int x = 0; x < want.GetWidth(); x++)
      if (is_black(want.GetRed(x, y), want.GetGreen(x, y), want.GetBlue(x, y)) != half.black(x, y)) differ++;
  EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HalfFilledCircle,
                         testing::Values(std::make_pair<short, short>(24, 24), std::make_pair<short, short>(25, 25),
                                         std::make_pair<short, short>(8, 8), std::make_pair<short, short>(7, 7),
                                         std::make_pair<short, short>(60, 60), std::make_pair<short, short>(101, 101),
                                         std::make_pair<short, short>(24, 25), std::make_pair<short, short>(41, 42)),
                         [](const testing::TestParamInfo<std::pair<short, short>>& i) {
                           return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

TEST(BitmapPixels, WhiteDiamondHasItsCornersOnTheCellsMiddles) {
  one_symbol s('X', 0);
  EXPECT_TRUE(s.black(20, 8));   // top
  EXPECT_TRUE(s.black(8, 20));   // left
  EXPECT_TRUE(s.black(32, 20));  // right
  EXPECT_TRUE(s.black(20, 32));  // bottom
  EXPECT_FALSE(s.black(10, 10));  // the cell's corner lies outside
  EXPECT_FALSE(s.black(20, 20));
}

TEST(BitmapPixels, DeceasedStrokeCrossesTheCornerOutside) {
  one_symbol s('M', 100);
  // The stroke y = 39 - x runs from (2, 37) to (38, 1).
  EXPECT_TRUE(s.black(35, 4) || s.black(35, 3) || s.black(35, 5));
  EXPECT_TRUE(s.black(5, 34) || s.black(5, 33) || s.black(5, 35));
  EXPECT_FALSE(s.black(5, 5));
}

TEST(BitmapPixels, DotIsInTheMiddle) {
  one_symbol s('M', 20);
  EXPECT_TRUE(s.black(20, 20));
  EXPECT_FALSE(s.black(12, 12));
}

// A hatched symbol is a pattern of lines: both black and white inside,
// whatever the shape.
class HatchPixels : public testing::TestWithParam<std::tuple<char, short>> {};

TEST_P(HatchPixels, AreLinesNotGrey) {
  one_symbol s(std::get<0>(GetParam()), std::get<1>(GetParam()));
  std::pair<int, int> inner = s.count(15, 15, 25, 25);
  EXPECT_GT(inner.first, 8);
  EXPECT_GT(inner.second, 8);
  // Nothing of the hatch leaves the cell.
  EXPECT_EQ(s.count(34, 0, 55, 55).first, 0);
}

INSTANTIATE_TEST_SUITE_P(Shades, HatchPixels,
                         testing::Combine(testing::Values('M', 'F', 'X'), testing::Values(3, 4, 5, 6, 7, 8)),
                         [](const testing::TestParamInfo<std::tuple<char, short>>& i) {
                           return std::string(1, std::get<0>(i.param)) + "_" + std::to_string(std::get<1>(i.param));
                         });

// The couple A + B with children C1 and C2, laid out.
struct small_family {
  small_family() : f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}}), t(8, 20) {
    EXPECT_EQ(f.link(), 1);
    EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  }
  ~small_family() { t.clear(); }
  family f;
  table t;
};

// The small family drawn into a page bitmap with the settings p (gens
// generations; the settings' own when negative).
struct family_page {
  explicit family_page(pedparms& p, short gens = -1) : dev(&dc, gens < 0 ? p.gen_to_print : gens, &p) {
    apply_settings(k.t, p, nullptr);
    result = dev.output(k.t, 0);
  }
  small_family k;
  wxMemoryDC dc;
  wxmem_tre_file dev;
  short result;
};

// The couple's marriage line and the line of descent lie where the page
// geometry puts them (rows and columns as in the geometry tests).
TEST(BitmapPixels, FamilyLinesAreWhereTheGeometryPutsThem) {
  auto pp = settings_with_lines({0});
  family_page page(*pp);
  ASSERT_EQ(page.dev.get_max_width(), 96);
  // The parents' row: 24 rows of symbols, one line of text.
  int text_end = 8 + 24 + page.dev.char_height - 1;
  ASSERT_EQ(page.dev.get_max_height(), 2 * (24 + page.dev.char_height + 16) + 16);
  wxImage img = page.dev.page_image();
  auto black = [&img](int x, int y) { return img.GetRed(x, y) == 0; };
  for (int x : {34, 40, 46}) EXPECT_TRUE(black(x, 20)) << x;  // the marriage line
  // The line of descent down to the end of the text block, then on
  // through the connector row.
  for (int y : {24, 31, text_end, text_end + 1, text_end + 8}) EXPECT_TRUE(black(40, y)) << y;
  EXPECT_FALSE(black(40, 14));
  EXPECT_FALSE(black(36, 30));
}

TEST(BitmapOutput, MeasuringLeavesNoBitmapSelected) {
  small_family k;
  pedparms pp;
  apply_settings(k.t, pp, nullptr);
  wxMemoryDC dc;
  wxmem_tre_file dev(&dc, pp.gen_to_print, &pp);
  EXPECT_EQ(dev.get_no_sections(k.t, 0), 1);
  EXPECT_FALSE(dc.GetSelectedBitmap().IsOk());
  EXPECT_EQ(dev.get_bitmap(), nullptr);
  EXPECT_GT(dev.char_width, 0);
  EXPECT_EQ(dev.set_section(0, k.t, 0), 1);
  ASSERT_NE(dev.get_bitmap(), nullptr);
  EXPECT_TRUE(dc.GetSelectedBitmap().IsOk());
  EXPECT_EQ(dev.get_bitmap()->GetWidth(), dev.get_max_width());
  EXPECT_EQ(dev.get_bitmap()->GetHeight(), dev.get_max_height());
}

TEST(BitmapOutput, SmallFamilyIsWrittenAsOneBitBmp) {
  pedparms pp;
  family_page page(pp);
  auto& dev = page.dev;
  EXPECT_EQ(page.result, 1);
  ASSERT_NE(dev.get_bitmap(), nullptr);
  std::string path = testing::TempDir() + "render_small.bmp";
  ASSERT_EQ(dev.save_bmp(path.c_str()), 1);
  std::string id = run("identify -format '%w %h %z %[type]' '" + path + "' 2>&1");
  EXPECT_EQ(id, std::to_string(dev.get_max_width()) + " " + std::to_string(dev.get_max_height()) +
                    " 1 Bilevel");
  // One bit a pixel, a palette of two entries: black, then white.
  std::string bytes = slurp(path);
  ASSERT_GT(bytes.size(), 62u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 1);
  EXPECT_EQ(bytes.substr(54, 8), std::string("\0\0\0\0\xff\xff\xff\0", 8));
  // The file read from the drawn pixels is the one the library's own image
  // of the page gives.
  std::string from_image = one_bit_bmp(dev.page_image());
  EXPECT_TRUE(bytes == from_image) << "the files differ first at byte "
                                   << std::mismatch(bytes.begin(), bytes.end(), from_image.begin()).first -
                                          bytes.begin();
  std::remove(path.c_str());
  // The page stays usable after saving.
  EXPECT_TRUE(page.dc.GetSelectedBitmap().IsOk());
}

// The BMP file of the small family with symbols of sym x sym pixels, drawn
// on the kept bitmap (keep) or on a bitmap of its own; the widths of the
// bitmap drawn on and of the page.
struct drawn_file {
  std::string bytes;
  int bitmap_w = 0, page_w = 0;
};

drawn_file draw_file(short sym, bool keep) {
  pedparms pp;
  pp.sym_w = pp.sym_h = sym;
  small_family k;
  apply_settings(k.t, pp, nullptr);
  wxMemoryDC dc;
  wxmem_tre_file dev(&dc, pp.gen_to_print, &pp, keep);
  drawn_file d;
  if (dev.output(k.t, 0) != 1 || !dev.get_bitmap()) return d;
  std::string path = testing::TempDir() + "render_kept.bmp";
  if (dev.save_bmp(path.c_str()) == 1) d.bytes = slurp(path);
  std::remove(path.c_str());
  d.bitmap_w = dev.get_bitmap()->GetWidth();
  d.page_w = dev.get_max_width();
  return d;
}

// Pages drawn one after another on the kept bitmap, larger and smaller:
// each file is the one its page gives on a bitmap of its own, with nothing
// of an earlier, larger drawing left in it; a smaller page is drawn on the
// bitmap kept from a larger one.
TEST(BitmapOutput, KeptBitmapLeavesNothingOfEarlierPages) {
  const std::vector<std::vector<short>> runs = {
      {60, 24},      // smaller after larger: drawn on the larger bitmap
      {24, 60, 24},  // larger, then smaller again
      {40, 16, 40, 24},
  };
  for (const auto& run : runs) {
    int widest = 0;
    for (short sym : run) {
      SCOPED_TRACE("symbols of " + std::to_string(sym));
      drawn_file kept = draw_file(sym, true);
      drawn_file own = draw_file(sym, false);
      ASSERT_FALSE(own.bytes.empty());
      EXPECT_EQ(own.bitmap_w, own.page_w);
      EXPECT_TRUE(kept.bytes == own.bytes) << "the files differ first at byte "
                                           << std::mismatch(kept.bytes.begin(), kept.bytes.end(), own.bytes.begin())
                                                      .first -
                                                  kept.bytes.begin();
      EXPECT_GE(kept.bitmap_w, std::max(widest, kept.page_w));
      widest = std::max(widest, kept.page_w);
    }
  }
}

// While one renderer draws on the kept bitmap, another draws on its own.
TEST(BitmapOutput, SecondRendererDrawsOnItsOwnBitmap) {
  pedparms pp;
  small_family k1, k2;
  apply_settings(k1.t, pp, nullptr);
  apply_settings(k2.t, pp, nullptr);
  wxMemoryDC dc1, dc2;
  wxmem_tre_file first(&dc1, pp.gen_to_print, &pp, true);
  wxmem_tre_file second(&dc2, pp.gen_to_print, &pp, true);
  ASSERT_EQ(first.output(k1.t, 0), 1);
  ASSERT_EQ(second.output(k2.t, 0), 1);
  ASSERT_NE(first.get_bitmap(), nullptr);
  ASSERT_NE(second.get_bitmap(), nullptr);
  EXPECT_NE(first.get_bitmap(), second.get_bitmap());
  wxImage a = first.page_image(), b = second.page_image();
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  EXPECT_EQ(std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3), 0);
}

TEST(BitmapOutput, UnwritableFileFails) {
  pedparms pp;
  family_page page(pp);
  auto& dev = page.dev;
  error_capture e;
  EXPECT_EQ(dev.save_bmp("/nonexistent-dir/x.bmp"), 0);
  EXPECT_EQ(dev.save_bmp(nullptr), 0);
  EXPECT_EQ(e.count(), 0u);
}

// Pages that cannot be bitmaps are refused with code 3 and their size.
struct refused_case {
  const char* name;
  short sym_w, border_w;
  const char* size;
};

class RefusedPage : public testing::TestWithParam<refused_case> {};

TEST_P(RefusedPage, IsReportedAndNotDrawn) {
  const refused_case& c = GetParam();
  pedparms pp;
  pp.sym_w = c.sym_w;
  pp.border_w = c.border_w;
  error_capture e;
  family_page page(pp);
  auto& dev = page.dev;
  EXPECT_EQ(page.result, 1);
  ASSERT_EQ(e.count(), 1u);
  EXPECT_EQ(e.codes()[0], ERR_LIMIT);
  EXPECT_NE(e.messages()[0].find(c.size), std::string::npos) << e.messages()[0];
  EXPECT_EQ(dev.get_bitmap(), nullptr);
  EXPECT_EQ(dev.refused(), 1);
  EXPECT_FALSE(page.dc.GetSelectedBitmap().IsOk());
  std::string path = testing::TempDir() + "render_refused.bmp";
  std::remove(path.c_str());
  EXPECT_EQ(dev.save_bmp(path.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(BitmapOutput, ContextThatIsNoMemoryContextDrawsNothing) {
  small_family k;
  pedparms pp;
  apply_settings(k.t, pp, nullptr);
  wxmem_tre_file dev(static_cast<wxDC*>(nullptr), pp.gen_to_print, &pp);
  EXPECT_EQ(dev.output(k.t, 0), 0);
  EXPECT_EQ(dev.get_bitmap(), nullptr);
  EXPECT_EQ(dev.save_bmp("/tmp/never-written.bmp"), 0);
  // The plain renderer on no context measures nothing and draws nothing.
  wx_tre_file plain(static_cast<wxDC*>(nullptr), pp.gen_to_print, &pp);
  EXPECT_EQ(plain.output(k.t, 0), 1);
  EXPECT_EQ(plain.char_width, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedPage,
                         testing::Values(refused_case{"too_wide", 20000, 8, "of 40048 x "},
                                         refused_case{"just_too_wide", 16361, 8, "of 32770 x "},
                                         refused_case{"no_width", 24, -40, "of 0 x "},
                                         refused_case{"negative_width", -60, 8, "of -72 x "}),
                         [](const testing::TestParamInfo<refused_case>& i) { return i.param.name; });

TEST(BitmapOutput, LargestSideIsAccepted) {
  pedparms pp;
  pp.sym_w = 16359;  // 2 x (16359 + 16) + 16 = 32766
  for (int l = 0; l < n_t_lines; l++) pp.t_lines[l] = 0;
  error_capture e;
  family_page page(pp, 1);
  auto& dev = page.dev;
  EXPECT_EQ(e.count(), 0u);
  ASSERT_NE(dev.get_bitmap(), nullptr);
  EXPECT_EQ(dev.get_bitmap()->GetWidth(), 32766);
}

// Persons' texts keep their letters: Latin-1 and UTF-8 bytes draw as much
// ink as plain letters do.
TEST(BitmapText, NonAsciiLettersAreDrawn) {
  auto ink = [](const char* text) {
    hand_table h(4, 4);
    tab_person* a = h.person("A", 'M');
    a->lines[0] = strdup(text);
    h.put_person(0, 0, a);
    pedparms pp;
    for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
    pp.t_lines[1] = 1;
    pp.sym_w = 100;
    apply_settings(h.t, pp, nullptr);
    wxMemoryDC dc;
    wxmem_tre_file dev(&dc, pp.gen_to_print, &pp);
    dev.output(h.t, 0);
    wxImage img = dev.page_image();
    int b = 0;
    for (int y = 33; y < img.GetHeight() - 20; y++)
      for (int x = 0; x < img.GetWidth(); x++) b += img.GetRed(x, y) == 0;
    return b;
  };
  int plain = ink("eeee");
  EXPECT_GT(plain, 10);
  EXPECT_GT(ink("\xe9\xe9\xe9\xe9"), plain / 2);              // Latin-1
  EXPECT_GT(ink("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), plain / 2);  // UTF-8
}

// With the default sizes a UTF-8 name is cut to the cell by whole
// characters: it draws exactly the pixels of its first characters, which a
// cut by bytes would not (the split letter would show as Latin-1).
TEST(BitmapText, NamesAreCutByWholeCharacters) {
  struct drawn {
    wxImage img;
    short char_width = 0;
  };
  auto draw = [](const std::string& line) {
    hand_table h(4, 4);
    tab_person* a = h.person("A", 'M');
    a->lines[0] = strdup(line.c_str());
    h.put_person(0, 0, a);
    pedparms pp;
    for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
    pp.t_lines[1] = 1;
    apply_settings(h.t, pp, nullptr);
    wxMemoryDC dc;
    wxmem_tre_file dev(&dc, pp.gen_to_print, &pp);
    dev.output(h.t, 0);
    return drawn{dev.page_image(), dev.char_width};
  };
  auto same = [](const wxImage& x, const wxImage& y) {
    if (x.GetWidth() != y.GetWidth() || x.GetHeight() != y.GetHeight()) return false;
    for (int yy = 0; yy < x.GetHeight(); yy++)
      for (int xx = 0; xx < x.GetWidth(); xx++)
        if (x.GetRed(xx, yy) != y.GetRed(xx, yy)) return false;
    return true;
  };
  const std::vector<std::string> chars = {"J", "\xc3\xa9", "r", "\xc3\xb4", "m", "e"};
  std::string name;
  for (const auto& c : chars) name += c;
  drawn whole = draw(name);
  ASSERT_GT(whole.char_width, 0);
  size_t maxch = static_cast<size_t>((24 + 16) / whole.char_width);
  ASSERT_GE(maxch, 2u);
  ASSERT_LT(maxch, chars.size());  // the name is cut
  std::string head;
  for (size_t i = 0; i < maxch; i++) head += chars[i];
  EXPECT_TRUE(same(whole.img, draw(head).img));
  // The cut by bytes: different pixels.
  EXPECT_FALSE(same(whole.img, draw(name.substr(0, maxch)).img));
}

}  // namespace
