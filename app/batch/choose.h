// Member choice and the application's file chooser.
//
// Every command that needs one member of the pedigree asks choose_member:
// interactively the user types an ID or picks it from a list; while a
// command file is open (batch mode) the member comes from the file's next ID
// line, with switch lines applied and "EXIT" recognised on the way.
//
// Folder app/batch: member choice, command files and the file chooser.
// Stands on app/settings (and what it stands on).
#ifndef KINLOOM_APP_BATCH_CHOOSE_H
#define KINLOOM_APP_BATCH_CHOOSE_H

#include <cstdio>
#include <string>

#include "pedigree.h"

// The 0-based index of the chosen member of ped, or -1 when none was chosen
// (empty pedigree, Cancel, a blank line, the end or failure of the command
// file, "EXIT"). start is passed on to the interactive selection.
int choose_member(tab_pedigree& ped, int start);

// Asks for a file with the library's file selector: prompt pr (null: "Choose
// file"), wildcard supplied_spec (null: "*.*"), offered as both the default
// file name and the filter. 1 when a file was chosen (its full name, of any
// length, in s), else 0 with s unchanged.
short choose_file(std::string& s, const char* pr, const char* supplied_spec);

// choose_file for a file to write: the selector also takes the name of a
// file that does not exist yet (the desktop's open dialog only offers
// existing files). Nothing asks before an existing file is replaced.
short choose_save_file(std::string& s, const char* pr, const char* supplied_spec);

// Opens the command file name for reading, at the start of its text (after a
// UTF-8 byte-order mark). Null, reported, when it cannot be opened (code 3
// "Could not open input file %s") or is UTF-16 or UTF-32 text (code 2, as
// the pedigree loader refuses such a file).
std::FILE* open_command_stream(const char* name);

// Reads the next line of the command file fp into line, without its line
// end: a line ends at LF, CRLF, CR alone or CRCRLF. 1 when a line was read
// (the last may have no line end), 0 at the end of the file.
short read_command_line(std::FILE* fp, std::string& line);

#endif  // KINLOOM_APP_BATCH_CHOOSE_H
