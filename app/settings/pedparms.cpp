// The settings record: defaults and copying.
#include "pedparms.h"

#include <cstdio>
#include <cstring>

#include "jterror.h"

pedparms::pedparms()
    : border_w(8), border_h(8),
      ps_x_scale(1.0), ps_y_scale(1.0), ps_x_trans(0.0), ps_y_trans(0.0),
      ps_landscape(1), extend(0), no_diag(0), unsex(0), inset(1),
      default_output_type('P'),
      gen_to_print(6), max_gen(8), max_wid(200),
      sym_h(24), sym_w(24), gap_h(16), gap_w(16), extra_line_h(12) {
  title_str[0] = '\0';
  for (int k = 0; k < n_t_lines; k++) t_lines[k] = k < 5 ? 1 : 0;
  make_t_line_str();
}

pedparms::~pedparms() {
  save_file.strfree();
  input_file_name.strfree();
}

void pedparms::make_t_line_str() {
  std::size_t len = 0;
  t_line_str[0] = '\0';
  for (int k = 0; k < n_t_lines; k++) {
    if (!t_lines[k]) continue;
    char item[8];
    int n = std::snprintf(item, sizeof item, len ? ",%d" : "%d", k + 1);
    if (n < 0 || len + n >= sizeof t_line_str) break;
    std::memcpy(t_line_str + len, item, n + 1);
    len += n;
  }
}

pedparms& pedparms::operator=(const pedparms& old) {
  if (this == &old) return *this;
  border_w = old.border_w;
  border_h = old.border_h;
  ps_x_scale = old.ps_x_scale;
  ps_y_scale = old.ps_y_scale;
  ps_x_trans = old.ps_x_trans;
  ps_y_trans = old.ps_y_trans;
  ps_landscape = old.ps_landscape;
  extend = old.extend;
  no_diag = old.no_diag;
  unsex = old.unsex;
  inset = old.inset;
  default_output_type = old.default_output_type;
  gen_to_print = old.gen_to_print;
  max_gen = old.max_gen;
  max_wid = old.max_wid;
  if (!save_file.assign(old.save_file))
    jterror(ERR_NO_MEMORY, "Out of memory in pedparms::operator=()");
  if (!input_file_name.assign(old.input_file_name))
    jterror(ERR_NO_MEMORY, "Out of memory in pedparms::operator=()");
  sym_h = old.sym_h;
  sym_w = old.sym_w;
  gap_h = old.gap_h;
  gap_w = old.gap_w;
  extra_line_h = old.extra_line_h;
  std::memcpy(title_str, old.title_str, sizeof title_str);
  std::memcpy(t_lines, old.t_lines, sizeof t_lines);
  std::memcpy(t_line_str, old.t_line_str, sizeof t_line_str);
  return *this;
}
