// Output files of a drawing: their names and their writing.
//
// A file named after a member stays in the working directory whatever the
// member's ID holds. Files are written whole or not at all: a write that
// fails (an unwritable place, a full disk) leaves no file that looks
// complete.
#ifndef KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
#define KINLOOM_APP_OUTPUT_OUTPUT_FILE_H

#include <cstddef>
#include <string>

// The file name for a member's drawing: id with every '/' made '_', then,
// when ext is given, '.' and ext. Of any length.
std::string member_file_name(const char* id, const char* ext);

// Writes n bytes to path, replacing what it held. true when every byte was
// written and the file closed; on false a regular file that was left at
// path has been removed.
bool write_whole_file(const std::string& path, const void* bytes, std::size_t n);

// Removes path when it is a regular file (a drawing of before that the
// failed one should have replaced).
void remove_stale_output(const std::string& path);

// Copies the file from to path with write_whole_file.
bool copy_whole_file(const std::string& from, const std::string& path);

// A new empty file in the temporary directory for output in the making; ""
// when none can be made.
std::string scratch_file();

// 1 when the file at path holds a finished PostScript page (it ends with
// the page's "showpage").
bool postscript_complete(const std::string& path);

#endif  // KINLOOM_APP_OUTPUT_OUTPUT_FILE_H
