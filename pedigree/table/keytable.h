// The key table: the legend of a drawing, read from a key file.
//
// A key is a column of person symbols, each filled as one diagnosis code is
// drawn, with its description beside it, under an optional title. The key
// table is a drawing table filled by `input` instead of by the layout, and
// put out through the same devices (with the driver's forkey set):
//   row 0, column 2     the title (when the file has one);
//   row 2k, column 0    a male person showing the k-th line's code;
//   row 2k, column 2    the k-th line's description.
//
// Key file: an optional title line (a first line whose leading integer is 0,
// that is, one that does not begin with a non-zero number), then up to 11
// key lines "code description". Lines are read up to 120 characters (the
// rest of a longer line is read as the next line), and one CR before a
// line's newline is dropped, so CRLF files read as LF files do; titles and
// descriptions are cut at 80 characters. Reading stops after the 11th key line, at the end
// of the file or at an empty line.
#ifndef KINLOOM_PEDIGREE_TABLE_KEYTABLE_H
#define KINLOOM_PEDIGREE_TABLE_KEYTABLE_H

#include "datafile.h"
#include "pedtable.h"

// Key lines a key can hold.
const short MAX_KEY_LINES = 11;
// Characters kept of a title or a description.
const short MAX_KEY_TEXT = 80;

// A text item of the key. Its art is blank, so in the text output it prints
// blanks; on a graphic device it draws its text as the cell's first line.
class string_symbol : public symbol {
 public:
  // Takes over s (a malloc'd copy, freed with the item); ver_drop -1.
  explicit string_symbol(char* s);
  ~string_symbol() override;
  // dev->print(string, 0).
  void draw(gr_table_output_device* dev) override;

  char* string;  // the text shown; owned (free)
};

class keytable : public table {
 public:
  // table(mh, mw) and 11 empty persons; no memory for them: code 12 "Out of
  // memory in keytable::keytable()".
  keytable(short mh, short mw);
  // Clears the table (while the persons still exist), then deletes them.
  ~keytable();

  // Reads the key file from f (open). 1, or 0 after a report: code 1 "Could
  // not read first line of key file", code 2 "Could not read second line of
  // key file", code 3 "Bad key line format: %s" (the line as read), code 12
  // "Out of memory in keytable::input()". What was read before a failure
  // stays in the table.
  short input(data_file& f);

  tab_person* people;  // the 11 persons whose symbols the key shows; owned
};

#endif  // KINLOOM_PEDIGREE_TABLE_KEYTABLE_H
