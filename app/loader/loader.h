// The pedigree file loader and the DAT save.
//
// loadfile replaces the working pedigree by the members of a pedigree file
// in one of five formats: it chooses the format, drives the readers one
// record at a time, converts each record into a drawable person and shows
// the running count in the message console. A record that fails to read, or
// whose reading reported anything, ends the loading; it is dropped and the
// members read before it stay. savefile writes a pedigree as a DAT file
// without ever leaving a half-written file in the target's place.
//
// Folder app/loader: loading and saving pedigree files, and the File
// menu's items for them (file_commands.h; the menu identifiers are the
// state's, menu_ids.h). Stands on app/batch (and what it stands on).
#ifndef KINLOOM_APP_LOADER_LOADER_H
#define KINLOOM_APP_LOADER_LOADER_H

#include "pedigree.h"

// Pedigree file formats, as the loader's filetype argument gives them.
enum pedigree_format {
  FORMAT_ASK = 0,     // decide from the file name, else ask the user
  FORMAT_DAT = 1,     // the program's own DAT format
  FORMAT_SDF = 2,     // SDF person records
  FORMAT_PED = 3,     // LINKAGE, before MAKEPED
  FORMAT_PPD = 4,     // LINKAGE, after MAKEPED
  FORMAT_GEDCOM = 5   // GEDCOM
};

// The format named by the final extension of s (the text after the last '.'
// of its last path component), in capitals or in small letters: "DAT"/"dat"
// 1, "SDF"/"sdf" 2, "PED"/"ped" 3, "PPD"/"ppd" 4, "GED"/"ged" 5; 0 for any
// other (or mixed-case) extension and for a name without one.
int format_from_name(const char* s);

// The format chooser's items, in the order of their format codes.
extern const char format_items[];

// Shows "Indicate format of file" and lets the user pick a format from the
// chooser; the format code, or 0 when the user cancels.
int choose_format();

// Loads the pedigree file s into ped (the working pedigree). filetype is a
// pedigree_format; 0 takes the format from the name or asks for it (an open
// command file is closed first). With unsaved data the user is asked first.
// 1 when the file was read to its end (GEDCOM: and its families linked by
// the second pass), else 0. A file that begins with a UTF-16 or UTF-32
// byte-order mark is refused before anything changes (code 2 "%s is UTF-16
// text; save it as UTF-8", or UTF-32). Once the file is open and accepted,
// ped is emptied, saved and changed become 1, and the members read before a
// failure stay. A read error is not taken for the end of the data: code 2
// "Error reading file %s". A record beyond the member limit (32767) ends the
// loading with code 3 "More than 32767 members in %s".
short loadfile(const char* s, tab_pedigree& ped, int filetype);

// Writes every member of ped as a DAT record to s. The records go to a new
// file beside s, which takes s's place only when all of it was written and
// closed (a device such as /dev/null is written directly). 1 when nothing
// was reported; on 0 the reason has been reported and an existing file s is
// untouched. The running command file and a loaded configuration file are
// refused (code 2, pedigree_file.h: may_replace). No flag changes.
short savefile(const char* s, tab_pedigree& ped);

#endif  // KINLOOM_APP_LOADER_LOADER_H
