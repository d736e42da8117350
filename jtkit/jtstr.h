// jtstring: an owned character string that may be null.
//
// A null string (no text) is distinct from an empty text. Copying makes a
// deep copy; assignment frees the old text first. The stored form is a 16-bit
// little-endian count of the bytes that follow (the text's length plus its
// terminating zero; 0 for a null string), then those bytes.
// Nothing here reports through the error channel: a failed copy shows only as
// a null string (and as 0 from assign).
#ifndef JTKIT_JTSTR_H
#define JTKIT_JTSTR_H

#include <cstdio>

class jtstring {
 public:
  jtstring() : p(nullptr) {}
  jtstring(const char* s);
  jtstring(const jtstring& s);
  ~jtstring();

  // Drop the old text, then copy s (null stays null). Safe with own text.
  jtstring& operator=(const char* s);
  jtstring& operator=(const jtstring& s);
  // As operator=; 1 when s is null or copied, 0 when the copy failed.
  short assign(const char* s);
  short assign(const jtstring& s);

  void strfree();                      // delete the text; becomes null
  void set_null() { p = nullptr; }     // forget the text without deleting it
  short is_null() const { return p ? 0 : 1; }
  operator char*() const { return p; } // the text itself, or null
  char& operator[](short i) { return p[i]; }
  // Takes over the text of s, which becomes null; nothing is copied.
  void move(jtstring& s);

  // Writes the stored form; 1 written, 0 failed (also for a text too long
  // for the 16-bit count).
  short save(FILE* f) const;
  // Reads the stored form; 1 read, 0 failed. A block whose last byte is not
  // zero is refused (0, null string).
  short load(FILE* f);

 private:
  static char* dupstr(const char* s);  // new[] copy, null on failure
  char* p;                             // owned text; null = a null string
};

#endif  // JTKIT_JTSTR_H
