// The graphic device's symbols: squares, circles and diamonds with the fill
// or mark of a diagnosis, the inset text, the deceased stroke, and the line
// that hops over a drop line.
//
// Diagnosis code sh: shade = sh % 100 (the sign of sh kept) picks the fill:
// 1 solid, 2 upper half solid, 3 to 8 hatches (hatch.h), 20 a central dot,
// 21 "?", 22 "!", 23 "X", anything else white; sh > 99 adds the stroke.
// Between symbols the brush is white and solid.
#include "hatch.h"
#include "wx_tre_file.h"

wx_tre_file::cell_frame wx_tre_file::frame() const {
  cell_frame f;
  f.L = curr_x;
  f.W = sq_w;
  f.H = sq_h;
  f.B = this_height - curr_y;
  f.T = f.B - f.H + 1;
  f.rx = f.W / 2;
  f.ry = f.H / 2;
  f.cx = f.L + f.rx;
  f.cy = f.T + f.ry;
  return f;
}

void wx_tre_file::set_right_brush(short shade) {
  if (shade == 1) {
    surface->set_brush(BRUSH_BLACK);
  } else if (is_hatch_shade(shade)) {
    // The outline alone; its hatch lines follow it, the gaps unpainted.
    surface->set_brush(BRUSH_NONE);
    hatch_shade = shade;
  }
}

void wx_tre_file::clear_brush() {
  surface->set_brush(BRUSH_WHITE);
  hatch_shade = 0;
}

void wx_tre_file::draw_hatch(int n, const device_point* pts) {
  if (!hatch_shade) return;
  for (const hatch_segment& s : hatch_polygon(hatch_shade, n, pts)) surface->line(s.x1, s.y1, s.x2, s.y2);
}

void wx_tre_file::draw_hatch_ellipse(int x, int y, int w, int h) {
  if (!hatch_shade) return;
  for (const hatch_segment& s : hatch_ellipse(hatch_shade, x, y, w, h)) surface->line(s.x1, s.y1, s.x2, s.y2);
}

void wx_tre_file::draw_square(short sh, const char* inset) {
  short shade = static_cast<short>(sh % 100);
  cell_frame f = frame();
  device_point p[4] = {{f.cx - f.rx, f.cy + f.ry},
                       {f.cx + f.rx, f.cy + f.ry},
                       {f.cx + f.rx, f.cy - f.ry},
                       {f.cx - f.rx, f.cy - f.ry}};
  set_right_brush(shade);
  surface->polygon(4, p);
  draw_hatch(4, p);
  if (shade == 2) {
    // The upper half solid: the bottom corners moved up to the middle row.
    p[0].y = p[1].y = f.cy;
    set_right_brush(1);
    surface->polygon(4, p);
  }
  clear_brush();
  sort_shading(shade, inset);
  if (sh > 99) draw_dead();
}

void wx_tre_file::draw_diamond(short sh, const char* inset) {
  short shade = static_cast<short>(sh % 100);
  cell_frame f = frame();
  device_point p[4] = {{f.cx - f.rx, f.cy}, {f.cx, f.cy - f.ry}, {f.cx + f.rx, f.cy}, {f.cx, f.cy + f.ry}};
  set_right_brush(shade);
  surface->polygon(4, p);
  draw_hatch(4, p);
  if (shade == 2) {
    // The upper triangle: left, top, right.
    set_right_brush(1);
    surface->polygon(3, p);
  }
  sort_shading(shade, inset);
  clear_brush();
  if (sh > 99) draw_dead();
}

void wx_tre_file::draw_circle(short sh, const char* inset) {
  short shade = static_cast<short>(sh % 100);
  cell_frame f = frame();
  set_right_brush(shade);
  surface->ellipse(f.L, f.T, f.W, f.H - 1);
  draw_hatch_ellipse(f.L, f.T, f.W, f.H - 1);
  if (shade == 2) {
    // The upper half of the same box, down to the row of the horizontal
    // diameter, T + (H - 1) / 2.
    set_right_brush(1);
    surface->half_ellipse(f.L, f.T, f.W, f.H - 1);
  }
  clear_brush();
  sort_shading(shade, inset);
  if (sh > 99) draw_dead();
}

void wx_tre_file::sort_shading(short shade, const char* inset) {
  cell_frame f = frame();
  switch (shade) {
    case 20:
      surface->set_brush(BRUSH_BLACK);
      surface->ellipse(f.L + f.W / 4, f.B - (3 * f.H) / 4 + 1, f.W / 2, (f.H - 1) / 2);
      clear_brush();
      break;
    case 21: shape_label("?"); break;
    case 22: shape_label("!"); break;
    case 23: shape_label("X"); break;
    default: break;
  }
  if (inset) shape_label(inset);
}

void wx_tre_file::shape_label(const char* s) {
  cell_frame f = frame();
  double w = 0, h = 0;
  surface->text_extent(s, &w, &h);
  float x = static_cast<float>(f.L) + (static_cast<float>(f.W) - static_cast<float>(w)) / 2;
  float y = static_cast<float>(this_height) -
            (static_cast<float>(curr_y) + (static_cast<float>(f.H) + static_cast<float>(h)) / 2);
  surface->text(s, to_device(x), to_device(y));
}

void wx_tre_file::draw_dead() {
  cell_frame f = frame();
  int dx = f.W / 4, dy = f.H / 4;
  surface->line(f.L - dx, f.B + dy, f.L + f.W + dx, f.B - f.H - dy);
}

void wx_tre_file::draw_loopable_line() {
  if (!(dropping > 0)) {
    draw(0, 0.5f, 1, 0.5f, 1);
    return;
  }
  float d = dropping;
  float a = static_cast<float>(static_cast<double>(d) - 0.25);
  float b = static_cast<float>(static_cast<double>(d) + 0.25);
  draw(0, 0.5f, a, 0.5f, 1);
  draw(a, 0.5f, a, 0.75f, 1);
  draw(a, 0.75f, b, 0.75f, 1);
  draw(b, 0.75f, b, 0.5f, 1);
  draw(b, 0.5f, 1, 0.5f, 1);
}
