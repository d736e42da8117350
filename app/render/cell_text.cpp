#include "cell_text.h"

#include <algorithm>
#include <vector>

#include "jtitems.h"
#include "pedigree.h"

namespace {

// The characters of the ID's first word are sought within this many.
const size_t ID_WORD_CHARS = 20;

// The characters of a UTF-8 text (from text_as_utf8, so valid), each as its
// bytes.
std::vector<std::string> characters(const std::string& utf8) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t j = i + 1;  // past the first byte, then the continuation bytes
    while (j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80) ++j;
    out.push_back(utf8.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

std::string cell_text_line(const tab_person& p, short l, short maxch) {
  if (maxch <= 0) return std::string();
  return text_field(text_as_utf8(p.line_text(l)), static_cast<size_t>(maxch));
}

bool cell_id_line(const tab_person& p, short maxch, std::string* out) {
  const char* raw = p.id ? static_cast<const char*>(p.id) : "";
  std::vector<std::string> id = characters(text_as_utf8(std::string(raw)));

  // The first word: up to the first blank, within the first 20 characters.
  size_t len = 0;
  while (len < std::min(id.size(), ID_WORD_CHARS) && id[len] != " ") len++;
  if (len == 0) return false;
  size_t n = 3;
  for (size_t k = 1; k < len; k++)
    if (id[k] == "-") {
      n = len - k + 1;
      break;
    }
  size_t w = std::min(n, static_cast<size_t>(std::max<short>(maxch, 0)));

  // w characters: a short ID left-aligned; a long one its last w, leading
  // zeros dropped unless it holds a '-'.
  std::vector<std::string> field(w, " ");
  if (id.size() < w) {
    std::copy(id.begin(), id.end(), field.begin());
  } else {
    size_t tail = id.size() - w;
    bool drop_zeros = std::find(id.begin(), id.end(), "-") == id.end();
    size_t blanks = 0, i = 0;
    while (i < w && drop_zeros && id[tail + i] == "0") {
      if (i < w / 2) blanks++;
      i++;
    }
    std::copy(id.begin() + static_cast<long>(tail + i), id.end(), field.begin() + static_cast<long>(blanks));
  }
  out->clear();
  for (const auto& c : field) *out += c;
  return true;
}
