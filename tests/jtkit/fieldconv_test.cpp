// The conversions and messages of the form fields.
#include "fieldconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "case_names.h"

namespace {

// Yes/no: what a text stores, and what it is told.
struct yn_case {
  const char* text;
  bool error;
  // Compared for accepted texts only; the 0 in a refused row is never looked at.
  char stored;
  // Compared for refused texts only.
  const char* message;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
void PrintTo(const yn_case& c, std::ostream* os) { *os << printable(c.text); }

class YesNoField : public testing::TestWithParam<yn_case> {};

TEST_P(YesNoField, StoresOrExplains) {
  const yn_case& c = GetParam();
  std::string m;
  EXPECT_EQ(c.error, field_yn_error(c.text, &m)) << c.text;
  if (c.error)
    EXPECT_EQ(c.message, m);
  else
    EXPECT_EQ(c.stored, field_read_yn(c.text)) << c.text;
}

// The first character decides, so "Yes" reads as "y" does, and a leading blank is refused, not
// skipped. The message shows 'q' in upper case, takes '%' literally and quotes both bytes of é.
// Case names carry the index because GoogleTest needs them unique and texts such as "" or "%s"
// cannot serve as names.
INSTANTIATE_TEST_SUITE_P(
    Fields, YesNoField,
    testing::Values(yn_case{"y", false, 1, ""}, yn_case{"Yes", false, 1, ""}, yn_case{"Y", false, 1, ""},
                    yn_case{"n", false, 0, ""}, yn_case{"no", false, 0, ""},
                    yn_case{"X", true, 0, "Illegal character 'X' in Y/N field"},
                    yn_case{"q", true, 0, "Illegal character 'Q' in Y/N field"},
                    yn_case{" y", true, 0, "Illegal character ' ' in Y/N field"},
                    yn_case{"%s", true, 0, "Illegal character '%' in Y/N field"},
                    yn_case{"", true, 0, "Illegal character '' in Y/N field"},
                    yn_case{"\xc3\xa9t\xc3\xa9", true, 0, "Illegal character '\xc3\xa9' in Y/N field"}),
    [](const testing::TestParamInfo<yn_case>& i) { return case_name(i.index, i.param.text); });

TEST(Fields, YesNoShows) {
  EXPECT_EQ("Y", field_show_yn(1));
  // Any nonzero value shows as yes, not only the 1 that reading stores.
  EXPECT_EQ("Y", field_show_yn(2));
  EXPECT_EQ("N", field_show_yn(0));
}

// Integers: the text, the limits as given, whether it is refused, the
// message or the stored 16-bit value.
struct int_case {
  const char* text;
  // As a form gives them: 0 and 0 mean no limits of its own.
  short lo, hi;
  bool error;
  short stored;
  const char* message;
};

std::string describe(const int_case& c) {
  return printable(c.text) + " in " + std::to_string(c.lo) + " to " + std::to_string(c.hi);
}

void PrintTo(const int_case& c, std::ostream* os) { *os << describe(c); }

class IntField : public testing::TestWithParam<int_case> {};

TEST_P(IntField, RangeCheckedBeforeNarrowing) {
  const int_case& c = GetParam();
  // Copies, because field_int_limits changes its arguments in place: 0 and 0 become -32767 and
  // 32767, while 0 and 109 stay.
  short lo = c.lo, hi = c.hi;
  field_int_limits(lo, hi);
  std::string m;
  EXPECT_EQ(c.error, field_int_error(c.text, lo, hi, &m)) << c.text;
  if (c.error)
    EXPECT_EQ(c.message, m) << c.text;
  else
    EXPECT_EQ(c.stored, field_read_short(c.text)) << c.text;
}

// Reading stops at the first character that is no digit, so "12abc" is 12, and a text without
// digits is 0. That 0 is range checked like any number: "" passes in 0 to 109, "abc" fails in 1 to
// 5000. -32768 fits a short but lies below the default range. The 23 nines stop at the largest
// 64-bit value, which the message then shows.
INSTANTIATE_TEST_SUITE_P(
    Fields, IntField,
    testing::Values(int_case{"-32767", 0, 0, false, -32767, ""}, int_case{"32767", 0, 0, false, 32767, ""},
                    int_case{"-32768", 0, 0, true, 0, "Value -32768 is out of range (-32767 - 32767)"},
                    int_case{"110", 0, 109, true, 0, "Value 110 is out of range (0 - 109)"},
                    int_case{"109", 0, 109, false, 109, ""}, int_case{"12abc", 0, 109, false, 12, ""},
                    int_case{"", 0, 109, false, 0, ""}, int_case{"  +7", 0, 109, false, 7, ""},
                    // Would wrap to 5 in 16 bits: refused with the number typed.
                    int_case{"65541", 0, 109, true, 0, "Value 65541 is out of range (0 - 109)"},
                    int_case{"-65536", 0, 0, true, 0, "Value -65536 is out of range (-32767 - 32767)"},
                    int_case{"99999999999999999999999", 0, 0, true, 0,
                             "Value 9223372036854775807 is out of range (-32767 - 32767)"},
                    int_case{"4", 4, 200, false, 4, ""},
                    int_case{"3", 4, 200, true, 0, "Value 3 is out of range (4 - 200)"},
                    int_case{"abc", 1, 5000, true, 0, "Value 0 is out of range (1 - 5000)"}),
    [](const testing::TestParamInfo<int_case>& i) { return case_name(i.index, describe(i.param)); });

TEST(Fields, IntShowsAndNarrowsSaturating) {
  EXPECT_EQ("-12", field_show_int(-12));
  // Without a prior field_int_error the value is clamped, not wrapped: 70000 would wrap to 4464.
  // The lower clamp is -32768, one below the default limit.
  EXPECT_EQ(32767, field_read_short("70000"));
  EXPECT_EQ(-32768, field_read_short("-70000"));
}

struct double_case {
  const char* text;
  // Both zero mean no limits, and -0.0 counts as zero.
  double lo, hi;
  bool error;
  double stored;
  const char* message;
};

std::string describe(const double_case& c) {
  char range[64];
  // %g writes at most 13 characters for a double, so two of them and the words fit in 64 bytes.
  std::snprintf(range, sizeof range, " in %g to %g", c.lo, c.hi);
  return printable(c.text) + range;
}

void PrintTo(const double_case& c, std::ostream* os) { *os << describe(c); }

class DoubleField : public testing::TestWithParam<double_case> {};

TEST_P(DoubleField, StoresOrExplains) {
  const double_case& c = GetParam();
  double lo = c.lo, hi = c.hi;
  // Has to come before the check: with 0 and 0 left as they are, 1e300 would be refused.
  field_double_limits(lo, hi);
  std::string m;
  EXPECT_EQ(c.error, field_double_error(c.text, lo, hi, &m)) << c.text;
  if (c.error)
    EXPECT_EQ(c.message, m) << c.text;
  else
    EXPECT_DOUBLE_EQ(c.stored, field_parse_double(c.text)) << c.text;
}

// Numbers parse as far as they go: "0.5xyz" is 0.5 and "" is 0. The message prints with six
// decimals, so 1e40 shows all 41 digits of the nearest double. NaN needs its own care, since it
// compares false with both limits and a plain "below lo or above hi" test would accept it.
INSTANTIATE_TEST_SUITE_P(
    Fields, DoubleField,
    testing::Values(double_case{"2.5", 0, 1, true, 0, "Value 2.500000 is out of range (0.000000 - 1.000000)"},
                    double_case{"0.25", 0, 1, false, 0.25, ""}, double_case{"1e300", 0, 0, false, 1e300, ""},
                    double_case{"-1e300", -0.0, 0, false, -1e300, ""}, double_case{"", 0, 1, false, 0, ""},
                    double_case{"0.5xyz", 0, 1, false, 0.5, ""},
                    // A message of any length: no 60-byte buffer to overrun.
                    double_case{"1e40", 0, 1e30, true, 0,
                                "Value 10000000000000000303786028427003666890752.000000 is out of range "
                                "(0.000000 - 1000000000000000019884624838656.000000)"},
                    double_case{"nan", 0, 1, true, 0, "Value nan is out of range (0.000000 - 1.000000)"}),
    [](const testing::TestParamInfo<double_case>& i) { return case_name(i.index, describe(i.param)); });

TEST(Fields, DoubleShowsFiveSignificantDigits) {
  EXPECT_EQ("0.5", field_show_double(0.5));
  EXPECT_EQ("1.2345e-05", field_show_double(0.000012345));
  EXPECT_EQ("1.2346", field_show_double(1.234567));
  // Showing a value and reading it back loses digits: 1.234567 returns as 1.2346.
  EXPECT_DOUBLE_EQ(1.2346, field_parse_double(field_show_double(1.234567).c_str()));
}

TEST(Fields, DoubleLimitsBothZeroMeanNone) {
  // -0.0 equals 0.0 in a comparison, so this pair still means no limits.
  double lo = -0.0, hi = 0.0;
  field_double_limits(lo, hi);
  EXPECT_TRUE(std::isinf(lo) && lo < 0);
  EXPECT_TRUE(std::isinf(hi) && hi > 0);
  // One limit other than zero is enough to keep both, the 0 included.
  lo = 0;
  hi = 1;
  field_double_limits(lo, hi);
  EXPECT_EQ(0, lo);
  EXPECT_EQ(1, hi);
}

TEST(Fields, Character) {
  EXPECT_EQ("", field_show_char(0));
  EXPECT_EQ("M", field_show_char('M'));
  // The empty text and the zero character stand for each other in both directions.
  EXPECT_EQ(0, field_read_char(""));
  EXPECT_EQ('F', field_read_char("Fx"));
}

TEST(Fields, BufferKeepsLenCharactersAndZeroFills) {
  struct {
    const char* text;
    // Leaves out the terminator: the buffer needs len + 1 bytes.
    short len;
    const char* want;
  } cases[] = {{"abcdefghijkl", 8, "abcdefgh"},
               {"abc", 8, "abc"},
               {"", 4, ""},
               {"a\xc3\xa9", 2, "a"},  // never half a UTF-8 character
               {"a\xe9z", 2, "a\xe9"}};
  for (auto& c : cases) {
    char buf[16];
    // A filler other than zero tells bytes that were cleared from bytes never touched.
    std::memset(buf, 'Z', sizeof buf);
    field_read_buffer(buf, c.len, c.text);
    EXPECT_STREQ(c.want, buf) << c.text;
    // Runs up to and including index len: for "abc" with 8, bytes 3 to 8 must be zero and byte 9
    // still 'Z'. For "a\xc3\xa9" with 2, the dropped half character leaves bytes 1 and 2 zero.
    for (short i = static_cast<short>(std::strlen(c.want)); i <= c.len; ++i) EXPECT_EQ(0, buf[i]) << c.text;
    EXPECT_EQ('Z', buf[c.len + 1]) << "wrote past the buffer for " << c.text;
  }
}

}  // namespace
