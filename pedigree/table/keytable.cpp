// The key table and its text item.
#include "keytable.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "jterror.h"
#include "jtitems.h"
#include "pedout.h"

namespace {

// A key file line: up to 120 characters and the newline.
const short KEY_LINE_BYTES = 121;

const char OOM_INPUT[] = "Out of memory in keytable::input()";

// Reads one line of up to 120 characters into line, which holds
// KEY_LINE_BYTES + 1 bytes. A line of exactly 120 characters fills the read
// before its newline; the newline is taken with it, so that it does not come
// back as an empty line. The rest of a longer line is read as the next line.
// Null at the end of the file or on a read error.
char* read_key_line(data_file& f, char* line) {
  if (!f.fgets(line, KEY_LINE_BYTES)) return nullptr;
  size_t n = std::strlen(line);
  if (n == static_cast<size_t>(KEY_LINE_BYTES - 1) && line[n - 1] != '\n') {
    short c = f.fgetc();
    if (c == '\r') {
      // A CRLF line end: the newline is taken too; a lone CR stays in the
      // line, whose one trailing CR the texts drop.
      short next = f.fgetc();
      line[n] = next == '\n' ? '\n' : '\r';
      line[n + 1] = '\0';
      if (next != '\n' && next != EOF) f.ungetc(next);
    } else if (c == '\n') {
      line[n] = '\n';
      line[n + 1] = '\0';
    } else if (c != EOF) {
      f.ungetc(c);
    }
  }
  return line;
}

// Length of the line's text: up to the newline (or the end), without one
// CR before it, so that CRLF files read as LF files do.
size_t text_length(const char* p) {
  size_t n = std::strcspn(p, "\n");
  if (n > 0 && p[n - 1] == '\r') n--;
  return n;
}

// The line's leading integer as strtol reads it (after optional blanks); 0
// when it does not begin with a number. *end is where the number ends (the
// line itself when there is none); *range is set when it is too large.
long leading_number(const char* line, const char** end, bool* range) {
  char* e = nullptr;
  errno = 0;
  long v = std::strtol(line, &e, 10);
  *range = errno == ERANGE;
  *end = e;
  return v;
}

// The text from p up to the newline (or the end) without a CR before it,
// at most MAX_KEY_TEXT bytes of whole characters.
std::string text_to_newline(const char* p) {
  size_t n = text_length(p);
  return std::string(p, text_cut(p, n, MAX_KEY_TEXT));
}

}  // namespace

// ---- string_symbol ----

string_symbol::string_symbol(char* s) : symbol(-1), string(s) {}

string_symbol::~string_symbol() { std::free(string); }

void string_symbol::draw(gr_table_output_device* dev) { dev->print(string, 0); }

// ---- keytable ----

keytable::keytable(short mh, short mw) : table(mh, mw), people(nullptr) {
  people = new (std::nothrow) tab_person[MAX_KEY_LINES];
  if (!people) jterror(ERR_NO_MEMORY, "Out of memory in keytable::keytable()");
}

keytable::~keytable() {
  clear();
  delete[] people;
}

short keytable::input(data_file& f) {
  if (!people) return jterror(ERR_NO_MEMORY, OOM_INPUT);
  char line[KEY_LINE_BYTES + 1];
  if (!f.fp || !read_key_line(f, line))
    return jterror(ERR_GENERAL, "Could not read first line of key file");

  const char* end;
  bool range;
  if (leading_number(line, &end, &range) == 0 && !range) {
    // A title: the whole line up to its newline (an empty line gives an
    // empty title).
    char* t = strdup(text_to_newline(line).c_str());
    string_symbol* ts = t ? new (std::nothrow) string_symbol(t) : nullptr;
    if (!ts) {
      std::free(t);
      return jterror(ERR_NO_MEMORY, OOM_INPUT);
    }
    if (put(0, 2, ts) <= 0) return 0;
    if (!read_key_line(f, line))
      return jterror(ERR_DATA, "Could not read second line of key file");
  }

  for (short i = 0;;) {
    hi_gen++;
    // "code description": an integer, white space, at least one character.
    long code = leading_number(line, &end, &range);
    const char* d = end;
    while (*d && std::isspace(static_cast<unsigned char>(*d))) d++;
    if (end == line || range || code < -32768 || code > 32767 || text_length(d) == 0)
      return jterror(ERR_LIMIT, "Bad key line format: %s", line);
    people[i].set_diag(static_cast<short>(code), 'M');
    char* t = strdup(text_to_newline(d).c_str());
    string_symbol* ts = t ? new (std::nothrow) string_symbol(t) : nullptr;
    if (!ts) std::free(t);
    person_ptr* pp = new (std::nothrow) person_ptr(&people[i]);
    if (!ts || !pp) {
      delete ts;
      delete pp;
      return jterror(ERR_NO_MEMORY, OOM_INPUT);
    }
    short r = static_cast<short>(2 * hi_gen);
    if (put(r, 0, pp) <= 0) {
      delete ts;
      return 0;
    }
    if (put(r, 2, ts) <= 0) return 0;
    i++;
    if (i >= MAX_KEY_LINES) break;
    if (!read_key_line(f, line) || text_length(line) == 0) break;
  }
  max_posy = 3;
  return 1;
}
