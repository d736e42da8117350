// The DAT record, shared by the drawable person's own reader and writer
// (tab_person::input / output) and by tree_data_file.
//
// A record as written is 14 lines:
//   the ID
//   gender letter, comma, diagnosis, then "inset text" when there is one
//   father's ID, comma, mother's ID (a founder's line is a lone comma)
//   text lines 1 to 10 (an empty line for a missing one)
//   an empty separator line
// The reader also accepts blank lines before a record, blanks around the
// comma and the number, missing lines at the end of the file, and a first
// word "END" or "end" that ends the data.
#ifndef KINLOOM_PEDIGREE_FORMATS_DAT_RECORD_H
#define KINLOOM_PEDIGREE_FORMATS_DAT_RECORD_H

#include "datafile.h"
#include "pedigree.h"

// Longest inset text and text line a DAT record holds.
const size_t DAT_TEXT_MAX = 20;

// Reads one record into the fresh person p. test_end: 1 to return 0 at once
// when the stream is already at its end. oom_message is reported (code 12)
// when a copy fails. 1 read, 0 at the end of the data or after code 12.
short dat_read_record(tab_person& p, data_file& f, bool test_end, const char* oom_message);

// Writes p's record; inset_format prints the inset text. 1 written, 0 when
// the stream reports an error (code 3 "Error writing file").
short dat_write_record(const tab_person& p, data_file& f, const char* inset_format);

#endif  // KINLOOM_PEDIGREE_FORMATS_DAT_RECORD_H
