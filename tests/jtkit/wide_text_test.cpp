// Wide Unicode text forms known by their byte-order marks or the zero bytes
// of their first line, and the start of an open stream's text.
#include "wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct mark_case {
  const char* name;
  std::string bytes;
  int bits;
};

void PrintTo(const mark_case& c, std::ostream* os) { *os << c.name; }

const mark_case MARKS[] = {
    {"utf16le", std::string("\xff\xfe" "A\0", 4), 16},
    {"utf16be", std::string("\xfe\xff\0A", 4), 16},
    {"utf32le", std::string("\xff\xfe\0\0" "A\0\0\0", 8), 32},
    {"utf32be", std::string("\0\0\xfe\xff\0\0\0A", 8), 32},
    {"utf16le_mark_alone", std::string("\xff\xfe", 2), 16},
    {"utf16be_mark_alone", std::string("\xfe\xff", 2), 16},
    {"utf32le_mark_alone", std::string("\xff\xfe\0\0", 4), 32},
    {"utf32be_mark_alone", std::string("\0\0\xfe\xff", 4), 32},
    // UTF-16LE with a first character whose low byte is not 0 is UTF-16.
    {"utf16le_then_nul_high_byte", std::string("\xff\xfe\0\x01", 4), 16},
    {"utf8_mark", "\xef\xbb\xbf" "A", 0},
    {"plain", "A1\nM,0\n", 0},
    {"latin1_thorn_first", "\xfe" "A", 0},
    {"latin1_y_diaeresis_first", "\xff" "A", 0},
    {"nul_first", std::string("\0A", 2), 0},
    {"utf32be_cut_short", std::string("\0\0\xfe", 3), 0},
    {"one_byte_ff", "\xff", 0},
    {"empty", "", 0},
};

class WideText : public testing::TestWithParam<mark_case> {};

TEST_P(WideText, FromBytes) {
  const mark_case& c = GetParam();
  EXPECT_EQ(wide_text_bits(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.bits);
}

INSTANTIATE_TEST_SUITE_P(Marks, WideText, testing::ValuesIn(MARKS),
                         [](const testing::TestParamInfo<mark_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// ASCII text in a wide form without a mark.
std::string wide(const std::string& ascii, int bits, bool big_endian) {
  std::string out;
  for (char ch : ascii) {
    std::string unit(bits / 8, '\0');
    unit[big_endian ? unit.size() - 1 : 0] = ch;
    out += unit;
  }
  return out;
}

struct start_case {
  const char* name;
  std::string bytes;
  int result;       // text_file_start's
  std::string rest;  // what the stream reads afterwards (byte text only)
};

void PrintTo(const start_case& c, std::ostream* os) { *os << c.name; }

std::vector<start_case> start_cases() {
  const std::string dat = "A1\nM,0\n";
  return {
      {"plain_left_at_its_start", dat, 0, dat},
      {"utf8_mark_passed_over", "\xEF\xBB\xBF" + dat, 0, dat},
      {"utf8_mark_alone", "\xEF\xBB\xBF", 0, ""},
      {"latin1_i_diaeresis_first_is_text", "\xEF" "A\n", 0, "\xEF" "A\n"},
      {"latin1_first_line", "Jos\xE9\n", 0, "Jos\xE9\n"},
      {"utf16le_unmarked", wide(dat, 16, false), 16, ""},
      {"utf16be_unmarked", wide(dat, 16, true), 16, ""},
      {"utf32le_unmarked", wide(dat, 32, false), 32, ""},
      {"utf32be_unmarked", wide(dat, 32, true), 32, ""},
      {"utf16le_empty_first_line", wide("\nA1\n", 16, false), 16, ""},
      {"utf32be_empty_first_line", wide("\nA1\n", 32, true), 32, ""},
      {"utf16le_marked", "\xFF\xFE" + wide(dat, 16, false), 16, ""},
      {"utf32be_marked", std::string("\0\0\xFE\xFF", 4) + wide(dat, 32, true), 32, ""},
      // Zero bytes after the first line do not count.
      {"zero_after_the_first_line", std::string("A1\nM\0", 5), 0, std::string("A1\nM\0", 5)},
      {"empty", "", 0, ""},
  };
}

class TextFileStart : public testing::TestWithParam<start_case> {};

TEST_P(TextFileStart, KnowsTheFormAndStandsAtTheText) {
  const start_case& c = GetParam();
  FILE* fp = std::tmpfile();
  ASSERT_NE(fp, nullptr);
  ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), fp), c.bytes.size());
  std::rewind(fp);
  EXPECT_EQ(text_file_start(fp), c.result);
  if (c.result == 0) {
    std::string rest;
    for (int ch; (ch = std::fgetc(fp)) != EOF;) rest += static_cast<char>(ch);
    EXPECT_EQ(rest, c.rest);
  }
  std::fclose(fp);
}

INSTANTIATE_TEST_SUITE_P(Starts, TextFileStart, testing::ValuesIn(start_cases()),
                         [](const testing::TestParamInfo<start_case>& i) { return std::string(i.param.name); });

TEST(UnmarkedWide, PatternsOfZeroBytes) {
  struct {
    std::string bytes;
    int bits;
  } cases[] = {
      {std::string("1\0\n\0", 4), 16},          // one character and LF, UTF-16LE
      {std::string("\0" "1\0\n", 4), 16},        // UTF-16BE
      {std::string("1\0\0\0\n\0\0\0", 8), 32},  // UTF-32LE
      {std::string("\0\0\0" "1\0\0\0\n", 8), 32},  // UTF-32BE
      {std::string("A\0B\0\0C", 6), 0},         // zeros at both parities, no four-byte pattern
      {"no zero at all\n", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unmarked_wide_bits(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.bits);
}

// A pipe: a UTF-8 mark is passed over, a wide form that begins with a zero
// byte is known, ordinary text is read whole, and bytes that begin like a
// mark but are none cannot be set back (-1).
TEST(TextFileStartPipe, MarksAndBigEndianWideText) {
  struct {
    const char* printf_text;
    int result;
    const char* rest;
  } cases[] = {{"\\357\\273\\277A1\\n", 0, "A1\n"},
               {"A1\\n", 0, "A1\n"},
               {"\\000A\\000\\n", 16, ""},
               {"\\000\\000\\000A", 32, ""},
               {"\\377\\376A\\000", 16, ""},
               {"\\377A", -1, ""}};  // no mark, and what was read cannot be set back
  for (auto& c : cases) {
    FILE* fp = popen((std::string("printf '") + c.printf_text + "'").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(text_file_start(fp), c.result) << c.printf_text;
    if (c.result == 0) {
      std::string rest;
      for (int ch; (ch = std::fgetc(fp)) != EOF;) rest += static_cast<char>(ch);
      EXPECT_EQ(rest, c.rest) << c.printf_text;
    }
    pclose(fp);
  }
}

}  // namespace
