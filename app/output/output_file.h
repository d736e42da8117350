// Output files of a drawing: their names.
//
// A file named after a member stays in the working directory whatever the
// member's ID holds. Files are written whole or not at all through
// write_whole_file (replacefile.h): a write that fails (a full disk, an
// unwritable place) leaves an earlier file at the name as it was. A drawing
// can be drawn again, so it is not forced to the disk before it takes the
// earlier file's place.
#ifndef KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
#define KINLOOM_APP_OUTPUT_OUTPUT_FILE_H

#include <string>

#include "replacefile.h"  // write_whole_file

// The file name for a member's drawing: id with every '/' made '_', then,
// when ext is given, '.' and ext. Of any length.
std::string member_file_name(const char* id, const char* ext);

#endif  // KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
