// Shared by the fuzz targets of the settings: a directory of their own for
// the files they read and write, a record's settings as plain values to
// compare, and the check of loaded configuration files that the program
// installs.
#ifndef KINLOOM_FUZZ_FUZZ_SETTINGS_H
#define KINLOOM_FUZZ_FUZZ_SETTINGS_H

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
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

// Every setting a configuration file carries, as plain values.
struct settings_fields {
  int16_t border_w = 0, border_h = 0;
  uint64_t ps_x_scale = 0, ps_y_scale = 0, ps_x_trans = 0, ps_y_trans = 0;  // the doubles' bits
  uint8_t ps_landscape = 0, extend = 0, no_diag = 0, unsex = 0, inset = 0, output_type = 0;
  int16_t gen_to_print = 0, max_gen = 0, max_wid = 0;
  int16_t sym_h = 0, sym_w = 0, gap_h = 0, gap_w = 0, extra_line_h = 0;
  std::string title, line_str;
  int16_t t_lines[11] = {};
  bool has_save_file = false, has_input_file = false;
  std::string save_file, input_file;  // "" when unset

  bool operator==(const settings_fields& o) const {
    return border_w == o.border_w && border_h == o.border_h && ps_x_scale == o.ps_x_scale &&
           ps_y_scale == o.ps_y_scale && ps_x_trans == o.ps_x_trans && ps_y_trans == o.ps_y_trans &&
           ps_landscape == o.ps_landscape && extend == o.extend && no_diag == o.no_diag && unsex == o.unsex &&
           inset == o.inset && output_type == o.output_type && gen_to_print == o.gen_to_print &&
           max_gen == o.max_gen && max_wid == o.max_wid && sym_h == o.sym_h && sym_w == o.sym_w &&
           gap_h == o.gap_h && gap_w == o.gap_w && extra_line_h == o.extra_line_h && title == o.title &&
           line_str == o.line_str && std::memcmp(t_lines, o.t_lines, sizeof t_lines) == 0 &&
           has_save_file == o.has_save_file && has_input_file == o.has_input_file && save_file == o.save_file &&
           input_file == o.input_file;
  }
};

inline uint64_t bits_of(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// The text of a terminated buffer of n bytes: up to its first zero, at most
// n - 1 bytes.
inline std::string text_in(const char* b, size_t n) { return std::string(b, strnlen(b, n - 1)); }

// The settings a record holds, read from its members.
inline settings_fields fields_of(const pedparms& p) {
  settings_fields f;
  f.border_w = p.border_w;
  f.border_h = p.border_h;
  f.ps_x_scale = bits_of(p.ps_x_scale);
  f.ps_y_scale = bits_of(p.ps_y_scale);
  f.ps_x_trans = bits_of(p.ps_x_trans);
  f.ps_y_trans = bits_of(p.ps_y_trans);
  f.ps_landscape = static_cast<uint8_t>(p.ps_landscape);
  f.extend = static_cast<uint8_t>(p.extend);
  f.no_diag = static_cast<uint8_t>(p.no_diag);
  f.unsex = static_cast<uint8_t>(p.unsex);
  f.inset = static_cast<uint8_t>(p.inset);
  f.output_type = static_cast<uint8_t>(p.default_output_type);
  f.gen_to_print = p.gen_to_print;
  f.max_gen = p.max_gen;
  f.max_wid = p.max_wid;
  f.sym_h = p.sym_h;
  f.sym_w = p.sym_w;
  f.gap_h = p.gap_h;
  f.gap_w = p.gap_w;
  f.extra_line_h = p.extra_line_h;
  f.title = text_in(p.title_str, sizeof p.title_str);
  f.line_str = text_in(p.t_line_str, sizeof p.t_line_str);
  for (int k = 0; k < 11; k++) f.t_lines[k] = p.t_lines[k];
  f.has_save_file = !p.save_file.is_null();
  f.has_input_file = !p.input_file_name.is_null();
  if (f.has_save_file) f.save_file = static_cast<const char*>(p.save_file);
  if (f.has_input_file) f.input_file = static_cast<const char*>(p.input_file_name);
  return f;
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
