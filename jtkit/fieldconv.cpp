/*
 * Converts between the text of form fields and the values they edit, keeping no values between
 * calls. The reading functions report no failure: a text without a number reads as 0. A caller
 * that wants to refuse bad input must therefore run the matching error check before storing. Those
 * checks take their limits literally, so a pair of zeros has to pass through the limits function
 * first.
 */
#include "fieldconv.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "jterror.h"
#include "jtitems.h"

namespace {

const char* nz(const char* s) { return s ? s : ""; }

// The first character of text upper-cased when it is a lower-case ASCII
// letter; 0 for an empty text.
char first_upper(const char* text) {
  unsigned char c = static_cast<unsigned char>(nz(text)[0]);
  // Compares against the ASCII range directly, so the locale has no influence and bytes above 127
  // pass unchanged.
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  return static_cast<char>(c);
}

// The bytes of the first character of text: a whole UTF-8 sequence when the
// text starts with one, else the first byte.
std::string first_character(const char* text) {
  text = nz(text);
  if (!*text) return std::string();
  unsigned char c = static_cast<unsigned char>(*text);
  size_t len = 1;
  if ((c & 0xE0) == 0xC0) len = 2;
  else if ((c & 0xF0) == 0xE0) len = 3;
  else if ((c & 0xF8) == 0xF0) len = 4;
  // The strlen test comes first so that is_utf8 is not asked about bytes beyond the terminator. A
  // sequence that is cut short or refused falls back to its first byte.
  if (len > 1 && std::strlen(text) >= len && is_utf8(text, len)) return std::string(text, len);
  return std::string(1, first_upper(text));
}

}  // namespace

std::string field_show_char(char c) { return c ? std::string(1, c) : std::string(); }

char field_read_char(const char* text) { return nz(text)[0]; }

std::string field_show_yn(char c) { return c ? "Y" : "N"; }

char field_read_yn(const char* text) { return first_upper(text) == 'Y' ? 1 : 0; }

bool field_yn_error(const char* text, std::string* message) {
  char c = first_upper(text);
  if (c == 'Y' || c == 'N') return false;
  if (message) *message = "Illegal character '" + first_character(text) + "' in Y/N field";
  return true;
}

long field_parse_long(const char* text) {
  errno = 0;
  long v = std::strtol(nz(text), nullptr, 10);  // saturates at LONG_MIN / LONG_MAX
  return v;
}

std::string field_show_int(long v) { return jt_format("%ld", v); }

void field_int_limits(short& lolim, short& hilim) {
  // A single zero is a real limit: 0 and 10 stay as they are.
  if (lolim == 0 && hilim == 0) {
    lolim = -32767;
    hilim = 32767;
  }
}

bool field_int_error(const char* text, short lolim, short hilim, std::string* message) {
  // Checking after narrowing would typically let 70000 through as 4464 (70000 - 65536).
  long v = field_parse_long(text);
  if (lolim <= v && v <= hilim) return false;
  if (message) *message = jt_format("Value %ld is out of range (%d - %d)", v, lolim, hilim);
  return true;
}

short field_read_short(const char* text) {
  long v = field_parse_long(text);
  if (v < SHRT_MIN) return SHRT_MIN;
  if (v > SHRT_MAX) return SHRT_MAX;
  return static_cast<short>(v);
}

double field_parse_double(const char* text) { return std::strtod(nz(text), nullptr); }

std::string field_show_double(double v) { return jt_format("%.5g", v); }

void field_double_limits(double& lolim, double& hilim) {
  if (lolim == 0.0 && hilim == 0.0) {
    lolim = -std::numeric_limits<double>::infinity();
    hilim = std::numeric_limits<double>::infinity();
  }
}

bool field_double_error(const char* text, double lolim, double hilim, std::string* message) {
  double v = field_parse_double(text);
  // Written as an accepting test because comparisons with NaN are false, which sends NaN on to the
  // error.
  if (lolim <= v && v <= hilim) return false;
  if (message) *message = jt_format("Value %f is out of range (%f - %f)", v, lolim, hilim);
  return true;
}

void field_read_buffer(char* buffer, short len, const char* text) {
  if (!buffer || len < 0) return;
  size_t n = text_cut_length(nz(text), static_cast<size_t>(len));
  std::memcpy(buffer, nz(text), n);
  // The count includes the terminator: with len 5 and "abc", three bytes are copied and indexes 3
  // to 5 are zeroed.
  std::memset(buffer + n, 0, static_cast<size_t>(len) - n + 1);
}
