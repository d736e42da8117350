// The one-bit BMP file of a page: byte for byte what the library's own BMP
// writer makes of the page turned black and white, for row widths around
// the byte and padding boundaries and greys on both sides of the threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
  unsigned char word[4] = {};
  EXPECT_TRUE(one_bit_bmp(word, 0, 1, 4, false).empty());
  EXPECT_TRUE(one_bit_bmp(word, 1, 0, 4, false).empty());
  EXPECT_TRUE(one_bit_bmp(nullptr, 1, 1, 4, false).empty());
}

// Pixels held as 32-bit words (as a drawing context keeps them) give the
// file of the image of the same colours: rows of any stride, the top byte
// ignored unless it is a premultiplied alpha, which divides the colours.
struct word_pixel {
  uint32_t word;           // 0xAARRGGBB
  bool premultiplied;      // the top byte is alpha
  unsigned char r, g, b;   // the colour the image holds
};

TEST(OneBitBmp, WordsGiveTheFileOfTheirColours) {
  const word_pixel pixels[] = {
      {0x00ffffff, false, 255, 255, 255}, {0x12ffffff, false, 255, 255, 255},  // white, any top byte
      {0xff000000, false, 0, 0, 0},       {0x00808080, false, 128, 128, 128},
      {0x007f7f7f, false, 127, 127, 127}, {0x00ff0000, false, 255, 0, 0},
      {0xffffffff, true, 255, 255, 255},  {0xff7f7f7f, true, 127, 127, 127},
      {0x00000000, true, 0, 0, 0},        // alpha 0 is black
      {0x80404040, true, 128, 128, 128},  // half covered grey: 64 / 128 of 255
      {0x803f3f3f, true, 126, 126, 126},  {0x80ffffff, true, 252, 252, 252},  // above its alpha: wraps
  };
  const int n = sizeof pixels / sizeof pixels[0];
  for (bool premultiplied : {false, true})
    for (int w : {1, 7, 8, 9, 33, 64}) {
      const int h = 5, stride = w * 4 + 12;  // rows padded past their pixels
      std::vector<unsigned char> words(static_cast<size_t>(stride) * h, 0xa5);
      wxImage img(w, h);
      unsigned seed = 777u + static_cast<unsigned>(w);
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
          seed = seed * 1103515245u + 12345u;
          unsigned k = (seed >> 16) % (2 * n);  // white half the time
          const word_pixel* p = nullptr;
          if (k < static_cast<unsigned>(n) && pixels[k].premultiplied == premultiplied) p = &pixels[k];
          uint32_t word = p ? p->word : 0xffffffffu;
          std::memcpy(&words[static_cast<size_t>(y) * stride + 4 * x], &word, 4);
          if (p)
            img.SetRGB(x, y, p->r, p->g, p->b);
          else
            img.SetRGB(x, y, 255, 255, 255);
        }
      std::string mine = one_bit_bmp(words.data(), w, h, stride, premultiplied);
      std::string theirs = one_bit_bmp(img);
      ASSERT_EQ(mine.size(), theirs.size());
      EXPECT_TRUE(mine == theirs) << w << " pixels a row, premultiplied " << premultiplied
                                  << ": the files differ first at byte "
                                  << std::mismatch(mine.begin(), mine.end(), theirs.begin()).first - mine.begin();
    }
}

}  // namespace
