// wx_tre_file: the graphic output device.
//
// It draws a laid-out table on a drawing surface, so that one piece of code
// makes the PostScript pages of files and the printer (on ps_surface) and,
// through wxmem_tre_file, the bitmaps of BMP files and the screen window (on
// a device context of the GUI library). The driver
// (table_output_device::output) asks it for its one section, which it sizes
// to the whole drawing, and walks the cells; the table items draw
// themselves back through draw, draw_square, draw_circle, draw_diamond and
// draw_loopable_line, and the device prints each person's text lines under
// the symbol.
//
// Page geometry. Column c is sym_w wide when even, gap_w when odd; row r is
// sym_h plus one char_height per shown text line when even, gap_h when odd,
// plus the extra rows drawn below it (those of row r + 1) and, for row 0, the
// extra rows drawn above it; the page is the sum, plus border_w left and
// right and border_h above and below. Sizes are summed in int (held within
// +-2^28 units) and never wrap.
//
// Vertical positions are held as heights counted upwards: height v is the
// device row this_height - v. All arithmetic that the table items' cell
// coordinates need is single precision; every float becomes a device unit
// through to_device (floor(v + 0.5)).
//
// The device draws through a draw_surface (draw_surface.h): the wxDC
// constructor wraps a context (screens, bitmaps); PostScript pages hand in
// their ps_surface, tests a recording surface. This header includes no wx
// header.
//
// Folder app/render: the graphic renderer, bitmaps and the screen viewer.
// Stands on app/settings (and what it stands on).
#ifndef KINLOOM_APP_RENDER_WX_TRE_FILE_H
#define KINLOOM_APP_RENDER_WX_TRE_FILE_H

#include <memory>
#include <vector>

#include "draw_surface.h"
#include "pedout.h"
#include "pedparms.h"
#include "pedtable.h"

class wxDC;

class wx_tre_file : public gr_table_output_device {
 public:
  // The device for given_context (not owned, nor touched here), drawing at
  // most gens generations with the sizes and flags of given_pp (not owned;
  // the sizes are copied, the borders read when measuring).
  wx_tre_file(wxDC* given_context, short gens, pedparms* given_pp);
  // The same on a surface of the caller's (not owned), which must outlive
  // the device.
  wx_tre_file(draw_surface* given_surface, short gens, pedparms* given_pp);
  ~wx_tre_file() override;
  wx_tre_file(const wx_tre_file&) = delete;
  wx_tre_file& operator=(const wx_tre_file&) = delete;

  // Sets the device up (pen, brushes, font, the "M" measured) and measures
  // the page; 1 (one section).
  short get_no_sections(table& tab, short forkey) override;
  // Fixes the rows, columns, offset, size and title of section s; 1.
  short set_section(short s, table& tab, short forkey) override;
  // Draws cell (r, c): the extra rows above row 0, the item, the person's
  // text lines, the extra rows below the cell.
  void draw_item(table& tab, short r, short c) override;
  // Draws the title when the section has one and ends the drawing; 1.
  short output_section(short s, table& tab) override;
  // 1.
  short finish_output() override;
  // 1.
  short save() override;

  // One line piece in the current cell's coordinates; col is ignored.
  void draw(float x1, float y1, float x2, float y2, short col) override;
  // The three person symbols with the shade and marks of diagnosis sh and
  // the inset text (or null); sh > 99 adds the deceased stroke.
  void draw_square(short sh, const char* inset) override;
  void draw_circle(short sh, const char* inset) override;
  void draw_diamond(short sh, const char* inset) override;
  // The line across the cell's middle, with a bridge over the carried drop
  // line (dropping > 0).
  void draw_loopable_line() override;
  // Text line i (from 1) under the current cell.
  void print(const char* s, short i) override;

  // The measured page, borders included; every use goes through these.
  virtual void set_max_height(int h);
  virtual void set_max_width(int w);
  virtual int get_max_height();
  virtual int get_max_width();

  // Width of column c: gap_w when odd, sym_w when even.
  int get_width_of_col(table& tab, short c);
  // Height of row r, with its text block and its extra rows (see above).
  int get_height_of_row(table& tab, short r);

  // s centred in the current cell (not clipped).
  void shape_label(const char* s);
  // The marks of shades 20 to 23, then the inset text.
  void sort_shading(short shade, const char* inset);
  // The fill of shade: 1 black, 3 to 8 none and a hatch (drawn by
  // draw_hatch after the outline), any other shade leaves the brush as it
  // is.
  void set_right_brush(short shade);
  // The white solid brush; no hatch.
  void clear_brush();
  // The deceased stroke across the current cell.
  void draw_dead();

  // The surface drawn on.
  draw_surface* get_surface() { return surface; }

  short char_height;   // height of "M" in the drawing font
  short char_width;    // width of "M"
  short gen_to_print;  // most generations drawn
  short sects_high;    // rows of the section grid: 1
  short sects_wide;    // columns of the section grid: 1
  int this_height;     // height of the current section, borders included
  int this_width;      // width of the current section, borders included
  float dropping;      // drop line carried through extra rows (0..1 across); 0 none
  pedparms* pp;        // the settings; not owned
  int max_height;      // measured page height, borders included
  int max_width;       // measured page width, borders included
  wxDC* context;       // the device context; not owned; null on a test surface
  short sym_h, sym_w;  // symbol cell height and width
  short gap_h, gap_w;  // gap cell height and width
  short extra_line_h;  // height of one extra row
  int curr_x;          // device column of the current cell's left edge
  int curr_y;          // height coordinate of the current cell's bottom row
  int off_x, off_y;    // offset of the current section
  int sq_w, sq_h;      // width and height of the current cell
  int extra_h;         // height of the text block under the current cell

 protected:
  // The current cell in device units: left column L, width W, height H,
  // bottom row B, top row T = B - H + 1; rx = W / 2, ry = H / 2 and the
  // centre (cx, cy) = (L + rx, T + ry), all divisions truncating.
  struct cell_frame {
    int L, W, H, B, T, rx, ry, cx, cy;
  };
  cell_frame frame() const;
  // Draws the pending hatch (set_right_brush) inside the polygon or
  // ellipse just drawn.
  void draw_hatch(int n, const device_point* pts);
  void draw_hatch_ellipse(int x, int y, int w, int h);
  // Walks row list l's extra rows for column c (cell walk, step 8).
  void walk_extra_rows(table& tab, short l, short c);
  // Characters of a text line under a symbol: (sym_w + gap_w) / char_width,
  // held between 0 and 20 (20 when the device has no character width).
  short line_chars();

  int hatch_shade;  // the hatch of the symbol being drawn (3..8), 0 none
  std::vector<long long> rows_above;  // [r]: the heights of rows 0..r-1 summed, this section

 private:
  std::unique_ptr<draw_surface> own_surface;  // the wxDC's surface, when made here
  draw_surface* surface;                      // the surface drawn on
};

#endif  // KINLOOM_APP_RENDER_WX_TRE_FILE_H
