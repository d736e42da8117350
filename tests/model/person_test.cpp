// person and mating: accessors, assignment and the sharing of matings,
// clearing links, the top ancestor, and every mating freed exactly once
// (these run under AddressSanitizer / LeakSanitizer in CI).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "error_capture.h"
#include "model_support.h"
#include "pedigree.h"

namespace {

// A linked pedigree F (M) + M (F) with children A and B.
class Couple : public ::testing::Test {
 protected:
  void SetUp() override {
    fill(p, {{"F", 'M', "", ""}, {"M", 'F', "", ""}, {"A", 'M', "F", "M"}, {"B", 'F', "F", "M"}});
    error_capture cap;
    ASSERT_EQ(p.do_pointers(), 1);
    m = p.member(0)->get_mating(0);
  }
  tab_pedigree p{4};
  mating* m = nullptr;
};

TEST(Person, Construction) {
  person q;
  EXPECT_EQ(q.get_id(), nullptr);
  EXPECT_EQ(q.label(), nullptr);
  EXPECT_EQ(q.get_father_id(), nullptr);
  EXPECT_EQ(q.get_mother_id(), nullptr);
  EXPECT_EQ(q.get_gender(), 'X');
  EXPECT_EQ(q.get_diag(), 0);
  EXPECT_EQ(q.get_numch(), 0);
  EXPECT_EQ(q.get_numspo(), 0);
  EXPECT_EQ(q.get_father(), nullptr);
  EXPECT_EQ(q.get_mother(), nullptr);
  for (short i = 0; i < MAX_SPOUSES; i++) EXPECT_EQ(q.get_mating(i), nullptr);
  EXPECT_EQ(q.get_mating(-1), nullptr);
  EXPECT_EQ(q.get_mating(MAX_SPOUSES), nullptr);
  EXPECT_EQ(q.get_spouse(0), nullptr);
  EXPECT_EQ(q.base(), static_cast<void*>(&q));
  q.id = "X1";
  EXPECT_STREQ(q.label(), "X1");
}

TEST(Mating, ConstructionAndChildren) {
  person f, mo, c;
  std::unique_ptr<mating> m(new mating(&f, &mo));
  EXPECT_EQ(m->father, &f);
  EXPECT_EQ(m->mother, &mo);
  EXPECT_EQ(m->numrefs, 1);
  EXPECT_EQ(m->get_stat(), 0);
  EXPECT_EQ(m->get_numch(), 0);
  EXPECT_EQ(m->get_child(0), nullptr);
  m->add_child(&c);
  EXPECT_EQ(m->get_numch(), 1);
  EXPECT_EQ(m->get_child(0), &c);
  m->set_stat(1);
  EXPECT_EQ(m->get_stat(), 1);
  // A full mating takes no more children (no write past its slots).
  for (int i = 1; i < MAX_CHILDREN + 5; i++) m->add_child(&c);
  EXPECT_EQ(m->get_numch(), MAX_CHILDREN);
  EXPECT_EQ(m->get_child(MAX_CHILDREN), nullptr);
  EXPECT_EQ(m->get_child(-1), nullptr);
}

TEST_F(Couple, AccessorsAfterLinking) {
  person* f = p.member(0);
  person* mo = p.member(1);
  person* a = p.member(2);
  EXPECT_EQ(f->get_spouse(0), mo);  // a man's partner is the mother
  EXPECT_EQ(mo->get_spouse(0), f);  // a woman's partner is the father
  EXPECT_EQ(f->get_spouse(1), nullptr);
  EXPECT_EQ(a->get_father(), f);
  EXPECT_EQ(a->get_mother(), mo);
  EXPECT_EQ(m->numrefs, 1);  // counted through the father only
  EXPECT_EQ(mo->get_mating(0), m);
  EXPECT_EQ(a->get_numch(), 0);
}

TEST_F(Couple, MaleCopySharesAndCounts) {
  {
    person copy;
    copy = *p.member(0);
    EXPECT_STREQ(copy.get_id(), "F");
    EXPECT_EQ(copy.get_numspo(), 1);
    EXPECT_EQ(copy.get_mating(0), m);
    EXPECT_EQ(m->numrefs, 2);
  }
  // The copy took its count back; the father still holds the mating.
  EXPECT_EQ(m->numrefs, 1);
  EXPECT_EQ(m->get_numch(), 2);
}

TEST_F(Couple, CopyConstructorCounts) {
  tab_person copy(*p.member(0));
  EXPECT_EQ(m->numrefs, 2);
  EXPECT_STREQ(copy.get_id(), "F");
}

TEST_F(Couple, FemaleCopyCountsNothing) {
  person copy;
  copy = *p.member(1);
  EXPECT_EQ(copy.get_mating(0), m);
  EXPECT_EQ(m->numrefs, 1);
}

TEST_F(Couple, FemaleOverMaleCopyReleases) {
  person target;
  target = *p.member(0);  // a male holding the mating
  EXPECT_EQ(m->numrefs, 2);
  target = *p.member(3);  // a female without matings
  EXPECT_EQ(m->numrefs, 1);
  EXPECT_EQ(target.get_numspo(), 0);
  EXPECT_EQ(target.get_mating(0), nullptr);
  EXPECT_EQ(target.get_gender(), 'F');
  EXPECT_EQ(target.get_father(), p.member(0));
}

TEST_F(Couple, MaleOverFemaleCopyCountsNew) {
  person target;
  target = *p.member(1);  // female, uncounted
  EXPECT_EQ(m->numrefs, 1);
  target = *p.member(0);  // male: releases nothing, counts the new one
  EXPECT_EQ(m->numrefs, 2);
  target.clear_pointers();
  EXPECT_EQ(m->numrefs, 1);
}

TEST_F(Couple, SelfAssignmentKeepsTheMating) {
  person* f = p.member(0);
  *f = *f;
  EXPECT_EQ(f->get_mating(0), m);
  EXPECT_EQ(m->numrefs, 1);
  EXPECT_STREQ(f->get_id(), "F");
}

TEST_F(Couple, ClearPointersEveryGender) {
  p.clear_pointers();
  EXPECT_TRUE(unlinked(p));
  EXPECT_EQ(p.pointers_done, 0);
  // Clearing an unlinked pedigree changes nothing.
  p.clear_pointers();
  EXPECT_TRUE(unlinked(p));
}

TEST(PersonIds, AssignmentCopiesIds) {
  person a, b;
  a.id = "A";
  a.fid = "FA";
  a.mid = "MA";
  a.gender = 'F';
  a.diag = 7;
  b = a;
  a.id = "changed";
  EXPECT_STREQ(b.get_id(), "A");
  EXPECT_STREQ(b.get_father_id(), "FA");
  EXPECT_STREQ(b.get_mother_id(), "MA");
  EXPECT_EQ(b.get_gender(), 'F');
  EXPECT_EQ(b.get_diag(), 7);
  person c;
  b = c;  // null IDs copy as null
  EXPECT_EQ(b.get_id(), nullptr);
  EXPECT_EQ(b.get_father_id(), nullptr);
}

// Matings that are not an ordinary couple: each freed exactly once.
struct odd_case {
  const char* name;
  std::vector<member_spec> members;
};

void PrintTo(const odd_case& c, std::ostream* os) { *os << c.name; }

class OddMatings : public ::testing::TestWithParam<odd_case> {};

TEST_P(OddMatings, FreedOnceOverRelinkAndDestruction) {
  tab_pedigree* p = new tab_pedigree(4);
  fill(*p, GetParam().members);
  error_capture cap;
  p->do_pointers();
  EXPECT_EQ(p->is_valid(), 0);
  for (int round = 0; round < 3; round++) {
    p->clear_pointers();
    EXPECT_TRUE(unlinked(*p));
    p->do_pointers();
  }
  // Copies of the partners, destroyed before and after the pedigree.
  person* early = new person(*p->member(0));
  person* late = new person(*p->member(1));
  delete early;
  delete p;  // the linked pedigree goes with every mating
  delete late;
}

INSTANTIATE_TEST_SUITE_P(
    Model, OddMatings,
    ::testing::Values(
        odd_case{"two_men", {{"A", 'M', "", ""}, {"B", 'M', "", ""}, {"C", 'F', "A", "B"}}},
        odd_case{"father_x", {{"A", 'X', "", ""}, {"B", 'F', "", ""}, {"C", 'F', "A", "B"}}},
        odd_case{"father_female", {{"A", 'F', "", ""}, {"B", 'F', "", ""}, {"C", 'F', "A", "B"}}},
        odd_case{"swapped", {{"A", 'F', "", ""}, {"B", 'M', "", ""}, {"C", 'F', "A", "B"}}},
        odd_case{"one_person_both_parents", {{"A", 'M', "", ""}, {"B", 'F', "", ""},
                                             {"C", 'F', "A", "A"}}}),
    [](const ::testing::TestParamInfo<odd_case>& i) { return std::string(i.param.name); });

TEST(OddMatings, MatingKeptByFatherOnly) {
  // The 21st husband's mating stays with him alone; freed with him.
  tab_pedigree* p = new tab_pedigree(4);
  std::vector<member_spec> m = {{"W", 'F', "", ""}};
  for (int i = 1; i <= 21; i++) {
    m.push_back({"H" + std::to_string(i), 'M', "", ""});
    m.push_back({"C" + std::to_string(i), 'F', "H" + std::to_string(i), "W"});
  }
  fill(*p, m);
  error_capture cap;
  auto check = [p, &cap](const char* when) {
    // The wife's 20 slots hold the first 20 husbands' matings; the 21st is
    // refused with a code-3 report and kept by its father alone, childless.
    ASSERT_EQ(cap.count(), 1u) << when;
    EXPECT_EQ(cap.codes()[0], ERR_LIMIT) << when;
    EXPECT_EQ(cap.messages()[0], "W has more than maximum permitted number of spouses (20)") << when;
    tab_person* w = p->member(p->which("W"));
    ASSERT_EQ(w->get_numspo(), MAX_SPOUSES) << when;
    for (short i = 0; i < MAX_SPOUSES; i++) {
      mating* mt = w->get_mating(i);
      ASSERT_NE(mt, nullptr) << when << " slot " << i;
      EXPECT_EQ(mt->father, p->member(p->which(("H" + std::to_string(i + 1)).c_str()))) << when;
      EXPECT_EQ(mt->numrefs, 1) << when;  // counted by the husband only
      EXPECT_EQ(mt->get_numch(), 1) << when;
    }
    tab_person* h21 = p->member(p->which("H21"));
    ASSERT_EQ(h21->get_numspo(), 1) << when;
    mating* kept = h21->get_mating(0);
    ASSERT_NE(kept, nullptr) << when;
    EXPECT_EQ(kept->father, h21) << when;
    EXPECT_EQ(kept->mother, w) << when;
    EXPECT_EQ(kept->numrefs, 1) << when;
    EXPECT_EQ(kept->get_numch(), 0) << when;
    EXPECT_EQ(p->member(p->which("C21"))->parents, nullptr) << when;
  };
  p->do_pointers();
  check("first linking");
  p->clear_pointers();
  cap.reset();
  p->do_pointers();
  check("relinking");
  delete p;  // the sanitizers see the kept mating freed once
}

TEST(OddMatings, TwoMenChildCountsAsOne) {
  tab_pedigree p(4);
  fill(p, {{"A", 'M', "", ""}, {"B", 'M', "", ""}, {"C", 'F', "A", "B"}, {"D", 'F', "A", "B"}});
  error_capture cap;
  p.do_pointers();
  mating* m = p.member(0)->get_mating(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(p.member(1)->get_mating(0), m);
  EXPECT_EQ(m->numrefs, 1);
  // B, though male, holds no count: his copy adds one and takes it back.
  {
    person copy(*p.member(1));
    EXPECT_EQ(m->numrefs, 2);
  }
  EXPECT_EQ(m->numrefs, 1);
  // The father assigned from B: B's pointer is counted before A's own
  // reference goes, so the mating is never freed on the way.
  *p.member(0) = *p.member(1);
  EXPECT_EQ(p.member(0)->get_mating(0), m);
  EXPECT_EQ(m->numrefs, 1);
  EXPECT_EQ(m->get_numch(), 1);  // linking stopped after C
}

// Links stored directly into the slots (as a fixture may build them) follow
// the plain rule: a man's slots below numspo count, a woman's do not.
TEST(HandBuiltLinks, MaleHolderFreesOnce) {
  person* f = new person;
  person* mo = new person;
  person* c = new person;
  f->gender = 'M';
  mo->gender = 'F';
  mating* m = new mating(f, mo);
  m->add_child(c);
  f->spouse[0] = m;
  f->numspo = 1;
  mo->spouse[0] = m;
  mo->numspo = 1;
  c->parents = m;
  {
    person copy(*f);  // counted like any male copy
    EXPECT_EQ(m->numrefs, 2);
  }
  EXPECT_EQ(m->numrefs, 1);
  delete mo;
  delete c;
  delete f;  // frees the mating
}

TEST(HandBuiltLinks, ClearPointersReleases) {
  person f;
  f.gender = 'M';
  f.spouse[0] = new mating(&f, nullptr);
  f.numspo = 1;
  f.clear_pointers();
  EXPECT_EQ(f.get_mating(0), nullptr);
  EXPECT_EQ(f.get_numspo(), 0);
}

// The top ancestor.
struct proband_case {
  const char* name;
  std::vector<member_spec> members;
  const char* from;
  const char* expected;
};

void PrintTo(const proband_case& c, std::ostream* os) { *os << c.name; }

class Proband : public ::testing::TestWithParam<proband_case> {};

TEST_P(Proband, Climbs) {
  const proband_case& c = GetParam();
  tab_pedigree p(4);
  fill(p, c.members);
  error_capture cap;
  p.do_pointers();
  short at = p.which(c.from);
  ASSERT_GE(at, 0);
  person* top = p.member(at)->find_proband();
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->get_id(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Model, Proband,
    ::testing::Values(
        proband_case{"founder", {{"A", 'M', "", ""}}, "A", "A"},
        proband_case{"mother_founder_climbs_father",
                     {{"GF", 'M', "", ""}, {"GM", 'F', "", ""}, {"F", 'M', "GF", "GM"},
                      {"M", 'F', "", ""}, {"C", 'F', "F", "M"}},
                     "C", "GF"},
        proband_case{"both_with_parents_climbs_mother",
                     {{"GF", 'M', "", ""}, {"GM", 'F', "", ""}, {"F", 'M', "GF", "GM"},
                      {"MGF", 'M', "", ""}, {"MGM", 'F', "", ""}, {"M", 'F', "MGF", "MGM"},
                      {"C", 'F', "F", "M"}},
                     "C", "MGF"},
        proband_case{"both_founders_gives_father",
                     {{"F", 'M', "", ""}, {"M", 'F', "", ""}, {"C", 'F', "F", "M"}}, "C", "F"},
        proband_case{"own_father_stops",
                     {{"P", 'M', "P", "W"}, {"W", 'F', "", ""}}, "P", "P"},
        proband_case{"two_step_cycle_stops",
                     {{"A", 'M', "B", "W1"}, {"B", 'M', "A", "W2"}, {"W1", 'F', "", ""},
                      {"W2", 'F', "", ""}},
                     "A", "B"},
        proband_case{"cycle_through_mothers_stops",
                     {{"M1", 'F', "F1", "M2"}, {"M2", 'F', "F2", "M1"}, {"F1", 'M', "", ""},
                      {"F2", 'M', "", ""}},
                     "M1", "M2"}),
    [](const ::testing::TestParamInfo<proband_case>& i) { return std::string(i.param.name); });

}  // namespace
