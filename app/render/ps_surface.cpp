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

#include "glyph_outlines.h"
#include "jtitems.h"

namespace {

const double DEVICE_PER_INCH = 600;
const double DEVICE_PER_POINT = DEVICE_PER_INCH / 72;
const double POINTS_PER_DEVICE = 72 / DEVICE_PER_INCH;
// Device positions are held within this, so that every number written is
// a plain integer.
const double DEVICE_LIMIT = 1e15;
const double SCALE_LIMIT = 1e6;
const double TRANS_LIMIT = 1e9;  // points
// A renderer unit at scale 1 when the page gives none that makes sense: a
// 96th of an inch, in points; and the most a page may give.
const double FILE_UNIT = 0.75;
const double UNIT_LIMIT = 1000;
// The font's size (the baseline lies three quarters of it below a text's
// top, less the font's descent).
const double FONT_POINTS = 12;
// Around the paper, marks are written as they are within this margin
// (device units: 200 inches); beyond it they are cut.
const double MARGIN = 200 * DEVICE_PER_INCH;
// How far an ellipse written as a polygon may lie inside its curve (a
// hundredth of a point), and how far the polygon that the bounding box
// follows an ellipse with may at most (device units); the most corners
// either has.
const double WRITE_TOLERANCE = 0.08;
const double COVER_TOLERANCE = 0.5;
const int MOST_CORNERS = 1 << 15;
// The steps of half a turn of the polygon that the bounding box takes the
// pen's round ends for.
const int PEN_STEPS = 32;
const double PI = 3.14159265358979323846;
// Texts at least this large (points) count by their glyphs' outlines
// where they run over the paper's edge; smaller ones by their boxes.
const double OUTLINE_TEXT = 25;
// Texts larger than this (points) go without the blanks at their end.
const double LARGE_TEXT = 12.5;

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

long long held_round(double v) {
  if (!(v == v)) return 0;
  return std::llround(std::clamp(v, -DEVICE_LIMIT, DEVICE_LIMIT));
}

// Boxes (x0 <= x1, y0 <= y1), points and polygons in written units; the
// surface's own types.
template <class Box>
bool meets(const Box& a, const Box& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
template <class Box>
bool within(const Box& a, const Box& b) {
  return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1;
}

// The part of the polygon pts inside box b (Sutherland and Hodgman: one
// side of the box after the other).
template <class Path, class Box>
Path clip_polygon(const Path& pts, const Box& b) {
  Path cur = pts, next;
  for (int side = 0; side < 4 && !cur.empty(); ++side) {
    // Inside: x >= x0, x <= x1, y >= y0, y <= y1 in turn; the crossing of
    // the side's line by the edge p-q.
    auto in = [&](const auto& p) {
      return side == 0 ? p.x >= b.x0 : side == 1 ? p.x <= b.x1 : side == 2 ? p.y >= b.y0 : p.y <= b.y1;
    };
    auto cross = [&](const auto& p, const auto& q) {
      auto r = p;
      if (side < 2) {
        double x = side == 0 ? b.x0 : b.x1;
        r.x = x;
        r.y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
      } else {
        double y = side == 2 ? b.y0 : b.y1;
        r.y = y;
        r.x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
      }
      return r;
    };
    next.clear();
    for (size_t i = 0; i < cur.size(); ++i) {
      const auto& p = cur[i];
      const auto& q = cur[(i + 1) % cur.size()];
      bool pin = in(p), qin = in(q);
      if (pin) next.push_back(p);
      if (pin != qin) next.push_back(cross(p, q));
    }
    cur.swap(next);
  }
  return cur;
}

// Cuts the segment a-b to box b (Liang and Barsky); false when no part of
// it lies inside.
template <class Spot, class Box>
bool clip_segment(Spot* a, Spot* b, const Box& box) {
  double t0 = 0, t1 = 1, dx = b->x - a->x, dy = b->y - a->y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a->x - box.x0, box.x1 - a->x, a->y - box.y0, box.y1 - a->y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  Spot s = *a;
  a->x = s.x + t0 * dx, a->y = s.y + t0 * dy;
  b->x = s.x + t1 * dx, b->y = s.y + t1 * dy;
  return true;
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
  double unit = finite_or(page.unit, FILE_UNIT);
  if (!(unit > 0)) unit = FILE_UNIT;
  unit = std::min(unit, UNIT_LIMIT);
  kx = DEVICE_PER_INCH * unit / 72 * sx;
  ky = DEVICE_PER_INCH * unit / 72 * sy;
  auto shift = [](float points) {
    double v = std::clamp(finite_or(points, 0), -TRANS_LIMIT, TRANS_LIMIT);
    return static_cast<long long>(std::floor(v * DEVICE_PER_POINT + 0.5));
  };
  tx = shift(page.x_trans);
  ty = shift(page.y_trans);
  line_width = static_cast<double>(held_round(1000 * kx)) / 1000;
  font_units = FONT_POINTS / unit;
  baseline_units = static_cast<int>(std::lround(font_units * 3 / 4));
  font_size = font_units * kx;

  out.reserve(1 << 20);
  out += PROLOG;
  if (page.copies > 1) out += "%%BeginSetup\n/#copies " + std::to_string(page.copies) + " def\n%%EndSetup\n";
  out += "%%Page: 1 1\n";
  // The paper's top-left corner as the page is read: the top of a portrait
  // page; on a landscape page, turned, the paper's left edge, kept where a
  // whole number of device units across the paper puts it. The paper in
  // written units follows: written (x, y) lies at (x * k, y * k + top) on
  // a portrait page and at (-(y * k + top), x * k) on a landscape one, k
  // the points of a device unit.
  double top, w = std::max(page.paper_w, 0), h = std::max(page.paper_h, 0);
  if (page.landscape) {
    out += "90 rotate\n";
    double across = page.paper_w * DEVICE_PER_POINT;
    top = (across - std::round(across)) * POINTS_PER_DEVICE;
    paper = {0, -(w + top) * DEVICE_PER_POINT, h * DEVICE_PER_POINT, -top * DEVICE_PER_POINT};
  } else {
    top = page.paper_h;
    paper = {0, -h * DEVICE_PER_POINT, w * DEVICE_PER_POINT, 0};
  }
  margin = {paper.x0 - MARGIN, paper.y0 - MARGIN, paper.x1 + MARGIN, paper.y1 + MARGIN};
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
  // Only what lies on the paper is ink.
  x0 = std::max(x0, paper.x0);
  y0 = std::max(y0, paper.y0);
  x1 = std::min(x1, paper.x1);
  y1 = std::min(y1, paper.y1);
  if (x1 <= x0 || y1 <= y0) return;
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

ps_surface::area ps_surface::box_of(const path& pts) {
  area box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const spot& p : pts) {
    box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

ps_surface::area ps_surface::stroked(double x0, double y0, double x1, double y1) const {
  double hw = std::fabs(line_width) / 2;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  return {x0 - hw, y0 - hw, x1 + hw, y1 + hw};
}

void ps_surface::cover_stroke_on_paper(spot a, spot b, double slack) {
  double r = std::fabs(line_width) / 2 + slack;
  area ink{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
  if (!meets(ink, paper)) return;
  if (within(ink, paper) || r <= 0) {
    cover(ink.x0, ink.y0, ink.x1, ink.y1);
    return;
  }
  // Its ink on the paper lies inside ink cut to the paper: when the box
  // holds that already, the stroke cannot grow it.
  if (already_covered(ink)) return;
  // The stroke with its round ends, inside a polygon whose sides touch its
  // outline: half a turn about b, half a turn about a; cut to the paper.
  double reach = r / std::cos(PI / (2 * PEN_STEPS));
  double along = std::atan2(b.y - a.y, b.x - a.x);
  path pen;
  pen.reserve(2 * PEN_STEPS + 2);
  for (int end = 0; end < 2; ++end) {
    spot c = end == 0 ? b : a;
    for (int k = 0; k <= PEN_STEPS; ++k) {
      double t = along - PI / 2 + end * PI + k * PI / PEN_STEPS;
      pen.push_back({c.x + reach * std::cos(t), c.y + reach * std::sin(t)});
    }
  }
  path cut = clip_polygon(pen, paper);
  if (cut.empty()) return;
  area box = box_of(cut);
  cover(box.x0, box.y0, box.x1, box.y1);
}

bool ps_surface::already_covered(const area& ink) const {
  return marked && std::max(ink.x0, paper.x0) >= bx0 && std::max(ink.y0, paper.y0) >= by0 &&
         std::min(ink.x1, paper.x1) <= bx1 && std::min(ink.y1, paper.y1) <= by1;
}

void ps_surface::cover_cut_shape(const path& pts, double slack) {
  for (size_t i = 0; i < pts.size(); ++i) cover_stroke_on_paper(pts[i], pts[(i + 1) % pts.size()], slack);
  if (brush != BRUSH_BLACK) return;  // white is no ink
  if (pts.size() < 3 || already_covered(box_of(pts))) return;
  path cut = clip_polygon(pts, paper);
  if (cut.size() < 3) return;
  area box = box_of(cut);
  cover(box.x0, box.y0, box.x1, box.y1);
}

void ps_surface::write_path(const path& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    put(pts[i].x, 2);
    put(pts[i].y, 2);
    out += i == 0 ? "moveto\n" : "lineto\n";
  }
  out += "closepath ";
  fill_and_outline();
}

double ps_surface::cover_tolerance() const {
  // A curve that grazes the paper's edge touches it over a length that
  // grows with the square root of the depth: the chords keep well within
  // the pen.
  return std::min(COVER_TOLERANCE, std::fabs(line_width) / 16);
}

ps_surface::placement ps_surface::place(const area& ink) const {
  if (!meets(ink, margin)) return FAR_OFF;
  return within(ink, margin) ? AS_IS : CUT;
}

void ps_surface::write_cut(const path& pts) {
  path cut = clip_polygon(pts, margin);
  if (cut.size() >= 3) write_path(cut);
}

ps_surface::path ps_surface::curve(spot c, double sx, double sy, double a1, double a2, bool pie, double tolerance,
                                   double* slack) const {
  double r = std::max(std::fabs(sx), std::fabs(sy));
  double span = (a2 - a1) * PI / 180;
  double step = tolerance < r ? 2 * std::acos(1 - tolerance / r) : PI / 2;
  double steps = std::ceil(span / step);
  int n = static_cast<int>(std::clamp(steps == steps ? steps : 1.0, 1.0, static_cast<double>(MOST_CORNERS)));
  step = span / n;
  *slack = r * (1 - std::cos(step / 2));
  path pts;
  pts.reserve(static_cast<size_t>(n) + 2);
  if (pie) pts.push_back(c);
  // A whole turn does not repeat its first corner.
  int last = a2 - a1 >= 360 ? n - 1 : n;
  for (int i = 0; i <= last; ++i) {
    double t = a1 * PI / 180 + i * step;
    pts.push_back({c.x + sx * std::cos(t), c.y + sy * std::sin(t)});
  }
  return pts;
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
  area ink = stroked(ax, ay, bx, by);
  placement at = place(ink);
  if (at == FAR_OFF) return;
  spot a{static_cast<double>(ax), static_cast<double>(ay)}, b{static_cast<double>(bx), static_cast<double>(by)};
  if (at == AS_IS) {
    put(ax);
    put(ay);
    put(bx);
    put(by);
  } else {
    if (!clip_segment(&a, &b, margin)) return;
    put(a.x, 2);
    put(a.y, 2);
    put(b.x, 2);
    put(b.y, 2);
  }
  out += "L\n";
  if (within(ink, paper))
    cover(ink.x0, ink.y0, ink.x1, ink.y1);
  else
    cover_stroke_on_paper(a, b, 0);
}

void ps_surface::polygon(int n, const device_point* pts) {
  if (ended || n <= 0 || !pts) return;
  path corners(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    corners[i] = {static_cast<double>(device_x(pts[i].x)), static_cast<double>(-device_y(pts[i].y))};
  area box = box_of(corners);
  area ink = stroked(box.x0, box.y0, box.x1, box.y1);
  placement at = place(ink);
  if (at == FAR_OFF) return;
  if (at == CUT) {
    write_cut(corners);
  } else {
    for (const spot& p : corners) {
      put(static_cast<long long>(p.x));
      put(static_cast<long long>(p.y));
    }
    put(static_cast<long long>(n));
    out += "P ";
    fill_and_outline();
  }
  if (within(ink, paper))
    cover(ink.x0, ink.y0, ink.x1, ink.y1);
  else
    cover_cut_shape(corners, 0);
}

void ps_surface::ellipse_path(int x, int y, int w, int h, int a2) {
  long long ax = device_x(x), bx = device_x(static_cast<int>(std::clamp<long long>(static_cast<long long>(x) + w, INT_MIN, INT_MAX)));
  long long ay = -device_y(y), by = -device_y(static_cast<int>(std::clamp<long long>(static_cast<long long>(y) + h, INT_MIN, INT_MAX)));
  if (ax == bx || ay == by) {
    // A flat box: the ellipse is a line.
    stroke_line(ax, ay, bx, by);
    return;
  }
  // As the page's E draws it: about the box's centre, (cos t, sin t) scaled
  // by half the box.
  spot c{(ax + bx) / 2.0, (ay + by) / 2.0};
  double sx = (bx - ax) / 2.0, sy = (ay - by) / 2.0;
  // The half above the horizontal diameter reaches from the middle to the
  // top (ay is the written top: y up).
  area ink = stroked(ax, a2 == 360 ? by : c.y, bx, ay);
  placement at = place(ink);
  if (at == FAR_OFF) return;
  double slack;
  if (at == CUT) {
    write_cut(curve(c, sx, sy, 0, a2, false, WRITE_TOLERANCE, &slack));
  } else {
    put(ax);
    put(ay);
    put(bx);
    put(by);
    out += a2 == 360 ? "0 360 E " : "0 180 E ";
    fill_and_outline();
  }
  if (within(ink, paper)) {
    cover(ink.x0, ink.y0, ink.x1, ink.y1);
  } else {
    path pts = curve(c, sx, sy, 0, a2, false, cover_tolerance(), &slack);
    cover_cut_shape(pts, slack);
  }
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
    const double DEG = 180 / PI;
    a1 = -std::atan2(dy, dx) * DEG;
    a2 = -std::atan2(static_cast<double>(y2) - yc, static_cast<double>(x2) - xc) * DEG;
    while (a1 < 0) a1 += 360;
    while (a2 < 0) a2 += 360;
  }
  long long cx = device_x(xc), cy = -device_y(yc);
  long long rx = held_round(r * kx), ry = held_round(r * ky);
  if (rx == 0 || ry == 0) return;
  area ink = stroked(cx - rx, cy - ry, cx + rx, cy + ry);
  placement at = place(ink);
  if (at == FAR_OFF) return;
  // The page's arc runs counter-clockwise: an end angle below the start is
  // a turn further on.
  double w1 = a1, w2 = a2;
  while (w2 < w1) w2 += 360;
  spot c{static_cast<double>(cx), static_cast<double>(cy)};
  double slack;
  if (at == CUT) {
    write_cut(curve(c, static_cast<double>(rx), static_cast<double>(ry), w1, w2, true, WRITE_TOLERANCE, &slack));
  } else {
    put(cx - rx);
    put(cy + ry);
    put(cx + rx);
    put(cy - ry);
    put(a1, 3);
    put(a2, 3);
    out += "K ";
    fill_and_outline();
  }
  if (within(ink, paper)) {
    cover(ink.x0, ink.y0, ink.x1, ink.y1);
  } else {
    path pts = curve(c, static_cast<double>(rx), static_cast<double>(ry), w1, w2, true, cover_tolerance(), &slack);
    cover_cut_shape(pts, slack);
  }
}

void ps_surface::text(const char* s, int x, int y) {
  if (ended || !s || !*s) return;
  text_as_latin1(s, std::strlen(s), &latin1);
  // Glyphs that paint nothing (blanks) end many texts. A text set larger
  // than the 12 points of a page at scale 1 goes without them, so that
  // readers that draw large glyphs as outlines find no ink at their empty
  // outlines' starts (Ghostscript's bounding box does); pages at scale 1
  // and below keep them.
  if (std::fabs(font_size) * POINTS_PER_DEVICE > LARGE_TEXT)
    while (!latin1.empty() && !metrics.latin1[static_cast<unsigned char>(latin1.back())].ink) latin1.pop_back();
  if (latin1.empty()) return;
  long long bx = device_x(x);
  long long base = static_cast<long long>(y) + baseline_units - metrics.descent(font_units);
  long long by = -device_y(static_cast<int>(std::clamp<long long>(base, INT_MIN, INT_MAX)));

  // The ink of the glyphs as the font lays them out; a text none of whose
  // glyphs comes near the paper is not written.
  double em = font_size / 1000, advance = 0;
  area ink{static_cast<double>(bx), static_cast<double>(by), static_cast<double>(bx), static_cast<double>(by)};
  glyphs.clear();
  for (char ch : latin1) {
    const glyph_box& g = metrics.latin1[static_cast<unsigned char>(ch)];
    if (g.ink) {
      area a{bx + (advance + g.llx) * em, by + g.lly * em, bx + (advance + g.urx) * em, by + g.ury * em};
      if (a.x0 > a.x1) std::swap(a.x0, a.x1);
      if (a.y0 > a.y1) std::swap(a.y0, a.y1);
      ink = glyphs.empty() ? a : area{std::min(ink.x0, a.x0), std::min(ink.y0, a.y0), std::max(ink.x1, a.x1), std::max(ink.y1, a.y1)};
      glyphs.push_back({a, {bx + advance * em, static_cast<double>(by)}, static_cast<unsigned char>(ch)});
    }
    advance += g.advance;
  }
  if (place(ink) == FAR_OFF) return;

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
  put(bx);
  put(by);
  out += "T\n";
  // A large glyph over the paper's edge counts with the part of its
  // outline on the paper, when the font's outlines are the font's whose
  // metrics these are. Readers fill such glyphs from their outlines, while
  // they place small ones as images made once, whose box counts whole.
  bool large = std::fabs(font_size) * POINTS_PER_DEVICE >= OUTLINE_TEXT;
  const glyph_outlines* outlines =
      large && metrics.from_file && roman_outlines().from_file ? &roman_outlines() : nullptr;
  for (const glyph_mark& g : glyphs) {
    const area& a = g.box;
    if (!within(a, paper) && meets(a, paper) && outlines && !outlines->latin1[g.code].empty())
      cover_outline(outlines->latin1[g.code], g.origin, em);
    else
      cover(a.x0, a.y0, a.x1, a.y1);
  }
}

void ps_surface::cover_outline(const std::vector<glyph_contour>& contours, spot origin, double em) {
  // The contours as lines, no further than FLAT from their curves.
  const double FLAT = 0.05;
  std::vector<std::pair<spot, spot>> edges;
  auto at = [&](float x, float y) { return spot{origin.x + x * em, origin.y + y * em}; };
  for (const glyph_contour& c : contours) {
    spot start = at(c.x0, c.y0), p = start;
    for (const glyph_contour::piece& k : c.pieces) {
      spot q = at(k.x3, k.y3);
      if (k.curve) {
        spot c1 = at(k.x1, k.y1), c2 = at(k.x2, k.y2);
        double d = std::max(std::hypot(p.x - 2 * c1.x + c2.x, p.y - 2 * c1.y + c2.y),
                            std::hypot(c1.x - 2 * c2.x + q.x, c1.y - 2 * c2.y + q.y));
        int n = static_cast<int>(std::clamp(std::ceil(std::sqrt(0.75 * d / FLAT)), 1.0, 4096.0));
        spot prev = p;
        for (int i = 1; i <= n; ++i) {
          double t = static_cast<double>(i) / n, u = 1 - t;
          double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
          spot r{w0 * p.x + w1 * c1.x + w2 * c2.x + w3 * q.x, w0 * p.y + w1 * c1.y + w2 * c2.y + w3 * q.y};
          edges.push_back({prev, r});
          prev = r;
        }
      } else {
        edges.push_back({p, q});
      }
      p = q;
    }
    if (p.x != start.x || p.y != start.y) edges.push_back({p, start});
  }
  // The ink on the paper is bounded by the outline's parts on the paper
  // and by the paper's sides where they run through the ink (non-zero
  // winding, as the font fills).
  bool any = false;
  area box{0, 0, 0, 0};
  auto take = [&](spot v) {
    box = any ? area{std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)}
              : area{v.x, v.y, v.x, v.y};
    any = true;
  };
  for (auto e : edges)
    if (clip_segment(&e.first, &e.second, paper)) take(e.first), take(e.second);
  auto winding = [&](spot m) {
    int w = 0;
    for (const auto& e : edges) {
      const spot &a = e.first, &b = e.second;
      double cross = (b.x - a.x) * (m.y - a.y) - (m.x - a.x) * (b.y - a.y);
      if (a.y <= m.y && m.y < b.y && cross > 0) ++w;
      if (b.y <= m.y && m.y < a.y && cross < 0) --w;
    }
    return w;
  };
  const spot corners[4] = {{paper.x0, paper.y0}, {paper.x1, paper.y0}, {paper.x1, paper.y1}, {paper.x0, paper.y1}};
  for (int side = 0; side < 4; ++side) {
    spot s0 = corners[side], s1 = corners[(side + 1) % 4];
    std::vector<double> ts = {0, 1};
    for (const auto& e : edges) {
      spot a = e.first, b = e.second;
      // Where the edge crosses the side (a horizontal or vertical line).
      bool across = side % 2 == 0 ? (a.y - s0.y) * (b.y - s0.y) <= 0 && a.y != b.y
                                  : (a.x - s0.x) * (b.x - s0.x) <= 0 && a.x != b.x;
      if (!across) continue;
      double t;
      if (side % 2 == 0) {
        double x = a.x + (s0.y - a.y) * (b.x - a.x) / (b.y - a.y);
        t = (x - s0.x) / (s1.x - s0.x);
      } else {
        double y = a.y + (s0.x - a.x) * (b.y - a.y) / (b.x - a.x);
        t = (y - s0.y) / (s1.y - s0.y);
      }
      if (t > 0 && t < 1) ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    for (size_t i = 0; i + 1 < ts.size(); ++i) {
      double tm = (ts[i] + ts[i + 1]) / 2;
      spot m{s0.x + tm * (s1.x - s0.x), s0.y + tm * (s1.y - s0.y)};
      if (winding(m) == 0) continue;
      take({s0.x + ts[i] * (s1.x - s0.x), s0.y + ts[i] * (s1.y - s0.y)});
      take({s0.x + ts[i + 1] * (s1.x - s0.x), s0.y + ts[i + 1] * (s1.y - s0.y)});
    }
  }
  if (any) cover(box.x0 - FLAT, box.y0 - FLAT, box.x1 + FLAT, box.y1 + FLAT);
}

void ps_surface::text_extent(const char* s, double* w, double* h) {
  text_as_latin1(s ? s : "", s ? std::strlen(s) : 0, &latin1);
  *w = metrics.measure_width(latin1.data(), latin1.size(), font_units);
  *h = font_units;
}

void ps_surface::end_drawing() {
  if (ended) return;
  out += "showpage\n%%EOF\n";
  ended = true;
}

std::string ps_surface::header() const {
  // The ink's box on the paper, in whole points outwards, held to the
  // paper.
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
