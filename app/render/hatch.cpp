// Hatch lines clipped to convex polygons and ellipses.
#include "hatch.h"

#include <algorithm>
#include <cmath>

namespace {

// A family of parallel lines: direction (dx, dy) and the normal (nx, ny)
// whose dot product with a point gives the line's offset.
struct line_family {
  double dx, dy;
  double nx, ny;
};

const line_family HORIZONTAL = {1, 0, 0, 1};
const line_family VERTICAL = {0, 1, 1, 0};
// y grows downwards: rising to the right means x + y constant.
const line_family RISING = {1, -1, 1, 1};
const line_family FALLING = {1, 1, 1, -1};

// The families of a shade; n is set to their number (0 for no hatch).
int families_of(int shade, line_family out[2]) {
  switch (shade) {
    case 3: out[0] = RISING; return 1;
    case 4: out[0] = RISING; out[1] = FALLING; return 2;
    case 5: out[0] = FALLING; return 1;
    case 6: out[0] = HORIZONTAL; out[1] = VERTICAL; return 2;
    case 7: out[0] = HORIZONTAL; return 1;
    case 8: out[0] = VERTICAL; return 1;
    default: return 0;
  }
}

// Below this a clipped piece only touches the outline.
const double TOUCH = 1e-6;

// The part [t0, t1] of the line p0 + t d inside a shape; false when none.
typedef bool (*clip_func)(const void* shape, double px, double py, double dx, double dy,
                          double* t0, double* t1);
// True when the point lies inside the shape or on its outline.
typedef bool (*contains_func)(const void* shape, double x, double y);

struct convex_polygon {
  int n;
  const device_point* pts;
  double cx, cy;  // a point inside (the mean of the corners)
};

// The normal of edge i (from point i to the next), turned towards the
// inside; false for an edge of no length.
bool inward_normal(const convex_polygon& pg, int i, double* mx, double* my) {
  const device_point& a = pg.pts[i];
  const device_point& b = pg.pts[(i + 1) % pg.n];
  double ex = b.x - a.x, ey = b.y - a.y;
  if (ex == 0 && ey == 0) return false;
  *mx = -ey;
  *my = ex;
  if (*mx * (pg.cx - a.x) + *my * (pg.cy - a.y) < 0) {
    *mx = -*mx;
    *my = -*my;
  }
  return true;
}

// Cyrus-Beck clipping against a convex polygon; a line along an edge is
// outside.
bool clip_polygon(const void* shape, double px, double py, double dx, double dy, double* t0,
                  double* t1) {
  const convex_polygon& pg = *static_cast<const convex_polygon*>(shape);
  double lo = -1e300, hi = 1e300;
  for (int i = 0; i < pg.n; i++) {
    const device_point& a = pg.pts[i];
    double mx, my;
    if (!inward_normal(pg, i, &mx, &my)) continue;
    double f = mx * (px - a.x) + my * (py - a.y);  // > 0 inside
    double g = mx * dx + my * dy;
    double len = std::sqrt(mx * mx + my * my);
    if (std::fabs(g) < TOUCH * len) {
      if (f <= TOUCH * len) return false;
      continue;
    }
    double t = -f / g;
    if (g > 0)
      lo = std::max(lo, t);
    else
      hi = std::min(hi, t);
  }
  if (hi - lo <= TOUCH) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

bool polygon_contains(const void* shape, double x, double y) {
  const convex_polygon& pg = *static_cast<const convex_polygon*>(shape);
  for (int i = 0; i < pg.n; i++) {
    const device_point& a = pg.pts[i];
    double mx, my;
    if (!inward_normal(pg, i, &mx, &my)) continue;
    if (mx * (x - a.x) + my * (y - a.y) < -TOUCH * std::sqrt(mx * mx + my * my)) return false;
  }
  return true;
}

struct ellipse_box {
  double ex, ey;  // centre
  double a, b;    // half axes
};

bool clip_ellipse(const void* shape, double px, double py, double dx, double dy, double* t0,
                  double* t1) {
  const ellipse_box& e = *static_cast<const ellipse_box*>(shape);
  double ux = (px - e.ex) / e.a, uy = (py - e.ey) / e.b;
  double vx = dx / e.a, vy = dy / e.b;
  double qa = vx * vx + vy * vy;
  double qb = 2 * (ux * vx + uy * vy);
  double qc = ux * ux + uy * uy - 1;
  double disc = qb * qb - 4 * qa * qc;
  if (qa <= 0 || disc <= TOUCH) return false;
  double r = std::sqrt(disc);
  *t0 = (-qb - r) / (2 * qa);
  *t1 = (-qb + r) / (2 * qa);
  return *t1 - *t0 > TOUCH;
}

bool ellipse_contains(const void* shape, double x, double y) {
  const ellipse_box& e = *static_cast<const ellipse_box*>(shape);
  double u = (x - e.ex) / e.a, v = (y - e.ey) / e.b;
  return u * u + v * v <= 1 + TOUCH;
}

// How far an end of a clipped piece moves inwards at a time until the
// device unit it rounds to lies inside the shape.
const double INWARD_STEP = 0.05;

// The lines of shade across the box (x0, y0)-(x1, y1), clipped by clip;
// each end is the device unit nearest to the outline that lies inside the
// shape, so that no line pokes out of the outline drawn over the box.
std::vector<hatch_segment> hatch(int shade, double x0, double y0, double x1, double y1,
                                 clip_func clip, contains_func contains, const void* shape) {
  std::vector<hatch_segment> out;
  line_family fam[2];
  int nf = families_of(shade, fam);
  double w = x1 - x0, h = y1 - y0;
  if (nf == 0 || w <= 0 || h <= 0) return out;
  int side = static_cast<int>(std::max(w, h));
  int s = std::max(3, side / 6);
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  for (int f = 0; f < nf; f++) {
    const line_family& lf = fam[f];
    double nn = lf.nx * lf.nx + lf.ny * lf.ny;
    // Offsets step by s across the lines: n.p changes by s * |n| per s units.
    double step = s * std::sqrt(nn);
    if (lf.nx != 0 && lf.ny != 0) step = to_device(step);
    double c0 = lf.nx * cx + lf.ny * cy;
    // The offsets the box spans.
    double cs[4] = {lf.nx * x0 + lf.ny * y0, lf.nx * x1 + lf.ny * y0, lf.nx * x0 + lf.ny * y1,
                    lf.nx * x1 + lf.ny * y1};
    double lo = *std::min_element(cs, cs + 4), hi = *std::max_element(cs, cs + 4);
    long kmin = static_cast<long>(std::ceil((lo - c0) / step));
    long kmax = static_cast<long>(std::floor((hi - c0) / step));
    for (long k = kmin; k <= kmax; k++) {
      double c = c0 + k * step;
      double px = lf.nx * c / nn, py = lf.ny * c / nn;
      double t0, t1;
      if (!clip(shape, px, py, lf.dx, lf.dy, &t0, &t1)) continue;
      auto end_inside = [&](double t) {
        return contains(shape, to_device(px + t * lf.dx), to_device(py + t * lf.dy));
      };
      while (t0 <= t1 && !end_inside(t0)) t0 += INWARD_STEP;
      while (t1 >= t0 && !end_inside(t1)) t1 -= INWARD_STEP;
      if (t0 > t1) continue;
      hatch_segment seg = {to_device(px + t0 * lf.dx), to_device(py + t0 * lf.dy),
                           to_device(px + t1 * lf.dx), to_device(py + t1 * lf.dy)};
      if (seg.x1 == seg.x2 && seg.y1 == seg.y2) continue;
      out.push_back(seg);
    }
  }
  return out;
}

}  // namespace

std::vector<hatch_segment> hatch_polygon(int shade, int n, const device_point* pts) {
  if (n < 3 || !pts) return {};
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y, sx = 0, sy = 0;
  for (int i = 0; i < n; i++) {
    x0 = std::min(x0, static_cast<double>(pts[i].x));
    x1 = std::max(x1, static_cast<double>(pts[i].x));
    y0 = std::min(y0, static_cast<double>(pts[i].y));
    y1 = std::max(y1, static_cast<double>(pts[i].y));
    sx += pts[i].x;
    sy += pts[i].y;
  }
  convex_polygon pg = {n, pts, sx / n, sy / n};
  return hatch(shade, x0, y0, x1, y1, clip_polygon, polygon_contains, &pg);
}

std::vector<hatch_segment> hatch_ellipse(int shade, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  ellipse_box e = {x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0};
  return hatch(shade, x, y, static_cast<double>(x) + w, static_cast<double>(y) + h, clip_ellipse,
               ellipse_contains, &e);
}
