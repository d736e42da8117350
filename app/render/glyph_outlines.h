// glyph_outlines: the outlines of the PostScript pages' font, for the ink
// of a text that runs over the paper's edge.
//
// A glyph's box (font_metrics.h) tells where its ink may lie; where only
// part of a glyph lies on the paper, the page's bounding box wants the ink
// of that part, so the outlines of the roman font (Times-Roman as Debian's
// URW fonts carry it, NimbusRoman-Regular.t1 of fonts-urw-base35, beside
// its AFM file) are read once per run by a small reader of Type 1 fonts
// of our own: the eexec and charstring encryptions, the charstring
// operators (flex and hint replacement included, hints ignored), accented
// glyphs built from two. Without the file there are no outlines and the
// boxes stand for the glyphs.
#ifndef KINLOOM_APP_RENDER_GLYPH_OUTLINES_H
#define KINLOOM_APP_RENDER_GLYPH_OUTLINES_H

#include <string>
#include <vector>

// A closed contour of a glyph, in 1/1000 em from its origin: from (x0, y0)
// a piece after the other, each a line or a cubic curve to (x3, y3).
struct glyph_contour {
  struct piece {
    bool curve;              // a curve through the controls (x1, y1), (x2, y2)
    float x1, y1, x2, y2, x3, y3;
  };
  float x0 = 0, y0 = 0;
  std::vector<piece> pieces;
};

struct glyph_outlines {
  bool from_file = false;                  // read from a font file
  std::vector<glyph_contour> latin1[256];  // the glyph of each Latin-1 byte
};

// Reads the Type 1 font in text (its PFA or PFB bytes) into *out: the
// glyphs named in the Latin-1 encoding (font_metrics.cpp's names); false
// (out empty) when it holds no charstrings.
bool parse_type1(const std::string& text, glyph_outlines* out);

// The roman font's outlines for this run, read on first use; empty when
// the font file is missing.
const glyph_outlines& roman_outlines();

// Where the roman font's Type 1 file is looked for, in order;
// null-terminated.
extern const char* const ROMAN_T1_FILES[];

#endif  // KINLOOM_APP_RENDER_GLYPH_OUTLINES_H
