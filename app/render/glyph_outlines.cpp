// The roman font's outlines, read from its Type 1 file.
#include "glyph_outlines.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "font_metrics.h"

// Decodes a Type 1 font into contours for the 256 Latin-1 bytes. parse_type1 strips the segment
// headers, decrypts the part after "eexec" and collects the subroutines and charstrings, still
// encrypted, in two tables. A single charstring_runner then takes each Latin-1 glyph name,
// decrypts its charstring and runs it over an operand stack, a current point and an open contour,
// all reset between glyphs. roman_outlines does this once per run with the first file that parses
// and keeps the result in a static.
const char* const ROMAN_T1_FILES[] = {
    "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1",
    "/usr/share/fonts/urw-base35/NimbusRoman-Regular.t1",
    nullptr,
};

namespace {

using bytes = std::string;

// The two encryptions of Type 1 fonts: eexec (key 55665) over the private
// part, 4330 over each charstring; the first skip bytes are random.
bytes decrypt(const bytes& in, unsigned short key, std::size_t skip) {
  bytes out;
  out.reserve(in.size());
  unsigned short r = key;
  for (unsigned char c : in) {
    out += static_cast<char>(c ^ (r >> 8));
    // The key moves on with the cipher byte, not the plain one, so decoding has to start at the
    // first byte; the skipped bytes are decrypted too and dropped only at the end. The cast keeps
    // the low 16 bits.
    r = static_cast<unsigned short>((c + r) * 52845u + 22719u);
  }
  return out.size() > skip ? out.substr(skip) : bytes();
}

// The font's bytes without the segment headers of a PFB file.
bytes unwrap_pfb(const bytes& text) {
  if (text.empty() || static_cast<unsigned char>(text[0]) != 0x80) return text;
  bytes out;
  std::size_t p = 0;
  // A segment starts with six bytes: 0x80, a type and a four-byte length, low byte first. Type 3
  // marks the end. Length bytes 16, 2, 0, 0 mean 528.
  while (p + 6 <= text.size() && static_cast<unsigned char>(text[p]) == 0x80 && text[p + 1] != 3) {
    std::size_t n = static_cast<unsigned char>(text[p + 2]) | static_cast<unsigned char>(text[p + 3]) << 8 |
                    static_cast<unsigned char>(text[p + 4]) << 16 |
                    static_cast<std::size_t>(static_cast<unsigned char>(text[p + 5])) << 24;
    p += 6;
    // A length beyond the end of the file is cut to what is there, which also keeps p within the
    // text.
    if (n > text.size() - p) n = text.size() - p;
    out.append(text, p, n);
    p += n;
  }
  return out;
}

// The private part after "eexec", decrypted (written in hex or binary).
bytes private_part(const bytes& font) {
  std::size_t at = font.find("eexec");
  if (at == bytes::npos) return bytes();
  at += 5;
  while (at < font.size() && std::isspace(static_cast<unsigned char>(font[at]))) ++at;
  // Four hex digits at the start mean the hex form; anything else is taken as binary.
  bool hex = font.size() - at >= 4;
  for (std::size_t i = at; hex && i < at + 4; ++i) hex = std::isxdigit(static_cast<unsigned char>(font[i])) != 0;
  bytes cipher;
  if (hex) {
    // The first digit of a pair waits here; -1 means none, as 0 is a digit. "4F" gives 4 * 16 + 15
    // = 79, even with a line break between the two.
    int half = -1;
    for (std::size_t i = at; i < font.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(font[i]);
      if (std::isspace(c)) continue;
      if (!std::isxdigit(c)) break;
      int v = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
      if (half < 0) {
        half = v;
      } else {
        cipher += static_cast<char>(half * 16 + v);
        half = -1;
      }
    }
  } else {
    cipher = font.substr(at);
  }
  return decrypt(cipher, 55665, 4);
}

// A reader of the private part's tokens.
struct scanner {
  // Only a reference: the string scanned must outlive the scanner.
  const bytes& s;
  std::size_t p;
  void blanks() {
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
  }
  bytes token() {
    blanks();
    // The token ends on the blank after it, which is not consumed; binary relies on that. At the
    // end of the text the token is empty.
    std::size_t b = p;
    while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    return s.substr(b, p - b);
  }
  // "len RD <len bytes>": the bytes, or false.
  bool binary(bytes* out) {
    bytes len = token();
    bytes rd = token();
    if (len.empty() || !std::isdigit(static_cast<unsigned char>(len[0])) || rd.empty()) return false;
    std::size_t n = std::strtoul(len.c_str(), nullptr, 10);
    // Exactly one byte is skipped, not a run of blanks, since the data may itself begin with a
    // byte that looks like one.
    ++p;  // the one blank after RD
    // p can now be one past the end; testing that first keeps the subtraction from wrapping.
    if (p > s.size() || n > s.size() - p) return false;
    *out = s.substr(p, n);
    p += n;
    return true;
  }
};

// Standard encoding codes that accented glyphs are built from: the letters
// as ASCII, the accents.
const char* standard_name(int code) {
  static const std::map<int, const char*> accents = {
      {193, "grave"}, {194, "acute"},    {195, "circumflex"},   {196, "tilde"},  {197, "macron"},
      {198, "breve"}, {199, "dotaccent"}, {200, "dieresis"},    {202, "ring"},   {203, "cedilla"},
      {205, "hungarumlaut"}, {206, "ogonek"}, {207, "caron"},   {245, "dotlessi"}};
  if (code >= 32 && code < 127) return latin1_name(code);
  auto it = accents.find(code);
  return it == accents.end() ? nullptr : it->second;
}

// A charstring number as an int, held within +-2^20 (NaN is 0).
int whole(double v) {
  // NaN is the one value unequal to itself. It would pass through clamp, and converting it to int
  // is undefined.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1048576.0, 1048576.0));
}

// Runs charstrings into contours.
class charstring_runner {
 public:
  charstring_runner(const std::vector<bytes>& subrs, const std::map<bytes, bytes>& glyphs, int len_iv)
      : subrs_(subrs), glyphs_(glyphs), len_iv_(len_iv) {}

  // The contours of the glyph named name; empty when it has none.
  std::vector<glyph_contour> glyph(const bytes& name) {
    // Nothing of the glyph before carries over (a contour it left open
    // belonged to what was cleared).
    out_.clear();
    stack_.clear();
    results_.clear();
    flex_points_.clear();
    x_ = y_ = 0;
    open_ = flex_ = false;
    auto it = glyphs_.find(name);
    if (it != glyphs_.end()) draw(it->second, 0, 0, 0);
    return out_;
  }

 private:
  // Bounds subroutines that call themselves and accented glyphs that name themselves as a part.
  static const int MOST_DEPTH = 12;
  static const std::size_t MOST_STACK = 64;

  void push(double v) {
    if (stack_.size() < MOST_STACK) stack_.push_back(v);
  }
  // Operators read their operands from the bottom of the stack, while pop takes from the top. A
  // missing operand counts as 0, so a short charstring gives a wrong shape rather than a bad read.
  double arg(std::size_t i) const { return i < stack_.size() ? stack_[i] : 0; }
  double pop() {
    if (stack_.empty()) return 0;
    double v = stack_.back();
    stack_.pop_back();
    return v;
  }
  // Only notes the point. The contour is made by start when something is drawn, so moves in a row
  // leave no empty contours.
  void move_to(double x, double y) {
    x_ = x, y_ = y;
    open_ = false;
  }
  void start() {
    if (open_) return;
    glyph_contour c;
    c.x0 = static_cast<float>(x_), c.y0 = static_cast<float>(y_);
    out_.push_back(c);
    open_ = true;
  }
  void line_to(double x, double y) {
    start();
    out_.back().pieces.push_back({false, 0, 0, 0, 0, static_cast<float>(x), static_cast<float>(y)});
    x_ = x, y_ = y;
  }
  // Each pair is relative to the point before it: from (100, 0), the steps (0, 50), (20, 30), (40,
  // 0) give (100, 50), (120, 80) and (160, 80).
  void curve_by(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    start();
    double x1 = x_ + dx1, y1 = y_ + dy1, x2 = x1 + dx2, y2 = y1 + dy2, x3 = x2 + dx3, y3 = y2 + dy3;
    out_.back().pieces.push_back({true, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                  static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3)});
    x_ = x3, y_ = y3;
  }

  // Runs one charstring (a glyph's or a subroutine's) with the glyph's
  // origin at (ox, oy); false once the glyph has ended.
  bool draw(const bytes& code, double ox, double oy, int depth) {
    if (depth > MOST_DEPTH) return false;
    bytes plain = decrypt(code, 4330, static_cast<std::size_t>(len_iv_));
    for (std::size_t i = 0; i < plain.size(); ++i) {
      int v = static_cast<unsigned char>(plain[i]);
      // Past the end this gives 0 and does not advance, so a number cut short still ends the loop.
      auto next = [&]() { return i + 1 < plain.size() ? static_cast<unsigned char>(plain[++i]) : 0; };
      if (v >= 32) {
        // Numbers take one, two or five bytes: 139 is 0 and 239 is 100; 248 followed by 10 is 256
        // + 10 + 108 = 374; 251 followed by 0 is -108; 255 leads a signed 32-bit value, high byte
        // first.
        if (v <= 246) {
          push(v - 139);
        } else if (v <= 250) {
          push((v - 247) * 256 + next() + 108);
        } else if (v <= 254) {
          push(-(v - 251) * 256 - next() - 108);
        } else {
          std::uint32_t n = 0;
          for (int k = 0; k < 4; ++k) n = n << 8 | next();
          push(static_cast<std::int32_t>(n));
        }
        continue;
      }
      switch (v) {
        case 1:  // hstem
        case 3:  // vstem
          stack_.clear();
          break;
        case 4:  // vmoveto
          rmove(0, arg(0));
          break;
        case 5:  // rlineto
          line_to(x_ + arg(0), y_ + arg(1));
          stack_.clear();
          break;
        case 6:  // hlineto
          line_to(x_ + arg(0), y_);
          stack_.clear();
          break;
        case 7:  // vlineto
          line_to(x_, y_ + arg(0));
          stack_.clear();
          break;
        case 8:  // rrcurveto
          curve_by(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
          stack_.clear();
          break;
        case 9:  // closepath
          // The current point stays, as the next move is relative to it. No closing piece is
          // added, since a glyph_contour is closed by definition.
          open_ = false;
          stack_.clear();
          break;
        case 10: {  // callsubr
          // Just the index is popped: the operands below it stay for the subroutine, which shares
          // this stack. An index outside the table is passed over.
          int n = whole(pop());
          if (n >= 0 && static_cast<std::size_t>(n) < subrs_.size() && !draw(subrs_[n], ox, oy, depth + 1))
            return false;
          break;
        }
        case 11:  // return
          return true;
        case 13:  // hsbw
          // Starts at the left side bearing, shifted by the origin that an accent is given. The
          // second operand, the width, is not used here.
          move_to(ox + arg(0), oy);
          stack_.clear();
          break;
        case 14:  // endchar
          stack_.clear();
          // False travels up through the callsubr levels, so nothing after endchar runs in the
          // callers either.
          return false;
        case 21:  // rmoveto
          rmove(arg(0), arg(1));
          break;
        case 22:  // hmoveto
          rmove(arg(0), 0);
          break;
        case 30:  // vhcurveto
          curve_by(0, arg(0), arg(1), arg(2), arg(3), 0);
          stack_.clear();
          break;
        case 31:  // hvcurveto
          curve_by(arg(0), 0, arg(1), arg(2), 0, arg(3));
          stack_.clear();
          break;
        case 12:
          if (!escape(next(), ox, oy, depth)) return false;
          break;
        default:
          stack_.clear();
          break;
      }
    }
    return true;
  }

  void rmove(double dx, double dy) {
    stack_.clear();
    // Within a flex, moves only record points; the open contour is left alone so that the two
    // curves can join it.
    if (flex_) {
      x_ += dx, y_ += dy;
      flex_points_.push_back({x_, y_});
      return;
    }
    move_to(x_ + dx, y_ + dy);
  }

  bool escape(int op, double ox, double oy, int depth) {
    switch (op) {
      case 6: {  // seac: asb adx ady bchar achar
        // The operands are read before the stack is cleared for the base glyph.
        double asb = arg(0), adx = arg(1), ady = arg(2);
        const char* base = standard_name(whole(arg(3)));
        const char* accent = standard_name(whole(arg(4)));
        stack_.clear();
        auto b = base ? glyphs_.find(base) : glyphs_.end();
        auto a = accent ? glyphs_.find(accent) : glyphs_.end();
        // The result is ignored on purpose: the base ends with its own endchar, and the accent
        // must still be drawn.
        if (b != glyphs_.end()) draw(b->second, ox, oy, depth + 1);
        stack_.clear();
        open_ = false;
        // The accent's own hsbw adds its side bearing again, hence the - asb: with asb 20 and adx
        // 110 the origin is 90, and the accent starts at 110.
        if (a != glyphs_.end()) draw(a->second, ox + adx - asb, oy + ady, depth + 1);
        return false;
      }
      case 7:  // sbw
        move_to(ox + arg(0), oy + arg(1));
        stack_.clear();
        return true;
      case 12: {  // div
        // The divisor is on top: 7 2 div gives 3.5, which is why the stack holds doubles. Dividing
        // by zero gives 0.
        double b = pop(), a = pop();
        push(b != 0 ? a / b : 0);
        return true;
      }
      case 16: {  // callothersubr
        int which = whole(pop());
        int n = whole(pop());
        std::vector<double> args;
        // Inserting at the front restores the order in which the arguments were pushed; an empty
        // stack ends the loop whatever n says.
        for (int k = 0; k < n && !stack_.empty(); ++k) args.insert(args.begin(), pop());
        if (which == 1) {
          flex_ = true;
          flex_points_.clear();
        } else if (which == 0 && args.size() >= 3) {
          // The flex's two curves through the points its rmovetos gave,
          // the first of them the reference point; then its end point for
          // the two pops and setcurrentpoint.
          flex_ = false;
          if (flex_points_.size() >= 7) {
            auto& f = flex_points_;
            // The recorded moves have shifted the current point, so it goes back to where the flex
            // began. Point 0 is the reference and is not drawn; 1 to 3 make the first curve, 4 to
            // 6 the second.
            double sx = x_start_flex(), sy = y_start_flex();
            x_ = sx, y_ = sy;
            curve_by(f[1].first - sx, f[1].second - sy, f[2].first - f[1].first, f[2].second - f[1].second,
                     f[3].first - f[2].first, f[3].second - f[2].second);
            curve_by(f[4].first - x_, f[4].second - y_, f[5].first - f[4].first, f[5].second - f[4].second,
                     f[6].first - f[5].first, f[6].second - f[5].second);
          }
          // pop takes from the back, so x comes before y and setcurrentpoint finds them as
          // operands 0 and 1.
          results_ = {args[2], args[1]};
          return true;
        }
        // Hint replacement and the rest: the arguments come back to pop.
        results_.assign(args.rbegin(), args.rend());
        if (which == 1) flex_start_ = {x_, y_};
        return true;
      }
      case 17:  // pop
        // In hint replacement, 5 1 3 callothersubr hands back the 5, and the callsubr after the
        // pop runs subroutine 5.
        if (!results_.empty()) {
          push(results_.back());
          results_.pop_back();
        } else {
          push(0);
        }
        return true;
      case 33:  // setcurrentpoint
        // The operands are absolute in the glyph's own coordinates, so the origin is added. The
        // contour stays open, and drawing goes on from the flex's end.
        x_ = arg(0) + ox, y_ = arg(1) + oy;
        stack_.clear();
        return true;
      default:  // dotsection, vstem3, hstem3 and the rest
        stack_.clear();
        return true;
    }
  }
  double x_start_flex() const { return flex_start_.first; }
  double y_start_flex() const { return flex_start_.second; }

  // Held by reference: both tables must outlive the runner, as the locals of parse_type1 do.
  const std::vector<bytes>& subrs_;
  const std::map<bytes, bytes>& glyphs_;
  int len_iv_;
  std::vector<double> stack_;
  std::vector<double> results_;  // what the next pops take, last first
  std::vector<glyph_contour> out_;
  double x_ = 0, y_ = 0;
  // True while the last contour in out_ still takes pieces.
  bool open_ = false;
  bool flex_ = false;
  std::pair<double, double> flex_start_{0, 0};
  std::vector<std::pair<double, double>> flex_points_;
};

}  // namespace

bool parse_type1(const std::string& text, glyph_outlines* out) {
  *out = glyph_outlines();
  bytes priv = private_part(unwrap_pfb(text));
  if (priv.empty()) return false;
  int len_iv = 4;
  std::size_t at = priv.find("/lenIV");
  if (at != bytes::npos) len_iv = std::atoi(priv.c_str() + at + 6);
  // The count becomes decrypt's skip, where a negative value would turn into a huge size.
  if (len_iv < 0 || len_iv > 64) len_iv = 4;

  std::vector<bytes> subrs;
  at = priv.find("/Subrs");
  if (at != bytes::npos) {
    scanner sc{priv, at + 6};
    long count = std::strtol(sc.token().c_str(), nullptr, 10);
    sc.token();  // array
    for (long k = 0; k < count && k < 65536; ++k) {
      if (sc.token() != "dup") break;
      long index = std::strtol(sc.token().c_str(), nullptr, 10);
      bytes code;
      if (index < 0 || index >= 65536 || !sc.binary(&code)) break;
      // Entries go by their own index, not their order; gaps stay empty strings, which run as
      // subroutines that do nothing.
      if (static_cast<std::size_t>(index) >= subrs.size()) subrs.resize(index + 1);
      subrs[index] = code;
      sc.token();  // NP or noaccess put
    }
  }

  std::map<bytes, bytes> glyphs;
  at = priv.find("/CharStrings");
  if (at == bytes::npos) return false;
  // Steps over the dictionary's size and operators to its first entry.
  std::size_t begin = priv.find("begin", at);
  if (begin == bytes::npos) return false;
  scanner sc{priv, begin + 5};
  for (;;) {
    sc.blanks();
    // The first token that is no "/name" ends the dictionary.
    if (sc.p >= priv.size() || priv[sc.p] != '/') break;
    bytes name = sc.token().substr(1);
    bytes code;
    if (!sc.binary(&code)) break;
    glyphs[name] = code;
    sc.token();  // ND
  }
  if (glyphs.empty()) return false;

  // Runs only now, since a glyph may call any subroutine and an accented one needs its two parts
  // from the full table.
  charstring_runner runner(subrs, glyphs, len_iv);
  for (int i = 0; i < 256; ++i)
    if (const char* name = latin1_name(i)) out->latin1[i] = runner.glyph(name);
  out->from_file = true;
  return true;
}

const glyph_outlines& roman_outlines() {
  static const glyph_outlines outlines = [] {
    glyph_outlines g;
    for (const char* const* p = ROMAN_T1_FILES; *p; ++p) {
      std::ifstream in(*p, std::ios::binary);
      if (!in) continue;
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // parse_type1 empties g at its start, so nothing of a failed file reaches the next.
      if (parse_type1(text, &g)) return g;
    }
    // No message is printed here; from_file stays false, and that is how callers can tell.
    return glyph_outlines();
  }();
  return outlines;
}
