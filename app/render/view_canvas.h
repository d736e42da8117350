// view_canvas: the scrollable canvas of a screen drawing window.
//
// It copies the finished page from the window's memory context whenever it
// is painted; the canvas follows its scroll position, so the part of the
// page scrolled to is the one shown. The copied region is width x height
// (the scroll range, set by ped_canvas::display), held to the page itself;
// beyond the page the canvas shows white.
#ifndef KINLOOM_APP_RENDER_VIEW_CANVAS_H
#define KINLOOM_APP_RENDER_VIEW_CANVAS_H

#include "allwx.h"

class view_canvas : public wxScrolledWindow {
 public:
  // A child of frame at (x, y), w x h, with the given window style,
  // copying from buff (not owned).
  view_canvas(wxMemoryDC* buff, wxFrame* frame, short x, short y, short w, short h, long style);
  ~view_canvas() override;

  // The region copied on paint.
  void setWH(int w, int h);
  // Sets the scrollbars: units of upx x upy pixels, nx x ny of them, the
  // view at the origin; keeps the counts.
  void set_scroll_units(int upx, int upy, int nx, int ny);
  // Clears the canvas and copies the region from the memory context.
  void OnPaint(wxPaintEvent& event);

  wxMemoryDC* buffer;  // the source of every paint; not owned
  int width;           // width of the region copied on paint
  int height;          // height of the region copied on paint
  int units_x;         // scroll units across
  int units_y;         // scroll units down
};

#endif  // KINLOOM_APP_RENDER_VIEW_CANVAS_H
