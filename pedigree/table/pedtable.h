// The drawing table and the items in its cells.
//
// A `table` is the grid on which one drawing of a pedigree is composed. A
// table made for R generations and W column pairs has 2R rows of 2W cells:
// row 2g is the person row of generation g (persons in its even columns,
// marriage pieces in its odd columns), row 2g+1 the connector row below it
// (the sibship lines). Every row also owns a list of extra rows, drawn
// between the row above and it: the overhead lines of a person with several
// marriages and the horizontal runs of drop lines to children drawn further
// down.
//
// Every non-empty cell holds one `table_item`: a `person_ptr` that shows one
// drawable person, or one of the sixteen connecting symbols. Each item prints
// itself as text (the text pedigree) and draws itself through a
// `gr_table_output_device` (the graphic renderer).
//
// The layout (`sort_table_from` and its steps) fills the table from a chosen
// member; the output devices only read a finished table; `clear` empties it
// and resets the layout state of every person it showed. The table owns its
// items and extra rows, never the persons or the title.
//
// Folder pedigree/table: the drawing table, its items, the layout, the
// output device interface with the text device, and the key table. Stands on
// pedigree/model and jtkit; no wx.
#ifndef KINLOOM_PEDIGREE_TABLE_PEDTABLE_H
#define KINLOOM_PEDIGREE_TABLE_PEDTABLE_H

#include <vector>

#include "jtdlist.h"
#include "pedigree.h"

class gr_table_output_device;

// ---- items ----

// The abstract cell item.
class table_item {
 public:
  // draw_stat NOTDONE, ver_drop = dropping.
  explicit table_item(float dropping);
  virtual ~table_item();
  table_item(const table_item&) = delete;
  table_item& operator=(const table_item&) = delete;

  // Text line `line` of the item into s: a field of |length| characters and
  // a NUL (a person's text may be kept from its right end with a negative
  // length; a symbol prints nothing then); s holds |length| + 1 characters.
  virtual void print(char* s, short line, short length, short midx, short midy) = 0;
  // Draws the item in the device's current cell.
  virtual void draw(gr_table_output_device* dev) = 0;
  // Resets the item's draw status to NOTDONE.
  virtual void clear();
  // 1 for a person item, else 0.
  virtual short is_a_person();

  draw_status get_draw_stat() { return draw_stat; }
  // Where a vertical line leaves the cell's bottom edge (fraction of the
  // width); 0 a crossable filler, -1 no line leaves downwards.
  float drops() { return ver_drop; }

  draw_status draw_stat;  // NOTDONE; REP on a person shown a second time
  float ver_drop;         // see drops()
};

// A cell showing one drawable person (not owned).
class person_ptr : public table_item {
 public:
  explicit person_ptr(tab_person* p);
  // The person's line `line` (0 the ID) in a field of `length` characters.
  void print(char* s, short line, short length, short midx, short midy) override;
  // A diamond (unsex or gender 'X'), a square ('M') or a circle (any other),
  // with the diagnosis (only its hundreds under no_diag) and, when the device
  // shows insets, the person's inset text.
  void draw(gr_table_output_device* dev) override;
  // Resets the person's layout state (not the item's own status).
  void clear() override;
  short is_a_person() override;

  tab_person* ptr;  // the person shown; not owned
};

// A connecting symbol: a 3 x 3 text art and a line piece.
class symbol : public table_item {
 public:
  explicit symbol(float dropping);
  // One art row: the top row for line < midy, the middle row for line ==
  // midy, the bottom row after; midx copies of its first character (at most
  // length), its second character once, its third up to length.
  void print(char* s, short line, short length, short midx, short midy) override;

  char ch;          // the centre character (a CP437 code)
  const char* str;  // 9 CP437 bytes, rows top / middle / bottom; static
};

// Line pieces, cell units x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top).

// Drop line passing a row: (0.5, 0)-(0.5, 1).
class symbol_above_child : public symbol {
 public:
  symbol_above_child();
  void draw(gr_table_output_device* dev) override;
};

// Left of the first spouse of several; descends when fertile.
class symbol_first_marriage_lo_half : public symbol {
 public:
  explicit symbol_first_marriage_lo_half(short fertile);
  void draw(gr_table_output_device* dev) override;
};

// The first spouse's piece in the overhead row.
class symbol_first_marriage_hi_half : public symbol {
 public:
  symbol_first_marriage_hi_half();
  void draw(gr_table_output_device* dev) override;
};

// Left of a spouse between the first and the last; descends when fertile.
class symbol_middle_marriage_lo_half : public symbol {
 public:
  explicit symbol_middle_marriage_lo_half(short fertile);
  void draw(gr_table_output_device* dev) override;
};

// A middle spouse's piece in the overhead row.
class symbol_middle_marriage_hi_half : public symbol {
 public:
  symbol_middle_marriage_hi_half();
  void draw(gr_table_output_device* dev) override;
};

// Left of the last spouse of several; drawn as the middle piece.
class symbol_last_marriage_lo_half : public symbol {
 public:
  explicit symbol_last_marriage_lo_half(short fertile);
  void draw(gr_table_output_device* dev) override;
};

// The last spouse's piece in the overhead row.
class symbol_last_marriage_hi_half : public symbol {
 public:
  symbol_last_marriage_hi_half();
  void draw(gr_table_output_device* dev) override;
};

// Left of the spouse of a person with one marriage to lay out.
class symbol_only_marriage : public symbol {
 public:
  explicit symbol_only_marriage(short fertile);
  void draw(gr_table_output_device* dev) override;
};

// Where a line of descent meets a sibship line of several columns.
class symbol_many_children : public symbol {
 public:
  symbol_many_children();
  void draw(gr_table_output_device* dev) override;
};

// Right of a single child column; the corner of a drop line.
class symbol_only_child : public symbol {
 public:
  symbol_only_child();
  void draw(gr_table_output_device* dev) override;
};

// Crossable filler between a person and its first or only spouse.
class symbol_between_spouses_lo_half : public symbol {
 public:
  symbol_between_spouses_lo_half();
  void draw(gr_table_output_device* dev) override;
};

// Crossable filler between two spouses' overhead pieces.
class symbol_between_spouses_hi_half : public symbol {
 public:
  symbol_between_spouses_hi_half();
  void draw(gr_table_output_device* dev) override;
};

// Crossable filler of a sibship line or a drop line's run.
class symbol_between_sibs : public symbol {
 public:
  symbol_between_sibs();
  void draw(gr_table_output_device* dev) override;
};

// The lowest child column; the end of a drop line's run.
class symbol_first_sib : public symbol {
 public:
  symbol_first_sib();
  void draw(gr_table_output_device* dev) override;
};

// Above a child laid out as a child; the top of a drop line.
class symbol_mid_sib : public symbol {
 public:
  symbol_mid_sib();
  void draw(gr_table_output_device* dev) override;
};

// The highest child column of several.
class symbol_last_sib : public symbol {
 public:
  symbol_last_sib();
  void draw(gr_table_output_device* dev) override;
};

// ---- extra rows ----

// One extra row: a full row of `width` cells, most of them empty. It holds
// a few pieces and runs of identical crossable fillers (the horizontal run
// of a drop line, the overhead line between two spouses), which may span
// the whole drawing; a run is stored once, as one filler item that every
// cell of the run shows, so a row costs its pieces, not the drawing's width.
// The row owns its items and deletes them, without their clear(), when it
// is deleted.
class extra_row {
 public:
  // An empty row of `width` cells.
  explicit extra_row(short width);
  ~extra_row();
  extra_row(const extra_row&) = delete;
  extra_row& operator=(const extra_row&) = delete;

  // The item in column c; null for an empty cell and for c outside
  // 0 .. width - 1. The cells of one run give the same item.
  table_item* get(short c) const;
  table_item* operator[](short c) const { return get(c); }
  // Puts it into column c; an item that held c alone is deleted. 1, or 0
  // (it not taken) when c is outside the row or no memory is left.
  short set(short c, table_item* it);
  // Puts the filler it into every column lo .. hi (the cells share it);
  // items that held only columns of the range are deleted. 1, or 0 (it not
  // taken) when the range is empty or outside the row, or no memory is left.
  short fill(short lo, short hi, table_item* it);
  // The highest column below c that holds an item; -1 when none.
  short used_before(short c) const;
  // The number of cells, 2W.
  short width() const { return cells_w; }

 private:
  struct span {
    short lo, hi;     // columns lo .. hi hold it
    table_item* it;   // the item
  };
  // Index of the first span whose hi is at least c.
  size_t find(short c) const;
  // Empties columns lo .. hi; items left without a cell are deleted,
  // except keep.
  void cut(short lo, short hi, table_item* keep);
  // Deletes it unless it is keep or another span still shows it.
  void release(table_item* it, table_item* keep);

  short cells_w;            // the row's width in cells
  std::vector<span> spans;  // sorted by column, disjoint
};

// The extra rows of one table row, in drawing order (borrowed by the list;
// the table deletes them).
typedef jtzGDList<extra_row*> jtzGDListPTABLE_ITEM;

// ---- the table ----

// Which of a person's marriages still to be laid out the current one is.
enum which_marriage { FIRST = 0, MIDDLE = 1, LAST = 2, ONLY = 3 };

// Number of line selection entries: the ID line and ten text lines.
const short NUM_T_LINES = 11;

class table {
 public:
  // The queue of top ancestors still to lay out (borrowed persons).
  typedef jtzGDList<tab_person*> jtzGDListtab_person;

  // A table of 2h rows of 2w cells, all empty. A table that cannot be made
  // (no memory, h or w below 1, 2h or 2w above 32767) reports code 1 "Not
  // enough memory for table" and is left without rows (0 x 0); it can still
  // be cleared and deleted, and refuses a layout.
  table(short h, short w);
  // clear(), then frees the rows and the extra-row lists.
  ~table();
  table(const table&) = delete;
  table& operator=(const table&) = delete;

  // Empties the table for reuse: the queue, every cell (each item's clear()
  // resets the person it shows, then it is deleted) and every extra row.
  // hi_gen and max_posy become 0; extend, the line selection and the title
  // stay. Only the rows and columns that have been filled since the last
  // clear are visited (the table's own operations record them; see
  // note_used), so clearing costs what the drawing used, not the table's
  // size.
  void clear();
  // Appends (at_top 0) or prepends an empty extra row to row l's list and
  // makes it the list's current element. 1, or 0 after code 2 "No memory
  // adding extra line" (also for l outside the table).
  short add_extra_line(short l, short at_top);

  // t_lines[l] = offon; ntl counted again.
  void set_t_line(short l, short offon);
  // t_lines[l]; 0 for l outside 0 .. 10.
  short get_t_line(short l) { return l >= 0 && l < NUM_T_LINES ? t_lines[l] : 0; }
  // Stores the pointer; the text is neither copied nor freed.
  void set_title(char* t) { title = t; }
  char* get_title() { return title; }
  short get_max_posy() { return max_posy; }
  short get_num_col_pairs() { return static_cast<short>(max_posy / 2 + 1); }
  short get_hi_gen() { return hi_gen; }
  short get_num_gens() { return static_cast<short>(hi_gen + 1); }
  // Band lines of column c in the text output: 1 for an odd column, ntl for
  // an even one.
  short ntlines(short r, short c) { return (c % 2) ? 1 : ntl; }
  // Text lines under a cell in the graphic output: ntl.
  short nglines(short r, short c) { return ntl; }
  // Band line l of cell (r, c) as text into s (21 characters at least): 20
  // characters in a person row, 3 in a connector row. A person item shows
  // its l-th selected line (counting from 0 in increasing line number;
  // blanks when fewer are selected); a symbol in a person row prints line l
  // (0 its middle art row, later lines its bottom row). An empty cell, or
  // one outside the table, gives blanks.
  void print(char* s, short r, short c, short l);
  // The person line shown as the l-th selected line (0 the ID, k the k-th
  // text line), counting from 0 in increasing line number; -1 when fewer
  // lines are selected.
  short selected_line(short l) const;

  // The item in cell (r, c); null when empty or outside the table.
  table_item* get_item(short r, short c);
  // Row r's extra rows; r must be below 2R.
  jtzGDListPTABLE_ITEM& get_extra_lines(short r) { return *extra_line[r]; }
  // 1 when every row was allocated.
  short is_complete() { return item != nullptr; }
  // Records that cell (r, c) (or row r's extra rows) holds something for
  // clear() and the destructor to empty: done by every operation that fills
  // a cell; a caller that writes into `item` itself must do it too.
  void note_used(short r, short c) {
    if (r >= used_h) used_h = static_cast<short>(r + 1);
    if (c >= used_w) used_w = static_cast<short>(c + 1);
  }

  // ---- the layout ----

  // Lays out anc's descendants and, with extending, the families that marry
  // in. 1 done, 0 failed after a report (the table stays partly filled).
  // Runs lay_out on a thread whose stack holds the deepest recursion any
  // pedigree can need (one thread, kept for later layouts); the caller
  // waits, and the reports reach the error channel on the caller's thread.
  // A family of few persons (64 linked to anc at most) is laid out on the
  // caller's thread, whose stack holds its recursion.
  short sort_table_from(tab_person* anc, short extending);
  // The layout itself, on the calling thread (sort_table_from's steps).
  short lay_out(tab_person* anc, short extending);
  // Places anc (when not placed) at column miny and lays out its marriages
  // not yet laid out; following: anc is laid out as a child. Width, or 0.
  short get_seed(tab_person* anc, short miny, short following);
  // Lays out the children of par1 and par2 from miny, places par2 and draws
  // the marriage; hi_row is par1's overhead row or null. Width, or 0.
  short get_couple_seed(tab_person* par1, tab_person* par2, short miny,
                        which_marriage marriage, extra_row* hi_row);
  // Lays out one child of a couple of generation pargennum, or draws a drop
  // line to it; widens chminy .. chmaxy (-1 none yet). Width, or 0.
  short do_child(tab_person* kid, short miny, short pargennum, short& chminy, short& chmaxy);

  short max_h;     // rows, 2R
  short max_w;     // cells in a row, 2W
  short max_posy;  // highest column holding a person or a drop line
  short hi_gen;    // highest generation holding a person
  short extend;    // the current layout also lays out marry-in families
  short ntl;       // non-zero entries of t_lines
  char* title;     // borrowed; null = none
  short t_lines[NUM_T_LINES];      // shown lines: 0 the ID, k the k-th text line
  jtzGDListtab_person ancs_to_do;  // top ancestors still to lay out
  jtzGDListPTABLE_ITEM** extra_line;  // 2R lists; list r is drawn above row r
  table_item*** item;                 // 2R rows of 2W cells; null = empty

 protected:
  // Puts it into cell (r, c). 1 stored; 0 when it is null (the caller
  // reports no memory); -1 after a report when (r, c) is outside the table
  // (it is deleted). An item the cell held is deleted; a person item is
  // kept aside until clear(), so that its person is still reset.
  short put(short r, short c, table_item* it);
  // Deletes the item in cell (r, c), if any, and empties the cell.
  void drop(short r, short c);
 private:
  // Frees every row and list.
  void release();
  // Reports "Too few columns in table (%d)"; 0.
  short too_few_columns();

  std::vector<table_item*> displaced;  // person items replaced in their cells
  short used_h = 0;  // rows 0 .. used_h - 1 may hold items or extra rows
  short used_w = 0;  // columns 0 .. used_w - 1 may hold items
};

#endif  // KINLOOM_PEDIGREE_TABLE_PEDTABLE_H
