// Helpers for the renderer tests: a surface that records every drawing
// call in device units, and small laid-out families.
#ifndef KINLOOM_TESTS_APP_RENDER_SUPPORT_H
#define KINLOOM_TESTS_APP_RENDER_SUPPORT_H

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../table/table_support.h"
#include "draw_surface.h"
#include "pedparms.h"
#include "wx_tre_file.h"

// Records the calls as text: "line x1,y1 x2,y2", "polygon[black] x,y x,y
// ..." (the fill [white], [black] or [none]), "ellipse[white] x,y w,h",
// "half_ellipse[black] x,y w,h", "arc[black] x1,y1 x2,y2 c xc,yc", "text
// 'abc' x,y". Text is char_w units a byte wide and char_h high.
class recording_surface : public draw_surface {
 public:
  explicit recording_surface(int cw = 8, int ch = 14) : char_w(cw), char_h(ch) {}

  void setup() override {
    calls.push_back("setup");
    brush = BRUSH_WHITE;
  }
  void set_brush(surface_brush b) override { brush = b; }
  void line(int x1, int y1, int x2, int y2) override {
    calls.push_back("line " + pt(x1, y1) + " " + pt(x2, y2));
  }
  void polygon(int n, const device_point* p) override {
    std::string s = "polygon" + fill();
    for (int i = 0; i < n; i++) s += " " + pt(p[i].x, p[i].y);
    calls.push_back(s);
  }
  void ellipse(int x, int y, int w, int h) override {
    calls.push_back("ellipse" + fill() + " " + pt(x, y) + " " + pt(w, h));
  }
  void half_ellipse(int x, int y, int w, int h) override {
    calls.push_back("half_ellipse" + fill() + " " + pt(x, y) + " " + pt(w, h));
  }
  void arc(int x1, int y1, int x2, int y2, int xc, int yc) override {
    calls.push_back("arc" + fill() + " " + pt(x1, y1) + " " + pt(x2, y2) + " c " + pt(xc, yc));
  }
  void text(const char* s, int x, int y) override {
    calls.push_back("text '" + std::string(s) + "' " + pt(x, y));
  }
  void text_extent(const char* s, double* w, double* h) override {
    *w = static_cast<double>(char_w) * std::strlen(s);
    *h = char_h;
  }
  void end_drawing() override { calls.push_back("end"); }

  // The calls that begin with prefix.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }
  // True when call c was recorded.
  bool has(const std::string& c) const {
    for (const auto& x : calls)
      if (x == c) return true;
    return false;
  }
  void reset() { calls.clear(); }

  static std::string pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

  int char_w, char_h;
  surface_brush brush = BRUSH_WHITE;
  std::vector<std::string> calls;

 private:
  std::string fill() const { return brush == BRUSH_BLACK ? "[black]" : brush == BRUSH_NONE ? "[none]" : "[white]"; }
};

// Settings with the defaults, and the text lines chosen.
inline std::unique_ptr<pedparms> settings_with_lines(std::vector<int> shown) {
  auto p = std::make_unique<pedparms>();
  for (int k = 0; k < n_t_lines; k++) p->t_lines[k] = 0;
  for (int k : shown) p->t_lines[k] = 1;
  return p;
}

// Gives the table the settings' line selection and title, as the output
// dispatch does.
inline void apply_settings(table& t, pedparms& p, char* title) {
  for (short i = 0; i < NUM_T_LINES; i++) t.set_t_line(i, p.t_lines[i]);
  t.set_title(title);
}

// A table drawn with the settings' line selection, title t, gens
// generations (the settings' own when negative) on a recording surface;
// bind its parts with `auto& [s, dev] = drawn;`.
struct recorded {
  recorded(table& tab, pedparms& p, char* t = nullptr, short gens = -1, short forkey = 0, int cw = 8, int ch = 14)
      : s(cw, ch), dev(&s, gens < 0 ? p.gen_to_print : gens, &p) {
    apply_settings(tab, p, t);
    dev.output(tab, forkey);
  }
  recording_surface s;
  wx_tre_file dev;
};

// A table filled by hand: persons made here, items put straight into cells
// and extra rows, and the extent of the drawing set as the layout would.
class hand_table {
 public:
  hand_table(short gens, short pairs) : t(gens, pairs), ped(20) {}
  ~hand_table() { t.clear(); }

  // A person owned by this table's pedigree.
  tab_person* person(const char* id, char gender, short diag = 0) {
    tab_person* p = new tab_person;
    p->id = id;
    p->gender = gender;
    p->diag = diag;
    ped.add_member(p);
    return p;
  }
  // Puts it into cell (r, c); the table owns it.
  void put(short r, short c, table_item* it) {
    t.item[r][c] = it;
    t.note_used(r, c);
  }
  // A person item in cell (r, c).
  person_ptr* put_person(short r, short c, tab_person* p) {
    person_ptr* it = new person_ptr(p);
    put(r, c, it);
    return it;
  }
  // A new extra row at the end of row r's list.
  extra_row* extra(short r) {
    t.add_extra_line(r, 0);
    return t.get_extra_lines(r).get();
  }
  // The highest generation and column the drawing uses.
  void extent(short hi_gen, short max_posy) {
    t.hi_gen = hi_gen;
    t.max_posy = max_posy;
  }

  table t;
  tab_pedigree ped;
};

#endif  // KINLOOM_TESTS_APP_RENDER_SUPPORT_H
