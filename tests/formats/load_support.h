// Test helpers for the pedigree file readers: a loading loop as the program
// runs it (read records until a reader returns 0 or anything is reported,
// dropping the record at hand; GEDCOM then reads the families in a second
// pass), and a one-line description of a drawable person to compare with.
#ifndef KINLOOM_TESTS_FORMATS_LOAD_SUPPORT_H
#define KINLOOM_TESTS_FORMATS_LOAD_SUPPORT_H

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datafile.h"
#include "error_capture.h"
#include "pedigree.h"
#include "pedlink.h"
#include "wide_text.h"

enum class fmt { dat, sdf, ped, ppd, ged };

// "ID|gender|diag|father|mother|inset|line1;line2;..." with null texts
// empty and trailing empty lines left out.
inline std::string describe(const tab_person& p) {
  auto s = [](const char* t) { return std::string(t ? t : ""); };
  std::string d = s(p.id) + "|" + std::string(1, p.gender) + "|" + std::to_string(p.diag) + "|" +
                  s(p.fid) + "|" + s(p.mid) + "|" + s(p.inset_str) + "|";
  int last = NUM_TEXT_LINES - 1;
  while (last >= 0 && !p.lines[last]) last--;
  for (int i = 0; i <= last; i++) d += (i ? ";" : "") + s(p.lines[i]);
  return d;
}

struct load_result {
  short result = 0;                   // 1 read to the end, 0 stopped
  std::vector<std::string> persons;   // describe() of every member kept
  std::vector<std::string> messages;  // every report, formatted
  std::vector<short> codes;           // the code of each report
};

// Reads one record of format f into a fresh drawable person; the reader's
// result.
inline short read_one(fmt f, data_file& file, tab_person& temp) {
  switch (f) {
    case fmt::dat:
      return temp.input(file);
    case fmt::ged:
      return temp.ged_input(file);
    case fmt::sdf: {
      tessera_person r;
      short ok = r.input(file);
      if (ok) temp.from_ts(r);
      return ok;
    }
    case fmt::ped: {
      ped_person r;
      short ok = r.input(file);
      if (ok) temp.from_ped(r);
      return ok;
    }
    case fmt::ppd: {
      ppd_person r;
      short ok = r.input(file);
      if (ok) {
        ped_person copy;
        copy = r;
        temp.from_ped(copy);
      }
      return ok;
    }
  }
  return 0;
}

// Loads path into ped as the program's loader does (a wide text file
// refused, a UTF-8 byte-order mark passed over).
inline short load_into(const std::string& path, fmt f, tab_pedigree& ped) {
  data_file file;
  if (!file.open(path.c_str(), "r") || !start_text_file(file.fp, path.c_str())) return 0;
  ped.clear();
  for (;;) {
    std::unique_ptr<tab_person> temp(new tab_person);
    short ok = read_one(f, file, *temp);
    if (jterror.stat()) return 0;
    if (!ok) break;
    ped.add_member(temp.release());
  }
  if (f == fmt::ged) {
    file.close();
    if (!file.open(path.c_str(), "r") || !start_text_file(file.fp, path.c_str())) return 0;
    if (!ped.read_ged_fams(file)) return 0;
  }
  return 1;
}

inline load_result load(const std::string& path, fmt f) {
  error_capture cap;
  tab_pedigree ped(20);
  load_result r;
  r.result = load_into(path, f, ped);
  for (short i = 0; i < ped.size(); i++) r.persons.push_back(describe(*ped.member(i)));
  r.messages = cap.messages();
  r.codes = cap.codes();
  return r;
}

inline std::string data_path(const std::string& name) {
  return std::string(KINLOOM_TEST_DATA) + "/formats/" + name;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A file name in the test's temporary directory.
inline std::string temp_path(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/kinloom_formats_" + name;
}

#endif  // KINLOOM_TESTS_FORMATS_LOAD_SUPPORT_H
