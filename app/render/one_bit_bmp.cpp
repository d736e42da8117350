// The one-bit BMP file of a page.
#include "one_bit_bmp.h"

#include <cstdint>
#include <cstring>

namespace {

const size_t HEADER = 14 + 40 + 2 * 4;  // file header, info header, palette

void put16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Bytes of one row: 1 bit a pixel, padded to 4 bytes.
size_t row_bytes(int w) { return (static_cast<size_t>(w) + 31) / 32 * 4; }

// A file of w x h pixels, all black, with its headers and palette.
std::string blank_file(int w, int h) {
  size_t bits = row_bytes(w) * static_cast<size_t>(h);
  std::string b(HEADER + bits, '\0');
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<uint32_t>(b.size()));
  put32(b, 10, static_cast<uint32_t>(HEADER));
  put32(b, 14, 40);
  put32(b, 18, static_cast<uint32_t>(w));
  put32(b, 22, static_cast<uint32_t>(h));  // positive: the rows go bottom-up
  put16(b, 26, 1);                         // planes
  put16(b, 28, 1);                         // bits a pixel
  put32(b, 30, 0);                         // no compression
  put32(b, 34, static_cast<uint32_t>(bits));
  put32(b, 38, 2800);  // pixels a metre, across and down
  put32(b, 42, 2800);
  put32(b, 46, 2);  // palette entries
  put32(b, 50, 0);
  // Palette: black (0, 0, 0, 0), then white.
  put32(b, 58, 0x00ffffff);
  return b;
}

// The byte of n (1 to 8) pixels of red, green, blue bytes from p: bit 7
// for the first, 1 for white.
inline unsigned char eight_pixels(const unsigned char* p, int n) {
  unsigned bits = 0;
  if (n == 8) {
    // Most of a page is paper: eight white pixels are 24 bytes of 0xff.
    uint64_t a, b, c;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    std::memcpy(&c, p + 16, 8);
    if ((a & b & c) == ~uint64_t(0)) return 0xff;
    for (int k = 0; k < 8; k++) bits |= static_cast<unsigned>(!is_black(p[3 * k], p[3 * k + 1], p[3 * k + 2])) << (7 - k);
  } else {
    for (int k = 0; k < n; k++) bits |= static_cast<unsigned>(!is_black(p[3 * k], p[3 * k + 1], p[3 * k + 2])) << (7 - k);
  }
  return static_cast<unsigned char>(bits);
}

// Encodes row y (counted from the top) of w red, green, blue pixels at p
// into file b of height h.
void put_row(std::string& b, int w, int h, int y, const unsigned char* p) {
  unsigned char* row = reinterpret_cast<unsigned char*>(&b[HEADER + row_bytes(w) * static_cast<size_t>(h - 1 - y)]);
  // Eight pixels to a byte, the first in the highest bit; the bits past
  // the row's end stay 0.
  int x = 0;
  for (; x + 8 <= w; x += 8, p += 24) row[x >> 3] = eight_pixels(p, 8);
  if (x < w) row[x >> 3] = eight_pixels(p, w - x);
}

// A colour c of a premultiplied pixel of alpha a, as the library's image
// conversion gives it back (a colour above its alpha wraps there too).
inline unsigned char unpremultiplied(unsigned c, unsigned a) {
  return a == 0 ? 0 : static_cast<unsigned char>((c * 255 + a / 2) / a);
}

}  // namespace

std::string one_bit_bmp(const wxImage& img) {
  if (!img.IsOk() || img.GetWidth() <= 0 || img.GetHeight() <= 0) return std::string();
  int w = img.GetWidth(), h = img.GetHeight();
  std::string b = blank_file(w, h);
  const unsigned char* rgb = img.GetData();
  for (int y = 0; y < h; y++) put_row(b, w, h, y, rgb + static_cast<size_t>(y) * static_cast<size_t>(w) * 3);
  return b;
}

namespace {

// The 8 bytes at p as one word.
inline uint64_t load64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The byte of n (1 to 8) pixels of the words at p: bit 7 for the first, 1
// for white.
inline unsigned char eight_words(const uint32_t* p, int n, bool premultiplied) {
  unsigned bits = 0;
  for (int k = 0; k < n; k++) {
    uint32_t v = p[k];
    unsigned r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
    if (premultiplied && (v >> 24) != 255) {
      unsigned a = v >> 24;
      r = unpremultiplied(r, a);
      g = unpremultiplied(g, a);
      b = unpremultiplied(b, a);
    }
    bits |= static_cast<unsigned>(!is_black(r, g, b)) << (7 - k);
  }
  return static_cast<unsigned char>(bits);
}

}  // namespace

std::string one_bit_bmp(const unsigned char* data, int w, int h, int stride, bool premultiplied) {
  if (!data || w <= 0 || h <= 0) return std::string();
  std::string b = blank_file(w, h);
  // The bits of a word that count, which are all set in a white pixel.
  const uint32_t white = premultiplied ? 0xffffffffu : 0x00ffffffu;
  const uint64_t white2 = (static_cast<uint64_t>(white) << 32) | white;  // two pixels
  for (int y = 0; y < h; y++) {
    const unsigned char* src = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    unsigned char* row = reinterpret_cast<unsigned char*>(&b[HEADER + row_bytes(w) * static_cast<size_t>(h - 1 - y)]);
    uint32_t p[8];
    int x = 0;
    while (x + 8 <= w) {
      // Mostly paper: white pixels are words with every counted bit set,
      // looked at 32 at a time, then 8.
      if (x + 32 <= w) {
        uint64_t all = white2;
        for (int k = 0; k < 16; k++) all &= load64(src + 8 * k);
        if (all == white2) {
          std::memset(row + (x >> 3), 0xff, 4);
          x += 32;
          src += 128;
          continue;
        }
      }
      if ((load64(src) & load64(src + 8) & load64(src + 16) & load64(src + 24) & white2) == white2) {
        row[x >> 3] = 0xff;
      } else {
        std::memcpy(p, src, 32);
        row[x >> 3] = eight_words(p, 8, premultiplied);
      }
      x += 8;
      src += 32;
    }
    if (x < w) {
      std::memcpy(p, src, 4 * static_cast<size_t>(w - x));
      row[x >> 3] = eight_words(p, w - x, premultiplied);
    }
  }
  return b;
}
