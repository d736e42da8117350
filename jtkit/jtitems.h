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

// The longest length not above max at which s can be cut without splitting
// a UTF-8 sequence. Text that is not valid UTF-8 (Latin-1, say) is cut at
// max, since every byte is then a character.
size_t text_cut_length(const char* s, size_t max);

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
