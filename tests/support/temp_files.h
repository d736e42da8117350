// Test helper: files with given bytes in the test's temporary directory.
#ifndef KINLOOM_TESTS_TEMP_FILES_H
#define KINLOOM_TESTS_TEMP_FILES_H

#include <gtest/gtest.h>

#include <glob.h>

#include <cstdio>
#include <string>

// Writes content to a file called name in the temporary directory and
// returns its path.
inline std::string write_temp_file(const std::string& name, const std::string& content) {
  std::string path = testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    ADD_FAILURE() << "cannot create " << path;
    return path;
  }
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return path;
}

// How many files "path.*" there are: temporaries a save left beside path.
inline size_t files_beside(const std::string& path) {
  glob_t g;
  size_t n = 0;
  if (glob((path + ".*").c_str(), 0, nullptr, &g) == 0) n = g.gl_pathc;
  globfree(&g);
  return n;
}

#endif  // KINLOOM_TESTS_TEMP_FILES_H
