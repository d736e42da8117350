// Loop breaking and proband choice: a marriage of first cousins broken,
// written, linked and rejoined; the automatic proband; the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_support.h"

namespace {

// Grandparents 1 and 2; their son 3 (wife 4) and daughter 5 (husband 6);
// the cousins 7 (son of 3) and 8 (daughter of 5) marry and have 9 and 10.
// codes[i] is the group code of member i + 1.
std::unique_ptr<tessera_pedigree> cousins(const std::string& codes = "          ") {
  // The code is taken by position, so a codes string needs at least ten characters, one per
  // member. In "      2 1 " the 2 stands at index 6 and goes to 0007, and the 1 at index 8 goes to
  // 0009.
  auto r = [&](const char* id, int i, char sex, const char* f, const char* m, const char* phen) {
    return sdf_row{id, codes[i], sex, f, m, {{"DIS", phen}, {"MRK", "1/2"}}};
  };
  // The rows stand in ID order, so member(i) is ID i + 1 and a copy made later lands at index 10.
  // Only 0009 and 0010 have DIS 2; the family name is put before each ID, as in F10009.
  return sdf_family("F1", {r("0001", 0, 'M', "", "", "1"), r("0002", 1, 'F', "", "", "1"),
                           r("0003", 2, 'M', "0001", "0002", "1"), r("0004", 3, 'F', "", "", "1"),
                           r("0005", 4, 'F', "0001", "0002", "1"), r("0006", 5, 'M', "", "", "1"),
                           r("0007", 6, 'M', "0003", "0004", "1"), r("0008", 7, 'F', "0006", "0005", "1"),
                           r("0009", 8, 'M', "0007", "0008", "2"), r("0010", 9, 'F', "0007", "0008", "2")});
}

// Every member as "ID|father|mother|group|gender|phenotypes".
std::vector<std::string> describe(tessera_pedigree& tp) {
  std::vector<std::string> out;
  // A null parent ID prints as "(null)", so a founder cannot be confused with a member whose
  // parent ID is an empty string.
  auto s = [](const jtstring& t) { return std::string(t ? static_cast<const char*>(t) : "(null)"); };
  for (short i = 0; i < tp.size(); i++) {
    tessera_person* p = tp.member(i);
    std::string d = s(p->id) + "|" + s(p->fid) + "|" + s(p->mid) + "|" + p->group + "|" + p->gender;
    // The loop runs over the member's own locus count, so a member without loci gives five fields
    // only, as in "F10001|(null)|(null)|3|M".
    for (short l = 0; l < p->nloci; l++) d += std::string("|") + p->locphen[l].phen;
    out.push_back(d);
  }
  return out;
}

TEST(Loops, CousinMarriageBrokenWrittenLinkedAndRejoined) {
  error_capture errors;
  auto tp = cousins("      2 1 ");
  // This snapshot is what rejoining must restore: IDs, parents, codes, sex and phenotypes of all
  // ten members, in the same order.
  const auto before = describe(*tp);
  ASSERT_EQ(tp->break_loops(), 1);
  EXPECT_EQ(tp->loops_broken, 1);
  EXPECT_EQ(tp->users_proband, 1);
  ASSERT_NE(tp->proband, nullptr);
  EXPECT_STREQ(tp->proband->id, "F10009");
  // Ten members and one copy. The code 1 on 0009 names the proband and duplicates nobody; only the
  // code 2 on 0007 does.
  ASSERT_EQ(tp->size(), 11);
  // The breaker keeps its parents under a changed ID; its copy is a founder.
  EXPECT_EQ(describe(*tp)[6], "XXF10007|F10003|F10004|2|M|1|1/2");
  EXPECT_EQ(describe(*tp)[10], "F10007|(null)|(null)|2|M|1|1/2");
  // The index finds the members under their new IDs.
  EXPECT_EQ(tp->which("F10007"), 10);
  EXPECT_EQ(tp->which("XXF10007"), 6);

  // Linking comes after breaking because parents are found by ID. 0009 and 0010 still name F10007
  // as their father, and that ID now belongs to the copy, so they are linked to member 11.
  ASSERT_EQ(tp->do_pointers(), 1);
  locus loci[2];
  affection(loci[0], "DIS", 1);
  marker(loci[1], "MRK", {"1", "2"});
  tp->loci = loci;
  tp->numloci = 2;
  ts4parms lp;
  lp.do_ppd = 1;
  lp.strip_labels = 1;
  auto n = names({"DIS", "MRK"});
  captured_output out;
  ASSERT_EQ(tp->output_ped(1, out.file, 2, name_ptr(n), lp), 1);
  // The broken loop shows in two lines. Number 7 keeps parents 3 and 4 but has no offspring (0),
  // while number 11 has no parents and first offspring 9. Both carry the loop code 2 after the sex
  // column, where the proband, number 9, has 1.
  EXPECT_EQ(out.text(),
            "001    1   0   0   3   0   0  1  0  1    1 2   \n"
            "001    2   0   0   3   0   0  2  0  1    1 2   \n"
            "001    3   1   2   7   5   5  1  0  1    1 2   \n"
            "001    4   0   0   7   0   0  2  0  1    1 2   \n"
            "001    5   1   2   8   0   0  2  0  1    1 2   \n"
            "001    6   0   0   8   0   0  1  0  1    1 2   \n"
            "001    7   3   4   0   0   0  1  2  1    1 2   \n"
            "001    8   6   5   9   0   0  2  0  1    1 2   \n"
            "001    9  11   8   0  10  10  1  1  2    1 2   \n"
            "001   10  11   8   0   0   0  2  0  2    1 2   \n"
            "001   11   0   0   9   0   0  1  2  1    1 2   \n");

  // Rejoining drops the copy, gives the breaker its old ID back and clears the links, so the
  // pedigree has to be linked again before it can be written.
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(tp->loops_broken, 0);
  EXPECT_EQ(tp->pointers_done, 0);
  EXPECT_EQ(describe(*tp), before);
  EXPECT_EQ(tp->which("F10007"), 6);
  EXPECT_EQ(tp->which("XXF10007"), -1);
  // The proband given in the data stays set.
  ASSERT_NE(tp->proband, nullptr);
  EXPECT_STREQ(tp->proband->id, "F10009");
  EXPECT_EQ(errors.count(), 0u);
}

TEST(Loops, SecondBreakChangesNothing) {
  error_capture errors;
  auto tp = cousins("      2 1 ");
  ASSERT_EQ(tp->break_loops(), 1);
  const auto broken = describe(*tp);
  // The second call still answers 1, but it must not treat the codes as new work: another pass
  // would prefix the breaker again and add a second copy of it.
  EXPECT_EQ(tp->break_loops(), 1);
  EXPECT_EQ(describe(*tp), broken);
}

TEST(Loops, AutomaticProbandIsTheFounderAboveTheFirstLeafAndIsReset) {
  error_capture errors;
  auto tp = cousins("      2   ");
  const auto before = describe(*tp);
  ASSERT_EQ(tp->break_loops(), 1);
  EXPECT_EQ(tp->users_proband, 0);
  ASSERT_NE(tp->proband, nullptr);
  // From 9: mother 8 (has parents), her mother 5 (has parents), then 5's
  // father 1, since her mother 2 has none.
  EXPECT_STREQ(tp->proband->id, "F10001");
  // Breaking writes the code 1 into the chosen member's group. Since nobody had that code in the
  // data, rejoining must erase it and clear the proband pointer, or the snapshot would differ.
  EXPECT_STREQ(tp->proband->group, "1");
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(tp->proband, nullptr);
  EXPECT_EQ(describe(*tp), before);
}

TEST(Loops, AutomaticProbandCodedTwoBreaksAsNineAndGetsTwoBack) {
  error_capture errors;
  // Without a code 1 the automatic choice again climbs from 0009 to 0001, which is itself the
  // breaker coded 2. One member then has two roles: the original keeps the proband's 1 and the
  // copy takes the 2.
  auto tp = cousins("2         ");
  const auto before = describe(*tp);
  ASSERT_EQ(tp->break_loops(), 1);
  ASSERT_EQ(tp->size(), 11);
  EXPECT_EQ(describe(*tp)[0], "XXF10001|(null)|(null)|1|M|1|1/2");
  EXPECT_EQ(describe(*tp)[10], "F10001|(null)|(null)|2|M|1|1/2");
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(describe(*tp), before);
}

TEST(Loops, GivenProbandCodedNineIsRestored) {
  error_capture errors;
  // A 9 marks one member as both proband and loop breaker. While the loop is broken the original
  // carries 1 and the copy 2; the 9 must come back on rejoining, not either of its halves.
  auto tp = cousins("        9 ");
  const auto before = describe(*tp);
  ASSERT_EQ(tp->break_loops(), 1);
  EXPECT_EQ(tp->users_proband, 1);
  EXPECT_EQ(describe(*tp)[8], "XXF10009|F10007|F10008|1|M|2|1/2");
  EXPECT_EQ(describe(*tp)[10], "F10009|(null)|(null)|2|M|2|1/2");
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(describe(*tp), before);
}

TEST(Loops, ProbandWithoutCodesAboveOneDuplicatesNothing) {
  error_capture errors;
  auto tp = cousins("    1     ");
  ASSERT_EQ(tp->break_loops(), 1);
  EXPECT_EQ(tp->size(), 10);
  EXPECT_STREQ(tp->proband->id, "F10005");
  EXPECT_EQ(tp->join_loops(), 1);
  // The code 1 came from the data, so rejoining leaves it, unlike the code given to an automatic
  // proband.
  EXPECT_STREQ(tp->member(4)->group, "1");
}

struct break_refusal {
  const char* name;
  const char* codes;
  short code;
  const char* message;
};

// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const break_refusal& c, std::ostream* os) { *os << c.name; }

class BreakRefusal : public testing::TestWithParam<break_refusal> {};

TEST_P(BreakRefusal, ChangesNothing) {
  const break_refusal& c = GetParam();
  error_capture errors;
  auto tp = cousins(c.codes);
  const auto before = describe(*tp);
  // A refusal must come before the first change or undo all of them: the members, the broken flag
  // and the proband are each compared with their state before the call.
  EXPECT_EQ(tp->break_loops(), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], c.code);
  EXPECT_EQ(errors.messages()[0], c.message);
  EXPECT_EQ(describe(*tp), before);
  EXPECT_EQ(tp->loops_broken, 0);
  EXPECT_EQ(tp->proband, nullptr);
}

// In the first case the 3s stand at indexes 2 and 6, so F10003 and F10007 collide. In the second
// the 9 counts as a 2 and meets the 2 of F10007. In the third the automatic choice is F10001,
// already coded 3; only a breaker coded 2 can also be the proband.
INSTANTIATE_TEST_SUITE_P(
    Codes, BreakRefusal,
    testing::Values(break_refusal{"same_code_twice", "  3   3   ", ERR_DATA, "Loop breakers F10003 and F10007 have the same code 3"},
                    break_refusal{"nine_beside_two", "      2 9 ", ERR_DATA, "Loop breakers F10007 and F10009 have the same code 2"},
                    break_refusal{"automatic_proband_in_a_loop", "3         ", ERR_DATA,
                                  "Automatically selected proband is in a loop"}),
    [](const testing::TestParamInfo<break_refusal>& i) { return std::string(i.param.name); });

TEST(Loops, PendingStatusRollsBack) {
  error_capture errors;
  auto tp = cousins("      2 1 ");
  const auto before = describe(*tp);
  // The codes alone would break without trouble, as the first test shows. The error raised
  // beforehand is enough to make the call return 0, and not even the proband given by code 1 is
  // set.
  jterror(ERR_DATA, "earlier");
  EXPECT_EQ(tp->break_loops(), 0);
  EXPECT_EQ(describe(*tp), before);
  EXPECT_EQ(tp->loops_broken, 0);
  EXPECT_EQ(tp->proband, nullptr);
}

TEST(Loops, FailureAfterTheFirstCopyRollsEverythingBack) {
  error_capture errors;
  // So many members that the array takes one copy more, not two.
  tessera_pedigree tp("F1", 1000);
  // This leaves one free place. Codes 2 and 3 each need a copy, so the copy of P10 fits and that
  // of P20 does not; by then P10 has already been changed and must be put back.
  const short n = JTARRAY_MAX_MEMBERS - 1;
  for (short i = 0; i < n; i++) {
    tessera_person* p = new tessera_person;
    std::strcpy(p->fname, "F1");
    p->id = ("P" + std::to_string(i)).c_str();
    p->gender = 'F';
    if (i == 5) std::strcpy(p->group, "1");
    if (i == 10) std::strcpy(p->group, "2");
    if (i == 20) std::strcpy(p->group, "3");
    ASSERT_EQ(tp.add_member(p), 1);
  }
  EXPECT_EQ(tp.break_loops(), 0);
  EXPECT_EQ(tp.size(), n);
  EXPECT_STREQ(tp.member(10)->id, "P10");
  EXPECT_STREQ(tp.member(20)->id, "P20");
  EXPECT_STREQ(tp.member(10)->group, "2");
  EXPECT_EQ(tp.which("P10"), 10);
  EXPECT_EQ(tp.loops_broken, 0);
  EXPECT_EQ(tp.proband, nullptr);
}

TEST(Loops, JoinReportsABreakerWithoutItsCopy) {
  error_capture errors;
  auto tp = cousins("      2 1 ");
  ASSERT_EQ(tp->break_loops(), 1);
  // Rejoining matches the breaker to its copy by ID. With the copy renamed there is no F10007 left
  // to pair with XXF10007.
  tp->member(10)->id = "OTHER";
  // The result is still 1, so the failure shows only in the reported error. The unmatched breaker
  // keeps its changed ID and the copy stays in the pedigree.
  EXPECT_EQ(tp->join_loops(), 1);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  EXPECT_EQ(errors.messages()[0], "Tried to rejoin loops but could not match XXF10007");
  EXPECT_STREQ(tp->member(6)->id, "XXF10007");
  EXPECT_EQ(tp->size(), 11);
}

TEST(Loops, AutomaticChoiceEndsOnAnAncestryCycle) {
  error_capture errors;
  // A's father is B and B's father is A (bad data); D is their leaf.
  auto tp = sdf_family("F1", {sdf_row{"A", ' ', 'M', "B", "C", {}}, sdf_row{"B", ' ', 'M', "A", "C", {}},
                              sdf_row{"C", ' ', 'F', "", "", {}}, sdf_row{"D", ' ', 'M', "A", "C", {}}});
  ASSERT_EQ(tp->size(), 4);
  // From D the mother C has no parents, so the walk takes the father A, then in the same way A's
  // father B. B's father is A again, already visited, so it ends at B instead of running forever.
  EXPECT_EQ(tp->break_loops(), 1);
  ASSERT_NE(tp->proband, nullptr);
  EXPECT_STREQ(tp->proband->id, "F1B");
}

TEST(Loops, NoMemberWithAFatherAndNoMatingLeavesNoProband) {
  error_capture errors;
  // Founders only; one of them is a loop breaker.
  auto tp = sdf_family("F1", {sdf_row{"0001", '3', 'M', "", "", {}}, sdf_row{"0002", ' ', 'F', "", "", {}}});
  const auto before = describe(*tp);
  ASSERT_EQ(tp->break_loops(), 1);
  // Finding no proband is no failure here: the founder coded 3 is still duplicated and the call
  // returns 1.
  EXPECT_EQ(tp->proband, nullptr);
  EXPECT_EQ(tp->users_proband, 0);
  ASSERT_EQ(tp->size(), 3);
  EXPECT_EQ(describe(*tp)[2], "F10001|(null)|(null)|3|M");
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(describe(*tp), before);
  EXPECT_EQ(errors.count(), 0u);
}

TEST(Loops, LinkingThatReportsDuringTheAutomaticChoiceDuplicatesNothing) {
  error_capture errors;
  // 0002's mother is not in the file: linking adds her and reports it.
  auto tp = sdf_family("F1", {sdf_row{"0001", '3', 'M', "", "", {}}, sdf_row{"0002", ' ', 'F', "0001", "0009", {}}});
  EXPECT_EQ(tp->break_loops(), 0);
  EXPECT_GE(errors.count(), 1u);
  EXPECT_EQ(tp->loops_broken, 0);
  EXPECT_EQ(tp->proband, nullptr);
  // The size is read on every pass because linking may have added the missing mother; she is
  // checked too for a leftover prefix or code 1.
  for (short i = 0; i < tp->size(); i++) {
    EXPECT_STRNE(tp->member(i)->id, "XXF10001");
    EXPECT_STRNE(tp->member(i)->group, "1");
  }
  EXPECT_EQ(tp->which("F10001"), 0);
}

TEST(Loops, JoinWithoutBreakOnlyUnlinks) {
  error_capture errors;
  auto tp = cousins("      2 1 ");
  const auto before = describe(*tp);
  ASSERT_EQ(tp->do_pointers(), 1);
  // With nothing broken there is no copy to match, and the call still succeeds; its one effect is
  // that the links are dropped.
  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(tp->pointers_done, 0);
  EXPECT_EQ(describe(*tp), before);
}

}  // namespace
