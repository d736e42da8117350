// The renderer's surface on a wxDC.
#include "wxdc_surface.h"

#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <wx/dcps.h>
#include <wx/generic/prntdlgg.h>
#include <wx/graphics.h>

#include "wxstr.h"

namespace {

namespace fs = std::filesystem;

// The URW roman font's metrics, where Debian installs them.
const char* const ROMAN_AFM[] = {
    "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.afm",
    "/usr/share/fonts/urw-base35/NimbusRoman-Regular.afm",
};

// The directory made for the PostScript context's font metrics; removed
// when the program ends.
class metric_dir {
 public:
  metric_dir() {
    std::error_code ec;
    const char* afm = nullptr;
    for (const char* p : ROMAN_AFM)
      if (fs::exists(p, ec)) {
        afm = p;
        break;
      }
    if (!afm) return;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device rd;
    for (int tries = 0; tries < 20 && path.empty(); tries++) {
      fs::path d = tmp / ("kinloom-afm-" + std::to_string(rd()));
      if (fs::create_directory(d, ec) && !ec) path = d.string();
    }
    if (path.empty()) return;
    fs::create_symlink(afm, fs::path(path) / "TimesRo.afm", ec);
    if (ec) {
      fs::remove_all(path, ec);
      path.clear();
    }
  }
  ~metric_dir() {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;  // empty when none could be made
};

// While alive, the C library's conversion of the wx strings (which the
// PostScript context uses for its text) is Latin-1.
class latin1_conversion {
 public:
  latin1_conversion() : saved(&wxConvLibc) { wxConvLibcPtr = &wxConvISO8859_1; }
  ~latin1_conversion() { wxConvLibcPtr = saved; }
  latin1_conversion(const latin1_conversion&) = delete;
  latin1_conversion& operator=(const latin1_conversion&) = delete;

 private:
  wxMBConv* saved;
};

}  // namespace

std::string postscript_metric_dir() {
  static metric_dir dir;
  return dir.path;
}

std::unique_ptr<draw_surface> make_dc_surface(wxDC* dc) { return std::make_unique<wxdc_surface>(dc); }

wxdc_surface::wxdc_surface(wxDC* given) : dc(given), postscript(false) {
  postscript = dc && dynamic_cast<wxPostScriptDCImpl*>(dc->GetImpl()) != nullptr;
}

wxString wxdc_surface::convert(const char* s) const {
  wxString t = to_wx(s);
  if (!postscript) return t;
  wxString out;
  out.reserve(t.length());
  for (wxUniChar c : t) out += c.GetValue() < 256 ? c : wxUniChar('?');
  return out;
}

void wxdc_surface::setup() {
  if (!dc) return;
  if (postscript) {
    auto* impl = static_cast<wxPostScriptDCImpl*>(dc->GetImpl());
    auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(impl->GetPrintData().GetNativeData());
    std::string dir = postscript_metric_dir();
    if (native && !dir.empty() && native->GetFontMetricPath().empty())
      native->SetFontMetricPath(wxString::FromUTF8(dir.c_str()));
  }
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

void wxdc_surface::text(const char* s, int x, int y) {
  if (!dc || !s || !*s) return;
  wxString t = convert(s);
  if (postscript) {
    latin1_conversion latin1;
    dc->DrawText(t, x, y);
  } else {
    dc->DrawText(t, x, y);
  }
}

void wxdc_surface::text_extent(const char* s, double* w, double* h) {
  wxCoord tw = 0, th = 0;
  *w = *h = 0;
  if (!dc) return;
  wxString t = convert(s ? s : "");
  if (postscript) {
    latin1_conversion latin1;
    dc->GetTextExtent(t, &tw, &th);
  } else {
    dc->GetTextExtent(t, &tw, &th);
  }
  *w = tw;
  *h = th;
}

void wxdc_surface::end_drawing() {}
