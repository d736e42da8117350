// The texts drawn under a person's symbol, cut to the cell by characters.
//
// A person's bytes (UTF-8 or Latin-1, as read from its file) are read as
// characters by the toolkit's one bytes-to-text rule (text_as_utf8), so that
// a cut never splits a character and the drawing shows what the text
// pedigree shows. The results are UTF-8. This header includes no wx header.
#ifndef KINLOOM_APP_RENDER_CELL_TEXT_H
#define KINLOOM_APP_RENDER_CELL_TEXT_H

#include <string>

class tab_person;

// Text line l (1 to 10) of p in a field of maxch characters: its first
// maxch characters, padded with blanks (all blanks for an empty line or a
// line number outside 1 to 10; "" for maxch 0 or less).
std::string cell_text_line(const tab_person& p, short l, short maxch);

// The ID line of p at most maxch characters wide, into *out: the ID's end
// from the first '-' after the first character of its first word (within
// its first 20 characters) on, else its last three characters; a long ID
// drops its leading zeros when it holds no '-' (those in the first half of
// the field leave a blank), a short one is padded with blanks. False, and
// *out untouched, when the ID has no word to show.
bool cell_id_line(const tab_person& p, short maxch, std::string* out);

#endif  // KINLOOM_APP_RENDER_CELL_TEXT_H
