// Readable names for parameterised test cases.
//
// gtest wants a case's name made of letters, digits and '_', and test
// discovery shows the case's printed value (PrintTo) beside it; a type
// without a PrintTo prints as a dump of its bytes. Each table of cases gives
// its type a PrintTo through `printable` and names its cases with
// `case_name`.
#ifndef KINLOOM_TESTS_CASE_NAMES_H
#define KINLOOM_TESTS_CASE_NAMES_H

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>

// text with every byte outside printable ASCII written as \xNN, in quotes.
inline std::string printable(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

// A case name from a description: its ASCII letters and digits, every other
// run of bytes one '_', "empty" when nothing is left. With an index (the
// case's position) the name starts with it, so that descriptions that reduce
// alike still give distinct names.
inline std::string case_name(const std::string& what) {
  std::string out;
  for (unsigned char c : what) {
    if (c < 0x80 && std::isalnum(c)) {
      out += static_cast<char>(c);
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? std::string("empty") : out;
}

inline std::string case_name(size_t index, const std::string& what) {
  return std::to_string(index) + "_" + case_name(what);
}

#endif  // KINLOOM_TESTS_CASE_NAMES_H
