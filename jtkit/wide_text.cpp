#include "wide_text.h"

#include <cstring>

#include "jterror.h"

int wide_text_bits(const unsigned char* b, size_t n) {
  if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return 32;
  if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return 32;
  if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) return 16;
  return 0;
}

int unmarked_wide_bits(const unsigned char* b, size_t n) {
  size_t end = 0;
  while (end < n && b[end] != '\n') ++end;
  if (end < n) {
    ++end;
    for (int k = 0; k < 3 && end < n && b[end] == 0; ++k) ++end;
  }
  size_t zeros[2] = {0, 0};  // at even and at odd positions
  for (size_t i = 0; i < end; ++i)
    if (b[i] == 0) ++zeros[i % 2];
  if (zeros[0] + zeros[1] == 0) return 0;
  size_t units = end / 4;
  if (units > 0) {
    bool le = true, be = true;
    for (size_t u = 0; u < units; ++u) {
      const unsigned char* q = b + 4 * u;
      le = le && q[2] == 0 && q[3] == 0;
      be = be && q[0] == 0 && q[1] == 0;
    }
    if (le || be) return 32;
  }
  if (zeros[0] == 0 || zeros[1] == 0) return 16;
  return 0;
}

namespace {

const unsigned char UTF8_MARK[3] = {0xEF, 0xBB, 0xBF};

// The first line's bytes looked at for zero bytes: enough for any first
// line of a pedigree or command file to show its form.
const size_t FIRST_LINE_LOOK = 512;

// text_file_start for a stream that cannot be sought: what its first bytes
// show, those of a mark or a wide character read and not set back.
int unseekable_start(FILE* fp, int c) {
  if (c != 0xFF && c != 0xFE && c != 0xEF && c != 0) {
    std::ungetc(c, fp);
    return 0;
  }
  unsigned char b[4] = {static_cast<unsigned char>(c), 0, 0, 0};
  size_t n = 1 + std::fread(b + 1, 1, c == 0xEF ? 2 : 3, fp);
  if (c == 0xEF) return n == 3 && b[1] == UTF8_MARK[1] && b[2] == UTF8_MARK[2] ? 0 : -1;
  int bits = wide_text_bits(b, n);
  if (!bits) bits = unmarked_wide_bits(b, n);
  return bits ? bits : -1;
}

}  // namespace

int text_file_start(FILE* fp) {
  if (!fp) return 0;
  bool seekable = std::ftell(fp) == 0;
  int c = std::fgetc(fp);
  if (c == EOF) return 0;  // empty, or unreadable: the readers find that out
  if (!seekable) return unseekable_start(fp, c);
  unsigned char b[FIRST_LINE_LOOK];
  b[0] = static_cast<unsigned char>(c);
  size_t n = 1;
  // The first line, and the zero bytes that end a wide LF after it.
  bool line_ended = c == '\n';
  int zeros_after = 0;
  while (n < FIRST_LINE_LOOK && (!line_ended || zeros_after < 3)) {
    int d = std::fgetc(fp);
    if (d == EOF) break;
    if (line_ended && d != 0) break;
    if (line_ended) ++zeros_after;
    b[n++] = static_cast<unsigned char>(d);
    if (d == '\n') line_ended = true;
  }
  int bits = wide_text_bits(b, n);
  if (!bits) bits = unmarked_wide_bits(b, n);
  if (bits) return bits;
  long start = n >= 3 && std::memcmp(b, UTF8_MARK, 3) == 0 ? 3 : 0;
  std::clearerr(fp);
  return std::fseek(fp, start, SEEK_SET) == 0 ? 0 : -1;
}

short start_text_file(FILE* fp, const char* name) {
  switch (text_file_start(fp)) {
    case 0:
      return 1;
    case 16:
      return jterror(ERR_DATA, "%s is UTF-16 text; save it as UTF-8", name);
    case 32:
      return jterror(ERR_DATA, "%s is UTF-32 text; save it as UTF-8", name);
    default:
      return jterror(ERR_DATA, "Error reading file %s", name);
  }
}
