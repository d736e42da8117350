// Output files of a drawing: their names and their writing.
//
// A file named after a member stays in the working directory whatever the
// member's ID holds. Files are written whole or not at all: the new
// contents go through a file_replacement (replacefile.h), so a write that
// fails (a full disk, an unwritable place) leaves an earlier file at the
// name as it was. A drawing can be drawn again, so it is not forced to the
// disk before it takes the earlier file's place.
#ifndef KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
#define KINLOOM_APP_OUTPUT_OUTPUT_FILE_H

#include <cstddef>
#include <string>

#include "replacefile.h"  // write_whole_file

// The file name for a member's drawing: id with every '/' made '_', then,
// when ext is given, '.' and ext. Of any length.
std::string member_file_name(const char* id, const char* ext);

// Copies the file from to path with write_whole_file.
bool copy_whole_file(const std::string& from, const std::string& path);

// A new empty file in the temporary directory for output in the making; ""
// when none can be made.
std::string scratch_file();

// 1 when the file at path holds a finished PostScript page (it ends with
// the page's "showpage").
bool postscript_complete(const std::string& path);

#endif  // KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
