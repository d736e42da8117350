// Helpers for checking PostScript pages with Ghostscript: a page rendered
// in black and white, the texts Ghostscript's txtwrite device finds, where
// a renderer point lands on the rendered page, and a recording surface that
// measures texts as the PostScript pages do.
#ifndef KINLOOM_TESTS_APP_RENDER_PS_RENDER_SUPPORT_H
#define KINLOOM_TESTS_APP_RENDER_PS_RENDER_SUPPORT_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jtitems.h"
#include "ps_surface.h"
#include "render_support.h"

namespace ps_check {

inline bool have_gs() { return std::system("command -v gs >/dev/null 2>&1") == 0; }

// Ghostscript on the page file path with the device's arguments, on paper
// of exactly the program's A4 (595 by 841 points); its standard output.
inline std::string gs(const std::string& args, const std::string& path, int* status = nullptr) {
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=841 -dFIXEDMEDIA " +
                    args + " '" + path + "' 2>&1";
  std::string out;
  if (std::FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int s = pclose(p);
    if (status) *status = s;
  }
  return out;
}

// A page rendered in black and white.
struct bitmap {
  int w = 0, h = 0;
  std::vector<unsigned char> rows;  // packed, 1 = black, as PBM stores it

  bool black(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    return (rows[static_cast<size_t>(y) * ((w + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
  }
  // A black pixel within r pixels of (x, y).
  bool black_near(int x, int y, int r) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (black(x + dx, y + dy)) return true;
    return false;
  }
};

// Renders page 1 of the file at dpi; false when Ghostscript failed.
inline bool render(const std::string& path, int dpi, bitmap* out) {
  std::string pbm = path + ".pbm";
  int status = -1;
  std::string msg = gs("-sDEVICE=pbmraw -r" + std::to_string(dpi) + " -sOutputFile='" + pbm + "'", path, &status);
  std::ifstream in(pbm, std::ios::binary);
  // "P4", then width and height, each perhaps after comment lines.
  std::string magic;
  in >> magic;
  int* sizes[2] = {&out->w, &out->h};
  for (int* v : sizes) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> *v;
  }
  in.get();
  bool ok = status == 0 && msg.empty() && magic == "P4" && out->w > 0 && out->h > 0;
  if (ok) {
    out->rows.resize(static_cast<size_t>((out->w + 7) / 8) * out->h);
    in.read(reinterpret_cast<char*>(out->rows.data()), static_cast<std::streamsize>(out->rows.size()));
    ok = static_cast<size_t>(in.gcount()) == out->rows.size();
  }
  std::remove(pbm.c_str());
  return ok;
}

// One run of text that txtwrite found: its characters and the start and end
// of its baseline in points from the page's top-left corner.
struct span {
  std::string text;
  int x0, y0, x1, y1;
};

// The texts of page 1 (txtwrite's XML form, its characters kept as written).
inline std::string txtwrite(const std::string& path) { return gs("-sDEVICE=txtwrite -dTextFormat=0 -sOutputFile=-", path); }

// An XML attribute's text as UTF-8 ("&#xf6;" is o umlaut).
inline std::string unescape(const std::string& a) {
  std::string out;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned long cp = 0;
    size_t semi = a.find(';', i);
    if (a[i] != '&' || semi == std::string::npos) {
      out += a[i];
      continue;
    }
    std::string e = a.substr(i + 1, semi - i - 1);
    i = semi;
    if (e == "amp") cp = '&';
    else if (e == "lt") cp = '<';
    else if (e == "gt") cp = '>';
    else if (e == "quot") cp = '"';
    else if (e == "apos") cp = '\'';
    else if (e.size() > 2 && e[0] == '#' && e[1] == 'x') cp = std::strtoul(e.c_str() + 2, nullptr, 16);
    else if (e.size() > 1 && e[0] == '#') cp = std::strtoul(e.c_str() + 1, nullptr, 10);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

inline std::vector<span> spans(const std::string& xml) {
  std::vector<span> out;
  std::istringstream in(xml);
  std::string line;
  while (std::getline(in, line)) {
    span s;
    if (std::sscanf(line.c_str(), "<span bbox=\"%d %d %d %d\"", &s.x0, &s.y0, &s.x1, &s.y1) == 4) {
      out.push_back(s);
      continue;
    }
    size_t c = line.find(" c=\"");
    if (c == std::string::npos || out.empty() || line.find("<char") == std::string::npos) continue;
    out.back().text += unescape(line.substr(c + 4, line.rfind('"') - c - 4));
  }
  return out;
}

// Where renderer points land on a page rendered at dpi: through the
// surface's device units and the page's orientation.
class page_map {
 public:
  page_map(const ps_page& p, int dots) : page(p), probe(p, guessed_metrics()), dpi(dots) {}
  // The point (as pixels, not rounded) of device point (dx, dy).
  void device_pixel(double dx, double dy, double* px, double* py) const {
    const double k = dpi / 600.0;
    if (page.landscape) {
      double across = page.paper_w * 600.0 / 72;
      double top = (across - std::round(across)) * 72 / 600;  // as the page sets it up
      *px = dy * k - top * dpi / 72;
      *py = page.paper_h * dpi / 72.0 - dx * k;
    } else {
      *px = dx * k;
      *py = dy * k;
    }
  }
  void pixel(int x, int y, double* px, double* py) const {
    device_pixel(static_cast<double>(probe.device_x(x)), static_cast<double>(probe.device_y(y)), px, py);
  }
  long long device_x(int x) const { return probe.device_x(x); }
  long long device_y(int y) const { return probe.device_y(y); }
  // A text's baseline start in txtwrite's points (from the top-left).
  void text_point(int x, int baseline_y, int* tx, int* ty) const {
    double px, py;
    device_pixel(static_cast<double>(probe.device_x(x)), static_cast<double>(probe.device_y(baseline_y)), &px, &py);
    *tx = static_cast<int>(std::lround(px * 72 / dpi));
    *ty = static_cast<int>(std::lround(py * 72 / dpi));
  }

  ps_page page;
  ps_surface probe;
  int dpi;
};

// A recording surface that measures texts with the PostScript pages'
// metrics, so that the geometry it records is the pages'.
class metric_recording : public recording_surface {
 public:
  explicit metric_recording(const font_metrics& m = roman_metrics()) : metrics(m) {}
  void text_extent(const char* s, double* w, double* h) override {
    std::string l;
    text_as_latin1(s ? s : "", s ? std::strlen(s) : 0, &l);
    *w = metrics.measure_width(l.data(), l.size());
    *h = font_metrics::MEASURE_HEIGHT;
  }
  font_metrics metrics;
};

// The numbers of a recorded call after its name ("ellipse[white] 1,2 3,4"
// gives 1 2 3 4).
inline std::vector<int> numbers_of(const std::string& call) {
  std::vector<int> v;
  const char* p = call.c_str();
  while (*p && *p != ' ') ++p;
  while (*p) {
    char* end;
    long n = std::strtol(p, &end, 10);
    if (end == p) {
      ++p;
      continue;
    }
    v.push_back(static_cast<int>(n));
    p = end;
  }
  return v;
}

}  // namespace ps_check

#endif  // KINLOOM_TESTS_APP_RENDER_PS_RENDER_SUPPORT_H
