// font_metrics: the widths and glyph boxes of the PostScript pages' font.
//
// Pages are set in the 12-point roman font (Times-Roman, its Latin-1
// encoding). Its metrics come from the AFM file that Debian's URW fonts
// carry (package fonts-urw-base35), read once per run by a small reader of
// our own; no temporary folder or environment variable enters. Two sets are
// kept:
//
// - measuring widths, by byte, as the drawing's text extents have always
//   been taken: the width an AFM line "C code ; WX width" gives for that
//   code of the font's standard encoding, the width of the space for a code
//   it leaves out, and, for the German umlauts and the sharp s, the widths
//   of their base letters. A text measures the sum times 16 / 1000,
//   truncated, in renderer units (a 96th of an inch: 12 points are 16
//   units), 16 high; so every text line is cut where it always was. A page
//   drawn in other units (the printer's points: 12 units) measures with the
//   font's size in its units in place of 16;
// - the glyph each Latin-1 byte shows (found by its name), with its advance
//   and ink box, for the page's bounding box.
//
// Without the AFM file the measuring widths are the guess of half an em a
// glyph (8 units), with a descender of 150/1000 em.
#ifndef KINLOOM_APP_RENDER_FONT_METRICS_H
#define KINLOOM_APP_RENDER_FONT_METRICS_H

#include <string>

// A glyph's advance and ink box, in 1/1000 em.
struct glyph_box {
  int advance = 0;
  int llx = 0, lly = 0, urx = 0, ury = 0;
  bool ink = false;  // false for a glyph that paints nothing (space, .notdef)
};

struct font_metrics {
  bool from_file = false;   // read from an AFM file; else the guess
  int measure[256] = {};    // measuring width of each byte, 1/1000 em
  int descender = -150;     // the file's Descender, 1/1000 em
  glyph_box latin1[256];    // the glyph of each Latin-1 byte

  // The measuring width of the Latin-1 bytes s (n of them), renderer units;
  // every text measures MEASURE_HEIGHT high.
  int measure_width(const char* s, std::size_t n) const;
  static constexpr int MEASURE_HEIGHT = 16;
  // The part of a text line's height below its baseline, in renderer units.
  int descent() const;
  // The same for the font em units high (12 points in the page's units).
  int measure_width(const char* s, std::size_t n, double em) const;
  int descent(double em) const;
};

// The guess used without a metric file.
font_metrics guessed_metrics();

// Parses the text of an AFM file into *m; false (m holding the guess) when
// it holds no character metrics.
bool parse_afm(const std::string& text, font_metrics* m);

// The roman font's metrics for this run, read on first use from the
// installed AFM file; when it is missing, says so once on standard error and
// gives the guess.
const font_metrics& roman_metrics();

// The name of the glyph that Latin-1 byte code shows (ISOLatin1Encoding),
// or null for none.
const char* latin1_name(int code);

// Where the roman font's AFM file is looked for, in order; null-terminated.
extern const char* const ROMAN_AFM_FILES[];

#endif  // KINLOOM_APP_RENDER_FONT_METRICS_H
