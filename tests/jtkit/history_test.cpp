// The input history rule of the consoles.
#include "jthistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the texts from the cursor's start to the end. start() answers non-zero for an empty
// list, which gives an empty vector. The element is read before ++list because the step fails on
// the last one. The walk moves the list's own cursor, so a caller can't rely on its place
// afterwards.
std::vector<std::string> lines(jtzGDListchar& list) {
  std::vector<std::string> out;
  if (list.start() == 0) {
    do {
      out.emplace_back(list.get());
    } while (++list == 0);
  }
  return out;
}

TEST(History, NewestFirstAndRepeatsKept) {
  jtzGDListchar list(1);
  short used = 0;
  EXPECT_EQ(1, history_store(list, 1000, used, "a1"));
  EXPECT_EQ(1, history_store(list, 1000, used, "b22"));
  EXPECT_EQ(1, history_store(list, 1000, used, "a1"));
  EXPECT_EQ((std::vector<std::string>{"a1", "b22", "a1"}), lines(list));
  // Lengths are counted without the terminating zeros: 2 + 3 + 2 = 7.
  EXPECT_EQ(7, used);
}

TEST(History, EmptyAndTooLongAnswersAreNotStored) {
  struct {
    size_t n;
    // An answer must be shorter than the budget of 1000, so 999 characters are stored and 1000 are
    // refused.
    short stored;
  } cases[] = {{0, 0}, {1, 1}, {999, 1}, {1000, 0}, {5000, 0}};
  for (auto& c : cases) {
    jtzGDListchar list(1);
    short used = 0;
    std::string t(c.n, 'x');
    EXPECT_EQ(c.stored, history_store(list, 1000, used, t.c_str())) << c.n;
    EXPECT_EQ(c.stored ? static_cast<short>(c.n) : 0, used) << c.n;
    EXPECT_EQ(c.stored, list.size()) << c.n;
  }
}

TEST(History, NoBudgetStoresNothing) {
  jtzGDListchar list(1);
  short used = 0;
  EXPECT_EQ(0, history_store(list, 0, used, "abc"));
  EXPECT_EQ(0, history_store(list, 1000, used, nullptr));
  EXPECT_EQ(0, list.size());
}

TEST(History, OldestLinesMakeRoom) {
  // 990 characters in 99 lines of 10; a 30-character answer drops the two
  // oldest so that at most 970 are used, then goes first.
  jtzGDListchar list(1);
  short used = 0;
  for (int i = 0; i < 99; ++i) {
    char line[16];
    // "line" and six digits make 10 characters, so 99 lines use 990.
    std::snprintf(line, sizeof line, "line%06d", i);
    ASSERT_EQ(1, history_store(list, 1000, used, line));
  }
  ASSERT_EQ(990, used);
  std::string t(30, 'n');
  EXPECT_EQ(1, history_store(list, 1000, used, t.c_str()));
  EXPECT_EQ(970 + 30, used);
  std::vector<std::string> got = lines(list);
  ASSERT_EQ(98u, got.size());
  EXPECT_EQ(t, got.front());
  EXPECT_EQ("line000002", got.back());  // lines 0 and 1 are gone
}

TEST(History, AnAnswerOfTheWholeBudgetButOneEmptiesTheList) {
  jtzGDListchar list(1);
  short used = 0;
  history_store(list, 10, used, "abc");
  history_store(list, 10, used, "defg");
  // The new answer leaves 10 - 9 = 1 character for older lines. Dropping "abc" brings 7 down to 4,
  // still too many, so "defg" goes too.
  EXPECT_EQ(1, history_store(list, 10, used, "123456789"));
  EXPECT_EQ((std::vector<std::string>{"123456789"}), lines(list));
  EXPECT_EQ(9, used);
}

}  // namespace
