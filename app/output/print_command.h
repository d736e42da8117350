// print_command: a finished PostScript page handed to the print command.
//
// The page is written to a temporary file of its own, which becomes the
// command's last argument; the command runs without a shell (its words
// split here) and is waited for; the file is removed afterwards in every
// case. This header includes no wx header.
#ifndef KINLOOM_APP_OUTPUT_PRINT_COMMAND_H
#define KINLOOM_APP_OUTPUT_PRINT_COMMAND_H

#include <string>
#include <vector>

// The words of a command line, split at blanks and tabs. Within single
// quotes every character stands for itself; within double quotes a
// backslash takes a following '"' or '\' as it is; elsewhere a backslash
// takes the next character as it is.
std::vector<std::string> command_words(const std::string& line);

// Prints page with the command line's words and the page's file: true when
// the command ran and ended with status 0 (what it wrote to standard error
// is passed on there). Else false, and *message holds the command's own
// first line of standard error, or why it could not be started, or nothing.
bool print_page(const std::string& command_line, const std::string& page, std::string* message);

#endif  // KINLOOM_APP_OUTPUT_PRINT_COMMAND_H
