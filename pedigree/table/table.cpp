// The drawing table: construction, clearing, extra rows and text of a cell.
#include <cstdlib>
#include <cstring>
#include <new>

#include "jterror.h"
#include "pedtable.h"

// ---- extra_row ----

extra_row::extra_row(short width)
    : cells_w(width < 0 ? 0 : width), base(0), cap(0), window(nullptr) {}

extra_row::~extra_row() {
  for (short i = 0; i < cap; i++) delete window[i];
  std::free(window);
}

table_item* extra_row::get(short c) const {
  if (c < base || c >= base + cap) return nullptr;
  return window[c - base];
}

short extra_row::set(short c, table_item* it) {
  if (c < 0 || c >= cells_w) return 0;
  if (cap == 0 || c < base || c >= base + cap) {
    // Grow the window to cover c, at least doubling it towards c, so that a
    // run of cells filled one by one costs linear time.
    int lo = base, hi = base + cap - 1;
    if (cap == 0) {
      lo = hi = c;
    } else if (c < lo) {
      lo = c < lo - cap ? c : lo - cap;
    } else {
      hi = c > hi + cap ? c : hi + cap;
    }
    if (lo < 0) lo = 0;
    if (hi > cells_w - 1) hi = cells_w - 1;
    int n = hi - lo + 1;
    table_item** w = static_cast<table_item**>(std::calloc(n, sizeof(table_item*)));
    if (!w) return 0;
    if (cap) std::memcpy(w + (base - lo), window, cap * sizeof(table_item*));
    std::free(window);
    window = w;
    base = static_cast<short>(lo);
    cap = static_cast<short>(n);
  }
  table_item*& cell = window[c - base];
  if (cell != it) delete cell;
  cell = it;
  return 1;
}

// ---- table ----

table::table(short h, short w)
    : max_h(0),
      max_w(0),
      max_posy(0),
      hi_gen(0),
      extend(0),
      ntl(0),
      title(nullptr),
      ancs_to_do(0),
      extra_line(nullptr),
      item(nullptr) {
  for (short i = 0; i < NUM_T_LINES; i++) t_lines[i] = 0;
  // Both sizes are doubled into 16-bit counts.
  if (h < 1 || w < 1 || h > 16383 || w > 16383) {
    jterror(ERR_GENERAL, "Not enough memory for table");
    return;
  }
  short rows = static_cast<short>(2 * h), cells = static_cast<short>(2 * w);
  table_item*** grid = new (std::nothrow) table_item**[rows];
  jtzGDListPTABLE_ITEM** lists = new (std::nothrow) jtzGDListPTABLE_ITEM*[rows];
  bool ok = grid && lists;
  short made = 0;
  if (ok) {
    for (; made < rows; made++) {
      grid[made] = new (std::nothrow) table_item*[cells];
      lists[made] = new (std::nothrow) jtzGDListPTABLE_ITEM(0);
      if (!grid[made] || !lists[made]) {
        delete[] grid[made];
        delete lists[made];
        ok = false;
        break;
      }
      for (short c = 0; c < cells; c++) grid[made][c] = nullptr;
    }
  }
  if (!ok) {
    // Release what was made: the table stays without rows.
    for (short r = 0; r < made; r++) {
      delete[] grid[r];
      delete lists[r];
    }
    delete[] grid;
    delete[] lists;
    jterror(ERR_GENERAL, "Not enough memory for table");
    return;
  }
  item = grid;
  extra_line = lists;
  max_h = rows;
  max_w = cells;
}

table::~table() {
  clear();
  release();
}

void table::release() {
  for (short r = 0; r < max_h; r++) {
    delete[] item[r];
    delete extra_line[r];
  }
  delete[] item;
  delete[] extra_line;
  item = nullptr;
  extra_line = nullptr;
  max_h = max_w = 0;
}

void table::clear() {
  ancs_to_do.cleanup();
  for (short r = 0; r < max_h; r++) {
    for (short c = 0; c < max_w; c++) {
      table_item* it = item[r][c];
      if (!it) continue;
      it->clear();
      delete it;
      item[r][c] = nullptr;
    }
    jtzGDListPTABLE_ITEM& list = *extra_line[r];
    while (list.size()) {
      list.start();
      delete list.linkout();
    }
  }
  for (table_item* it : displaced) {
    it->clear();
    delete it;
  }
  displaced.clear();
  hi_gen = 0;
  max_posy = 0;
}

short table::add_extra_line(short l, short at_top) {
  if (l < 0 || l >= max_h) return jterror(ERR_DATA, "No memory adding extra line");
  jtzGDListPTABLE_ITEM& list = *extra_line[l];
  extra_row* row = new (std::nothrow) extra_row(max_w);
  if (at_top)
    list.start();
  else
    list.end();
  if (!row || list.linkin(row) != 0) {
    delete row;
    return jterror(ERR_DATA, "No memory adding extra line");
  }
  if (at_top && list.size() > 1) {
    // The new row stands second: take the first out and put it behind.
    list.start();
    extra_row* first = list.linkout();
    if (list.linkin(first) != 0) {
      // Keep the old first row in the list: back where it was is not
      // possible, so at the end.
      list.end();
      list.linkin(first);
    }
    list.start();
  }
  return 1;
}

void table::set_t_line(short l, short offon) {
  if (l < 0 || l >= NUM_T_LINES) return;
  t_lines[l] = offon;
  ntl = 0;
  for (short i = 0; i < NUM_T_LINES; i++)
    if (t_lines[i]) ntl++;
}

table_item* table::get_item(short r, short c) {
  if (r < 0 || r >= max_h || c < 0 || c >= max_w) return nullptr;
  return item[r][c];
}

void table::print(char* s, short r, short c, short l) {
  bool person_row = (r % 2) == 0;
  short length = person_row ? 20 : 3;
  table_item* it = get_item(r, c);
  if (!it) {
    std::memset(s, ' ', length);
    s[length] = '\0';
    return;
  }
  if (!person_row) {
    it->print(s, l, 3, 1, 0);
    return;
  }
  short line = l;
  if (it->is_a_person()) {
    // The l-th selected line, counting from 0.
    line = -1;
    for (short i = 0, n = 0; i < NUM_T_LINES; i++) {
      if (!t_lines[i]) continue;
      if (n == l) {
        line = i;
        break;
      }
      n++;
    }
    if (line < 0) {
      std::memset(s, ' ', length);
      s[length] = '\0';
      return;
    }
  }
  it->print(s, line, 20, 8, 0);
}

short table::put(short r, short c, table_item* it) {
  if (!it) return 0;
  if (r < 0 || r >= max_h) {
    delete it;
    jterror(ERR_LIMIT, "Too few rows in table (%d)", max_h / 2);
    return -1;
  }
  if (c < 0 || c >= max_w) {
    delete it;
    too_few_columns();
    return -1;
  }
  table_item* old = item[r][c];
  if (old && old != it) {
    if (old->is_a_person())
      displaced.push_back(old);
    else
      delete old;
  }
  item[r][c] = it;
  return 1;
}

void table::drop(short r, short c) {
  if (r < 0 || r >= max_h || c < 0 || c >= max_w) return;
  table_item* old = item[r][c];
  if (!old) return;
  if (old->is_a_person())
    displaced.push_back(old);
  else
    delete old;
  item[r][c] = nullptr;
}

short table::too_few_columns() {
  return jterror(ERR_LIMIT, "Too few columns in table (%d)", max_w / 2);
}
