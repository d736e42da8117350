// Shared by the fuzz targets of the settings: a directory of their own for
// the files they read and write, and a record compared field by field
// through its file image.
#ifndef KINLOOM_FUZZ_FUZZ_SETTINGS_H
#define KINLOOM_FUZZ_FUZZ_SETTINGS_H

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pedparms.h"

inline void fuzz_remove_settings_dir();

// A fresh directory, made once: in memory (/dev/shm) where there is one, as
// saving a configuration file syncs it to its disk, else under TMPDIR or
// /tmp. It is removed with its files when the program exits; the program
// ends when none can be made.
inline const std::string& fuzz_settings_dir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
    std::string tmpl = base + "/kinloom_fuzz_XXXXXX";
    if (!mkdtemp(&tmpl[0])) {
      std::perror("mkdtemp");
      std::abort();
    }
    return tmpl;
  }();
  // Registered once dir is built, so it runs before dir is destroyed.
  static const bool removed_at_exit = std::atexit(fuzz_remove_settings_dir) == 0;
  (void)removed_at_exit;
  return dir;
}

// Removes the directory of fuzz_settings_dir and every file in it.
inline void fuzz_remove_settings_dir() {
  const std::string& dir = fuzz_settings_dir();
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
        std::remove((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
  rmdir(dir.c_str());
}

// Writes size bytes at data to the file path; false when it cannot.
inline bool fuzz_write_file(const std::string& path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// The text of an owned string; "<null>" for an unset one.
inline std::string fuzz_text(const jtstring& s) { return s.is_null() ? std::string("<null>") : std::string(s); }

// True when the two records hold the same settings: the same file image and
// the same two strings.
inline bool fuzz_same_settings(const pedparms& a, const pedparms& b) {
  unsigned char ia[200], ib[200];
  a.write_image(ia);
  b.write_image(ib);
  return std::memcmp(ia, ib, sizeof ia) == 0 && fuzz_text(a.save_file) == fuzz_text(b.save_file) &&
         fuzz_text(a.input_file_name) == fuzz_text(b.input_file_name);
}

#endif  // KINLOOM_FUZZ_FUZZ_SETTINGS_H
