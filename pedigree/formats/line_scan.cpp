/*
 * Splits text lines into fields for the record readers. get_line fetches a line, then line_scanner
 * moves its cursor p_ past each piece that matches. A failed match consumes at most leading
 * blanks, so a caller can test for one form after another. Signed decimals go through one shared
 * routine that flags overflow instead of wrapping.
 */
#include "line_scan.h"

#include <climits>
#include <cstring>

#include "jtitems.h"

short get_line(data_file& f, std::string& line) {
  if (!f.read_line(line)) return 0;
  size_t z = line.find('\0');
  if (z != std::string::npos) line.resize(z);
  return 1;
}

bool line_scanner::word(std::string& out, size_t max) {
  skip_white();
  if (*p_ == 0) return false;
  const char* start = p_;
  size_t n = 0;
  // A word longer than max is split: with max 4, "abcdef" gives "abcd" and the next call "ef".
  while (*p_ != 0 && !is_white(*p_) && n < max) {
    ++p_;
    ++n;
  }
  out.assign(start, n);
  return n > 0;
}

bool line_scanner::character(char& c) {
  if (*p_ == 0) return false;
  c = *p_++;
  return true;
}

bool line_scanner::literal(char c) {
  // Refusing zero keeps the cursor from stepping past the terminator.
  if (*p_ != c || c == 0) return false;
  ++p_;
  return true;
}

bool line_scanner::run_until(const char* stop, std::string& out, size_t max) {
  // An empty stop set runs to the end of the line; a stop character found is left unconsumed.
  size_t n = 0;
  while (p_[n] != 0 && std::strchr(stop, p_[n]) == nullptr) ++n;
  n = text_cut(p_, n, max);
  if (n == 0) return false;
  out.assign(p_, n);
  p_ += n;
  return true;
}

namespace {

// Reads sign and digits at *pp; false without a digit (nothing consumed).
bool read_decimal(const char*& pp, long& value, bool& overflow) {
  const char* q = pp;
  bool negative = false;
  if (*q == '+' || *q == '-') {
    negative = *q == '-';
    ++q;
  }
  if (*q < '0' || *q > '9') return false;
  long v = 0;
  overflow = false;
  for (; *q >= '0' && *q <= '9'; ++q) {
    int d = *q - '0';
    if (!overflow) {
      // Tested before multiplying: with a 32-bit long, 214748364 followed by 7 fits, followed by 8
      // overflows. Later digits are still consumed.
      if (v > (LONG_MAX - d) / 10) {
        overflow = true;
        v = LONG_MAX;
      } else {
        v = v * 10 + d;
      }
    }
  }
  value = negative ? -v : v;
  pp = q;
  return true;
}

}  // namespace

bool line_scanner::number(long& value, bool& fits16) {
  skip_white();
  bool overflow = false;
  if (!read_decimal(p_, value, overflow)) return false;
  fits16 = !overflow && fits_short(value);
  return true;
}

int leading_int(const char* s, bool& fits_int) {
  fits_int = true;
  while (is_white(*s)) ++s;
  long v = 0;
  bool overflow = false;
  if (!read_decimal(s, v, overflow)) return 0;
  if (overflow || v > INT_MAX || v < INT_MIN) {
    fits_int = false;
    return 0;
  }
  return static_cast<int>(v);
}
