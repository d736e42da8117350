// Shared by the fuzz targets of the settings: a directory of their own for
// the files they read and write, and the check of loaded configuration
// files that the program installs.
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

// The check of every loaded configuration file as the program installs it
// (the settings form's check on a copy of the record, app/forms), with its
// explanations not shown: the form itself needs wx, its check does not.
inline short fuzz_settings_check(pedparms& loaded) {
  pedparms copy;
  copy = loaded;
  return copy.check_values([](const char*) {});
}

inline void fuzz_install_settings_check() { set_pedparms_check(&fuzz_settings_check); }

#endif  // KINLOOM_FUZZ_FUZZ_SETTINGS_H
