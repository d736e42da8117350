// one_bit_bmp: a page bitmap as the bytes of a one-bit BMP file.
//
// The library draws with antialiasing, so a page holds greys; each pixel is
// made black or white by one rule (is_black). The file is what the library's
// own BMP writer makes of such a black-and-white image in its one-bit
// black-and-white format: an uncompressed bottom-up bitmap of 1 bit a pixel
// (rows padded with zero bits to 4 bytes) and a palette of two entries,
// black (index 0) then white (index 1), at 2800 pixels a metre.
#ifndef KINLOOM_APP_RENDER_ONE_BIT_BMP_H
#define KINLOOM_APP_RENDER_ONE_BIT_BMP_H

#include <string>

#include "allwx.h"

// The rule for a pixel of red, green and blue r, g, b (0 to 255): black when
// its grey (0.299 r + 0.587 g + 0.114 b) is below 128.
inline bool is_black(unsigned r, unsigned g, unsigned b) { return (r * 299 + g * 587 + b * 114) / 1000 < 128; }

// The BMP file of an image's pixels (its alpha is not looked at); empty for
// an image without pixels.
std::string one_bit_bmp(const wxImage& img);

// The same file of w x h pixels held as 32-bit words, as a drawing
// context's image keeps them: row y starts at data + y * stride, a pixel is
// the native word 0xAARRGGBB. With premultiplied set, each colour is divided
// by the alpha as the library does when it makes an image of such pixels (a
// pixel of alpha 0 is black); otherwise the top byte is ignored. Empty when
// w or h is 0 or less.
std::string one_bit_bmp(const unsigned char* data, int w, int h, int stride, bool premultiplied);

#endif  // KINLOOM_APP_RENDER_ONE_BIT_BMP_H
