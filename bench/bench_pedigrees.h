// The generated 30,000-member pedigree of the benchmarks, in each of the
// five file formats, and the readers' loop as the loader runs it: one record
// after another, converted into a drawable person and added to the pedigree
// (GEDCOM with its family pass).
#ifndef KINLOOM_BENCH_BENCH_PEDIGREES_H
#define KINLOOM_BENCH_BENCH_PEDIGREES_H

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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

}  // namespace bench_pedigrees

#endif  // KINLOOM_BENCH_BENCH_PEDIGREES_H
