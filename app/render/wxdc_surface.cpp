// The renderer's surface on a wxDC.
#include "wxdc_surface.h"

#include <cstring>
#include <vector>

#include <wx/graphics.h>

#include "wxstr.h"

std::unique_ptr<draw_surface> make_dc_surface(wxDC* dc) { return std::make_unique<wxdc_surface>(dc); }

wxdc_surface::wxdc_surface(wxDC* given) : dc(given) {}

void wxdc_surface::setup() {
  if (!dc) return;
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc->SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID));
  dc->SetBrush(*wxTheBrushList->FindOrCreateBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
  dc->SetBackground(*wxTheBrushList->FindOrCreateBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
  dc->SetFont(*wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                                                wxFONTWEIGHT_NORMAL, false));
  if (wxGraphicsContext* gc = dc->GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

void wxdc_surface::set_brush(surface_brush b) {
  if (!dc) return;
  if (b == BRUSH_NONE)
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
  else
    dc->SetBrush(*wxTheBrushList->FindOrCreateBrush(b == BRUSH_BLACK ? *wxBLACK : *wxWHITE,
                                                    wxBRUSHSTYLE_SOLID));
}

void wxdc_surface::line(int x1, int y1, int x2, int y2) {
  if (dc) dc->DrawLine(x1, y1, x2, y2);
}

void wxdc_surface::polygon(int n, const device_point* pts) {
  if (!dc || n <= 0) return;
  std::vector<wxPoint> p;
  p.reserve(n);
  for (int i = 0; i < n; i++) p.emplace_back(pts[i].x, pts[i].y);
  dc->DrawPolygon(n, p.data(), 0, 0, wxODDEVEN_RULE);
}

void wxdc_surface::ellipse(int x, int y, int w, int h) {
  if (dc) dc->DrawEllipse(x, y, w, h);
}

void wxdc_surface::arc(int x1, int y1, int x2, int y2, int xc, int yc) {
  if (dc) dc->DrawArc(x1, y1, x2, y2, xc, yc);
}

void wxdc_surface::half_ellipse(int x, int y, int w, int h) {
  if (!dc) return;
  int m = y + h / 2;
  if (w == h || w == h + 1) {
    arc(x + w, m, x, m, x + w / 2, m);
    return;
  }
  // The clip reaches a unit beyond the box on the left, right and top, where
  // the outline's pixels may lie, and down to the diameter's row.
  wxDCClipper upper(*dc, x - 1, y - 1, w + 3, m - y + 2);
  dc->DrawEllipse(x, y, w, h);
}

void wxdc_surface::text(const char* s, int x, int y) {
  if (!dc || !s || !*s) return;
  wxString t = to_wx(s);
  // A one-line text goes straight to the graphics context, which holds the
  // context's font, colour and transformation: the same pixels, without the
  // context measuring the text again for a bounding box nothing reads. The
  // context itself lays out a text of several lines.
  wxGraphicsContext* gc = dc->GetGraphicsContext();
  if (gc && std::strchr(s, '\n') == nullptr) {
    gc->DrawText(t, x, y);
    return;
  }
  dc->DrawText(t, x, y);
}

void wxdc_surface::text_extent(const char* s, double* w, double* h) {
  wxCoord tw = 0, th = 0;
  *w = *h = 0;
  if (!dc) return;
  dc->GetTextExtent(to_wx(s ? s : ""), &tw, &th);
  *w = tw;
  *h = th;
}

void wxdc_surface::end_drawing() {}
