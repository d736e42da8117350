// ps_surface: the draw_surface that writes a PostScript page itself.
//
// The page goes into memory as one PostScript document: the comments that
// viewers read (its bounding box, orientation, one page, the paper), a
// prolog that defines a few short procedures once, then one short line per
// mark in whole device units (600 a inch, the page's one scale and
// translation set at its start), and showpage.
//
// The renderer's unit is the page's unit (a 96th of an inch for files, a
// point for the printer, whose mapping mode counts in points) times the
// page's scale; the 12-point roman font (Times-Roman in its Latin-1
// encoding) comes out at its true size, so that it is 16 units high on a
// file's page at scale 1 and 12 on the printer's: a renderer point (x, y)
// lies at device point (round(x * k * x_scale) + tx, round(y * k * y_scale)
// + ty), k = 600 * unit / 72 (6.25 for files), where (tx, ty) is the
// translation in device units (right and down), y growing downwards from
// the paper's top-left corner as the page is read; a landscape page is
// turned a quarter to the left on the paper. Texts are measured with
// font_metrics (font_metrics.h) at the font's size in renderer units
// (unscaled), written through the bytes-to-text rule as Latin-1 ('?' for
// characters beyond it), their top at the given point. Ellipses fill
// exactly the box they are given. Pen: black, one renderer unit wide (as
// wide as the x scale makes it), round ends and joins.
//
// Marks far off the paper. A mark whose ink lies wholly outside the paper
// and a margin of 200 inches around it is not written; one that reaches
// beyond that margin and into it is written cut at the margin (a line at
// its end, a shape as the part of it inside, an ellipse as that part of a
// polygon that keeps within a hundredth of a point of its curve), so that
// every number a reader meets stays within a few hundred inches of the
// paper, whatever the scale and translation. Marks within the margin are
// written as they are.
//
// The bounding box is the ink on the paper: the union of each mark's ink
// cut to the paper's four sides (a text's by its glyphs' boxes; a glyph
// of 25 points or more that runs over the paper's edge by its outline when
// the font file is there, glyph_outlines.h), in whole
// points outwards, 0 0 0 0 when no mark lies on the paper. White fills are
// not ink. So that readers find the same ink, a text larger than 12.5
// points is written without the blanks at its end (readers that draw large
// glyphs as outlines take their empty outlines' starts for ink). A text
// however small is written, since a reader may enlarge the page. This
// header includes no wx header.
#ifndef KINLOOM_APP_RENDER_PS_SURFACE_H
#define KINLOOM_APP_RENDER_PS_SURFACE_H

#include <string>
#include <vector>

#include "draw_surface.h"
#include "font_metrics.h"
#include "glyph_outlines.h"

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
  float unit = 0.75f;              // a renderer unit at scale 1, points: a
                                   // 96th of an inch; 1 on the printer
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
  // A point and a box (x0 <= x1, y0 <= y1) in written units: device units,
  // y upwards.
  struct spot {
    double x, y;
  };
  struct area {
    double x0, y0, x1, y1;
  };
  using path = std::vector<spot>;

  // Where a mark whose ink lies in a box goes: nowhere (wholly off the
  // paper and its margin), as it is (within the margin), or cut at the
  // margin.
  enum placement { FAR_OFF, AS_IS, CUT };
  placement place(const area& ink) const;
  // How far from an ellipse's curve the chords that the bounding box
  // follows it with may lie.
  double cover_tolerance() const;

  // The ellipse in box (x, y, w, h), whole (a2 360) or the half above its
  // horizontal diameter (a2 180), or a line when the box is flat; the fill.
  void ellipse_path(int x, int y, int w, int h, int a2);
  // The line between two written points.
  void stroke_line(long long ax, long long ay, long long bx, long long by);
  // The corners of the curve (c.x + sx cos t, c.y + sy sin t), t from a1 to
  // a2 degrees, no chord further inside it than tolerance (*slack: how far
  // the chords may lie inside it); with pie, c comes first.
  path curve(spot c, double sx, double sy, double a1, double a2, bool pie, double tolerance, double* slack) const;
  // Writes the part of the closed shape pts inside the margin, and its fill.
  void write_cut(const path& pts);
  // Writes the closed path pts (moveto, lineto, closepath) and its fill.
  void write_path(const path& pts);
  void fill_and_outline();
  // Appends v and a blank.
  void put(long long v);
  void put(double v, int decimals);
  // Grows the marks' box by the part on the paper of the box (x0, y0)-(x1,
  // y1).
  void cover(double x0, double y0, double x1, double y1);
  // Grows it by the ink on the paper of a closed shape pts that reaches
  // past the paper's edge: its outline (the curve it follows lying at most
  // slack from it), and its inside when the brush is black.
  void cover_cut_shape(const path& pts, double slack);
  // Whether the box holds all of ink that lies on the paper already.
  bool already_covered(const area& ink) const;
  // Grows it by the ink on the paper of the pen from a to b, its half width
  // grown by slack.
  void cover_stroke_on_paper(spot a, spot b, double slack);
  // Grows it by the ink on the paper of a glyph whose outline contours
  // (glyph_outlines.h) start at origin, em written units to the 1/1000 em.
  void cover_outline(const std::vector<glyph_contour>& contours, spot origin, double em);
  // The box of the points pts (one at least).
  static area box_of(const path& pts);
  // The box of the pen around the box (x0, y0)-(x1, y1).
  area stroked(double x0, double y0, double x1, double y1) const;
  std::string header() const;

  ps_page page;
  font_metrics metrics;  // the font's, copied
  double kx, ky;         // device units per renderer unit
  long long tx, ty;      // the translation, device units
  double line_width;     // device units
  double font_size;      // device units
  double font_units;     // the font's size in renderer units (12 points)
  int baseline_units;    // the baseline below a text's top (before the descent)
  surface_brush brush;   // the fill of the next shapes
  bool ended;            // showpage written
  bool marked;           // the box holds a mark
  double bx0, by0, bx1, by1;  // the marks' box, written units (y up)
  area paper;            // the paper, written units
  area margin;           // the paper and the margin marks are written in
  std::string out;       // the document after its header
  std::string latin1;    // a text as the page writes it
  // A text's inked glyph: its box, where it starts, its byte.
  struct glyph_mark {
    area box;
    spot origin;
    unsigned char code;
  };
  std::vector<glyph_mark> glyphs;  // the glyphs of the text being written
};

#endif  // KINLOOM_APP_RENDER_PS_SURFACE_H
