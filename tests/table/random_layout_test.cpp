// Layouts of random families with loops, remarriages and marry-in families:
// every run ends, a failed run leaves nothing behind once the pedigree is
// reset, and a repeated run after clear() gives the same drawing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "error_capture.h"
#include "table_support.h"

namespace {

// A random family of about n members: children of random couples of
// earlier members (so cousins marry and some remarry), plus founders.
std::vector<kin> random_family(unsigned seed, int n) {
  return make_random_family(seed, n, 5, 20, false).members;
}

class RandomLayoutTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomLayoutTest, EndsCleanlyAndRepeats) {
  std::vector<kin> members = random_family(GetParam(), 120);
  family f(members);
  error_capture cap;
  f.link();
  cap.reset();
  if (!f.ped.is_valid()) GTEST_SKIP() << "limits reached";
  for (short extend = 0; extend <= 1; extend++) {
    for (short root = 0; root < f.ped.size(); root += 17) {
      std::string id = f.ped.member(root)->get_id();
      // Big enough: done, and the same drawing again after clear().
      {
        table t(30, 400);
        ASSERT_EQ(t.sort_table_from(f.root(id), extend), 1) << cap.all();
        std::vector<std::string> first = dump(t);
        EXPECT_LT(t.get_max_posy(), t.max_w);
        t.clear();
        ASSERT_TRUE(f.all_clean());
        ASSERT_EQ(t.sort_table_from(f.root(id), extend), 1);
        EXPECT_EQ(dump(t), first);
        t.clear();
      }
      // Too small: a report, and nothing left once the pedigree is reset.
      for (short w : {1, 3, 8}) {
        table t(3, w);
        cap.reset();
        short ok = t.sort_table_from(f.root(id), extend);
        if (!ok) {
          ASSERT_GE(cap.count(), 1u);
          const std::string& msg = cap.messages()[0];
          EXPECT_TRUE(msg == "Too few rows in table (3)" ||
                      msg == "Too few columns in table (" + std::to_string(w) + ")")
              << msg;
          f.ped.clear_draw_data();
        }
        for (short r = 0; r < t.max_h; r++) {
          for (short c = 0; c < t.max_w; c++) {
            // Persons stand inside the row whatever happened.
            if (auto* p = dynamic_cast<person_ptr*>(t.get_item(r, c))) {
              ASSERT_LT(p->ptr->posy, t.max_w);
            }
          }
        }
        t.clear();
        ASSERT_TRUE(f.all_clean());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLayoutTest, ::testing::Range(1u, 13u));

}  // namespace
