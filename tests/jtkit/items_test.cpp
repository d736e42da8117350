// The chooser's item split, typed replies and text cutting.
#include "jtitems.h"

#include <gtest/gtest.h>

namespace {

TEST(Items, NonEmptyPiecesInOrder) {
  struct {
    const char* items;
    std::vector<std::string> want;
  } cases[] = {
      {"DAT^SDF^PED", {"DAT", "SDF", "PED"}},
      {"one^^two^", {"one", "two"}},
      {"^^lead^trail^^", {"lead", "trail"}},
      {"single", {"single"}},
      {"", {}},
      {"^^^", {}},
      {nullptr, {}},
      {"with blanks ^ and %s", {"with blanks ", " and %s"}},
  };
  for (auto& c : cases) EXPECT_EQ(c.want, split_items(c.items)) << (c.items ? c.items : "(null)");
}

TEST(Items, FirstWordOfAReply) {
  struct {
    const char* reply;
    const char* want;
  } cases[] = {{"  ID12  other ", "ID12"}, {"ID12", "ID12"}, {"   ", ""}, {"", ""},
               {nullptr, ""},           {"\tA\nB", "A"},   {"caf\xc3\xa9 x", "caf\xc3\xa9"}};
  for (auto& c : cases) EXPECT_EQ(c.want, first_word(c.reply)) << (c.reply ? c.reply : "(null)");
  // A reply of any length.
  std::string longword(5000, 'w');
  EXPECT_EQ(longword, first_word((" " + longword + " tail").c_str()));
}

TEST(Items, CutsNeverSplitAUtf8Character) {
  // "aé" is 3 bytes in UTF-8; 2 bytes would split the é.
  EXPECT_EQ(1u, text_cut_length("a\xc3\xa9", 2));
  EXPECT_EQ(3u, text_cut_length("a\xc3\xa9", 3));
  // Latin-1 bytes are characters of their own.
  EXPECT_EQ(2u, text_cut_length("a\xe9z", 2));
  EXPECT_EQ(5u, text_cut_length("hello world", 5));
  EXPECT_EQ(2u, text_cut_length("hi", 59));
  EXPECT_EQ(0u, text_cut_length(nullptr, 5));
}

TEST(Items, Utf8Validity) {
  EXPECT_TRUE(is_utf8("plain", 5));
  EXPECT_TRUE(is_utf8("\xc3\xa9", 2));
  EXPECT_FALSE(is_utf8("\xe9", 1));
  EXPECT_FALSE(is_utf8("\xc3", 1));
  EXPECT_FALSE(is_utf8("\xc0\xaf", 2));  // overlong
}

}  // namespace

namespace {

// The bytes-to-text rule: valid UTF-8 stays, anything else is Latin-1.
TEST(Items, TextBytesBecomeUtf8) {
  struct {
    std::string bytes, utf8;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"Gen\xC3\xA8ve", "Gen\xC3\xA8ve"},                    // UTF-8 as it stands
      {"Z\xFCrich", "Z\xC3\xBCrich"},                        // Latin-1
      {"\xC3\xA8 and \xE8", "\xC3\x83\xC2\xA8 and \xC3\xA8"},  // mixed: all Latin-1
      {"\xC3", "\xC3\x83"},                                  // a cut sequence
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},          // a surrogate is not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf8, text_as_utf8(c.bytes)) << c.bytes;
    EXPECT_TRUE(is_utf8(text_as_utf8(c.bytes).data(), text_as_utf8(c.bytes).size())) << c.bytes;
  }
  EXPECT_EQ("", text_as_utf8(nullptr, 3));
}

// The same rule for Latin-1 devices: what is not Latin-1 becomes '?', one a
// character.
TEST(Items, TextBytesBecomeLatin1) {
  struct {
    std::string bytes, latin1;
  } cases[] = {
      {"", ""},
      {"plain (a) \\ b", "plain (a) \\ b"},
      {"Gen\xC3\xA8ve \xC2\xA0\xC3\xBF", "Gen\xE8ve \xA0\xFF"},         // UTF-8 within Latin-1
      {"\xC4\x80 \xC5\x81odz", "? ?odz"},                               // just beyond it
      {"\xE2\x82\xAC\xF0\x9F\x98\x80x", "??x"},                           // three and four bytes
      {"Z\xFCrich", "Z\xFCrich"},                                        // Latin-1 stays
      {"\xC3\xA8 and \xE8", "\xC3\xA8 and \xE8"},                          // mixed: all Latin-1
      {"\xED\xA0\x80", "\xED\xA0\x80"},                                  // a surrogate is not UTF-8
  };
  std::string out = "left over";
  for (const auto& c : cases) {
    text_as_latin1(c.bytes.data(), c.bytes.size(), &out);
    EXPECT_EQ(c.latin1, out) << c.bytes;
  }
  text_as_latin1(nullptr, 3, &out);
  EXPECT_EQ("", out);
}

// Fields are counted in characters, never cut inside one.
TEST(Items, TextFieldsCountCharacters) {
  EXPECT_EQ("ab   ", text_field("ab", 5));
  EXPECT_EQ("abcde", text_field("abcdefg", 5));
  EXPECT_EQ("\xC3\xA9\xC3\xA9\xC3\xA9  ", text_field("\xC3\xA9\xC3\xA9\xC3\xA9", 5));
  EXPECT_EQ("G\xC3\xBCn", text_field("G\xC3\xBCnther", 3));
  EXPECT_EQ("\xE2\x94\x80\xF0\x9F\x98\x80", text_field("\xE2\x94\x80\xF0\x9F\x98\x80x", 2));
  EXPECT_EQ("   ", text_field("", 3));
  EXPECT_EQ("", text_field("abc", 0));
}

}  // namespace

namespace {

// The one cutting rule: UTF-8 keeps whole characters, Latin-1 is cut at the
// byte count, also where its last byte could begin a UTF-8 sequence.
struct cut_case {
  const char* name;
  std::string text;
  size_t max;
  std::string head;  // text_cut keeps this
  std::string tail;  // text_cut_tail keeps this
};

void PrintTo(const cut_case& c, std::ostream* os) { *os << c.name; }

const cut_case CUTS[] = {
    // "Marie-Hélène Lemaître": 20 bytes end inside the î.
    {"utf8_name_cut_inside_i_circumflex", "Marie-H\xC3\xA9l\xC3\xA8ne Lema\xC3\xAEtre", 20,
     "Marie-H\xC3\xA9l\xC3\xA8ne Lema", "e-H\xC3\xA9l\xC3\xA8ne Lema\xC3\xAEtre"},
    // The same name in Latin-1: every byte a character.
    {"latin1_name_cut_at_the_count", "Marie-H\xE9l\xE8ne Lema\xEEtre", 20, "Marie-H\xE9l\xE8ne Lema\xEEtr",
     "arie-H\xE9l\xE8ne Lema\xEEtre"},
    // A Latin-1 é (0xE9, a three-byte lead in UTF-8) as the last byte kept.
    {"latin1_e_acute_at_the_cut", "Maria dos Carmo Jos\xE9 Silva", 20, "Maria dos Carmo Jos\xE9",
     "dos Carmo Jos\xE9 Silva"},
    {"latin1_e_acute_at_the_end_fits", "Jos\xE9", 4, "Jos\xE9", "Jos\xE9"},
    {"latin1_e_acute_then_letters", "ab\xE9xyz", 3, "ab\xE9", "xyz"},
    {"utf8_three_byte_split_after_one", "ab\xE2\x82\xAC", 3, "ab", "\xE2\x82\xAC"},
    {"utf8_three_byte_split_after_two", "ab\xE2\x82\xAC", 4, "ab", "b\xE2\x82\xAC"},
    // The far end of a right-aligned cut inside a character: it starts after.
    {"utf8_split_at_the_tail_start", "\xC3\xA9" "abc", 4, "\xC3\xA9" "ab", "abc"},
    {"utf8_split_four_byte_at_the_tail_start", "\xF0\x9F\x98\x80" "ab", 4, "\xF0\x9F\x98\x80", "ab"},
    {"utf8_four_byte_split", "a\xF0\x9F\x98\x80z", 3, "a", "z"},
    {"utf8_whole_character_at_the_cut", "a\xC3\xA9z", 3, "a\xC3\xA9", "\xC3\xA9z"},
    // Invalid UTF-8 before the cut: Latin-1, cut at the count.
    {"latin1_before_a_utf8_looking_pair", "\xE9" "a\xC3\xA9", 3, "\xE9" "a\xC3", "a\xC3\xA9"},
    {"fits", "short", 20, "short", "short"},
    {"empty", "", 0, "", ""},
};

class TextCut : public testing::TestWithParam<cut_case> {};

TEST_P(TextCut, KeepsWholeCharactersOfUtf8Only) {
  const cut_case& c = GetParam();
  EXPECT_EQ(c.head, c.text.substr(0, text_cut(c.text.data(), c.text.size(), c.max)));
  EXPECT_EQ(c.head, text_cut_copy(c.text, c.max));
  EXPECT_EQ(c.head.size(), text_cut_length(c.text.c_str(), c.max));
  size_t k = text_cut_tail(c.text.data(), c.text.size(), c.max);
  EXPECT_EQ(c.tail, c.text.substr(c.text.size() - k));
  // What is kept reads as the whole text reads: UTF-8 stays UTF-8.
  if (is_utf8(c.text.data(), c.text.size())) {
    EXPECT_TRUE(is_utf8(c.head.data(), c.head.size()));
    EXPECT_TRUE(is_utf8(c.tail.data(), c.tail.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, TextCut, testing::ValuesIn(CUTS),
                         [](const testing::TestParamInfo<cut_case>& i) { return std::string(i.param.name); });

// A column that starts inside a UTF-8 character starts after it; one inside
// Latin-1 text, or at a character, stays.
TEST(Items, TextFromAColumnStartsAtAWholeCharacter) {
  const std::string utf8 = "AB\xC3\xA9" "CD";
  EXPECT_EQ(4u, text_whole_from(utf8.data(), utf8.size(), 3));
  EXPECT_EQ(2u, text_whole_from(utf8.data(), utf8.size(), 2));
  EXPECT_EQ(5u, text_whole_from(utf8.data(), utf8.size(), 5));
  const std::string latin1 = "\xE9" "B\xC3\xA9";
  EXPECT_EQ(3u, text_whole_from(latin1.data(), latin1.size(), 3));
  EXPECT_EQ(9u, text_whole_from(utf8.data(), utf8.size(), 9));
}

}  // namespace
