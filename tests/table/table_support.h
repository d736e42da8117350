// Helpers for the drawing table tests: small families built in code, a
// recording graphic device, and a dump of every cell and extra row.
#ifndef KINLOOM_TESTS_TABLE_SUPPORT_H
#define KINLOOM_TESTS_TABLE_SUPPORT_H

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pedigree.h"
#include "pedout.h"
#include "pedtable.h"

// One member: ID, sex and the parents' IDs ("" = none).
struct kin {
  std::string id;
  char sex;
  std::string fid;
  std::string mid;
};

// A random family: children of random couples of earlier members (so that
// cousins marry, people remarry and children reach their parents' row), a
// share of founders who marry in (one in founder_odds), and, when asked,
// childless marriages between members.
struct random_kin {
  std::vector<kin> members;
  std::vector<std::pair<std::string, std::string>> childless;
};

inline random_kin make_random_family(unsigned seed, int n, int founder_odds = 4, int tries = 30,
                                     bool childless = true) {
  std::mt19937 rng(seed);
  random_kin out;
  std::vector<kin>& m = out.members;
  m = {{"F0", 'M', "", ""}, {"M0", 'F', "", ""}};
  auto pick = [&](char sex) -> std::string {
    for (int t = 0; t < tries; t++) {
      const kin& k = m[std::uniform_int_distribution<size_t>(0, m.size() - 1)(rng)];
      if (k.sex == sex) return k.id;
    }
    std::string id = std::string(sex == 'M' ? "F" : "M") + std::to_string(m.size());
    m.push_back({id, sex, "", ""});
    return id;
  };
  while (static_cast<int>(m.size()) < n) {
    std::string id = "P" + std::to_string(m.size());
    char sex = rng() % 2 ? 'M' : 'F';
    if (rng() % founder_odds == 0)
      m.push_back({id, sex, "", ""});
    else
      m.push_back({id, sex, pick('M'), pick('F')});
  }
  if (childless)
    for (int k = 0; k < n / 10; k++) out.childless.push_back({pick('M'), pick('F')});
  return out;
}

// A linked family of drawable persons.
class family {
 public:
  explicit family(const std::vector<kin>& members) : ped(20) {
    for (const auto& k : members) add(k);
  }
  void add(const kin& k) {
    tab_person* t = new tab_person;
    t->id = k.id.c_str();
    t->gender = k.sex;
    if (!k.fid.empty()) t->fid = k.fid.c_str();
    if (!k.mid.empty()) t->mid = k.mid.c_str();
    ped.add_member(t);
  }
  short link() { return ped.do_pointers(); }
  tab_person* operator[](const std::string& id) {
    short i = ped.which(id.c_str());
    return i < 0 ? nullptr : ped.member(i);
  }
  // A childless mating of father f and mother m, stored straight into both
  // partners' next spouse slots (linking only makes matings from children).
  void marry(const std::string& f, const std::string& m) {
    tab_person* pf = (*this)[f];
    tab_person* pm = (*this)[m];
    mating* mt = new mating(pf, pm);
    pf->spouse[pf->numspo++] = mt;
    pm->spouse[pm->numspo++] = mt;
  }
  // The member as the display command takes a root (its state cleared).
  tab_person* root(const std::string& id) { return ped.get_anc(ped.which(id.c_str())); }
  // True when every member and every mating of a male is clean.
  bool all_clean() {
    for (short i = 0; i < ped.size(); i++) {
      tab_person* p = ped.member(i);
      if (p->posy != -1 || p->gennum != 0 || p->get_draw_stat() != NOTDONE) return false;
      if (p->get_gender() == 'M')
        for (short k = 0; k < p->get_numspo(); k++)
          if (p->get_mating(k)->get_stat() != 0) return false;
    }
    return true;
  }

  tab_pedigree ped;
};

// The class of an item as a short name; person items give the ID (with
// "*REP" when the item is marked REP).
inline std::string item_name(table_item* it) {
  if (!it) return "";
  if (auto* p = dynamic_cast<person_ptr*>(it))
    return std::string(p->ptr->get_id()) + (it->get_draw_stat() == REP ? "*REP" : "");
  auto* s = dynamic_cast<symbol*>(it);
  std::string f = "";
  unsigned char ch = static_cast<unsigned char>(s->ch);
  if (dynamic_cast<symbol_above_child*>(it)) return "above_child";
  if (dynamic_cast<symbol_first_marriage_lo_half*>(it)) return ch == 0xC5 ? "first_lo(1)" : "first_lo(0)";
  if (dynamic_cast<symbol_first_marriage_hi_half*>(it)) return "first_hi";
  if (dynamic_cast<symbol_middle_marriage_lo_half*>(it)) return ch == 0xC1 ? "middle_lo(1)" : "middle_lo(0)";
  if (dynamic_cast<symbol_middle_marriage_hi_half*>(it)) return "middle_hi";
  if (dynamic_cast<symbol_last_marriage_lo_half*>(it)) return ch == 0xC1 ? "last_lo(1)" : "last_lo(0)";
  if (dynamic_cast<symbol_last_marriage_hi_half*>(it)) return "last_hi";
  if (dynamic_cast<symbol_only_marriage*>(it)) return ch == 0xC3 ? "only_marriage(1)" : "only_marriage(0)";
  if (dynamic_cast<symbol_many_children*>(it)) return "many_children";
  if (dynamic_cast<symbol_only_child*>(it)) return "only_child";
  if (dynamic_cast<symbol_between_spouses_lo_half*>(it)) return "between_spouses_lo";
  if (dynamic_cast<symbol_between_spouses_hi_half*>(it)) return "between_spouses_hi";
  if (dynamic_cast<symbol_between_sibs*>(it)) return "between_sibs";
  if (dynamic_cast<symbol_first_sib*>(it)) return "first_sib";
  if (dynamic_cast<symbol_mid_sib*>(it)) return "mid_sib";
  if (dynamic_cast<symbol_last_sib*>(it)) return "last_sib";
  return "symbol?";
}

// Every non-empty row of the table, one line each: the extra rows drawn
// above row r as "X<r>.<k>: c=name ..." (in list order), then the row
// itself as "R<r>: c=name ...".
inline std::vector<std::string> dump(table& t) {
  std::vector<std::string> out;
  for (short r = 0; r < t.max_h; r++) {
    jtzGDListPTABLE_ITEM& list = t.get_extra_lines(r);
    if (list.size()) {
      extra_row* cur = list.get();
      list.start();
      for (int k = 0;; k++) {
        extra_row* x = list.get();
        std::string s = "X" + std::to_string(r) + "." + std::to_string(k) + ":";
        for (short c = 0; c < t.max_w; c++)
          if ((*x)[c]) s += " " + std::to_string(c) + "=" + item_name((*x)[c]);
        out.push_back(s);
        if (list.fwd() != 0) break;
      }
      list.start();
      while (list.get() != cur) list.fwd();
    }
    std::string s = "R" + std::to_string(r) + ":";
    bool any = false;
    for (short c = 0; c < t.max_w; c++) {
      if (table_item* it = t.get_item(r, c)) {
        s += " " + std::to_string(c) + "=" + item_name(it);
        any = true;
      }
    }
    if (any) out.push_back(s);
  }
  return out;
}

// A graphic device that records each call as text.
class recording_device : public gr_table_output_device {
 public:
  recording_device(short us = 0, short nd = 0, short i = 0) : gr_table_output_device(us, nd, i) {}
  short get_no_sections(table&, short) override { return 0; }
  short set_section(short, table&, short) override { return 1; }
  void draw_item(table&, short, short) override {}
  short output_section(short, table&) override { return 1; }
  void draw(float x1, float y1, float x2, float y2, short c) override {
    char b[96];
    std::snprintf(b, sizeof b, "line(%g,%g)-(%g,%g)/%d", x1, y1, x2, y2, c);
    calls.push_back(b);
  }
  void draw_square(short sh, const char* in) override { calls.push_back(sym("square", sh, in)); }
  void draw_circle(short sh, const char* in) override { calls.push_back(sym("circle", sh, in)); }
  void draw_diamond(short sh, const char* in) override { calls.push_back(sym("diamond", sh, in)); }
  void draw_loopable_line() override { calls.push_back("loopable"); }
  void print(const char* s, short i) override { calls.push_back("print(" + std::string(s) + "," + std::to_string(i) + ")"); }

  std::vector<std::string> calls;

 private:
  static std::string sym(const char* kind, short sh, const char* in) {
    return std::string(kind) + "(" + std::to_string(sh) + "," + (in ? in : "null") + ")";
  }
};

// The contents of a file as bytes.
inline std::string slurp(const std::string& path) {
  std::string s;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
  std::fclose(f);
  return s;
}

#endif  // KINLOOM_TESTS_TABLE_SUPPORT_H
