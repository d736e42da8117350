// The PostScript font's metrics, read from its AFM file.
#include "font_metrics.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

// Turns an AFM text into two tables of 256 entries, widths by the code in the file and glyph boxes
// found by glyph name, with a fixed guess when no character line parses. roman_metrics hands the
// files that open to parse_afm in list order and keeps the first success in a static for the rest
// of the run. parse_afm goes through the whole text before it fills gaps, because substitutes and
// name lookups need the complete set of lines. Measuring and descent then only scale the stored
// thousandths of an em by the font size.
const char* const ROMAN_AFM_FILES[] = {
    "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.afm",
    "/usr/share/fonts/urw-base35/NimbusRoman-Regular.afm",
    nullptr,
};

namespace {

// The glyph names of the font's Latin-1 encoding (ISOLatin1Encoding), from
// code 32; the codes before it name no glyph.
const char* const LATIN1_NAMES[] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quoteright",
    "parenleft", "parenright", "asterisk", "plus", "comma", "minus", "period", "slash",
    "zero", "one", "two", "three", "four", "five", "six", "seven",
    "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",
    "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft", "backslash", "bracketright",
    "asciicircum", "underscore",
    "quoteleft", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "braceleft", "bar", "braceright",
    "asciitilde", nullptr,
    // 0x80 to 0x8F
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 0x90
    "dotlessi", "grave", "acute", "circumflex", "tilde", "macron", "breve", "dotaccent",
    "dieresis", nullptr, "ring", "cedilla", nullptr, "hungarumlaut", "ogonek", "caron",
    // 0xA0
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters",
    "questiondown",
    // 0xC0
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",
};

// latin1_name indexes by code - 32, so a name added or dropped would shift those after it or let
// the index leave the table.
static_assert(sizeof LATIN1_NAMES / sizeof LATIN1_NAMES[0] == 224, "codes 32 to 255");


// One "C" line: code, width, name and box; false when it is no such line.
bool parse_char_line(const char* line, int* code, int* width, std::string* name, glyph_box* box) {
  char c[10], semi[10], wx[10];
  // "C 65 ; WX 722 ; N A ;" gives code 65 and width 722. A code of -1 passes too; the caller
  // decides what to do with it. The %9s limits leave room for the terminator in the ten-byte
  // buffers.
  if (std::sscanf(line, "%9s%d%9s%9s%d", c, code, semi, wx, width) != 5) return false;
  if (std::strcmp(c, "C") != 0 || std::strcmp(semi, ";") != 0 || std::strcmp(wx, "WX") != 0) return false;
  name->clear();
  *box = glyph_box();
  box->advance = *width;
  if (const char* n = std::strstr(line, "; N ")) {
    n += 4;
    while (*n && *n != ' ' && *n != ';') *name += *n++;
  }
  if (const char* b = std::strstr(line, "; B ")) {
    // Ink needs all four numbers and a box with some area, so a glyph with "B 0 0 0 0" keeps its
    // advance but counts as painting nothing.
    if (std::sscanf(b + 4, "%d%d%d%d", &box->llx, &box->lly, &box->urx, &box->ury) == 4)
      box->ink = box->urx > box->llx && box->ury > box->lly;
  }
  return true;
}

// The box of a glyph whose metrics are not known: as wide as an em and as
// tall as the font's whole box, so that the page's bounding box holds it.
glyph_box unknown_glyph(int code) {
  glyph_box g;
  g.advance = 1000;
  g.llx = 0;
  g.lly = -300;
  g.urx = 1000;
  g.ury = 1100;
  g.ink = latin1_name(code) != nullptr && code != 32 && code != 0xA0;
  return g;
}

}  // namespace

// Code 65 reads entry 33, "A". The range test comes before the index, so negative codes give null
// as well.
const char* latin1_name(int code) { return code >= 32 && code < 256 ? LATIN1_NAMES[code - 32] : nullptr; }

int font_metrics::measure_width(const char* s, std::size_t n) const { return measure_width(s, n, MEASURE_HEIGHT); }

int font_metrics::descent() const { return descent(MEASURE_HEIGHT); }

int font_metrics::measure_width(const char* s, std::size_t n, double em) const {
  long long sum = 0;
  // The cast keeps bytes from 128 up from becoming negative indexes where char is signed.
  for (std::size_t i = 0; i < n; ++i) sum += measure[static_cast<unsigned char>(s[i])];
  // Truncation happens once, on the whole sum: two bytes of 722 at em 16 give 23.104, so 23, where
  // truncating each would give 22.
  double w = static_cast<double>(sum) * em / 1000.0;
  // Converting a double beyond int's range is undefined, so the width is held to the limits first.
  if (w > INT_MAX) return INT_MAX;
  if (w < INT_MIN) return INT_MIN;
  return static_cast<int>(w);
}

int font_metrics::descent(double em) const {
  // The descender is negative below the baseline and the result positive: -150 at em 16 gives 2.4,
  // so 2.
  return static_cast<int>((static_cast<float>(-descender) / 1000.0f) * static_cast<float>(em));
}

font_metrics guessed_metrics() {
  font_metrics m;
  for (int i = 0; i < 256; ++i) {
    m.measure[i] = 500;
    m.latin1[i] = unknown_glyph(i);
  }
  m.descender = -150;
  return m;
}

bool parse_afm(const std::string& text, font_metrics* out) {
  font_metrics m;
  // A mark no real width uses, so that a width of 0 in the file is told apart from a code the file
  // leaves out.
  const int UNSET = INT_MIN;
  for (int& w : m.measure) w = UNSET;
  m.descender = 0;
  std::map<std::string, glyph_box> by_name;
  bool any = false;
  std::string line, name;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line.assign(text, pos, end - pos);
    pos = end + 1;
    if (line.compare(0, 9, "Descender") == 0) {
      char key[20];
      int d;
      if (std::sscanf(line.c_str(), "%19s%d", key, &d) == 2 && std::strcmp(key, "Descender") == 0) m.descender = d;
    } else if (line.compare(0, 2, "C ") == 0) {
      int code, width;
      glyph_box box;
      if (!parse_char_line(line.c_str(), &code, &width, &name, &box)) continue;
      any = true;
      // Glyphs with a code outside the table still go into by_name, which is how accented letters
      // without a standard code reach latin1. A repeated code keeps its last width, a repeated
      // name its first box.
      if (code >= 0 && code < 256) m.measure[code] = width;
      if (!name.empty()) by_name.emplace(name, box);
    }
  }
  if (!any) {
    *out = guessed_metrics();
    return false;
  }
  // The umlauts and the sharp s measure as their base letters and the
  // standard encoding's germandbls; codes left out measure as the space.
  m.measure[196] = m.measure['A'];
  m.measure[228] = m.measure['a'];
  m.measure[214] = m.measure['O'];
  m.measure[246] = m.measure['o'];
  m.measure[220] = m.measure['U'];
  m.measure[252] = m.measure['u'];
  m.measure[223] = m.measure[251];
  int space = m.measure[' '] == UNSET ? 250 : m.measure[' '];
  for (int& w : m.measure)
    if (w == UNSET) w = space;
  // Here the byte is looked up by name, so byte 196 gets the box and advance of "Adieresis"
  // although its measuring width is that of "A".
  for (int i = 0; i < 256; ++i) {
    const char* n = latin1_name(i);
    auto it = n ? by_name.find(n) : by_name.end();
    if (it != by_name.end()) {
      m.latin1[i] = it->second;
    } else {
      m.latin1[i] = glyph_box();  // .notdef: nothing painted
      m.latin1[i].advance = space;
    }
  }
  m.from_file = true;
  *out = m;
  return true;
}

const font_metrics& roman_metrics() {
  static const font_metrics metrics = [] {
    font_metrics m = guessed_metrics();
    // m is a usable guess at each step: parse_afm writes the guess back when it fails, so a file
    // without character lines just leads on to the next path.
    for (const char* const* p = ROMAN_AFM_FILES; *p; ++p) {
      std::ifstream in(*p, std::ios::binary);
      if (!in) continue;
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (parse_afm(text, &m)) return m;
    }
    std::fprintf(stderr,
                 "KINLOOM: no font metrics (%s of the package fonts-urw-base35): "
                 "PostScript text widths are guessed\n",
                 ROMAN_AFM_FILES[0]);
    return m;
  }();
  return metrics;
}
