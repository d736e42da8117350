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
