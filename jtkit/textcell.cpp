/*
 * Turns grid positions into pixels and decides the order, page and line spacing of form fields.
 * The functions are pure; only form_row_flow keeps state, and it moves forward through one page.
 */
#include "textcell.h"

#include "jterror.h"

namespace {

// A text count times a scale, in single precision as the windows take it.
float cells(int n, float scale) { return static_cast<float>(n) * scale; }

}  // namespace

int cell_x(short c, float xscale) { return static_cast<int>(cells(c, xscale)); }

int cell_y(short r, float yscale) { return static_cast<int>(cells(r, yscale)); }

cell_rect console_rect(short r1, short c1, short r2, short c2, float xscale, float yscale) {
  cell_rect r;
  r.x = cell_x(c1, xscale);
  r.y = cell_y(r1, yscale);
  r.width = static_cast<int>(cells(c2 - c1, xscale));
  // Rows 0 to 10 at yscale 16 give 12 * 16 = 192, times 1.3 = 249.6, so 249.
  r.height = static_cast<int>(static_cast<double>(cells(r2 - r1 + 2, yscale)) * 1.3);
  return r;
}

cell_rect form_rect(short r1, short c1, short r2, short c2, float xscale, float yscale) {
  // The width factor is the double one unit in the last place above the
  // double nearest to 1.2.
  const double width_factor = 1.2000000000000002;
  const double height_factor = 1.05;
  cell_rect r;
  r.x = cell_x(c1, xscale);
  r.y = cell_y(r1, yscale);
  r.width = static_cast<int>(static_cast<double>(cells(c2 - c1, xscale)) * width_factor);
  r.height = static_cast<int>(static_cast<double>(cells(r2 - r1 + 6, yscale)) * height_factor);
  return r;
}

int form_rows_per_page(short r1, short r2) { return r2 - r1 - 2; }

int form_page_of(int row, int rows_per_page, int npages) {
  // Besides avoiding a division by zero, this stops row -1 from truncating to page 0.
  if (rows_per_page < 1 || row < 0) return -1;
  int p = row / rows_per_page;
  return p < npages ? p : -1;
}

std::string form_caption(const std::string& title, int p, int npages) {
  if (npages == 1) return title;
  return jt_format("%s (page %d of %d)", title.c_str(), p + 1, npages);
}

std::vector<size_t> form_field_order(const std::vector<std::pair<int, int>>& row_col) {
  // Taken out last first, then picked smallest first; a field replaces the
  // smallest met so far only when it is strictly smaller.
  std::vector<size_t> temp;
  for (size_t i = row_col.size(); i-- > 0;) temp.push_back(i);
  // With fields at (1,5), (1,5) and (0,3), temp starts as 2, 1, 0 and the result is 2, 1, 0.
  // Erasing keeps the remaining order, which the rule for ties depends on.
  std::vector<size_t> order;
  while (!temp.empty()) {
    size_t minf = 0;
    for (size_t k = 1; k < temp.size(); ++k) {
      const auto& a = row_col[temp[k]];
      const auto& m = row_col[temp[minf]];
      if (a.first < m.first || (a.first == m.first && a.second < m.second)) minf = k;
    }
    order.push_back(temp[minf]);
    temp.erase(temp.begin() + static_cast<long>(minf));
  }
  return order;
}

int field_control_width(short winlen, float xscale) { return static_cast<int>(cells(winlen + 2, xscale)); }

double field_column_pixel(short col, float xscale, int left_margin) {
  return static_cast<double>(cells(col, xscale)) * 1.05 + left_margin;
}

int field_spacing(double t, int cur_x, int spacing_in_force) {
  // With cur_x 40, t = 50.7 gives 10, while t = 42 keeps the spacing in force.
  if (t > cur_x + 2) return static_cast<int>(t - cur_x);
  return spacing_in_force;
}

// The row height is truncated once, before any adding up: at yscale 16.7, three counted rows make
// 48, not 50.
form_row_flow::form_row_flow(int first_row, float yscale)
    : thisrow(first_row), do_new_line(true), new_line_size(0), row_height(static_cast<int>(yscale)) {}

// From first row 0 with height 16, moving to row 2 gives a gap of 32. Row 3 then gives 0, because
// its step only sets do_new_line, and row 5 gives 16. A second call for row 5 returns false and
// leaves *gap untouched.
bool form_row_flow::move_to(int row, int* gap) {
  while (row > thisrow) {
    ++thisrow;
    if (do_new_line)
      new_line_size += row_height;
    else
      do_new_line = true;
  }
  if (!do_new_line) return false;
  if (gap) *gap = new_line_size;
  new_line_size = 0;
  do_new_line = false;
  return true;
}
