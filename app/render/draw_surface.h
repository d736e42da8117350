// draw_surface: the few drawing calls the graphic renderer makes.
//
// The renderer computes every position itself, in the device context's
// logical units, and hands whole numbers to a draw_surface: lines, filled
// polygons, ellipses, half ellipses, pie arcs and text, with a white or black
// solid brush or none. Screens and bitmaps are drawn on a wxDC
// (make_dc_surface); PostScript pages are written by ps_surface (ps_surface.h);
// tests give a recording surface, so the page geometry runs without any
// window. This header includes no wx header.
//
// Every float position becomes a device unit in one way only: to_device,
// floor(v + 0.5).
#ifndef KINLOOM_APP_RENDER_DRAW_SURFACE_H
#define KINLOOM_APP_RENDER_DRAW_SURFACE_H

#include <cmath>
#include <climits>
#include <memory>

class wxDC;

// The one rounding from a computed position to a device unit: floor(v +
// 0.5), held inside the range of int.
inline int to_device(double v) {
  double r = std::floor(v + 0.5);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

// A point in device units.
struct device_point {
  int x;
  int y;
};

// The fill of closed shapes: white, black, or none (the outline alone).
// Hatches are not brushes: the renderer draws them as lines of its own
// (hatch.h) inside an unfilled outline.
enum surface_brush { BRUSH_WHITE = 0, BRUSH_BLACK = 1, BRUSH_NONE = 2 };

class draw_surface {
 public:
  virtual ~draw_surface();

  // Device set-up before measuring and before drawing a page: transparent
  // text background, black solid pen of width 1, white solid brush and
  // background, the 12-point roman font; no antialiasing where the device
  // has it.
  virtual void setup() = 0;
  // Selects the fill of the shapes that follow.
  virtual void set_brush(surface_brush b) = 0;
  // A straight line with the pen.
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // A closed polygon, outlined with the pen and filled with the brush (odd-
  // even rule).
  virtual void polygon(int n, const device_point* pts) = 0;
  // The ellipse in the box with top-left corner (x, y), width w, height h.
  virtual void ellipse(int x, int y, int w, int h) = 0;
  // The pie from (x1, y1) counter-clockwise to (x2, y2) about (xc, yc),
  // filled with the brush.
  virtual void arc(int x1, int y1, int x2, int y2, int xc, int yc) = 0;
  // The half above the horizontal diameter of the ellipse in the box with
  // top-left corner (x, y), width w, height h, filled with the brush: the
  // diameter's row and every row above it, inside the ellipse and never
  // outside it, however wide or tall the box.
  virtual void half_ellipse(int x, int y, int w, int h) = 0;
  // Text (bytes as read from files, UTF-8 or Latin-1) with its top-left
  // corner at (x, y), in the current font, background not painted.
  virtual void text(const char* s, int x, int y) = 0;
  // Width and height of text s in the current font.
  virtual void text_extent(const char* s, double* w, double* h) = 0;
  // The end of the drawing of a page.
  virtual void end_drawing() = 0;
};

// The surface that draws on dc (not owned; dc must outlive it).
std::unique_ptr<draw_surface> make_dc_surface(wxDC* dc);

#endif  // KINLOOM_APP_RENDER_DRAW_SURFACE_H
