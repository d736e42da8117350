// ps_surface: the draw_surface that writes a PostScript page itself.
//
// The page goes into memory as one PostScript document: the comments that
// viewers read (its bounding box, orientation, one page, the paper), a
// prolog that defines a few short procedures once, then one short line per
// mark in whole device units (600 a inch, the page's one scale and
// translation set at its start), and showpage.
//
// The renderer's unit is a 96th of an inch times the page's scale, so that
// the 12-point roman font (Times-Roman in its Latin-1 encoding) comes out at
// its true size: a renderer point (x, y) lies at device point
// (round(x * 6.25 * x_scale) + tx, round(y * 6.25 * y_scale) + ty), where
// (tx, ty) is the translation in device units (right and down), y growing
// downwards from the paper's top-left corner as the page is read; a
// landscape page is turned a quarter to the left on the paper. Texts are
// measured with font_metrics (font_metrics.h), written through the
// bytes-to-text rule as Latin-1 ('?' for characters beyond it), their top at
// the given point. Ellipses fill exactly the box they are given. Pen: black,
// one renderer unit wide (as wide as the x scale makes it), round ends and
// joins. This header includes no wx header.
#ifndef KINLOOM_APP_RENDER_PS_SURFACE_H
#define KINLOOM_APP_RENDER_PS_SURFACE_H

#include <string>

#include "draw_surface.h"
#include "font_metrics.h"

// How a PostScript page is laid out.
struct ps_page {
  bool landscape = false;          // turned a quarter on the paper
  float x_scale = 1.0f;            // horizontal scale of the drawing
  float y_scale = 1.0f;            // vertical scale
  float x_trans = 0.0f;            // rightward shift, points
  float y_trans = 0.0f;            // downward shift, points
  int paper_w = 595;               // paper width, whole points (A4)
  int paper_h = 841;               // paper height, whole points
  std::string paper_name = "A4";   // for the paper comment
  int copies = 1;                  // copies the page asks for (#copies when above 1)
};

class ps_surface : public draw_surface {
 public:
  // A page laid out as page says, its texts measured with (a copy of)
  // metrics.
  explicit ps_surface(const ps_page& page, const font_metrics& metrics = roman_metrics());
  ps_surface(const ps_surface&) = delete;
  ps_surface& operator=(const ps_surface&) = delete;

  void setup() override;
  void set_brush(surface_brush b) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polygon(int n, const device_point* pts) override;
  void ellipse(int x, int y, int w, int h) override;
  void half_ellipse(int x, int y, int w, int h) override;
  void arc(int x1, int y1, int x2, int y2, int xc, int yc) override;
  void text(const char* s, int x, int y) override;
  void text_extent(const char* s, double* w, double* h) override;
  // Ends the page (showpage); marks after it are left out.
  void end_drawing() override;

  // The whole document, the page ended first if it was not; the surface
  // holds nothing afterwards.
  std::string take_document();

  // The device point of renderer coordinate x or y (see above).
  long long device_x(int x) const;
  long long device_y(int y) const;

 private:
  // The path of the ellipse in box (x, y, w, h) from angle a1 to a2 (0 at
  // the right, 90 at the top), or a line when the box is flat; the fill.
  void ellipse_path(int x, int y, int w, int h, int a2);
  // The line between two page points (device units, y upwards), covered by
  // the bounding box.
  void stroke_line(long long ax, long long ay, long long bx, long long by);
  void fill_and_outline();
  // Appends v and a blank.
  void put(long long v);
  void put(double v, int decimals);
  // Grows the marks' box by the box (x0, y0)-(x1, y1) in written units.
  void cover(double x0, double y0, double x1, double y1);
  // Grows it by the stroke around the box.
  void cover_stroke(double x0, double y0, double x1, double y1);
  std::string header() const;

  ps_page page;
  font_metrics metrics;  // the font's, copied
  double kx, ky;         // device units per renderer unit
  long long tx, ty;      // the translation, device units
  double line_width;     // device units
  double font_size;      // device units
  surface_brush brush;   // the fill of the next shapes
  bool ended;            // showpage written
  bool marked;           // the box holds a mark
  double bx0, by0, bx1, by1;  // the marks' box, written units (y up)
  std::string out;       // the document after its header
  std::string latin1;    // a text as the page writes it
};

#endif  // KINLOOM_APP_RENDER_PS_SURFACE_H
