// Helpers for the family model tests: building small pedigrees and
// describing their links as text.
#ifndef KINLOOM_TESTS_MODEL_SUPPORT_H
#define KINLOOM_TESTS_MODEL_SUPPORT_H

#include <string>
#include <vector>

#include "pedigree.h"

// One member as a file would give it; an empty parent ID means none.
struct member_spec {
  std::string id;
  char sex;
  std::string fid;
  std::string mid;
};

// Appends the members to p as drawable persons.
inline void fill(tab_pedigree& p, const std::vector<member_spec>& members) {
  for (const auto& m : members) {
    tab_person* t = new tab_person;
    t->id = m.id.c_str();
    t->gender = m.sex;
    if (!m.fid.empty()) t->fid = m.fid.c_str();
    if (!m.mid.empty()) t->mid = m.mid.c_str();
    p.add_member(t);
  }
}

inline std::string id_text(person* p) {
  if (!p) return "-";
  return p->get_id() ? p->get_id() : "(null)";
}

// "father+mother:child,child"
inline std::string mating_text(mating* m) {
  if (!m) return "null";
  std::string s = id_text(m->father) + "+" + id_text(m->mother) + ":";
  for (short i = 0; i < m->get_numch(); i++) {
    if (i) s += ",";
    s += id_text(m->get_child(i));
  }
  return s;
}

// One line per member: "ID g diag par=F+M sp=[..][..]".
inline std::vector<std::string> describe(pedigree& p) {
  std::vector<std::string> out;
  for (short i = 0; i < p.size(); i++) {
    person* q = p.member(i);
    std::string s = id_text(q) + " " + q->get_gender() + " " + std::to_string(q->get_diag());
    if (q->parents) s += " par=" + id_text(q->get_father()) + "+" + id_text(q->get_mother());
    if (q->get_numspo()) {
      s += " sp=";
      for (short j = 0; j < q->get_numspo(); j++) s += "[" + mating_text(q->get_mating(j)) + "]";
    }
    out.push_back(s);
  }
  return out;
}

// True when no member holds any link.
inline bool unlinked(pedigree& p) {
  for (short i = 0; i < p.size(); i++) {
    person* q = p.member(i);
    if (q->parents || q->get_numspo() || q->get_numch()) return false;
    for (short j = 0; j < MAX_SPOUSES; j++)
      if (q->get_mating(j)) return false;
  }
  return true;
}

#endif  // KINLOOM_TESTS_MODEL_SUPPORT_H
