// The drawing table: construction, clearing, extra rows and text of a cell.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "jterror.h"
#include "pedtable.h"

// ---- extra_row ----

extra_row::extra_row(short width) : cells_w(width < 0 ? 0 : width) {}

extra_row::~extra_row() {
  // A run split by a later piece shows one item from several spans: each
  // item goes with the first span that shows it.
  for (size_t i = 0; i < spans.size(); i++) {
    bool first = true;
    for (size_t j = 0; j < i && first; j++)
      if (spans[j].it == spans[i].it) first = false;
    if (first) delete spans[i].it;
  }
}

// Binary search by the end column: the result is the first span with hi >= c, or spans.size() if
// there is none. It relies on the spans being sorted and never overlapping, which fill()
// maintains.
size_t extra_row::find(short c) const {
  return std::lower_bound(spans.begin(), spans.end(), c,
                          [](const span& s, short col) { return s.hi < col; }) -
         spans.begin();
}

table_item* extra_row::get(short c) const {
  size_t i = find(c);
  if (i < spans.size() && spans[i].lo <= c) return spans[i].it;
  return nullptr;
}

// Gives the last covered column before c, or -1. With spans 2-4 and 8-9, c = 3 gives 2 (inside the
// first span), c = 8 gives 4 and c = 2 gives -1.
short extra_row::used_before(short c) const {
  size_t i = find(c);  // spans before i end below c
  if (i < spans.size() && spans[i].lo < c) return static_cast<short>(c - 1);
  if (i == 0) return -1;
  return spans[i - 1].hi;
}

// Called once a span has been erased: the item is deleted only if no remaining span shows it and
// it is not the one fill() is about to place.
void extra_row::release(table_item* it, table_item* keep) {
  if (it == keep) return;
  for (const span& s : spans)
    if (s.it == it) return;
  delete it;
}

// Frees the columns lo..hi by trimming, splitting or erasing the spans that overlap them. Cutting
// 4-5 out of a span 2-9 leaves 2-3 and 6-9, both showing the same item.
void extra_row::cut(short lo, short hi, table_item* keep) {
  size_t i = find(lo);
  while (i < spans.size() && spans[i].lo <= hi) {
    span& s = spans[i];
    if (s.lo < lo && s.hi > hi) {
      // The range lies inside the span: split it (room was reserved).
      span right = {static_cast<short>(hi + 1), s.hi, s.it};
      s.hi = static_cast<short>(lo - 1);
      spans.insert(spans.begin() + i + 1, right);
      return;
    }
    if (s.lo < lo) {
      s.hi = static_cast<short>(lo - 1);
      i++;
    } else if (s.hi > hi) {
      s.lo = static_cast<short>(hi + 1);
      i++;
    } else {
      // Copied before the erase, since s would then refer to the following span.
      table_item* it = s.it;
      spans.erase(spans.begin() + i);
      release(it, keep);
    }
  }
}

short extra_row::set(short c, table_item* it) { return fill(c, c, it); }

// Returns 1 once the item is placed and owned by the row. On 0 the row is unchanged and the item
// is not deleted, so it stays with the caller.
short extra_row::fill(short lo, short hi, table_item* it) {
  if (!it || lo > hi || lo < 0 || hi >= cells_w) return 0;
  try {
    // Reserving first means that neither insert has to allocate, so running out of memory cannot
    // leave the row half cut.
    spans.reserve(spans.size() + 2);  // a split and the new span
  } catch (const std::bad_alloc&) {
    return 0;
  }
  cut(lo, hi, it);
  span mine = {lo, hi, it};
  spans.insert(spans.begin() + find(lo), mine);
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
      // Zeroed by the allocator: memory fresh from the system is not
      // written at all, so a wide table costs only the cells it uses.
      grid[made] = static_cast<table_item**>(std::calloc(static_cast<size_t>(cells), sizeof(table_item*)));
      lists[made] = new (std::nothrow) jtzGDListPTABLE_ITEM(0);
      if (!grid[made] || !lists[made]) {
        // The row that failed is released here because made does not count it; the loop below
        // frees only the complete rows before it.
        std::free(grid[made]);
        delete lists[made];
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    // Release what was made: the table stays without rows.
    for (short r = 0; r < made; r++) {
      std::free(grid[r]);
      delete lists[r];
    }
    delete[] grid;
    delete[] lists;
    jterror(ERR_GENERAL, "Not enough memory for table");
    return;
  }
  // The members are set only after everything succeeded. Until then max_h and max_w are 0, so
  // get_item() finds nothing and release() has no rows to free.
  item = grid;
  extra_line = lists;
  max_h = rows;
  max_w = cells;
}

table::~table() {
  // Items must go first: release() frees only the grid and the lists, not what the cells point to.
  clear();
  release();
}

void table::release() {
  for (short r = 0; r < max_h; r++) {
    std::free(item[r]);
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
  // Only the used corner is scanned, so whatever fills a cell or adds an extra row has to call
  // note_used(), as put() and add_extra_line() do.
  short rows = used_h < max_h ? used_h : max_h, cells = used_w < max_w ? used_w : max_w;
  for (short r = 0; r < rows; r++) {
    for (short c = 0; c < cells; c++) {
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
  // Persons that put() or drop() took out of their cells are freed here, no earlier.
  for (table_item* it : displaced) {
    it->clear();
    delete it;
  }
  displaced.clear();
  hi_gen = 0;
  max_posy = 0;
  used_h = used_w = 0;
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
  // Marks the row as used even if its cells are empty, so that clear() reaches its list of extra
  // rows.
  note_used(l, 0);
  // With rows a, b the new row n was linked in as a, n, b; moving a behind n gives n, a, b. A list
  // that was empty needs no swap.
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
  // Counted afresh, so setting a flag that is already set does not count it twice.
  ntl = 0;
  for (short i = 0; i < NUM_T_LINES; i++)
    if (t_lines[i]) ntl++;
}

table_item* table::get_item(short r, short c) {
  if (r < 0 || r >= max_h || c < 0 || c >= max_w) return nullptr;
  return item[r][c];
}

// Turns the l-th switched-on line, counted from 0, into its index in t_lines. With only flags 0
// and 2 set, l = 1 gives 2 and l = 2 gives -1.
short table::selected_line(short l) const {
  for (short i = 0, n = 0; i < NUM_T_LINES; i++) {
    if (!t_lines[i]) continue;
    if (n == l) return i;
    n++;
  }
  return -1;
}

// Even rows print 20 characters wide and odd rows 3; for blanks, s needs one more byte for the
// terminator.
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
  // Only persons go through the line selection; other items in an even row receive l as it is.
  if (it->is_a_person()) {
    line = selected_line(l);
    if (line < 0) {
      std::memset(s, ' ', length);
      s[length] = '\0';
      return;
    }
  }
  it->print(s, line, 20, 8, 0);
}

// Takes over the item: 1 means stored, -1 means the position was outside the table and the item
// has been deleted, so the caller must not use it again.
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
  // Putting an item into the cell it already occupies must not delete it. A replaced person is set
  // aside and stays valid until clear(), while other items are deleted at once.
  if (old && old != it) {
    if (old->is_a_person())
      displaced.push_back(old);
    else
      delete old;
  }
  item[r][c] = it;
  note_used(r, c);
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
  // Emptied so that clear() does not delete the same item a second time.
  item[r][c] = nullptr;
}

short table::too_few_columns() {
  // Halved to report the width the table was asked for, not the doubled cell count.
  return jterror(ERR_LIMIT, "Too few columns in table (%d)", max_w / 2);
}
