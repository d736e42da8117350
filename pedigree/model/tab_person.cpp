// tab_person and tab_pedigree: the drawable person and its pedigree.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "jterror.h"
#include "jtitems.h"
#include "pedigree.h"

namespace {

// Replaces *slot by a strdup copy of src (null stays null); a failed copy
// reports code 1 and leaves the slot null.
void copy_text(char** slot, const char* src) {
  std::free(*slot);
  *slot = nullptr;
  if (!src) return;
  *slot = strdup(src);
  if (!*slot) jterror(ERR_GENERAL, "Out of memory in tab_person::operator=()");
}

}  // namespace

// ---- tab_person ----

tab_person::tab_person()
    : posy(-1), width(0), gennum(0), draw_stat(NOTDONE), inset_str(nullptr) {
  for (short i = 0; i < NUM_TEXT_LINES; i++) lines[i] = nullptr;
  clear();
}

tab_person::tab_person(const tab_person& old) : tab_person() { *this = old; }

tab_person::~tab_person() {
  for (short i = 0; i < NUM_TEXT_LINES; i++) {
    std::free(lines[i]);
    lines[i] = nullptr;
  }
  std::free(inset_str);
  inset_str = nullptr;
}

void tab_person::clear() {
  draw_stat = NOTDONE;
  gennum = 0;
  posy = -1;
  if (gender == 'M') {
    for (short i = 0; i < numspo && i < MAX_SPOUSES; i++)
      if (spouse[i]) spouse[i]->set_stat(0);
  }
}

tab_person& tab_person::operator=(const tab_person& old) {
  if (this == &old) return *this;
  person::operator=(old);
  posy = old.posy;
  gennum = old.gennum;
  copy_text(&inset_str, old.inset_str);
  for (short i = 0; i < NUM_TEXT_LINES; i++) copy_text(&lines[i], old.lines[i]);
  return *this;
}

void tab_person::print(char* s, short l, short length) {
  size_t w = length < 0 ? -(int)length : length;
  std::memset(s, ' ', w);
  s[w] = '\0';
  if (w == 0) return;

  if (l == 0) {
    const char* t = id ? (const char*)id : "";
    size_t n = std::strlen(t);
    if (length > 0 || n < w) {
      std::memcpy(s, t, text_cut(t, n, w));
      if (length > 0 && n + 1 < w) s[n + 1] = gender;
      return;
    }
    // A long ID in a right-aligned field: its last w bytes (whole
    // characters), with the leading zeros of an ID without '-' dropped
    // (those in the first half of the field leave a blank).
    size_t len = text_cut_tail(t, n, w);
    const char* tail = t + (n - len);
    bool drop_zeros = std::strchr(t, '-') == nullptr;
    size_t out = 0;
    for (size_t i = 0; i < len; i++) {
      if (tail[i] == '0' && drop_zeros) {
        if (i < w / 2) out++;
        continue;
      }
      std::memcpy(s + out, tail + i, len - i);
      break;
    }
    s[w] = '\0';
    return;
  }

  if (l < 1 || l > NUM_TEXT_LINES) return;
  const char* t = lines[l - 1];
  if (!t) return;
  size_t n = std::strlen(t);
  if (length > 0 || n < w) {
    std::memcpy(s, t, text_cut(t, n, w));
  } else {
    size_t k = text_cut_tail(t, n, w);
    std::memcpy(s, t + (n - k), k);
  }
}

std::string tab_person::line_text(short l) const {
  if (l == 0) return std::string(id ? (const char*)id : "") + ' ' + gender;
  if (l < 1 || l > NUM_TEXT_LINES || !lines[l - 1]) return std::string();
  return lines[l - 1];
}

void tab_person::print() {
  char buf[80];
  for (short l = 0; l <= NUM_TEXT_LINES; l++) {
    print(buf, l, 79);
    std::printf("%s\n", buf);
  }
}

// ---- tab_pedigree ----

tab_pedigree::tab_pedigree(short dim) : pedigree(dim) {}

tab_pedigree::~tab_pedigree() {}

tab_person* tab_pedigree::new_own_type() { return new (std::nothrow) tab_person; }

void tab_pedigree::clear_draw_data() {
  for (short i = 0; i < size(); i++) member(i)->clear();
}
