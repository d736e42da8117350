#include "cell_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "jtitems.h"
#include "pedigree.h"

namespace {

// The characters of the ID's first word are sought within this many.
const size_t ID_WORD_CHARS = 20;

// Where the characters of a UTF-8 text (from text_as_utf8, so valid) start,
// then its end.
void character_starts(const std::string& utf8, std::vector<size_t>* starts) {
  starts->clear();
  for (size_t i = 0; i < utf8.size(); i++)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts->push_back(i);
  starts->push_back(utf8.size());
}

}  // namespace

std::string cell_text_line(const tab_person& p, short l, short maxch) {
  if (maxch <= 0) return std::string();
  return text_field(text_as_utf8(p.line_text(l)), static_cast<size_t>(maxch));
}

bool cell_id_line(const tab_person& p, short maxch, std::string* out) {
  const char* raw = p.id ? static_cast<const char*>(p.id) : "";
  std::string u = text_as_utf8(raw, std::strlen(raw));
  std::vector<size_t> at;  // at[k]: where character k starts; at[size] the end
  at.reserve(u.size() + 1);
  character_starts(u, &at);
  const size_t size = at.size() - 1;
  // Character k is the one byte c.
  auto is = [&u, &at](size_t k, char c) { return at[k + 1] - at[k] == 1 && u[at[k]] == c; };

  // The first word: up to the first blank, within the first 20 characters.
  size_t len = 0;
  while (len < std::min(size, ID_WORD_CHARS) && !is(len, ' ')) len++;
  if (len == 0) return false;
  size_t n = 3;
  for (size_t k = 1; k < len; k++)
    if (is(k, '-')) {
      n = len - k + 1;
      break;
    }
  size_t w = std::min(n, static_cast<size_t>(std::max<short>(maxch, 0)));

  // w characters: a short ID left-aligned; a long one its last w, leading
  // zeros dropped unless it holds a '-'.
  out->clear();
  if (size < w) {
    *out = u;
    out->append(w - size, ' ');
    return true;
  }
  size_t tail = size - w;
  bool drop_zeros = u.find('-') == std::string::npos;
  size_t blanks = 0, i = 0;
  while (i < w && drop_zeros && is(tail + i, '0')) {
    if (i < w / 2) blanks++;
    i++;
  }
  out->append(blanks, ' ');
  out->append(u, at[tail + i], std::string::npos);
  out->append(i - blanks, ' ');
  return true;
}
