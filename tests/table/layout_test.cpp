// The layout: every cell and extra row of small drawings, compared with what
// the algorithm gives by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_capture.h"
#include "table_support.h"

namespace {

using lines = std::vector<std::string>;

// A man A with two wives: A+B1 with child S, then A+B2 with children D, E.
TEST(Layout, TwoMarriages) {
  family f({{"A", 'M', "", ""}, {"B1", 'F', "", ""}, {"B2", 'F', "", ""},
            {"S", 'M', "A", "B1"}, {"D", 'F', "A", "B2"}, {"E", 'M', "A", "B2"}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  EXPECT_EQ(dump(t), (lines{
                         "X0.0: 1=first_hi 2=between_spouses_hi 3=between_spouses_hi "
                         "4=between_spouses_hi 5=last_hi",
                         "R0: 0=A 1=first_lo(1) 2=B1 5=last_lo(1) 6=B2",
                         "R1: 0=first_sib 1=only_child 4=first_sib 5=many_children 6=last_sib",
                         "R2: 0=S 4=D 6=E",
                     }));
  EXPECT_EQ(t.get_max_posy(), 6);
  EXPECT_EQ(t.get_hi_gen(), 1);
  EXPECT_EQ(f["A"]->width, 8);
  EXPECT_EQ(f["B1"]->width, 2);
  EXPECT_EQ(f["B2"]->width, 2);
  EXPECT_EQ(f["A"]->get_draw_stat(), SEEDDONE);
  EXPECT_EQ(f["B2"]->posy, 6);
  // Drop positions of the pieces the graphic output carries down.
  EXPECT_EQ(t.get_extra_lines(0).get()->get(1)->drops(), 0.3f);
  t.clear();
  EXPECT_TRUE(f.all_clean());
}

// A+B with son S, who married D without children; D is a daughter of E+F,
// who also have a son G. With "Show all members" E+F follow to the right.
TEST(Layout, MarryInFamilyWithDropLine) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"E", 'M', "", ""}, {"F", 'F', "", ""},
            {"S", 'M', "A", "B"}, {"D", 'F', "E", "F"}, {"G", 'M', "E", "F"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("S", "D");
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 1), 1);
  EXPECT_EQ(dump(t), (lines{
                         "R0: 0=A 1=only_marriage(1) 2=B 4=E 5=only_marriage(1) 6=F",
                         "R1: 0=first_sib 1=only_child 4=first_sib 5=many_children 6=last_sib",
                         "X2.0: 2=first_sib 3=between_sibs 4=only_child",
                         "R2: 0=S 1=only_marriage(0) 2=D 6=G",
                     }));
  EXPECT_EQ(f["S"]->width, 4);
  EXPECT_EQ(t.get_max_posy(), 6);
  EXPECT_EQ(t.get_hi_gen(), 1);
  EXPECT_EQ(t.ancs_to_do.size(), 0);
}

// The same without "Show all members": only A's descendants.
TEST(Layout, MarryInFamilyNotShownWithoutExtend) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"E", 'M', "", ""}, {"F", 'F', "", ""},
            {"S", 'M', "A", "B"}, {"D", 'F', "E", "F"}, {"G", 'M', "E", "F"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("S", "D");
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  EXPECT_EQ(dump(t), (lines{
                         "R0: 0=A 1=only_marriage(1) 2=B",
                         "R1: 0=first_sib 1=only_child",
                         "R2: 0=S 1=only_marriage(0) 2=D",
                     }));
  EXPECT_EQ(f["E"]->get_draw_stat(), NOTDONE);
}

// As above, but E has parents: the top ancestor GE goes to generation 0, so
// D is reached again at the generation of her parents' children and drawn a
// second time as a REP item.
TEST(Layout, MarryInTopAncestorTwoGenerationsUp) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"GE", 'M', "", ""}, {"GF", 'F', "", ""},
            {"E", 'M', "GE", "GF"}, {"F", 'F', "", ""}, {"S", 'M', "A", "B"},
            {"D", 'F', "E", "F"}, {"G", 'M', "E", "F"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("S", "D");
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 1), 1);
  EXPECT_EQ(dump(t), (lines{
                         "R0: 0=A 1=only_marriage(1) 2=B 4=GE 5=only_marriage(1) 6=GF",
                         "R1: 0=first_sib 1=only_child 4=first_sib 5=only_child",
                         "R2: 0=S 1=only_marriage(0) 2=D 4=E 5=only_marriage(1) 6=F",
                         "R3: 4=first_sib 5=many_children 6=last_sib",
                         "R4: 4=D*REP 6=G",
                     }));
  EXPECT_EQ(t.get_hi_gen(), 2);
  EXPECT_EQ(f["D"]->get_draw_stat(), REP);
}

// The slide: S+D with four children; S moves beside D, then A beside B.
TEST(Layout, Slide) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"D", 'F', "", ""}, {"S", 'M', "A", "B"},
            {"K1", 'M', "S", "D"}, {"K2", 'F', "S", "D"}, {"K3", 'M', "S", "D"},
            {"K4", 'F', "S", "D"}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  EXPECT_EQ(dump(t), (lines{
                         "R0: 2=A 3=only_marriage(1) 4=B",
                         "R1: 2=first_sib 3=only_child",
                         "R2: 2=S 3=only_marriage(1) 4=D",
                         "R3: 0=first_sib 1=between_sibs 2=mid_sib 3=many_children 4=mid_sib "
                         "5=between_sibs 6=last_sib",
                         "R4: 0=K1 2=K2 4=K3 6=K4",
                     }));
  EXPECT_EQ(f["S"]->posy, 2);
  EXPECT_EQ(f["A"]->posy, 2);
  EXPECT_EQ(f["S"]->width, 8);
  EXPECT_EQ(f["A"]->width, 8);
  EXPECT_EQ(f["D"]->width, 2);
  EXPECT_EQ(t.get_max_posy(), 6);
  EXPECT_EQ(t.get_hi_gen(), 2);
}

struct small_case {
  const char* name;
  std::vector<kin> members;
  std::vector<std::pair<std::string, std::string>> childless;
  std::string root;
  short extend;
  lines cells;
  short max_posy, hi_gen;
};

void PrintTo(const small_case& c, std::ostream* os) { *os << c.name; }

class SmallLayoutTest : public ::testing::TestWithParam<small_case> {};

TEST_P(SmallLayoutTest, Cells) {
  const auto& c = GetParam();
  family f(c.members);
  ASSERT_EQ(f.link(), 1);
  for (const auto& m : c.childless) f.marry(m.first, m.second);
  table t(8, 20);
  error_capture cap;
  ASSERT_EQ(t.sort_table_from(f.root(c.root), c.extend), 1) << cap.all();
  EXPECT_EQ(cap.count(), 0u);
  EXPECT_EQ(dump(t), c.cells);
  EXPECT_EQ(t.get_max_posy(), c.max_posy);
  EXPECT_EQ(t.get_hi_gen(), c.hi_gen);
  t.clear();
  EXPECT_TRUE(f.all_clean());
}

INSTANTIATE_TEST_SUITE_P(
    All, SmallLayoutTest,
    ::testing::Values(
        small_case{"Single", {{"A", 'M', "", ""}}, {}, "A", 0, {"R0: 0=A"}, 0, 0},
        small_case{"SingleWithExtend", {{"A", 'F', "", ""}}, {}, "A", 1, {"R0: 0=A"}, 0, 0},
        small_case{"TwoChildren",
                   {{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}},
                   {},
                   "A",
                   0,
                   {"R0: 0=A 1=only_marriage(1) 2=B", "R1: 0=first_sib 1=many_children 2=last_sib",
                    "R2: 0=C1 2=C2"},
                   2,
                   1},
        small_case{"ThreeChildren",
                   {{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"},
                    {"C3", 'F', "A", "B"}},
                   {},
                   "A",
                   0,
                   {"R0: 0=A 1=only_marriage(1) 2=B",
                    "R1: 0=first_sib 1=many_children 2=mid_sib 3=between_sibs 4=last_sib",
                    "R2: 0=C1 2=C2 4=C3"},
                   4,
                   1},
        // Started from the mother: the father stands right of her.
        small_case{"FromTheMother",
                   {{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}},
                   {},
                   "B",
                   0,
                   {"R0: 0=B 1=only_marriage(1) 2=A", "R1: 0=first_sib 1=only_child", "R2: 0=C1"},
                   2,
                   1},
        small_case{"ChildlessOnlyMarriage",
                   {{"A", 'M', "", ""}, {"B", 'F', "", ""}},
                   {{"A", "B"}},
                   "A",
                   0,
                   {"R0: 0=A 1=only_marriage(0) 2=B"},
                   2,
                   0},
        // Three childless marriages: FIRST at miny + 2, MIDDLE and LAST at miny.
        small_case{"ThreeChildlessMarriages",
                   {{"A", 'M', "", ""}, {"W1", 'F', "", ""}, {"W2", 'F', "", ""}, {"W3", 'F', "", ""}},
                   {{"A", "W1"}, {"A", "W2"}, {"A", "W3"}},
                   "A",
                   0,
                   {"X0.0: 1=first_hi 2=between_spouses_hi 3=middle_hi 4=between_spouses_hi "
                    "5=between_spouses_hi 6=between_spouses_hi 7=last_hi",
                    "R0: 0=A 1=first_lo(0) 2=W1 3=middle_lo(0) 4=W2 7=last_lo(0) 8=W3"},
                   8,
                   0},
        // Uncle and niece: the niece is reached again as her father's child
        // and drawn a second time there, as a REP item without marriages.
        small_case{"RepChild",
                   {{"GP", 'M', "", ""}, {"GM", 'F', "", ""}, {"PW", 'F', "", ""}, {"U", 'M', "GP", "GM"},
                    {"P", 'M', "GP", "GM"}, {"N", 'F', "P", "PW"}, {"K", 'M', "U", "N"}},
                   {},
                   "GP",
                   0,
                   {"R0: 0=GP 1=only_marriage(1) 2=GM",
                    "R1: 0=first_sib 1=many_children 2=between_sibs 3=between_sibs 4=last_sib",
                    "R2: 0=U 1=only_marriage(1) 2=N 4=P 5=only_marriage(1) 6=PW",
                    "R3: 0=first_sib 1=only_child 4=first_sib 5=only_child", "R4: 0=K 4=N*REP"},
                   6,
                   2},
        // The same with the niece's father first: she is drawn with her
        // uncle beside her two generations down, and the grandparents reach
        // the uncle by a drop line through rows 2 and 3.
        small_case{"DropLineThroughRows",
                   {{"GP", 'M', "", ""}, {"GM", 'F', "", ""}, {"PW", 'F', "", ""}, {"P", 'M', "GP", "GM"},
                    {"U", 'M', "GP", "GM"}, {"N", 'F', "P", "PW"}, {"K", 'M', "U", "N"}},
                   {},
                   "GP",
                   0,
                   {"R0: 0=GP 1=only_marriage(1) 2=GM",
                    "R1: 0=first_sib 1=many_children 2=between_sibs 3=between_sibs 4=last_sib",
                    "R2: 0=P 1=only_marriage(1) 2=PW 4=above_child",
                    "R3: 0=first_sib 1=only_child 4=above_child",
                    "X4.0: 2=first_sib 3=between_sibs 4=only_child",
                    "R4: 0=N 1=only_marriage(1) 2=U", "R5: 0=first_sib 1=only_child", "R6: 0=K"},
                   4,
                   3},
        // A ring of childless marriages P-Q-R-S-P: laying out the spouses'
        // further marriages comes back to P, who is drawn again as a REP
        // spouse beside S.
        small_case{"RepSpouse",
                   {{"P", 'M', "", ""}, {"Q", 'F', "", ""}, {"R", 'M', "", ""}, {"S", 'F', "", ""}},
                   {{"P", "Q"}, {"R", "Q"}, {"R", "S"}, {"P", "S"}},
                   "P",
                   0,
                   {"X0.0: 1=first_hi",
                    "R0: 0=P 1=first_lo(0) 2=Q 3=between_spouses_lo 4=between_spouses_lo "
                    "5=only_marriage(0) 6=R 7=between_spouses_lo 8=between_spouses_lo "
                    "9=only_marriage(0) 10=S 11=between_spouses_lo 12=between_spouses_lo "
                    "13=only_marriage(0) 14=P*REP"},
                   14,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, RepSpouseKeepsItsGeneration) {
  family f({{"P", 'M', "", ""}, {"Q", 'F', "", ""}, {"R", 'M', "", ""}, {"S", 'F', "", ""}});
  f.link();
  f.marry("P", "Q");
  f.marry("R", "Q");
  f.marry("R", "S");
  f.marry("P", "S");
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("P"), 0), 1);
  EXPECT_EQ(f["P"]->posy, 0);
  EXPECT_EQ(f["P"]->gennum, 0);
  EXPECT_EQ(f["P"]->width, 16);
  EXPECT_EQ(f["Q"]->width, 12);
  EXPECT_EQ(f["R"]->width, 8);
  EXPECT_EQ(f["S"]->width, 4);
}

// Two daughters of E+F marry into A's family, the younger one two
// generations down: E is queued twice; the first entry lays out E+F with
// drop lines to both daughters (one through rows 2 and 3), the second is
// skipped because E is drawn by then.
TEST(Layout, MarryInTwiceWithLongDropLine) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"W1", 'F', "", ""}, {"E", 'M', "", ""},
            {"F", 'F', "", ""}, {"S1", 'M', "A", "B"}, {"S2", 'M', "A", "B"}, {"C", 'M', "S1", "W1"},
            {"D1", 'F', "E", "F"}, {"D2", 'F', "E", "F"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("C", "D2");
  f.marry("S2", "D1");
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 1), 1);
  EXPECT_EQ(dump(t),
            (lines{
                "R0: 0=A 1=only_marriage(1) 2=B 8=E 9=only_marriage(1) 10=F",
                "R1: 0=first_sib 1=many_children 2=between_sibs 3=between_sibs 4=last_sib "
                "8=first_sib 9=many_children 10=last_sib",
                "X2.0: 6=first_sib 7=between_sibs 8=only_child",
                "R2: 0=S1 1=only_marriage(1) 2=W1 4=S2 5=only_marriage(0) 6=D1 10=above_child",
                "R3: 0=first_sib 1=only_child 10=above_child",
                "X4.0: 2=first_sib 3=between_sibs 4=between_sibs 5=between_sibs 6=between_sibs "
                "7=between_sibs 8=between_sibs 9=between_sibs 10=only_child",
                "R4: 0=C 1=only_marriage(0) 2=D2",
            }));
  EXPECT_EQ(t.get_max_posy(), 10);
  EXPECT_EQ(t.get_hi_gen(), 2);
  EXPECT_EQ(t.ancs_to_do.size(), 0);
}

// Three families marry into A's, and a fourth into the first of them: the
// queue takes F1 first, then F4 (queued while F1's family was laid out, after
// the cursor), then F3 and F2 -- the cursor list's order, neither first-in
// first-out nor last-in first-out.
TEST(Layout, ShowAllMembersQueueOrder) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"F1", 'M', "", ""}, {"M1", 'F', "", ""},
            {"F2", 'M', "", ""}, {"M2", 'F', "", ""}, {"F3", 'M', "", ""}, {"M3", 'F', "", ""},
            {"F4", 'M', "", ""}, {"M4", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'M', "A", "B"},
            {"C3", 'M', "A", "B"}, {"X1", 'F', "F1", "M1"}, {"Y1", 'M', "F1", "M1"},
            {"X2", 'F', "F2", "M2"}, {"X3", 'F', "F3", "M3"}, {"Z", 'F', "F4", "M4"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("C1", "X1");
  f.marry("C2", "X2");
  f.marry("C3", "X3");
  f.marry("Y1", "Z");
  table t(8, 40);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 1), 1);
  EXPECT_EQ(dump(t),
            (lines{
                "R0: 2=A 3=only_marriage(1) 4=B 12=F1 13=only_marriage(1) 14=M1 18=F4 "
                "19=only_marriage(1) 20=M4 22=F3 23=only_marriage(1) 24=M3 26=F2 "
                "27=only_marriage(1) 28=M2",
                "R1: 0=first_sib 1=between_sibs 2=between_sibs 3=many_children 4=mid_sib "
                "5=between_sibs 6=between_sibs 7=between_sibs 8=last_sib 12=first_sib "
                "13=many_children 14=last_sib 18=first_sib 19=only_child 22=first_sib "
                "23=only_child 26=first_sib 27=only_child",
                "X2.0: 2=first_sib 3=between_sibs 4=between_sibs 5=between_sibs 6=between_sibs "
                "7=between_sibs 8=between_sibs 9=between_sibs 10=between_sibs 11=between_sibs "
                "12=only_child",
                "X2.1: 16=first_sib 17=between_sibs 18=only_child",
                "X2.2: 10=first_sib 11=between_sibs 12=between_sibs 13=between_sibs "
                "14=between_sibs 15=between_sibs 16=between_sibs 17=between_sibs "
                "18=between_sibs 19=between_sibs 20=between_sibs 21=between_sibs 22=only_child",
                "X2.3: 6=first_sib 7=between_sibs 8=between_sibs 9=between_sibs 10=between_sibs "
                "11=between_sibs 12=between_sibs 13=between_sibs 14=between_sibs "
                "15=between_sibs 16=between_sibs 17=between_sibs 18=between_sibs "
                "19=between_sibs 20=between_sibs 21=between_sibs 22=between_sibs "
                "23=between_sibs 24=between_sibs 25=between_sibs 26=only_child",
                "R2: 0=C1 1=only_marriage(0) 2=X1 4=C2 5=only_marriage(0) 6=X2 8=C3 "
                "9=only_marriage(0) 10=X3 14=Y1 15=only_marriage(0) 16=Z",
            }));
  EXPECT_EQ(f["F1"]->posy, 12);
  EXPECT_EQ(f["F4"]->posy, 18);
  EXPECT_EQ(f["F3"]->posy, 22);
  EXPECT_EQ(f["F2"]->posy, 26);
  EXPECT_EQ(t.ancs_to_do.size(), 0);
}

// A person who is his own grandfather: the climb to the top ancestor stops
// at the cycle, and the layout ends, with and without "Show all members".
TEST(Layout, AncestryCycleEnds) {
  for (short extend = 0; extend <= 1; extend++) {
    family f({{"A", 'M', "B", "MA"}, {"B", 'M', "A", "MB"}, {"MA", 'F', "", ""}, {"MB", 'F', "", ""},
              {"R", 'M', "", ""}, {"W", 'F', "A", "MB"}, {"K", 'M', "R", "W"}});
    ASSERT_EQ(f.link(), 1);
    table t(8, 20);
    error_capture cap;
    ASSERT_EQ(t.sort_table_from(f.root("R"), extend), 1) << cap.all();
    EXPECT_EQ(t.ancs_to_do.size(), 0);
    std::vector<std::string> d = dump(t);
    if (extend) {
      // R's family, then B's (the top where the climb from W meets the
      // cycle) to the right.
      EXPECT_EQ(d.front(), "R0: 0=R 1=only_marriage(1) 2=W 4=B 5=only_marriage(1) 6=MA");
      EXPECT_EQ(f["B"]->posy, 4);
    } else {
      EXPECT_EQ(d, (lines{"R0: 0=R 1=only_marriage(1) 2=W", "R1: 0=first_sib 1=only_child",
                          "R2: 0=K"}));
    }
    t.clear();
    EXPECT_TRUE(f.all_clean());
  }
}

// Started from a member of the cycle with "Show all members".
TEST(Layout, AncestryCycleFromItsMember) {
  family f({{"A", 'M', "B", "MA"}, {"B", 'M', "A", "MB"}, {"MA", 'F', "", ""}, {"MB", 'F', "", ""}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 1), 1);
  EXPECT_EQ(dump(t), (lines{"R0: 0=B 1=only_marriage(1) 2=MA", "R1: 0=first_sib 1=only_child",
                            "R2: 0=A 1=only_marriage(1) 2=MB", "R3: 0=first_sib 1=only_child",
                            "R4: 0=B*REP"}));
}

TEST(Layout, TooFewRows) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C", 'M', "A", "B"}, {"D", 'F', "", ""},
            {"G", 'F', "C", "D"}});
  ASSERT_EQ(f.link(), 1);
  table t(2, 10);
  error_capture cap;
  EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Too few rows in table (2)");
  EXPECT_EQ(cap.codes()[0], 3);
  // A failed layout leaves persons half laid out; resetting the pedigree
  // cleans every one of them, and the table can then be cleared and reused.
  EXPECT_FALSE(f.all_clean());
  f.ped.clear_draw_data();
  EXPECT_TRUE(f.all_clean());
  t.clear();
  EXPECT_TRUE(f.all_clean());
  EXPECT_TRUE(dump(t).empty());
  table big(3, 10);
  EXPECT_EQ(big.sort_table_from(f.root("A"), 0), 1);
}

TEST(Layout, TooFewColumnsForTheSpouse) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C", 'M', "A", "B"}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 1);
  error_capture cap;
  EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Too few columns in table (1)");
  EXPECT_EQ(cap.codes()[0], 3);
  for (short r = 0; r < t.max_h; r++) {
    for (short c = 0; c < t.max_w; c++) {
      if (t.get_item(r, c)) {
        EXPECT_LT(c, 2);
      }
    }
  }
  f.ped.clear_draw_data();
  t.clear();
  EXPECT_TRUE(f.all_clean());
}

TEST(Layout, TooFewColumnsForAPerson) {
  // The second child would stand at column 2 of a table of one column pair.
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'M', "A", "B"}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 1);
  error_capture cap;
  EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 0);
  EXPECT_EQ(cap.all(), "Too few columns in table (1)");
  f.ped.clear_draw_data();
  EXPECT_TRUE(f.all_clean());
}

// A drop line whose column is past the row: reported, and the layout fails
// without writing outside the table.
TEST(Layout, TooFewColumnsForADropLine) {
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"W1", 'F', "", ""}, {"E", 'M', "", ""},
            {"F", 'F', "", ""}, {"S1", 'M', "A", "B"}, {"S2", 'M', "A", "B"}, {"C", 'M', "S1", "W1"},
            {"D1", 'F', "E", "F"}, {"D2", 'F', "E", "F"}});
  ASSERT_EQ(f.link(), 1);
  f.marry("C", "D2");
  f.marry("S2", "D1");
  table t(8, 5);  // E stands at column 8; the second drop line would need 10
  error_capture cap;
  EXPECT_EQ(t.sort_table_from(f.root("A"), 1), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Too few columns in table (5)");
  EXPECT_EQ(cap.codes()[0], 3);
  EXPECT_LT(t.get_max_posy(), 10);
  f.ped.clear_draw_data();
  t.clear();
  EXPECT_TRUE(f.all_clean());
}

// Marriages later in the spouse slots that the nested steps have already
// laid out are skipped, and the kinds follow what is still to do.
TEST(Layout, MarriageLaidOutByADescendantIsSkipped) {
  // A+B1 have a daughter D; A+D have a son K. Laying out D (as A's child)
  // lays out A+D, so A's second marriage is done when his loop reaches it.
  family f({{"A", 'M', "", ""}, {"B1", 'F', "", ""}, {"D", 'F', "A", "B1"}, {"K", 'M', "A", "D"}});
  ASSERT_EQ(f.link(), 1);
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  EXPECT_EQ(dump(t), (lines{
                         "X0.0: 1=first_hi",
                         "R0: 0=A 1=first_lo(1) 2=B1",
                         "R1: 0=first_sib 1=only_child",
                         "R2: 0=D 1=only_marriage(1) 2=A*REP",
                         "R3: 0=first_sib 1=only_child",
                         "R4: 0=K",
                     }));
  EXPECT_EQ(f["A"]->posy, 0);
  EXPECT_EQ(f["A"]->gennum, 0);
}

// A chain of n generations: in each a man Gk and his wife Wk, Gk the son
// of the couple before; G0 heads it.
std::vector<kin> married_chain(int n) {
  std::vector<kin> m;
  for (int k = 0; k < n; k++) {
    m.push_back({"W" + std::to_string(k), 'F', "", ""});
    m.push_back({"G" + std::to_string(k), 'M', k ? "G" + std::to_string(k - 1) : "",
                 k ? "W" + std::to_string(k - 1) : ""});
  }
  return m;
}

// The deepest table there is, 16383 generations, holding a chain of a man
// and his wife in every generation: the layout goes down the whole chain
// (about three nested steps a generation) without running out of stack.
TEST(Layout, ChainAsDeepAsTheDeepestTable) {
  const int n = 16383;
  std::vector<kin> m = married_chain(n);
  family f(m);
  ASSERT_EQ(f.link(), 1);
  table t(n, 2);
  ASSERT_TRUE(t.is_complete());
  error_capture cap;
  EXPECT_EQ(t.sort_table_from(f.root("G0"), 0), 1) << cap.all();
  EXPECT_EQ(t.get_hi_gen(), n - 1);
  EXPECT_EQ(t.get_max_posy(), 2);
  ASSERT_NE(t.get_item(2 * (n - 1), 0), nullptr);
  EXPECT_TRUE(t.get_item(2 * (n - 1), 0)->is_a_person());
  t.clear();
}

// The layout's thread is made once and kept: after small layouts, whose
// tables need little stack, the deepest chain still comes out whole, and
// small layouts after it too, each with its own reports.
TEST(Layout, DeepChainBetweenSmallLayoutsOnTheKeptThread) {
  const int n = 16383;
  std::vector<kin> m = married_chain(n);
  family chain(m);
  ASSERT_EQ(chain.link(), 1);
  family small({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C", 'M', "A", "B"}});
  ASSERT_EQ(small.link(), 1);
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      table t(2, 2);
      ASSERT_EQ(t.sort_table_from(small.root("A"), 0), 1);
      EXPECT_EQ(dump(t), (lines{"R0: 0=A 1=only_marriage(1) 2=B", "R1: 0=first_sib 1=only_child", "R2: 0=C"}));
      t.clear();
    }
    {
      table t(1, 2);  // too few rows: the report still reaches this thread
      error_capture cap;
      EXPECT_EQ(t.sort_table_from(small.root("A"), 0), 0);
      EXPECT_EQ(cap.count(), 1u) << cap.all();
      EXPECT_NE(cap.all().find("Too few rows in table (1)"), std::string::npos) << cap.all();
      t.clear();
      small.ped.clear_draw_data();
    }
    {
      table t(n, 2);
      ASSERT_TRUE(t.is_complete());
      error_capture cap;
      EXPECT_EQ(t.sort_table_from(chain.root("G0"), 0), 1) << cap.all();
      EXPECT_EQ(t.get_hi_gen(), n - 1);
      ASSERT_NE(t.get_item(2 * (n - 1), 0), nullptr);
      EXPECT_TRUE(t.get_item(2 * (n - 1), 0)->is_a_person());
      t.clear();
    }
  }
}

// A family small enough is laid out on the caller's thread, a larger one on
// the layout's thread: on both sides of the bound (64 persons) the layout
// and its report are the same. A chain of g generations of a man and his
// wife is 2 * g persons.
TEST(Layout, SmallAndLargerFamiliesLayOutAlike) {
  for (int g : {31, 32, 33, 40}) {
    SCOPED_TRACE(std::to_string(2 * g) + " persons");
    std::vector<kin> m = married_chain(g);
    family f(m);
    ASSERT_EQ(f.link(), 1);
    {
      table t(g, 2);
      error_capture cap;
      ASSERT_EQ(t.sort_table_from(f.root("G0"), 0), 1) << cap.all();
      EXPECT_EQ(cap.count(), 0u);
      EXPECT_EQ(t.get_hi_gen(), g - 1);
      ASSERT_NE(t.get_item(2 * (g - 1), 0), nullptr);
      EXPECT_TRUE(t.get_item(2 * (g - 1), 0)->is_a_person());
      t.clear();
      f.ped.clear_draw_data();
    }
    {
      table t(g - 1, 2);  // one generation short
      error_capture cap;
      EXPECT_EQ(t.sort_table_from(f.root("G0"), 0), 0);
      ASSERT_EQ(cap.count(), 1u) << cap.all();
      EXPECT_EQ(cap.messages()[0], "Too few rows in table (" + std::to_string(g - 1) + ")");
      t.clear();
      f.ped.clear_draw_data();
      EXPECT_TRUE(f.all_clean());
    }
  }
}

}  // namespace
