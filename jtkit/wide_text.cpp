#include "wide_text.h"

int wide_text_bits(const unsigned char* b, size_t n) {
  if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return 32;
  if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return 32;
  if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return 16;
  return 0;
}

int wide_text_bits(FILE* fp) {
  if (!fp) return 0;
  int c = std::fgetc(fp);
  if (c == EOF) return 0;  // empty, or unreadable: the readers find that out
  if (c != 0xFF && c != 0xFE && c != 0) {
    std::ungetc(c, fp);
    return 0;
  }
  unsigned char b[4] = {static_cast<unsigned char>(c), 0, 0, 0};
  size_t n = 1 + std::fread(b + 1, 1, 3, fp);
  bool back = std::fseek(fp, 0, SEEK_SET) == 0;
  int bits = wide_text_bits(b, n);
  if (bits) return bits;
  return back ? 0 : -1;
}
