// Text-cell geometry of the toolkit's windows.
//
// Consoles, choosers and forms are placed on a grid of text rows and columns;
// a column is `xscale` pixels wide and a row `yscale` pixels high (the main
// frame's character size). These functions turn grid positions into pixels
// exactly as the windows do, so that the rules can be checked without a
// display. A product of a text count and a scale is formed in single
// precision; where a factor follows, the product is widened to double first;
// every result is truncated toward zero.
#ifndef JTKIT_TEXTCELL_H
#define JTKIT_TEXTCELL_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A rectangle in pixels.
struct cell_rect {
  int x;
  int y;
  int width;
  int height;
};

// Pixel x of text column c, and pixel y of text row r.
int cell_x(short c, float xscale);
int cell_y(short r, float yscale);

// A console of rows r1 to r2 and columns c1 to c2: at (c1, r1), width
// c2 - c1 columns, height (r2 - r1 + 2) rows times 1.3.
cell_rect console_rect(short r1, short c1, short r2, short c2, float xscale, float yscale);

// A form page over rows r1 to r2 and columns c1 to c2: at (c1, r1), width
// (c2 - c1) columns times 1.2, height (r2 - r1 + 6) rows times 1.05.
cell_rect form_rect(short r1, short c1, short r2, short c2, float xscale, float yscale);

// Rows of fields on one form page: r2 - r1 - 2.
int form_rows_per_page(short r1, short r2);

// The page that holds absolute row `row`, or -1 when the row lies outside
// every page (negative, past the last page, or no rows per page at all).
int form_page_of(int row, int rows_per_page, int npages);

// A page's caption: the title itself for a form of one page, else
// "%s (page %d of %d)" with the title, p + 1 and npages.
std::string form_caption(const std::string& title, int p, int npages);

// The order in which a form lays out its fields, given each field's row and
// column in the order the fields were added: by row, then by column; fields
// of equal row and column in the reverse of their order of addition. The
// result lists positions into the given vector.
std::vector<size_t> form_field_order(const std::vector<std::pair<int, int>>& row_col);

// Width in pixels of a field's text control of winlen characters:
// (winlen + 2) columns.
int field_control_width(short winlen, float xscale);

// Where a field of text column col should start on its line: col columns
// times 1.05, plus the left margin (in pixels, double precision).
double field_column_pixel(short col, float xscale, int left_margin);

// The horizontal spacing that puts a field at pixel t after an item whose
// right edge is cur_x: t - cur_x (truncated) when t lies more than 2 pixels
// right of cur_x, else the spacing in force stays.
int field_spacing(double t, int cur_x, int spacing_in_force);

// Moves a form page's layout from text row to text row. The first row
// change after a line of fields costs nothing; each further skipped row adds
// one row height ((int)yscale) to the gap above the next line. At the top of
// a page every skipped row counts.
class form_row_flow {
 public:
  form_row_flow(int first_row, float yscale);
  // Moves to `row` (at or after the current row). True when the next field
  // starts a new line; *gap is then the line's vertical spacing.
  bool move_to(int row, int* gap);
  int row() const { return thisrow; }

 private:
  int thisrow;        // the row the layout cursor stands on
  bool do_new_line;   // a new line is due before the next field
  int new_line_size;  // the vertical spacing the due new line gets
  int row_height;     // (int)yscale
};

#endif  // JTKIT_TEXTCELL_H
