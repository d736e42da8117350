// The graphic device: set-up, page measuring, the section, the cell walk,
// the mapping from cell coordinates, text lines and the title.
#include "wx_tre_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cell_text.h"

namespace {

// Page sizes and positions are held within +-2^28 units, so that nothing
// computed from them can leave the range of int.
const long long PAGE_LIMIT = 1LL << 28;

int held(long long v) { return static_cast<int>(std::clamp(v, -PAGE_LIMIT, PAGE_LIMIT)); }

// The most characters of a text line under a symbol.
const short TEXT_CHARS = 20;

// From index first on, takes pairs of rows or columns (size gives one's
// size) while the index is below end and the pair still fits into room;
// returns their total and sets *last to the last index taken (first - 1
// when none).
template <class Size>
long long fit_pairs(int first, int end, long long room, Size size, int* last) {
  // Rows and columns come as a symbol at an even index and its gap after it, so first and end must
  // be even. With sizes 40 and 20 and a room of 130, two pairs fit (120), the third would make
  // 180, and *last is first + 3.
  long long total = 0;
  int i = first;
  while (end > i) {
    long long pair = static_cast<long long>(size(i)) + size(i + 1);
    if (total + pair > room) break;
    total += pair;
    i += 2;
  }
  *last = i - 1;
  return total;
}

}  // namespace

draw_surface::~draw_surface() {}

// The delegated constructor sets every field with no surface yet; own_surface then keeps the one
// made here alive, and surface merely points at it.
wx_tre_file::wx_tre_file(wxDC* given_context, short gens, pedparms* given_pp)
    : wx_tre_file(static_cast<draw_surface*>(nullptr), gens, given_pp) {
  context = given_context;
  own_surface = make_dc_surface(given_context);
  surface = own_surface.get();
}

// given_pp must not be null, and must outlive the device, since its borders are read again while
// measuring and drawing. The given surface is not put into own_surface, so it stays the caller's
// to keep alive.
wx_tre_file::wx_tre_file(draw_surface* given_surface, short gens, pedparms* given_pp)
    : gr_table_output_device(given_pp->unsex, given_pp->no_diag, given_pp->inset),
      char_height(0),
      char_width(0),
      gen_to_print(gens),
      sects_high(1),
      sects_wide(1),
      this_height(0),
      this_width(0),
      dropping(0),
      pp(given_pp),
      max_height(0),
      max_width(0),
      context(nullptr),
      sym_h(given_pp->sym_h),
      sym_w(given_pp->sym_w),
      gap_h(given_pp->gap_h),
      gap_w(given_pp->gap_w),
      extra_line_h(given_pp->extra_line_h),
      curr_x(0),
      curr_y(0),
      off_x(0),
      off_y(0),
      sq_w(0),
      sq_h(0),
      extra_h(0),
      hatch_shade(0),
      surface(given_surface) {}

wx_tre_file::~wx_tre_file() {}

void wx_tre_file::set_max_height(int h) { max_height = h; }
void wx_tre_file::set_max_width(int w) { max_width = w; }
int wx_tre_file::get_max_height() { return max_height; }
int wx_tre_file::get_max_width() { return max_width; }

int wx_tre_file::get_width_of_col(table& tab, short c) { return (c % 2) ? gap_w : sym_w; }

int wx_tre_file::get_height_of_row(table& tab, short r) {
  // An even row is a symbol with its text lines below: 20 high with two lines of 10 gives 40. The
  // result depends on char_height, so the font must have been measured first.
  long long h = (r % 2) ? gap_h : sym_h + static_cast<long long>(tab.nglines(r, 0)) * char_height;
  if (r >= 0 && r < tab.max_h) {
    // The extra rows of the next row are drawn below this one; those of
    // row 0 at the top of the page.
    if (r < 2 * tab.get_hi_gen() && r + 1 < tab.max_h)
      h += static_cast<long long>(tab.get_extra_lines(static_cast<short>(r + 1)).size()) * extra_line_h;
    if (r == 0) h += static_cast<long long>(tab.get_extra_lines(0).size()) * extra_line_h;
  }
  return held(h);
}

short wx_tre_file::get_no_sections(table& tab, short forkey) {
  // The surface is set up before the font is measured, and the font before the row heights and the
  // title's width, which are computed from it.
  surface->setup();
  double w = 0, h = 0;
  surface->text_extent("M", &w, &h);
  char_width = static_cast<short>(std::clamp(static_cast<long long>(w), 0LL, 32767LL));
  char_height = static_cast<short>(std::clamp(static_cast<long long>(h), 0LL, 32767LL));
  sects_high = sects_wide = 1;

  short pairs = tab.get_num_col_pairs();
  // set_section limits the generations in the same way; the two must agree, or the page would be
  // measured for other rows than it holds.
  short gens = std::min(tab.get_num_gens(), gen_to_print);
  long long width = 0;
  for (short c = 0; c < 2 * pairs; c = static_cast<short>(c + 2))
    width += get_width_of_col(tab, c) + get_width_of_col(tab, static_cast<short>(c + 1));
  if (forkey)
    width = 60LL * char_width;
  else if (tab.get_title())
    width = std::max(width, static_cast<long long>(std::strlen(tab.get_title())) * char_width);
  long long height = 0;
  for (int r = 0; r < 2 * gens; r += 2)
    height += static_cast<long long>(get_height_of_row(tab, static_cast<short>(r))) +
              get_height_of_row(tab, static_cast<short>(r + 1));
  // The page is made as large as its contents and borders. set_section takes the borders off again
  // and accepts an exact fit: a height of 600 with borders of 20 gives 640, whose room is 600
  // again.
  set_max_height(held(height + 2LL * pp->border_h));
  set_max_width(held(width + 2LL * pp->border_w));
  rinc = cinc = 1;
  return 1;
}

// Sections are numbered left to right, then down, and each starts from the limits, offsets and
// sizes the one before it left, so they must be set in order from 0.
short wx_tre_file::set_section(short s, table& tab, short forkey) {
  // The cached sums belong to one table and font size, so they are dropped before new cells are
  // drawn.
  rows_above.clear();
  short pairs = tab.get_num_col_pairs();
  short gens = std::min(tab.get_num_gens(), gen_to_print);
  short sw = sects_wide > 0 ? sects_wide : 1;
  bool row_start = s % sw == 0;
  title = (s / sw == sects_high - 1 && row_start) ? tab.get_title() : nullptr;
  if (!row_start) {
    // this_width is still the previous section's here; it must be added before it is computed anew
    // below.
    off_x = held(static_cast<long long>(off_x) + this_width);
    minc = static_cast<short>(maxc + 1);
  } else {
    off_x = -pp->border_w;
    minc = 0;
    minr = s == 0 ? 0 : static_cast<short>(maxr + 1);
    off_y = s == 0 ? -pp->border_h : held(static_cast<long long>(off_y) + this_height);
  }

  // As many column pairs as fit the page width, then rows likewise.
  int last = minc;
  long long tw = fit_pairs(minc, 2 * pairs, static_cast<long long>(get_max_width()) - 2LL * pp->border_w,
                           [&](int c) { return get_width_of_col(tab, static_cast<short>(c)); }, &last);
  this_width = held(tw + 2LL * pp->border_w);
  maxc = static_cast<short>(last);
  if (forkey && s % sw == sw - 1)
    this_width = held(60LL * char_width);
  else if (title)
    this_width = std::max(this_width, held(static_cast<long long>(std::strlen(title)) * char_width));

  long long th = fit_pairs(minr, 2 * gens, static_cast<long long>(get_max_height()) - 2LL * pp->border_h,
                           [&](int r) { return get_height_of_row(tab, static_cast<short>(r)); }, &last);
  this_height = held(th + 2LL * pp->border_h);
  maxr = static_cast<short>(last);
  return 1;
}

short wx_tre_file::line_chars() {
  if (char_width <= 0) return TEXT_CHARS;
  // A line may run under the symbol and the gap beside it: widths 40 and 20 with characters 8 wide
  // give 7.
  long long n = (static_cast<long long>(sym_w) + gap_w) / char_width;
  return static_cast<short>(std::clamp(n, 0LL, static_cast<long long>(TEXT_CHARS)));
}

void wx_tre_file::walk_extra_rows(table& tab, short l, short c) {
  jtzGDListPTABLE_ITEM& list = tab.get_extra_lines(l);
  if (list.start() != 0) return;
  do {
    extra_row* xr = list.get();
    // curr_y counts upwards from the page's bottom, so each extra row lies one extra_line_h lower.
    // The caller sets sq_h, dropping and the starting curr_y.
    curr_y = held(static_cast<long long>(curr_y) - extra_line_h);
    extra_h = 0;
    table_item* it = xr ? xr->get(c) : nullptr;
    if (it) {
      // The item is drawn before its own drop is taken over, so that it still sees the line coming
      // from above and can hop over it.
      it->draw(this);
      float d = it->drops();
      if (d == -1.0f)
        dropping = 0;
      else if (d != 0)
        dropping = d;
    }
    // A running line crosses the full height of a row that has no item here or whose item drops
    // nothing; a drop of -1 has ended it already.
    if (dropping != 0 && (!it || it->drops() == 0)) draw(dropping, 1, dropping, 0, 1);
  } while (list.fwd() == 0);
}

void wx_tre_file::draw_item(table& tab, short r, short c) {
  table_item* item = tab.get_item(r, c);
  sq_w = (c % 2) ? gap_w : sym_w;
  sq_h = (r % 2) ? gap_h : sym_h;
  curr_x = held(static_cast<long long>(c / 2) * (static_cast<long long>(sym_w) + gap_w) +
                ((c % 2) ? sym_w : 0) - off_x);
  // The rows above r, summed once per section.
  while (r >= 0 && static_cast<size_t>(r) >= rows_above.size()) {
    size_t i = rows_above.size();
    // Entry i is the height of rows 0 to i - 1: heights 40 and 30 give 0, 40, 70.
    rows_above.push_back(i == 0 ? 0 : rows_above[i - 1] + get_height_of_row(tab, static_cast<short>(i - 1)));
  }
  // The bottom of the cell, counted upwards. For row 0 on a page 200 high with a border of 10 and
  // a symbol of 20 it is 171, which puts the symbol's top at 10 from the page's top, just inside
  // the border.
  long long y = static_cast<long long>(get_max_height()) + 1 + off_y - sq_h - (r > 0 ? rows_above[r] : 0);
  curr_y = held(y);

  // Extra rows above row 0: at the top of the page, above the symbols.
  if (r == 0 && tab.max_h > 0 && tab.get_extra_lines(0).size() > 0) {
    // Starting from the cell's top lets the extra rows take its place and pushes the symbol below
    // them: from 171 with a symbol of 20 and two extra rows of 5, curr_y goes to 191, 181, then
    // 161.
    curr_y = held(static_cast<long long>(curr_y) + sq_h);
    sq_h = extra_line_h;
    dropping = 0;
    walk_extra_rows(tab, 0, c);
    sq_h = sym_h;
    curr_y = held(static_cast<long long>(curr_y) - sq_h);
  }

  extra_h = (r % 2) ? 0 : held(static_cast<long long>(tab.nglines(r, c)) * char_height);
  // Cleared so that a line left over from another cell does not make this item hop.
  dropping = 0;
  if (item) item->draw(this);

  // The text lines under a person, cut by characters (cell_text.h).
  if (item && item->is_a_person() && static_cast<person_ptr*>(item)->ptr) {
    const tab_person& who = *static_cast<person_ptr*>(item)->ptr;
    short maxch = line_chars();
    short i = 1;
    for (short l = 0; l < NUM_T_LINES; l++) {
      if (!tab.get_t_line(l)) continue;
      if (item->get_draw_stat() == REP && l != 0) {
        print("REP", i);
        break;
      }
      std::string s;
      bool shown = true;
      if (l != 0)
        s = cell_text_line(who, l, maxch);
      else
        shown = cell_id_line(who, maxch, &s);  // an empty ID shows nothing; its line stays empty
      if (shown) print(s.c_str(), i);
      i++;
    }
  }

  // Extra rows below the cell: those of person row r + 1.
  if (r < 2 * tab.get_hi_gen() && r + 1 < tab.max_h && tab.get_extra_lines(static_cast<short>(r + 1)).size() > 0) {
    sq_h = extra_line_h;
    // A line the item drops goes on through the extra rows at the same fraction of the width.
    dropping = (item && item->drops() > 0) ? item->drops() : 0;
    walk_extra_rows(tab, static_cast<short>(r + 1), c);
  }
}

void wx_tre_file::draw(float x1, float y1, float x2, float y2, short col) {
  auto X = [this](float x) {
    // The right edge is held to the cell's last column: at width 40, 0.5 gives 20 and 1 gives 39.
    float w = static_cast<float>(sq_w);
    return to_device(static_cast<float>(curr_x) + std::min(x * w, w - 1));
  };
  auto Y = [this](float y) {
    // Exactly 0 means the bottom below the text lines, so that a line down to 0 passes the text
    // and meets the next row; other values span the symbol alone.
    if (y == 0)
      return to_device(static_cast<float>(this_height) - (static_cast<float>(curr_y) - static_cast<float>(extra_h)));
    return to_device(static_cast<float>(this_height) -
                     (static_cast<float>(curr_y) + y * static_cast<float>(sq_h - 1)));
  };
  surface->line(X(x1), Y(y1), X(x2), Y(y2));
}

void wx_tre_file::print(const char* s, short i) {
  long long y = static_cast<long long>(this_height) - curr_y + 1 + static_cast<long long>(i - 1) * char_height;
  surface->text(s, curr_x, held(y));
}

short wx_tre_file::output_section(short s, table& tab) {
  // The title's bottom rests on the lower border. It must come before end_drawing, after which a
  // surface may leave marks out.
  if (title)
    surface->text(title, pp->border_w, held(static_cast<long long>(this_height) - pp->border_h - char_height));
  surface->end_drawing();
  return 1;
}

short wx_tre_file::finish_output() { return 1; }

short wx_tre_file::save() { return 1; }
