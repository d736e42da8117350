// Test helpers for the linkage export: fixture paths, files read whole, an
// export pedigree loaded from an SDF fixture, requests of locus names, and a
// scratch directory per test.
#ifndef KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H
#define KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datafile.h"
#include "tessera_pedigree.h"

inline std::string linkage_data(const std::string& name) {
  return std::string(KINLOOM_TEST_DATA) + "/linkage/" + name;
}

// The whole file as bytes; "<missing>" when it cannot be read.
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool file_exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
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

// A fresh empty directory for one test (under the test temporary directory).
inline std::string scratch_dir(const std::string& name) {
  std::string dir = testing::TempDir() + "kinloom_linkage_" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot make " << dir;
  return dir;
}

#endif  // KINLOOM_TESTS_LINKAGE_EXPORT_SUPPORT_H
