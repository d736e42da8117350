// The one-bit BMP file of a page: byte for byte what the library's own BMP
// writer makes of the page turned black and white, for row widths around
// the byte and padding boundaries and greys on both sides of the threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <wx/mstream.h>

#include "one_bit_bmp.h"

namespace {

// The library's one-bit file of img after each pixel was made black or white
// by is_black.
std::string library_file(wxImage img) {
  unsigned char* p = img.GetData();
  for (long i = 0, n = static_cast<long>(img.GetWidth()) * img.GetHeight(); i < n; i++, p += 3) {
    unsigned char v = is_black(p[0], p[1], p[2]) ? 0 : 255;
    p[0] = p[1] = p[2] = v;
  }
  img.SetOption(wxIMAGE_OPTION_BMP_FORMAT, wxBMP_1BPP_BW);
  wxMemoryOutputStream out;
  if (!img.SaveFile(out, wxBITMAP_TYPE_BMP)) return "<not saved>";
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(&bytes[0], bytes.size());
  return bytes;
}

struct page_case {
  int w, h;
};

void PrintTo(const page_case& c, std::ostream* os) { *os << c.w << " x " << c.h; }

class OneBitBmp : public testing::TestWithParam<page_case> {};

// A page of white paper with black, grey and coloured pixels scattered over
// it (greys just below and above the threshold, a run of white eight pixels
// long now and then).
TEST_P(OneBitBmp, IsWhatTheLibraryWrites) {
  const page_case c = GetParam();
  wxImage img(c.w, c.h);
  const unsigned char greys[][3] = {{0, 0, 0},       {127, 127, 127}, {128, 128, 128}, {255, 255, 255},
                                    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {200, 60, 90},
                                    {255, 255, 254}, {129, 127, 128}};
  unsigned seed = 12345u + c.w * 31u + c.h;
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      seed = seed * 1103515245u + 12345u;
      unsigned k = (seed >> 16) % 24;  // white most of the time
      const unsigned char* g = k < 10 ? greys[k] : greys[3];
      img.SetRGB(x, y, g[0], g[1], g[2]);
    }
  std::string mine = one_bit_bmp(img);
  std::string theirs = library_file(img);
  ASSERT_EQ(mine.size(), theirs.size());
  EXPECT_TRUE(mine == theirs) << "the files differ first at byte "
                              << std::mismatch(mine.begin(), mine.end(), theirs.begin()).first - mine.begin();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OneBitBmp,
                         testing::Values(page_case{1, 1}, page_case{7, 3}, page_case{8, 2}, page_case{9, 5},
                                         page_case{31, 4}, page_case{32, 3}, page_case{33, 7}, page_case{64, 1},
                                         page_case{100, 40}, page_case{1292, 6}),
                         [](const testing::TestParamInfo<page_case>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

TEST(OneBitBmp, AnImageWithoutPixelsGivesNoFile) {
  EXPECT_TRUE(one_bit_bmp(wxImage()).empty());
}

}  // namespace
