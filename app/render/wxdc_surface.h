// wxdc_surface: the draw_surface of screens and bitmaps, on a wxDC.
//
// Pens, brushes and the font come from the library's shared lists. Persons'
// texts are bytes; they become wxStrings through to_wx (UTF-8, else
// Latin-1). PostScript pages are not drawn here: ps_surface writes them.
#ifndef KINLOOM_APP_RENDER_WXDC_SURFACE_H
#define KINLOOM_APP_RENDER_WXDC_SURFACE_H

#include "allwx.h"
#include "draw_surface.h"

class wxdc_surface : public draw_surface {
 public:
  // Draws on dc (not owned); a null dc draws nothing and measures 0.
  explicit wxdc_surface(wxDC* dc);

  void setup() override;
  void set_brush(surface_brush b) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polygon(int n, const device_point* pts) override;
  void ellipse(int x, int y, int w, int h) override;
  void arc(int x1, int y1, int x2, int y2, int xc, int yc) override;
  // A circle's box (as wide as high, or one unit wider) gets the pie of arc
  // from the diameter's right end to its left end, the half-disc screens
  // have always shown; any other box gets the ellipse itself, drawn only in
  // the rows from its top to the diameter's, so that the fill keeps to the
  // ellipse's own pixels.
  void half_ellipse(int x, int y, int w, int h) override;
  void text(const char* s, int x, int y) override;
  void text_extent(const char* s, double* w, double* h) override;
  void end_drawing() override;

 private:
  wxDC* dc;  // the context; not owned
};

#endif  // KINLOOM_APP_RENDER_WXDC_SURFACE_H
