// The PostScript page written by the program.
//
// Written coordinates are device units with y up: a device point (x, y)
// is written as (x, -y), and the page's set-up moves the origin to the
// paper's top-left corner (as the page is read) and scales by 72 / 600.
#include "ps_surface.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

#include "jtitems.h"

namespace {

const double DEVICE_PER_INCH = 600;
const double DEVICE_PER_UNIT = DEVICE_PER_INCH / 96;   // a renderer unit at scale 1
const double DEVICE_PER_POINT = DEVICE_PER_INCH / 72;
const double POINTS_PER_DEVICE = 72 / DEVICE_PER_INCH;
// Device positions are held within this, so that every number written is
// a plain integer.
const double DEVICE_LIMIT = 1e15;
const double SCALE_LIMIT = 1e6;
const double TRANS_LIMIT = 1e9;  // points
// The font's size in renderer units at scale 1 (12 points), and where the
// baseline lies below a text's top, less the font's descent.
const int FONT_UNITS = 16;
const int BASELINE_UNITS = 12;

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

long long held_round(double v) {
  if (!(v == v)) return 0;
  return std::llround(std::clamp(v, -DEVICE_LIMIT, DEVICE_LIMIT));
}

// The procedures every page uses: L line; P polygon path; E ellipse path
// (box and the angles it runs between, closed by its chord); K pie path;
// w, b, n fill white, fill black or not, each then outlining; T text.
const char PROLOG[] =
    "%%BeginProlog\n"
    "/M matrix def\n"
    "/L { moveto lineto stroke } bind def\n"
    "/P { 3 1 roll moveto 1 sub { lineto } repeat closepath } bind def\n"
    "/U { 6 2 roll M currentmatrix pop 4 copy 3 -1 roll add 2 div 3 1 roll add 2 div exch translate\n"
    "  3 -1 roll exch sub 2 div 3 1 roll exch sub 2 div exch scale } bind def\n"
    "/E { U newpath 0 0 1 5 -2 roll arc closepath M setmatrix } bind def\n"
    "/K { U newpath 0 0 moveto 0 0 1 5 -2 roll arc closepath M setmatrix } bind def\n"
    "/w { gsave 1 setgray eofill grestore stroke } bind def\n"
    "/b { gsave eofill grestore stroke } bind def\n"
    "/n { stroke } bind def\n"
    "/T { moveto show } bind def\n"
    "%%EndProlog\n";

}  // namespace

ps_surface::ps_surface(const ps_page& given, const font_metrics& m)
    : page(given),
      metrics(m),
      brush(BRUSH_WHITE),
      ended(false),
      marked(false),
      bx0(0),
      by0(0),
      bx1(0),
      by1(0) {
  // Scales and translations beyond any paper are held to sizes that every
  // number written can hold.
  double sx = std::clamp(finite_or(page.x_scale, 1), -SCALE_LIMIT, SCALE_LIMIT);
  double sy = std::clamp(finite_or(page.y_scale, 1), -SCALE_LIMIT, SCALE_LIMIT);
  kx = DEVICE_PER_UNIT * sx;
  ky = DEVICE_PER_UNIT * sy;
  auto shift = [](float points) {
    double v = std::clamp(finite_or(points, 0), -TRANS_LIMIT, TRANS_LIMIT);
    return static_cast<long long>(std::floor(v * DEVICE_PER_POINT + 0.5));
  };
  tx = shift(page.x_trans);
  ty = shift(page.y_trans);
  line_width = static_cast<double>(held_round(1000 * kx)) / 1000;
  font_size = FONT_UNITS * kx;

  out.reserve(1 << 20);
  out += PROLOG;
  if (page.copies > 1) out += "%%BeginSetup\n/#copies " + std::to_string(page.copies) + " def\n%%EndSetup\n";
  out += "%%Page: 1 1\n";
  // The paper's top-left corner as the page is read: the top of a portrait
  // page; on a landscape page, turned, the paper's left edge, kept where a
  // whole number of device units across the paper puts it.
  double top;
  if (page.landscape) {
    out += "90 rotate\n";
    double across = page.paper_w * DEVICE_PER_POINT;
    top = (across - std::round(across)) * POINTS_PER_DEVICE;
  } else {
    top = page.paper_h;
  }
  out += "0 ";
  put(top, 6);
  out += "translate ";
  put(POINTS_PER_DEVICE, 6);
  put(POINTS_PER_DEVICE, 6);
  out += "scale\n";
  put(line_width, 3);
  out += "setlinewidth 1 setlinecap 1 setlinejoin\n";
  out +=
      "/Times-Roman findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
      "/Encoding ISOLatin1Encoding def currentdict end /Times-Roman exch definefont ";
  put(font_size, 3);
  out += "scalefont setfont\n";
}

long long ps_surface::device_x(int x) const { return held_round(x * kx) + tx; }
long long ps_surface::device_y(int y) const { return held_round(y * ky) + ty; }

void ps_surface::put(long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
  out += ' ';
}

void ps_surface::put(double v, int decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    out += "0 ";
    return;
  }
  // No trailing zeros: 6.250 is 6.25, 100.000 is 100.
  char* end = r.ptr;
  if (std::memchr(buf, '.', end - buf)) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
    buf[0] = '0';
    end = buf + 1;
  }
  out.append(buf, end);
  out += ' ';
}

void ps_surface::cover(double x0, double y0, double x1, double y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (!marked) {
    bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
    marked = true;
    return;
  }
  bx0 = std::min(bx0, x0);
  by0 = std::min(by0, y0);
  bx1 = std::max(bx1, x1);
  by1 = std::max(by1, y1);
}

void ps_surface::cover_stroke(double x0, double y0, double x1, double y1) {
  double hw = std::fabs(line_width) / 2;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  cover(x0 - hw, y0 - hw, x1 + hw, y1 + hw);
}

void ps_surface::setup() { brush = BRUSH_WHITE; }

void ps_surface::set_brush(surface_brush b) { brush = b; }

void ps_surface::fill_and_outline() {
  out += brush == BRUSH_WHITE ? "w\n" : brush == BRUSH_BLACK ? "b\n" : "n\n";
}

void ps_surface::line(int x1, int y1, int x2, int y2) {
  if (ended) return;
  stroke_line(device_x(x1), -device_y(y1), device_x(x2), -device_y(y2));
}

void ps_surface::stroke_line(long long ax, long long ay, long long bx, long long by) {
  put(ax);
  put(ay);
  put(bx);
  put(by);
  out += "L\n";
  cover_stroke(ax, ay, bx, by);
}

void ps_surface::polygon(int n, const device_point* pts) {
  if (ended || n <= 0 || !pts) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < n; ++i) {
    long long x = device_x(pts[i].x), y = -device_y(pts[i].y);
    put(x);
    put(y);
    if (i == 0 || x < x0) x0 = x;
    if (i == 0 || x > x1) x1 = x;
    if (i == 0 || y < y0) y0 = y;
    if (i == 0 || y > y1) y1 = y;
  }
  put(static_cast<long long>(n));
  out += "P ";
  fill_and_outline();
  cover_stroke(x0, y0, x1, y1);
}

void ps_surface::ellipse_path(int x, int y, int w, int h, int a2) {
  long long ax = device_x(x), bx = device_x(static_cast<int>(std::clamp<long long>(static_cast<long long>(x) + w, INT_MIN, INT_MAX)));
  long long ay = -device_y(y), by = -device_y(static_cast<int>(std::clamp<long long>(static_cast<long long>(y) + h, INT_MIN, INT_MAX)));
  if (ax == bx || ay == by) {
    // A flat box: the ellipse is a line.
    stroke_line(ax, ay, bx, by);
    return;
  }
  put(ax);
  put(ay);
  put(bx);
  put(by);
  out += a2 == 360 ? "0 360 E " : "0 180 E ";
  fill_and_outline();
  // The half above the horizontal diameter reaches from the middle to the
  // top (ay is the written top: y up).
  cover_stroke(ax, a2 == 360 ? by : (ay + by) / 2.0, bx, ay);
}

void ps_surface::ellipse(int x, int y, int w, int h) {
  if (!ended) ellipse_path(x, y, w, h, 360);
}

void ps_surface::half_ellipse(int x, int y, int w, int h) {
  if (!ended) ellipse_path(x, y, w, h, 180);
}

void ps_surface::arc(int x1, int y1, int x2, int y2, int xc, int yc) {
  if (ended) return;
  // A circle of the renderer's radius about the centre, turned with the
  // page's scales, from the start point's angle counter-clockwise to the end
  // point's (both as the page shows them: y up).
  double dx = static_cast<double>(x1) - xc, dy = static_cast<double>(y1) - yc;
  long long r = held_round(std::sqrt(dx * dx + dy * dy));
  double a1 = 0, a2 = 360;
  if (x1 != x2 || y1 != y2) {
    const double DEG = 180 / 3.14159265358979323846;
    a1 = -std::atan2(dy, dx) * DEG;
    a2 = -std::atan2(static_cast<double>(y2) - yc, static_cast<double>(x2) - xc) * DEG;
    while (a1 < 0) a1 += 360;
    while (a2 < 0) a2 += 360;
  }
  long long cx = device_x(xc), cy = -device_y(yc);
  long long rx = held_round(r * kx), ry = held_round(r * ky);
  if (rx == 0 || ry == 0) return;
  put(cx - rx);
  put(cy + ry);
  put(cx + rx);
  put(cy - ry);
  put(a1, 3);
  put(a2, 3);
  out += "K ";
  fill_and_outline();
  cover_stroke(cx - rx, cy - ry, cx + rx, cy + ry);
}

void ps_surface::text(const char* s, int x, int y) {
  if (ended || !s || !*s || font_size == 0) return;
  text_as_latin1(s, std::strlen(s), &latin1);
  if (latin1.empty()) return;
  out += '(';
  for (char ch : latin1) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 32 || c >= 127) {
      char oct[4] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                     static_cast<char>('0' + (c & 7))};
      out.append(oct, 4);
    } else {
      out += ch;
    }
  }
  out += ") ";
  long long bx = device_x(x);
  long long base = static_cast<long long>(y) + BASELINE_UNITS - metrics.descent();
  long long by = -device_y(static_cast<int>(std::clamp<long long>(base, INT_MIN, INT_MAX)));
  put(bx);
  put(by);
  out += "T\n";

  // The ink of the glyphs as the font lays them out.
  double em = font_size / 1000, advance = 0;
  for (char ch : latin1) {
    const glyph_box& g = metrics.latin1[static_cast<unsigned char>(ch)];
    if (g.ink)
      cover(bx + (advance + g.llx) * em, by + g.lly * em, bx + (advance + g.urx) * em, by + g.ury * em);
    advance += g.advance;
  }
}

void ps_surface::text_extent(const char* s, double* w, double* h) {
  text_as_latin1(s ? s : "", s ? std::strlen(s) : 0, &latin1);
  *w = metrics.measure_width(latin1.data(), latin1.size());
  *h = font_metrics::MEASURE_HEIGHT;
}

void ps_surface::end_drawing() {
  if (ended) return;
  out += "showpage\n%%EOF\n";
  ended = true;
}

std::string ps_surface::header() const {
  // The marks' box on the paper, in whole points, held to the paper.
  long long box[4] = {0, 0, 0, 0};
  if (marked) {
    double top = 0, x0, y0, x1, y1;
    if (page.landscape) {
      double across = page.paper_w * DEVICE_PER_POINT;
      top = (across - std::round(across)) * POINTS_PER_DEVICE;
      // Turned: written (x, y) lies at (-(y * k + top), x * k) on the paper.
      x0 = -(by1 * POINTS_PER_DEVICE + top);
      x1 = -(by0 * POINTS_PER_DEVICE + top);
      y0 = bx0 * POINTS_PER_DEVICE;
      y1 = bx1 * POINTS_PER_DEVICE;
    } else {
      top = page.paper_h;
      x0 = bx0 * POINTS_PER_DEVICE;
      x1 = bx1 * POINTS_PER_DEVICE;
      y0 = by0 * POINTS_PER_DEVICE + top;
      y1 = by1 * POINTS_PER_DEVICE + top;
    }
    double w = page.paper_w, h = page.paper_h;
    x0 = std::clamp(x0, 0.0, w);
    x1 = std::clamp(x1, 0.0, w);
    y0 = std::clamp(y0, 0.0, h);
    y1 = std::clamp(y1, 0.0, h);
    if (x1 > x0 && y1 > y0) {
      box[0] = static_cast<long long>(std::floor(x0));
      box[1] = static_cast<long long>(std::floor(y0));
      box[2] = static_cast<long long>(std::ceil(x1));
      box[3] = static_cast<long long>(std::ceil(y1));
    }
  }
  std::string hd = "%!PS-Adobe-3.0\n%%Creator: KINLOOMW v1.8\n%%BoundingBox:";
  for (long long v : box) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    hd += ' ';
    hd.append(buf, r.ptr);
  }
  hd += page.landscape ? "\n%%Orientation: Landscape\n" : "\n%%Orientation: Portrait\n";
  hd += "%%Pages: 1\n%%DocumentPaperSizes: ";
  hd += page.paper_name.empty() ? "A4" : page.paper_name;
  hd += "\n%%EndComments\n";
  return hd;
}

std::string ps_surface::take_document() {
  end_drawing();
  out.insert(0, header());
  std::string doc;
  doc.swap(out);
  return doc;
}
