// Random small pedigrees (odd genders, missing and repeated IDs, persons
// among their own ancestors): linking keeps the invariants of a successful
// linking, relinking builds the same links, and copies, clears and every
// order of destruction free each mating exactly once (checked by
// AddressSanitizer and LeakSanitizer in CI).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "error_capture.h"
#include "model_support.h"
#include "pedigree.h"

namespace {

std::vector<member_spec> random_members(std::mt19937& rng) {
  const int n = 1 + rng() % 12;
  const char genders[] = "MFXQ";
  auto some_id = [&] { return "P" + std::to_string(rng() % (n + 3)); };
  std::vector<member_spec> ms;
  for (int i = 0; i < n; i++) {
    member_spec m{some_id(), genders[rng() % 4], "", ""};
    if (rng() % 3) m.fid = some_id();
    if (rng() % 3) m.mid = some_id();
    ms.push_back(m);
  }
  return ms;
}

// The invariants that hold after a successful linking.
void expect_linked(pedigree& p) {
  std::set<std::pair<person*, person*>> couples;
  for (short i = 0; i < p.size(); i++) {
    person* q = p.member(i);
    if (q->get_father_id() && q->get_mother_id()) {
      ASSERT_NE(q->parents, nullptr) << id_text(q);
      // The parents are the members the IDs find (the lower of two equal IDs).
      EXPECT_EQ(p.member(p.which(q->get_father_id())), q->get_father());
      EXPECT_EQ(p.member(p.which(q->get_mother_id())), q->get_mother());
      int seen = 0;
      for (short c = 0; c < q->parents->get_numch(); c++) seen += q->parents->get_child(c) == q;
      EXPECT_EQ(seen, 1) << id_text(q);
    } else {
      EXPECT_EQ(q->parents, nullptr) << id_text(q);
    }
    for (short j = 0; j < q->get_numspo(); j++) {
      mating* m = q->get_mating(j);
      ASSERT_NE(m, nullptr);
      EXPECT_TRUE(m->father == q || m->mother == q);
      if (m->father == q) {
        EXPECT_TRUE(couples.insert({m->father, m->mother}).second);
      }
    }
  }
}

TEST(RandomPedigrees, LinkRelinkCopyAndFree) {
  std::mt19937 rng(20261225);
  for (int round = 0; round < 2000; round++) {
    SCOPED_TRACE(round);
    tab_pedigree* p = new tab_pedigree(2);
    fill(*p, random_members(rng));
    error_capture cap;
    p->do_pointers();
    const std::vector<std::string> first = describe(*p);
    if (p->is_valid()) expect_linked(*p);

    std::vector<tab_person*> copies;
    for (short i = 0; i < p->size(); i++) {
      if (rng() % 2) copies.push_back(new tab_person(*p->member(i)));
      p->member(i)->find_proband();
      if (rng() % 3 == 0 && !copies.empty()) *copies.back() = *p->member(rng() % p->size());
    }
    p->clear_draw_data();

    switch (rng() % 3) {
      case 0:
        p->clear_pointers();
        EXPECT_TRUE(unlinked(*p));
        p->do_pointers();
        EXPECT_EQ(describe(*p), first);
        break;
      case 1:
        p->do_pointers();  // at once when linked; relinks after a failure
        EXPECT_EQ(describe(*p), first);
        break;
      default:
        p->clear_pointers();
        break;
    }
    if (rng() % 2) {
      for (tab_person* c : copies) delete c;
      delete p;
    } else {
      delete p;
      for (tab_person* c : copies) delete c;
    }
  }
}

}  // namespace
