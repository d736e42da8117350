// Output devices for a finished drawing table, and the driver they share.
//
// A `table_output_device` divides a table into sections (a page, a band of
// the text file), says which rectangle of cells each section covers and puts
// out one cell at a time; `output` is the one driver loop over sections, rows
// and columns. A `gr_table_output_device` adds the drawing operations that
// the table items call from their draw(): lines in the coordinates of the
// current cell (x 0 left .. 1 right, y 0 bottom, the children's side, .. 1
// top, the parents' side), the three person symbols, the crossable line and
// text under the cell. The graphic renderer implements it.
//
// `tre_file` is the text pedigree device: it writes the table turned a
// quarter turn counter-clockwise (generations from left to right, column 0 at
// the bottom of the file) as UTF-8 text.
#ifndef KINLOOM_PEDIGREE_TABLE_PEDOUT_H
#define KINLOOM_PEDIGREE_TABLE_PEDOUT_H

#include <string>

#include "datafile.h"
#include "pedtable.h"
#include "replacefile.h"

class table_output_device {
 public:
  // unsex = us, no_diag = nd; the loop fields and the title are set by
  // set_section.
  table_output_device(short us, short nd);
  virtual ~table_output_device();

  // The driver: for each section, set_section, then draw_item for every cell
  // of its rectangle row by row (each row left to right, with row and col
  // holding the cell), then output_section; last finish_output. Returns the
  // number of sections.
  short output(table& tab, short forkey);

  // Called once after the last section; 1.
  virtual short finish_output();
  // Puts out section s after all its cells.
  virtual short output_section(short s, table& tab) = 0;
  // The number of sections for this table (forkey: tab is a key table).
  virtual short get_no_sections(table& tab, short forkey) = 0;
  // Prepares section s: minr, maxr, rinc, minc, maxc, cinc and title.
  virtual short set_section(short s, table& tab, short forkey) = 0;
  // Puts out cell (r, c), with whatever the device shows for it.
  virtual void draw_item(table& tab, short r, short c) = 0;
  // Writes the finished output to its destination; 1 (0 on failure).
  virtual short save();

  short row;    // row of the cell being put out
  short col;    // column of the cell being put out
  short minr;   // first row of the section
  short minc;   // first column of the section
  short maxr;   // last row of the section (inclusive)
  short maxc;   // last column of the section (inclusive)
  short rinc;   // row step, positive
  short cinc;   // column step, positive
  char* title;  // title of the current section; borrowed; null = none
  char unsex;   // every person drawn as a diamond
  char no_diag; // diagnoses not shown (only their hundreds)
};

class gr_table_output_device : public table_output_device {
 public:
  // As table_output_device; inset = i.
  gr_table_output_device(short us, short nd, short i);
  ~gr_table_output_device() override;

  // A straight line in the current cell's coordinates; col is 1.
  virtual void draw(float x1, float y1, float x2, float y2, short col) = 0;
  // A male's symbol with diagnosis sh and the inset text (or null).
  virtual void draw_square(short sh, const char* inset) = 0;
  // A female's symbol (and any gender but 'M' and 'X').
  virtual void draw_circle(short sh, const char* inset) = 0;
  // The symbol of unspecified or concealed sex.
  virtual void draw_diamond(short sh, const char* inset) = 0;
  // A horizontal line across the cell's middle that hops over a carried
  // vertical line.
  virtual void draw_loopable_line() = 0;
  // Text s as line i (0 first) under the current cell.
  virtual void print(const char* s, short i) = 0;

  char inset;  // person symbols show the inset text
};

// The text pedigree: one band of lines per table column, from the highest
// column down to column 0; each band line holds the cells of generations 0 to
// min(generations to print, highest generation) side by side, 20 characters
// for a person row and 3 for a connector row. Box-drawing bytes of the
// symbols' art are written as their Unicode characters (UTF-8); persons'
// texts and the title go through the toolkit's bytes-to-text rule (UTF-8
// where valid, else Latin-1), and a person's field is cut and padded by
// characters, so every line of a band has the same number of characters.
// Extra rows are not written. The file is written through a
// file_replacement (without a sync: a drawing can be made again): an
// earlier file of that name stays as it was until save() puts the finished
// text in its place, and after any failure.
class tre_file : public table_output_device {
 public:
  // Opens fn for writing; a file that cannot be created or may not be
  // written reports code 2 "Could not open file %s\n" and every later
  // write is skipped.
  tre_file(const char* fn, short gens);
  // Closes the file when it is still open; unless saved, an earlier file fn
  // is left as it was.
  ~tre_file() override;

  // One section per column: max_posy + 1.
  short get_no_sections(table& tab, short forkey) override;
  // Section s is column max_posy - s; rows 0 .. 2 min(gens, hi_gen); the
  // title with section 0 only.
  short set_section(short s, table& tab, short forkey) override;
  // Appends the cell's band lines to the buffer.
  void draw_item(table& tab, short r, short c) override;
  // Writes the title (when set) and the band's lines. A failed write reports
  // code 1 "Error writing file %s" (once per file); 1.
  short output_section(short s, table& tab) override;
  // Closes the file and puts it in fn's place: 1, or 0 when it was never
  // opened or a write, the close or the replacing failed (reported with
  // code 1 "Error writing file %s"; an earlier file fn is as it was).
  short save() override;

  // 1 while no write has failed and the file is open.
  short good() const { return file.fp != nullptr && !write_failed; }

  std::string buffer[NUM_T_LINES];  // the band being built, one line each
  short gen_to_print;               // the "Generations to print" setting
  data_file file;                   // the output file; closed when opening failed
  short lines_done;                 // band lines in the current section

 private:
  // Writes n bytes; records and reports the first failure.
  void write(const char* s, size_t n);

  std::string name;              // the file name, for messages
  short write_failed;            // a write failed (reported)
  file_replacement replacement;  // puts the finished file in fn's place
};

#endif  // KINLOOM_PEDIGREE_TABLE_PEDOUT_H
