// Helpers of the settings tests: files as bytes, and the settings in force
// put back after each test.
#ifndef KINLOOM_TESTS_APP_SETTINGS_SETTINGS_SUPPORT_H
#define KINLOOM_TESTS_APP_SETTINGS_SETTINGS_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pedparms.h"

// The whole file as bytes; "<missing>" when it cannot be read.
inline std::string file_bytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

// The text of an owned string, "<null>" for a null one.
inline std::string text_of(const jtstring& s) { return s.is_null() ? std::string("<null>") : std::string(s); }

// Every field of two records alike (the strings as texts).
inline void expect_same_settings(const pedparms& a, const pedparms& b) {
  EXPECT_EQ(a.border_w, b.border_w);
  EXPECT_EQ(a.border_h, b.border_h);
  EXPECT_EQ(a.ps_x_scale, b.ps_x_scale);
  EXPECT_EQ(a.ps_y_scale, b.ps_y_scale);
  EXPECT_EQ(a.ps_x_trans, b.ps_x_trans);
  EXPECT_EQ(a.ps_y_trans, b.ps_y_trans);
  EXPECT_EQ(a.ps_landscape, b.ps_landscape);
  EXPECT_EQ(a.extend, b.extend);
  EXPECT_EQ(a.no_diag, b.no_diag);
  EXPECT_EQ(a.unsex, b.unsex);
  EXPECT_EQ(a.inset, b.inset);
  EXPECT_EQ(a.default_output_type, b.default_output_type);
  EXPECT_EQ(a.gen_to_print, b.gen_to_print);
  EXPECT_EQ(a.max_gen, b.max_gen);
  EXPECT_EQ(a.max_wid, b.max_wid);
  EXPECT_EQ(text_of(a.save_file), text_of(b.save_file));
  EXPECT_EQ(text_of(a.input_file_name), text_of(b.input_file_name));
  EXPECT_EQ(a.sym_h, b.sym_h);
  EXPECT_EQ(a.sym_w, b.sym_w);
  EXPECT_EQ(a.gap_h, b.gap_h);
  EXPECT_EQ(a.gap_w, b.gap_w);
  EXPECT_EQ(a.extra_line_h, b.extra_line_h);
  EXPECT_STREQ(a.title_str, b.title_str);
  for (int k = 0; k < n_t_lines; k++) EXPECT_EQ(a.t_lines[k], b.t_lines[k]) << "line " << k + 1;
  EXPECT_STREQ(a.t_line_str, b.t_line_str);
}

// Keeps the settings in force as they were and restores them afterwards.
class settings_guard {
 public:
  settings_guard() { kept_ = pparms; }
  ~settings_guard() { pparms = kept_; }
  settings_guard(const settings_guard&) = delete;
  settings_guard& operator=(const settings_guard&) = delete;

 private:
  pedparms kept_;
};

// Puts the settings in force back to the defaults.
inline void reset_settings() {
  pedparms defaults;
  pparms = defaults;
}

#endif  // KINLOOM_TESTS_APP_SETTINGS_SETTINGS_SUPPORT_H
