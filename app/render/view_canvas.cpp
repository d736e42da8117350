// The screen window's canvas.
#include "view_canvas.h"

#include <algorithm>

view_canvas::view_canvas(wxMemoryDC* buff, wxFrame* frame, short x, short y, short w, short h,
                         long style)
    : wxScrolledWindow(frame, wxID_ANY, wxPoint(x, y), wxSize(w, h), style),
      buffer(buff),
      width(w),
      height(h),
      units_x(0),
      units_y(0) {
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_PAINT, &view_canvas::OnPaint, this);
}

view_canvas::~view_canvas() {}

void view_canvas::setWH(int w, int h) {
  width = w;
  height = h;
}

void view_canvas::set_scroll_units(int upx, int upy, int nx, int ny) {
  units_x = nx;
  units_y = ny;
  SetScrollbars(upx, upy, nx, ny, 0, 0);
}

void view_canvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // DoPrepareDC moves the origin by the scroll position, so the copy to (0, 0) below lands where
  // the page's corner has scrolled to; without it every scroll position would show the page's top
  // left.
  DoPrepareDC(dc);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!buffer || !buffer->IsOk()) return;
  // The page ends where the bitmap does; the rest of the region stays white.
  wxSize page = buffer->GetSize();
  // The smaller size wins: a region 800 wide over a bitmap 600 wide copies 600.
  int w = std::min(width, page.GetWidth()), h = std::min(height, page.GetHeight());
  if (w > 0 && h > 0) dc.Blit(0, 0, w, h, buffer, 0, 0, wxCOPY, false);
}
