/*
 * Owns one new[] block or null, and every copy goes through dupstr. The assignment operators drop
 * the result of assign, so a caller who must notice a failed copy calls assign itself.
 */
#include "jtstr.h"

#include <cstring>
#include <new>

char* jtstring::dupstr(const char* s) {
  size_t n = std::strlen(s) + 1;
  char* d = new (std::nothrow) char[n];
  if (d) std::memcpy(d, s, n);
  return d;
}

jtstring::jtstring(const char* s) : p(s ? dupstr(s) : nullptr) {}

jtstring::jtstring(const jtstring& s) : p(s.p ? dupstr(s.p) : nullptr) {}

jtstring::~jtstring() { delete[] p; }

short jtstring::assign(const char* s) {
  // Copy before freeing, so a string may be given its own text.
  char* copy = nullptr;
  if (s) {
    copy = dupstr(s);
    // A failed copy also gives up the old text, leaving null rather than a stale value.
    if (!copy) {
      delete[] p;
      p = nullptr;
      return 0;
    }
  }
  delete[] p;
  p = copy;
  return 1;
}

short jtstring::assign(const jtstring& s) { return assign(s.p); }

jtstring& jtstring::operator=(const char* s) {
  assign(s);
  return *this;
}

jtstring& jtstring::operator=(const jtstring& s) {
  assign(s.p);
  return *this;
}

void jtstring::strfree() {
  delete[] p;
  p = nullptr;
}

void jtstring::move(jtstring& s) {
  // Without this test a self-move would delete the text and lose it.
  if (&s == this) return;
  delete[] p;
  p = s.p;
  s.p = nullptr;
}

short jtstring::save(FILE* f) const {
  size_t len = p ? std::strlen(p) + 1 : 0;
  // len counts the terminating zero, so the longest text that can be stored has 65534 characters.
  if (len > 0xFFFF) return 0;
  // Low byte first on any machine: a len of 300 is written as 2C 01.
  unsigned char hdr[2] = {static_cast<unsigned char>(len & 0xFF),
                          static_cast<unsigned char>((len >> 8) & 0xFF)};
  if (std::fwrite(hdr, 1, 2, f) != 2) return 0;
  if (!p) return 1;
  return std::fwrite(p, 1, len, f) == len ? 1 : 0;
}

short jtstring::load(FILE* f) {
  strfree();
  unsigned char hdr[2];
  if (std::fread(hdr, 1, 2, f) != 2) return 0;
  size_t len = hdr[0] | (static_cast<size_t>(hdr[1]) << 8);
  if (len == 0) return 1;
  char* text = new (std::nothrow) char[len];
  if (!text) return 0;
  // The other methods call strlen on the text, so the block must end in zero.
  if (std::fread(text, 1, len, f) != len || text[len - 1] != '\0') {
    delete[] text;
    return 0;
  }
  p = text;
  return 1;
}
