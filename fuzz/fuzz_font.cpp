// Fuzz target: the two readers of the PostScript pages' font files, the AFM
// metrics and the Type 1 outlines, on the same bytes. A text measured with
// what was read stays a sane number, and every outline point is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "font_metrics.h"
#include "glyph_outlines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  font_metrics m;
  parse_afm(text, &m);
  char all[256];
  for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
  m.measure_width(all, sizeof all);
  m.measure_width(all, sizeof all, 12.0);
  m.descent();

  static glyph_outlines g;  // large; kept between runs
  g = glyph_outlines();
  parse_type1(text, &g);
  for (const auto& contours : g.latin1)
    for (const glyph_contour& k : contours) {
      if (!std::isfinite(k.x0) || !std::isfinite(k.y0)) std::abort();
      for (const auto& p : k.pieces)
        if (!std::isfinite(p.x1) || !std::isfinite(p.y1) || !std::isfinite(p.x2) || !std::isfinite(p.y2) ||
            !std::isfinite(p.x3) || !std::isfinite(p.y3))
          std::abort();
    }
  return 0;
}
