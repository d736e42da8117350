/*
 * Splits item strings and cuts, checks and converts text whose bytes may be UTF-8 or Latin-1. One
 * decoder, utf8_char_length, decides what counts as a whole character; is_utf8 runs it over a
 * text, and the cutting and converting functions use the answer to choose how to read the bytes.
 * No state is kept between calls.
 */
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
  // isspace is defined only for unsigned char values and EOF, so a byte such as 0xE9 must not
  // reach it as a negative char.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(reply);
  while (*p && std::isspace(*p)) ++p;
  const unsigned char* q = p;
  while (*q && !std::isspace(*q)) ++q;
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p));
}

namespace {

// The length of the valid UTF-8 character at p (n bytes left), 1 for ASCII;
// 0 when the bytes there are no whole, valid UTF-8 character.
size_t utf8_char_length(const unsigned char* p, size_t n) {
  if (n == 0) return 0;
  unsigned char c = p[0];
  size_t len;
  unsigned int cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Tested before the loop, so a character cut short by the end of the text is refused without
  // reading past n.
  if (len > n) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  // Refuses overlong forms, surrogates and values above 0x10FFFF; C0 80 passes the bit tests but
  // decodes to 0.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where the character that holds byte i of s (n bytes) starts, when byte i
// is the inside of a whole UTF-8 character; else i itself.
size_t split_character_start(const unsigned char* s, size_t n, size_t i) {
  if (i >= n || !is_continuation(s[i])) return i;
  size_t b = i;
  while (b > 0 && i - b < 3 && is_continuation(s[b])) --b;
  size_t len = utf8_char_length(s + b, n - b);
  // The character found may end before i: in C3 A9 A9 with i = 2 the walk reaches 0, but two bytes
  // from there do not cover byte 2.
  return len && b + len > i ? b : i;
}

}  // namespace

bool is_utf8(const char* s, size_t n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n;) {
    size_t len = utf8_char_length(p + i, n - i);
    if (!len) return false;
    i += len;
  }
  return true;
}

size_t text_cut(const char* s, size_t n, size_t max) {
  if (!s) return 0;
  if (n <= max) return n;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  size_t b = split_character_start(p, n, max);
  // For 61 C3 A9 and max 2, b is 1, so one byte is kept.
  return b < max && is_utf8(s, b) ? b : max;
}

size_t text_whole_from(const char* s, size_t n, size_t i) {
  if (!s || i >= n) return i;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  size_t b = split_character_start(p, n, i);
  if (b == i || !is_utf8(s, b)) return i;
  return b + utf8_char_length(p + b, n - b);
}

size_t text_cut_tail(const char* s, size_t n, size_t max) {
  if (!s) return 0;
  if (n <= max) return n;
  // The start only ever moves forward, so at most max bytes remain: 61 C3 A9 with max 1 starts at
  // 2, moves to 3 and keeps none.
  return n - text_whole_from(s, n, n - max);
}

size_t text_cut_length(const char* s, size_t max) { return s ? text_cut(s, std::strlen(s), max) : 0; }

std::string text_cut_copy(const std::string& s, size_t max) {
  return s.substr(0, text_cut(s.data(), s.size(), max));
}

std::string text_as_utf8(const char* s, size_t n) {
  if (!s || n == 0) return std::string();
  // The text is judged as a whole: one invalid byte makes every byte Latin-1, even those that form
  // valid characters.
  if (is_utf8(s, n)) return std::string(s, n);
  std::string out;
  out.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string text_as_utf8(const std::string& s) { return text_as_utf8(s.data(), s.size()); }

void text_as_latin1(const char* s, size_t n, std::string* out) {
  // Cleared before s is read, so s must not point into *out.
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
  // The loop stops at width, so width - chars cannot wrap below zero.
  return utf8.substr(0, i) + std::string(width - chars, ' ');
}
