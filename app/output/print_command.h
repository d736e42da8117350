// print_command: a finished PostScript page handed to the print command.
//
// The page is written to a temporary file of its own, which becomes the
// command's last argument; the command runs without a shell (its words
// split here), in a process group of its own, and is waited for, a limited
// time; the file is removed afterwards in every case, also when the
// program is ended by TERM, INT or HUP meanwhile. This header includes no
// wx header.
#ifndef KINLOOM_APP_OUTPUT_PRINT_COMMAND_H
#define KINLOOM_APP_OUTPUT_PRINT_COMMAND_H

#include <functional>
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
// first line of standard error, or why it could not be started, or
// "The print command did not finish within 60 seconds" (the time limit's
// seconds), or nothing.
//
// While the command runs, while_waiting (when given) is called about ten
// times a second; the GUI paints its windows there. A command that has
// not ended within the time limit is sent TERM, with its whole process
// group, and KILL when it has not ended a grace time later. Should TERM,
// INT or HUP end the program meanwhile, the page's file is removed and the
// command ended (TERM, KILL a second later) before the signal takes its
// course.
bool print_page(const std::string& command_line, const std::string& page, std::string* message,
                const std::function<void()>& while_waiting = nullptr);

// The time a print command is given (60 seconds at first) and the time
// after TERM before KILL (5 seconds), in seconds.
void set_print_time_limit(double seconds, double grace_seconds = 5);

#endif  // KINLOOM_APP_OUTPUT_PRINT_COMMAND_H
