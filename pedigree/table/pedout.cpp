// The output driver and the text pedigree device.
#include <cstring>

#include "jterror.h"
#include "jtitems.h"
#include "pedout.h"

// ---- table_output_device ----

table_output_device::table_output_device(short us, short nd)
    : row(0),
      col(0),
      minr(0),
      minc(0),
      maxr(-1),
      maxc(-1),
      rinc(1),
      cinc(1),
      title(nullptr),
      unsex(static_cast<char>(us)),
      no_diag(static_cast<char>(nd)) {}

table_output_device::~table_output_device() {}

// The loop counters are the members row and col, so a device can read the current cell from them
// inside draw_item. The bounds are read afresh after each set_section; a section with maxr below
// minr draws no cell but still reaches output_section.
short table_output_device::output(table& tab, short forkey) {
  short ns = get_no_sections(tab, forkey);
  for (short s = 0; s < ns; s++) {
    set_section(s, tab, forkey);
    // A non-positive step would never end the loop.
    short ri = rinc > 0 ? rinc : 1, ci = cinc > 0 ? cinc : 1;
    for (row = minr; row <= maxr; row = static_cast<short>(row + ri)) {
      for (col = minc; col <= maxc; col = static_cast<short>(col + ci)) {
        draw_item(tab, row, col);
        if (col > maxc - ci) break;  // the next step would pass maxc (or wrap)
      }
      if (row > maxr - ri) break;
    }
    output_section(s, tab);
  }
  finish_output();
  return ns;
}

short table_output_device::finish_output() { return 1; }

short table_output_device::save() { return 1; }

gr_table_output_device::gr_table_output_device(short us, short nd, short i)
    : table_output_device(us, nd), inset(static_cast<char>(i)) {}

gr_table_output_device::~gr_table_output_device() {}

// ---- tre_file ----

namespace {

// Characters of a person's field in a person row.
const size_t PERSON_FIELD = 20;

// The Unicode form (UTF-8) of the CP437 box-drawing bytes of the art; null
// for any other byte.

const char* box_utf8(unsigned char b) {
  switch (b) {
    case 0xB3: return "\xE2\x94\x82";  // │
    case 0xB4: return "\xE2\x94\xA4";  // ┤
    case 0xBF: return "\xE2\x94\x90";  // ┐
    case 0xC0: return "\xE2\x94\x94";  // └
    case 0xC1: return "\xE2\x94\xB4";  // ┴
    case 0xC3: return "\xE2\x94\x9C";  // ├
    case 0xC4: return "\xE2\x94\x80";  // ─
    case 0xC5: return "\xE2\x94\xBC";  // ┼
    case 0xD9: return "\xE2\x94\x98";  // ┘
    case 0xDA: return "\xE2\x94\x8C";  // ┌
    default: return nullptr;
  }
}

}  // namespace

namespace {

// A drawing can be made again: it is not forced to the disk, and the file
// it replaces is let go without waiting.
replace_options drawing_replacement() {
  replace_options o;
  o.sync = false;
  o.release_later = true;
  return o;
}

}  // namespace

tre_file::tre_file(const char* fn, short gens)
    : table_output_device(0, 0), gen_to_print(gens), lines_done(0), name(fn ? fn : ""),
      write_failed(0), replacement(drawing_replacement()) {
  // The replacement reports a file that cannot be created (code 2).
  replacement.open(file, fn, "w");
}

tre_file::~tre_file() { replacement.abandon(file); }

short tre_file::get_no_sections(table& tab, short forkey) {
  return static_cast<short>(tab.get_max_posy() + 1);
}

short tre_file::set_section(short s, table& tab, short forkey) {
  lines_done = 0;
  short hi = tab.get_hi_gen();
  // The setting works as a highest generation number, not a count: with gen_to_print 3 and hi_gen
  // 5, maxr is 6, so person rows 0, 2, 4, 6 and the connector rows between them go out.
  short n = gen_to_print < hi ? gen_to_print : hi;
  minr = 0;
  maxr = static_cast<short>(2 * n);
  rinc = 1;
  // One column per section, taken from the highest down, makes the quarter turn: with max_posy 6,
  // section 0 is column 6 and section 6 is column 0.
  minc = maxc = static_cast<short>(tab.get_max_posy() - s);
  cinc = 1;
  // draw_item only appends, so text left from the previous band would run into this one.
  for (short l = 0; l < NUM_T_LINES; l++) buffer[l].clear();
  title = s == 0 ? tab.get_title() : nullptr;
  return 1;
}

void tre_file::draw_item(table& tab, short r, short c) {
  short n = tab.ntlines(r, c);
  if (n > NUM_T_LINES) n = NUM_T_LINES;
  // A person's texts go out as characters (the toolkit's bytes-to-text
  // rule), cut and padded to the field's characters; the symbols' art as box
  // drawing; an empty cell as blanks.
  table_item* it = tab.get_item(r, c);
  person_ptr* person = it && it->is_a_person() ? static_cast<person_ptr*>(it) : nullptr;
  char s[32];
  for (short l = 0; l < n; l++) {
    std::string& out = buffer[l];
    if (person && r % 2 == 0) {
      short line = tab.selected_line(l);
      std::string text = line < 0 || !person->ptr ? std::string() : person->ptr->line_text(line);
      out += text_field(text_as_utf8(text), PERSON_FIELD);
      continue;
    }
    tab.print(s, r, c, l);
    if (!it) {
      out += s;
      continue;
    }
    for (const char* p = s; *p; p++) {
      const char* u = box_utf8(static_cast<unsigned char>(*p));
      if (u)
        out += u;
      else
        out += *p;
    }
  }
  lines_done = n;
}

void tre_file::write(const char* s, size_t n) {
  // After the first failure nothing more is written, which also keeps the report to one per file.
  if (!file.fp || write_failed) return;
  if (n && std::fwrite(s, 1, n, file.fp) != n) {
    write_failed = 1;
    jterror(ERR_GENERAL, "Error writing file %s", name.c_str());
  }
}

short tre_file::output_section(short s, table& tab) {
  if (title) {
    std::string t = text_as_utf8(title, std::strlen(title));
    write(t.data(), t.size());
    write("\n", 1);
  }
  for (short l = 0; l < lines_done; l++) {
    write(buffer[l].data(), buffer[l].size());
    write("\n", 1);
  }
  return 1;
}

short tre_file::save() {
  if (!file.fp) return 0;
  if (write_failed) {
    replacement.abandon(file);
    return 0;
  }
  short ok = replacement.commit(file);
  if (!ok) {
    write_failed = 1;
    return jterror(ERR_GENERAL, "Error writing file %s", name.c_str());
  }
  return 1;
}
