// Line reading and field scanning shared by the pedigree file readers.
//
// Every reader takes its input one whole line at a time, whatever the line's
// length, without its line end: `get_line` drops the '\n' and one '\r' before
// it, so files written with CRLF line ends read as they do where they were
// written. A line is text: it ends at its first zero byte.
//
// `line_scanner` walks one such line with the few scanning steps the file
// formats are defined by (skip white space, a word, a run of characters up to
// a stop character, a decimal number, one character), each bounded only by
// the line itself, so no field can overrun anything; callers apply the
// formats' field limits to what they get.
#ifndef KINLOOM_PEDIGREE_FORMATS_LINE_SCAN_H
#define KINLOOM_PEDIGREE_FORMATS_LINE_SCAN_H

#include <cstddef>
#include <string>

#include "datafile.h"

// Reads the next whole line of f into line (see above). 1 read, 0 at the end
// of the file (or when f is not open).
short get_line(data_file& f, std::string& line);

// true for the white-space bytes of the C locale: blank, tab, newline, carriage
// return, vertical tab and form feed.
inline bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// true when v lies in the 16-bit signed range.
inline bool fits_short(long v) { return v >= -32768 && v <= 32767; }

class line_scanner {
 public:
  explicit line_scanner(const char* text) : p_(text) {}

  // Skips white space (a blank in a scan format).
  void skip_white() {
    while (is_white(*p_)) ++p_;
  }
  // A word: skips white space, then takes the bytes up to the next white
  // space, at most max of them. false when the line has no word left.
  bool word(std::string& out, size_t max = std::string::npos);
  // true when the word just taken stopped at its limit with more of it left.
  bool word_cut() const { return *p_ != 0 && !is_white(*p_); }
  // One byte, white space included (no skipping); false at the line's end.
  bool character(char& c);
  // Takes the literal byte c; false (nothing taken) when another byte is next.
  bool literal(char c);
  // A run of at least one byte up to (not including) a byte of stop or the
  // line's end, at most max bytes, cut by the toolkit's rule (text_cut:
  // never inside a UTF-8 character). false when the run would be empty.
  bool run_until(const char* stop, std::string& out, size_t max = std::string::npos);
  // A decimal number as a %d conversion reads it: white space, an optional
  // sign, at least one digit. false when there is no number. Values beyond
  // the long range are clamped; fits16 tells whether the value fits in
  // 16 bits.
  bool number(long& value, bool& fits16);
  // The text not yet scanned.
  const char* rest() const { return p_; }
  bool at_end() const { return *p_ == 0; }

 private:
  const char* p_;  // next byte to scan
};

// The value of the number at the start of s as atoi reads it (white space, a
// sign, digits; 0 when there is none). fits_int is false when the digits
// overflow an int, where atoi would be undefined.
int leading_int(const char* s, bool& fits_int);

#endif  // KINLOOM_PEDIGREE_FORMATS_LINE_SCAN_H
