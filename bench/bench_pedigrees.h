// The generated pedigrees of the benchmarks: the 30,000-member pedigree in
// each of the five file formats, with the readers' loop as the loader runs
// it (one record after another, converted into a drawable person and added
// to the pedigree; GEDCOM with its family pass); and the descendant families
// of the program benchmark, written as DAT text.
#ifndef KINLOOM_BENCH_BENCH_PEDIGREES_H
#define KINLOOM_BENCH_BENCH_PEDIGREES_H

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "datafile.h"
#include "jterror.h"
#include "pedigree.h"
#include "pedlink.h"

namespace bench_pedigrees {

inline const int kFamilies = 300;
inline const int kFamilySize = 100;
inline const int kMembers = kFamilies * kFamilySize;

// Within a family, member i >= 2 is a child of the couple (2k, 2k + 1) with
// k = (i - 2) / 4; even members are male.
inline int father_of(int i) { return i < 2 ? -1 : 2 * ((i - 2) / 4); }
inline int mother_of(int i) { return i < 2 ? -1 : 2 * ((i - 2) / 4) + 1; }
inline bool male(int i) { return i % 2 == 0; }

inline std::string dat_text() {
  std::string s;
  char buf[256];
  for (int f = 0; f < kFamilies; f++)
    for (int i = 0; i < kFamilySize; i++) {
      int fa = father_of(i), mo = mother_of(i);
      std::snprintf(buf, sizeof buf, "F%03dP%03d\n%c,%d%s\n", f, i, male(i) ? 'M' : 'F', i % 7,
                    i % 5 == 0 ? "\"carrier\"" : "");
      s += buf;
      if (fa >= 0) {
        std::snprintf(buf, sizeof buf, "F%03dP%03d,F%03dP%03d\n", f, fa, f, mo);
        s += buf;
      } else {
        s += ",\n";
      }
      std::snprintf(buf, sizeof buf, "Given%d\nFamily%d\nb. 19%02d\n\n\n\n\n\n\n\n\n", i, f, i % 100);
      s += buf;
    }
  return s;
}

inline std::string ped_text(bool ppd) {
  std::string s;
  char buf[256];
  for (int f = 0; f < kFamilies; f++)
    for (int i = 0; i < kFamilySize; i++) {
      int fa = father_of(i) + 1, mo = mother_of(i) + 1;  // 0 = none
      if (ppd)
        std::snprintf(buf, sizeof buf, "%d %d %d %d 0 0 0 %d 0  %d  %d %d  %d %d\n", f + 1, i + 1, fa, mo,
                      male(i) ? 1 : 2, 1 + i % 2, 1 + i % 3, 1 + i % 4, 1 + i % 5, 1 + i % 6);
      else
        std::snprintf(buf, sizeof buf, "%d %d %d %d %d  %d  %d %d  %d %d\n", f + 1, i + 1, fa, mo,
                      male(i) ? 1 : 2, 1 + i % 2, 1 + i % 3, 1 + i % 4, 1 + i % 5, 1 + i % 6);
      s += buf;
    }
  return s;
}

inline std::string sdf_text() {
  std::string s;
  char buf[512];
  for (int f = 0; f < kFamilies; f++)
    for (int i = 0; i < kFamilySize; i++) {
      int fa = father_of(i), mo = mother_of(i);
      char fas[8] = "", mos[8] = "";
      if (fa >= 0) {
        std::snprintf(fas, sizeof fas, "%04d", fa + 1);
        std::snprintf(mos, sizeof mos, "%04d", mo + 1);
      }
      std::snprintf(buf, sizeof buf, "%-8s%04d%1d%-48s%-6d%c%-4s%-4s%-4s%-8s%-4s%-8s%-4s%-8s\n",
                    ("F" + std::to_string(f)).c_str(), i + 1, 0, ("NAME " + std::to_string(i)).c_str(),
                    20 + i % 60, male(i) ? 'M' : 'F', fas, mos, "AFF", (i % 3 ? "A-1" : "A-2"), "D1S",
                    "1/2", "HLA", "A1 B8");
      s += buf;
    }
  return s;
}

inline std::string ged_text() {
  std::string s = "0 HEAD\n1 SOUR BENCH\n1 CHAR ASCII\n";
  char buf[256];
  for (int f = 0; f < kFamilies; f++)
    for (int i = 0; i < kFamilySize; i++) {
      std::snprintf(buf, sizeof buf, "0 @I%d_%d@ INDI\n1 NAME Given%d /Family%d/\n1 SEX %c\n1 BIRT\n2 DATE 19%02d\n",
                    f, i, i, f, male(i) ? 'M' : 'F', i % 100);
      s += buf;
    }
  for (int f = 0; f < kFamilies; f++)
    for (int k = 0; 4 * k + 2 < kFamilySize; k++) {
      std::snprintf(buf, sizeof buf, "0 @F%d_%d@ FAM\n1 HUSB @I%d_%d@\n1 WIFE @I%d_%d@\n", f, k, f, 2 * k, f,
                    2 * k + 1);
      s += buf;
      for (int i = 4 * k + 2; i < 4 * k + 6 && i < kFamilySize; i++) {
        std::snprintf(buf, sizeof buf, "1 CHIL @I%d_%d@\n", f, i);
        s += buf;
      }
    }
  return s + "0 TRLR\n";
}

// The generated file of one format, written once (in dir, by default /tmp).
inline std::string file_for(const std::string& ext, const std::string& text, const std::string& dir = "/tmp") {
  std::string path = dir + "/kinloom_bench_" + std::to_string(getpid()) + ext;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

enum class fmt { dat, ped, ppd, sdf, ged };

inline short read_one(fmt f, data_file& file, tab_person& p) {
  switch (f) {
    case fmt::dat:
      return p.input(file);
    case fmt::ged:
      return p.ged_input(file);
    case fmt::ped: {
      ped_person r;
      if (!r.input(file)) return 0;
      p.from_ped(r);
      return 1;
    }
    case fmt::ppd: {
      ppd_person r;
      if (!r.input(file)) return 0;
      ped_person copy;
      copy = r;
      p.from_ped(copy);
      return 1;
    }
    case fmt::sdf: {
      tessera_person r;
      if (!r.input(file)) return 0;
      p.from_ts(r);
      return 1;
    }
  }
  return 0;
}

inline void load(const std::string& path, fmt f, tab_pedigree& ped) {
  data_file file;
  file.open(path.c_str(), "r");
  for (;;) {
    std::unique_ptr<tab_person> p(new tab_person);
    if (!read_one(f, file, *p) || jterror.stat()) break;
    ped.add_member(p.release());
  }
  if (f == fmt::ged) {
    file.close();
    file.open(path.c_str(), "r");
    ped.read_ged_fams(file);
  }
}

// Loads path into a pedigree of its own; the number of members read.
inline short load_count(const std::string& path, fmt f) {
  tab_pedigree family(20);
  load(path, f, family);
  return family.size();
}

// One member of a descendant family (members are indexes into the family).
struct person_rec {
  std::string id;
  char sex;
  int father, mother;  // -1 none
  int text;            // the number of its unique text line
};

// A descendant family and the generations it spans.
struct descendants {
  std::vector<person_rec> m;
  int generations = 0;
};

// A descendant family of exactly n members (deterministic for n and seed),
// every one of them in the drawing of the first founder: a founder couple;
// each descendant marries a founder with chance 3 in 4, and each couple has
// one to four children, generation by generation; the rest stay single. IDs
// are prefix, "P" and the member's number; texts are numbered from
// first_text.
inline descendants make_descendants(int n, unsigned seed, const std::string& prefix, int first_text) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  descendants d;
  auto size = [&] { return static_cast<int>(d.m.size()); };
  auto add = [&](char sex, int f, int mo) {
    d.m.push_back({prefix + "P" + std::to_string(d.m.size()), sex, f, mo, first_text + size()});
    return size() - 1;
  };
  std::vector<std::pair<int, int>> couples = {{add('M', -1, -1), add('F', -1, -1)}};
  std::pair<int, int> last = couples[0];
  int reserved = 1;  // every couple has room for its first child
  d.generations = 1;
  while (size() < n && !couples.empty()) {
    std::vector<int> kids;
    for (auto [f, mo] : couples) {
      --reserved;
      kids.push_back(add(pick(0, 1) ? 'M' : 'F', f, mo));
      for (int k = pick(0, 3); k > 0 && size() + reserved < n; --k) kids.push_back(add(pick(0, 1) ? 'M' : 'F', f, mo));
      last = {f, mo};
    }
    ++d.generations;
    couples.clear();
    for (int kid : kids) {
      if (size() + reserved + 2 > n) break;
      if (pick(0, 3) == 0 && !(couples.empty() && kid == kids.back())) continue;  // stays single
      bool male = d.m[kid].sex == 'M';
      int spouse = add(male ? 'F' : 'M', -1, -1);
      couples.push_back(male ? std::make_pair(kid, spouse) : std::make_pair(spouse, kid));
      ++reserved;
    }
  }
  while (size() < n) add('F', last.first, last.second);  // the last couple's further children
  return d;
}

// The text a member shows: unique, at most 6 characters.
inline std::string text_of(int i) { return "N" + std::to_string(i); }

// Writes the family as DAT records, each member with its text as line 1.
inline void append_dat(const descendants& d, std::ostream& out) {
  for (const person_rec& p : d.m) {
    out << p.id << '\n' << p.sex << ",0\n";
    if (p.father >= 0) out << d.m[p.father].id;
    out << ',';
    if (p.mother >= 0) out << d.m[p.mother].id;
    out << '\n' << text_of(p.text) << '\n';
    for (int l = 1; l < 10; ++l) out << '\n';
    out << '\n';
  }
}

}  // namespace bench_pedigrees

#endif  // KINLOOM_BENCH_BENCH_PEDIGREES_H
