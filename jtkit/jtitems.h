// Text helpers of the list chooser, of typed replies and of text bytes.
#ifndef JTKIT_JTITEMS_H
#define JTKIT_JTITEMS_H

#include <cstddef>
#include <string>
#include <vector>

// The non-empty pieces of a "^"-separated item string, in order. Empty
// pieces (between two separators, or at either end) are skipped; a null or
// empty string gives none.
std::vector<std::string> split_items(const char* items);

// The first blank-separated word of a reply (white space as the C library's
// isspace counts it), or "" when the reply is blank or null.
std::string first_word(const char* reply);

// The one rule for cutting text bytes at a byte count (a field, a cell, a
// line): the number of the n bytes of s to keep when at most max may be
// kept. n when they fit. Else max, moved back to the start of the character
// that a cut at max would split, when the bytes before that character are
// valid UTF-8 and the character is a whole UTF-8 character of s. So UTF-8
// text never loses half a character (and keeps reading as UTF-8), while
// Latin-1 text, every byte a character, is cut at max: a lone 0xE9 (é)
// before the cut or at the text's end is a character, not half of one.
size_t text_cut(const char* s, size_t n, size_t max);
// Where text of the n bytes of s that starts at byte i (a column, the far
// end of a cut) begins by the same rule: i, or the byte after the character
// that byte i lies inside, when that character is a whole UTF-8 character
// of s and the bytes before it are valid UTF-8.
size_t text_whole_from(const char* s, size_t n, size_t i);
// The same rule from the text's end: how many of the last bytes of s to
// keep when at most max may be kept (a right-aligned field).
size_t text_cut_tail(const char* s, size_t n, size_t max);
// text_cut of the zero-terminated s (0 for null).
size_t text_cut_length(const char* s, size_t max);
// The first bytes of s that text_cut keeps.
std::string text_cut_copy(const std::string& s, size_t max);

// True when s (n bytes) is valid UTF-8.
bool is_utf8(const char* s, size_t n);

// The one rule that turns text bytes from a file into characters, as UTF-8:
// the bytes themselves when they are valid UTF-8, else each byte one Latin-1
// character. Every place that shows or writes such text as characters (the
// windows, the text pedigree) goes through it.
std::string text_as_utf8(const char* s, size_t n);
std::string text_as_utf8(const std::string& s);

// The same rule for a device that writes Latin-1: *out becomes s (n bytes)
// as Latin-1 bytes, each character beyond Latin-1 a '?'. Bytes that are not
// valid UTF-8 are copied as they are. out's storage is reused.
void text_as_latin1(const char* s, size_t n, std::string* out);

// A field of exactly width characters from a UTF-8 text: its first width
// characters, padded with blanks when it has fewer.
std::string text_field(const std::string& utf8, size_t width);

#endif  // JTKIT_JTITEMS_H
