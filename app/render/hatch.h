// Hatch patterns drawn as lines.
//
// The diagnosis shades 3 to 8 fill a symbol with a family (or two) of black
// lines whose gaps stay unpainted. Library hatch brushes do not survive
// every device (the library's PostScript wrote them as solid black, one-bit
// bitmaps turn them grey), so the renderer draws the lines itself, clipped
// to the symbol's shape, on every device alike. The routines here only compute the
// segments, in device units (y grows downwards); they include no wx header.
//
// Shades and their lines:
//   3  diagonals rising from lower left to upper right
//   4  both diagonals (cross-hatch)
//   5  diagonals falling from upper left to lower right
//   6  horizontal and vertical lines (cross-hatch)
//   7  horizontal lines
//   8  vertical lines
// Lines are spaced a sixth of the shape's larger side (3 units at least;
// the diagonals about as far apart, measured across them) and centred on
// the shape; lines that only touch its outline are left out. Each line ends
// on the device unit nearest the outline that lies inside the shape (or on
// its outline), so that no line pokes out through the outline.
#ifndef KINLOOM_APP_RENDER_HATCH_H
#define KINLOOM_APP_RENDER_HATCH_H

#include <vector>

#include "draw_surface.h"

// One hatch line: from (x1, y1) to (x2, y2).
struct hatch_segment {
  int x1, y1, x2, y2;
};

// True for the shades drawn as hatches (3 to 8).
inline bool is_hatch_shade(int shade) { return shade >= 3 && shade <= 8; }

// The hatch lines of shade inside the convex polygon pts (n corners, in
// either order); empty for a shade that is no hatch or a degenerate shape.
std::vector<hatch_segment> hatch_polygon(int shade, int n, const device_point* pts);

// The hatch lines of shade inside the ellipse with box (x, y, w, h).
std::vector<hatch_segment> hatch_ellipse(int shade, int x, int y, int w, int h);

#endif  // KINLOOM_APP_RENDER_HATCH_H
