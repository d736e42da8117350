#include "jtitems.h"

#include <cctype>
#include <cstring>

std::vector<std::string> split_items(const char* items) {
  std::vector<std::string> out;
  if (!items) return out;
  const char* p = items;
  for (;;) {
    const char* sep = std::strchr(p, '^');
    size_t n = sep ? static_cast<size_t>(sep - p) : std::strlen(p);
    if (n > 0) out.emplace_back(p, n);
    if (!sep) break;
    p = sep + 1;
  }
  return out;
}

std::string first_word(const char* reply) {
  if (!reply) return std::string();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(reply);
  while (*p && std::isspace(*p)) ++p;
  const unsigned char* q = p;
  while (*q && !std::isspace(*q)) ++q;
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
}

bool is_utf8(const char* s, size_t n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    size_t len;
    unsigned int cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

size_t text_cut_length(const char* s, size_t max) {
  if (!s) return 0;
  size_t n = std::strlen(s);
  if (n <= max) return n;
  if (!is_utf8(s, n)) return max;
  size_t cut = max;
  // Step back over continuation bytes to the start of the split character.
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

std::string text_as_utf8(const char* s, size_t n) {
  if (!s || n == 0) return std::string();
  if (is_utf8(s, n)) return std::string(s, n);
  std::string out;
  out.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string text_as_utf8(const std::string& s) { return text_as_utf8(s.data(), s.size()); }

void text_as_latin1(const char* s, size_t n, std::string* out) {
  out->clear();
  if (!s || n == 0) return;
  if (!is_utf8(s, n)) {
    out->assign(s, n);
    return;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c < 0x80) {
      *out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Valid UTF-8: the lead byte gives the length; two bytes from C2 and C3
    // are the rest of Latin-1.
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    *out += len == 2 && c <= 0xC3 ? static_cast<char>(((c & 0x03) << 6) | (p[i + 1] & 0x3F)) : '?';
    i += len;
  }
}

std::string text_field(const std::string& utf8, size_t width) {
  size_t i = 0, chars = 0;
  while (i < utf8.size() && chars < width) {
    ++i;  // past the character's first byte, then its continuation bytes
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return utf8.substr(0, i) + std::string(width - chars, ' ');
}
