// Test helpers for the linkage export: SDF families built from fixed-column
// lines as a file holds them or loaded from fixtures, loci made by hand,
// output captured in memory, requests of locus names, and scratch
// directories and files of a test's own.
#ifndef KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H
#define KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datafile.h"
#include "error_capture.h"
#include "tessera_pedigree.h"

// One SDF person: its fields and locus blocks ("NAME" "PHEN").
struct sdf_row {
  const char* id;     // subject identifier (at most 4)
  char group;         // group code column
  char sex;           // M or F
  const char* fid;    // father's subject identifier, "" = none
  const char* mid;    // mother's subject identifier, "" = none
  std::vector<std::pair<std::string, std::string>> blocks;
};

// The fixed-column line of row in pedigree fam.
inline std::string sdf_line(const char* fam, const sdf_row& r) {
  char head[80];
  std::snprintf(head, sizeof head, "%-8s%-4s%c%-48s%-6s%c%-4s%-4s", fam, r.id, r.group, "NAME", "40", r.sex,
                r.fid, r.mid);
  std::string line = head;
  for (const auto& b : r.blocks) {
    char block[16];
    std::snprintf(block, sizeof block, "%-4s%-8s", b.first.c_str(), b.second.c_str());
    line += block;
  }
  return line;
}

// A pedigree of the rows, each read from its SDF line by the SDF reader.
inline std::unique_ptr<tessera_pedigree> sdf_family(const char* fam, const std::vector<sdf_row>& rows) {
  std::string text;
  for (const auto& r : rows) text += sdf_line(fam, r) + "\n";
  std::unique_ptr<tessera_pedigree> tp(new tessera_pedigree(fam, 10));
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  for (;;) {
    tessera_person* p = new tessera_person;
    if (!p->input(f)) {
      delete p;
      break;
    }
    tp->add_member(p);
  }
  f.close();
  return tp;
}

// Loci made by hand (the library reader has its own tests).
inline void marker(locus& L, const char* name, const std::vector<std::string>& codes) {
  L.clear();
  std::strcpy(L.name, name);
  L.type = MARKER;
  L.nalleles = static_cast<short>(codes.size());
  for (size_t i = 0; i < codes.size(); i++) {
    L.allele[i].freq = 1.0 / codes.size();
    std::strcpy(L.allele[i].marker, codes[i].c_str());
  }
}

inline void affection(locus& L, const char* name, short nliab) {
  L.clear();
  std::strcpy(L.name, name);
  L.type = AFF;
  L.nalleles = 2;
  L.allele[0].freq = 0.99;
  L.allele[1].freq = 0.01;
  L.nliab = nliab;
  L.male_nliab = nliab;
  for (short c = 0; c < nliab; c++) {
    L.pen[c][0] = 0.0;
    L.pen[c][1] = 0.0;
    L.pen[c][2] = 1.0;
    L.male_pen[c][0] = 0.0;
    L.male_pen[c][1] = 1.0;
  }
}

inline void quantitative(locus& L, const char* name) {
  L.clear();
  std::strcpy(L.name, name);
  L.type = QUAN;
  L.nalleles = 2;
  L.allele[0].freq = 0.5;
  L.allele[1].freq = 0.5;
}

// Alleles with code characters and factor patterns ("" = none).
inline void binary(locus& L, const char* name, const std::vector<std::pair<std::string, std::string>>& alleles) {
  L.clear();
  std::strcpy(L.name, name);
  L.type = BINARY;
  L.nalleles = static_cast<short>(alleles.size());
  for (size_t i = 0; i < alleles.size(); i++) {
    L.allele[i].freq = 1.0 / alleles.size();
    std::strcpy(L.allele[i].marker, alleles[i].first.c_str());
    std::strcpy(L.allele[i].bin, alleles[i].second.c_str());
  }
}

// What a data file writes, in memory.
class captured_output {
 public:
  captured_output() { file.fp = open_memstream(&buf_, &len_); }
  ~captured_output() {
    file.close();
    std::free(buf_);
  }
  std::string text() {
    std::fflush(file.fp);
    return std::string(buf_, len_);
  }
  data_file file;

 private:
  char* buf_ = nullptr;
  size_t len_ = 0;
};

// The bytes of a file ("" when it cannot be read).
inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A fresh directory that is the working directory while this lives.
class scratch_dir {
 public:
  scratch_dir() {
    std::string tmpl = testing::TempDir() + "kinloom-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    path_ = mkdtemp(buf.data());
    char cwd[4096];
    old_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    if (chdir(path_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path_;
  }
  ~scratch_dir() {
    if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << path_;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_;
};

// Locus name entries as the writers take them.
inline std::vector<std::array<char, 5>> names(const std::vector<std::string>& list) {
  std::vector<std::array<char, 5>> out;
  for (const auto& s : list) {
    std::array<char, 5> e{};
    std::strncpy(e.data(), s.c_str(), 4);
    out.push_back(e);
  }
  return out;
}

inline char (*name_ptr(std::vector<std::array<char, 5>>& v))[5] {
  return reinterpret_cast<char (*)[5]>(v.data());
}

// ---- Fixtures and requests ----

inline std::string linkage_data(const std::string& name) {
  return std::string(KINLOOM_TEST_DATA) + "/linkage/" + name;
}

// The whole file as bytes; "<missing>" when it cannot be read (file_text
// gives "" then).
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_text(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Reads every SDF record of path into tp; false when a record was refused.
inline bool load_sdf(tessera_pedigree& tp, const std::string& path) {
  data_file f;
  if (!f.open(path.c_str(), "r")) return false;
  for (;;) {
    std::unique_ptr<tessera_person> p(new tessera_person);
    if (!p->input(f)) return jterror.stat() == 0;
    tp.add_member(p.release());
  }
}

// A request of locus names in the form the export takes (char[5] entries).
class request {
 public:
  request(std::initializer_list<const char*> names) : request(std::vector<const char*>(names)) {}
  explicit request(const std::vector<const char*>& names)
      : n_(static_cast<short>(names.size())), entries_(new char[names.size() + 1][5]()) {
    short i = 0;
    for (const char* n : names) std::memcpy(entries_[i++], n, strnlen(n, 4));
  }
  short size() const { return n_; }
  char (*names())[5] { return entries_.get(); }

 private:
  short n_;
  std::unique_ptr<char[][5]> entries_;
};

// A file name buffer with room for the extension the writers append.
struct name_buffer {
  explicit name_buffer(const std::string& s) {
    std::strncpy(text, s.c_str(), sizeof text - 8);
  }
  char text[1024] = {};
};

// A file name of the running test's own (tests run in parallel processes
// that share the temporary directory).
inline std::string own_temp_file(const std::string& suffix) {
  const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(t->test_suite_name()) + "_" + t->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return testing::TempDir() + name + "_" + suffix;
}

// A fresh empty directory named after name (under the test temporary
// directory); the working directory stays.
inline std::string fresh_dir(const std::string& name) {
  std::string dir = testing::TempDir() + "kinloom_linkage_" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot make " << dir;
  return dir;
}

// What the LINKAGE programs' set-up step adds after the locus blocks for an
// MLINK run of two loci: no sex difference, the recombination fraction,
// and theta varied from 0.1 in steps of 0.1 up to 0.5.
inline const char* const MLINK_TRAILER =
    " 0 0 << SEX DIFFERENCE, INTERFERENCE (IF 1 OR 2)\n"
    " 0.10000 << RECOMBINATION VALUES\n"
    " 1 0.10000 0.50000 << REC VARIED, INCREMENT, FINISHING VALUE\n";

// True when the LINKAGE program of that name is installed in /usr/bin.
inline bool installed(const char* program) { return access((std::string("/usr/bin/") + program).c_str(), X_OK) == 0; }

#endif  // KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H
