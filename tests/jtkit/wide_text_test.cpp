// Wide Unicode text forms known by their byte-order marks, from bytes and
// from the start of an open stream (which is left at its start).
#include "wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST_P(WideText, FromAStreamLeftAtItsStart) {
  const mark_case& c = GetParam();
  FILE* fp = std::tmpfile();
  ASSERT_NE(fp, nullptr);
  ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), fp), c.bytes.size());
  std::rewind(fp);
  EXPECT_EQ(wide_text_bits(fp), c.bits);
  std::string again;
  for (int ch; (ch = std::fgetc(fp)) != EOF;) again += static_cast<char>(ch);
  EXPECT_EQ(again, c.bytes);
  std::fclose(fp);
}

INSTANTIATE_TEST_SUITE_P(Marks, WideText, testing::ValuesIn(MARKS),
                         [](const testing::TestParamInfo<mark_case>& i) { return std::string(i.param.name); });

TEST(WideTextStream, NullStreamIsNoMark) { EXPECT_EQ(wide_text_bits(static_cast<FILE*>(nullptr)), 0); }

// A pipe cannot be sought: ordinary text is looked at without seeking, and
// every byte is read afterwards.
TEST(WideTextStream, PipeOfOrdinaryTextIsReadWhole) {
  FILE* fp = popen("printf 'A1\\nM,0\\n'", "r");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(wide_text_bits(fp), 0);
  std::string text;
  for (int ch; (ch = std::fgetc(fp)) != EOF;) text += static_cast<char>(ch);
  EXPECT_EQ(text, "A1\nM,0\n");
  pclose(fp);
}

// A pipe whose first byte may begin a mark: a mark is known all the same;
// bytes that are no mark cannot be set back, -1.
TEST(WideTextStream, PipeThatBeginsLikeAMark) {
  struct {
    const char* printf_text;
    int bits;
  } cases[] = {{"\\377\\376A", 16}, {"\\000\\000\\376\\377", 32}, {"\\377A", -1}};
  for (auto& c : cases) {
    FILE* fp = popen((std::string("printf '") + c.printf_text + "'").c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(wide_text_bits(fp), c.bits) << c.printf_text;
    pclose(fp);
  }
}

}  // namespace
