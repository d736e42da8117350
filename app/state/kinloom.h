// The application's program-wide state and the display functions through
// which the program shows messages and prompts.
//
// The globals live for the whole run. They are built before the library
// starts, in this order: the three consoles (each only records its title,
// cells and parent; a window opens on first use);
// they are destroyed in the reverse order at exit. The main frame pointer
// `mainframeptr` is the toolkit's (jterror_wx.h); the application sets it.
// The working pedigree and the flags are in run_state.h (no wx), included
// here; the settings record `pparms` is the settings' own (pedparms.h).
//
// Folder app/state, the bottom of the application: stands on jtkit,
// jtkit/gui and pedigree; every command may include it; it includes no
// command and nothing of the shell.
#ifndef KINLOOM_APP_KINLOOM_H
#define KINLOOM_APP_KINLOOM_H

#include <cstdarg>
#include <cstdio>
#include <string>

#include "jterror_wx.h"
#include "jtwindow.h"
#include "pedigree.h"
#include "run_state.h"

extern jtwindow prompt_window;  // "KINLOOM message": prompts, progress, the linking log
extern jtwindow big_window;     // "KINLOOM information": built and destroyed only
extern jtwindow input_window;   // "KINLOOM input": line input and the batch banner

// Formats message with args (any length) and shows it in the library's
// message box fitted to the screen (show_message_box): empty caption, OK
// button, over the main frame. The error
// channel's display function from start-up until the first relinking.
void help_message(const char* message, va_list args);
// help_message with a variable argument list.
void show_help(const char* s, ...);
// Appends the formatted text to prompt_window (the error display while a
// pedigree is being linked), on a line of its own: a newline goes first
// unless the console's text is empty, ends with one, or the text begins
// with one.
void vlog(const char* s, va_list args);
// Clears prompt_window, then writes the formatted text into it.
void vprompt(const char* s, va_list args);
// vprompt with a variable argument list: every progress line and prompt.
void prompt(const char* s, ...);

// The directory holding the running program, without a trailing separator;
// taken from the executable's own path, else from a path in argv0; "." when
// neither gives one.
std::string program_directory(const char* argv0);
// The configuration file beside the program: program_directory + "/kinloom.cfg".
std::string program_config_path(const char* argv0);

#endif  // KINLOOM_APP_KINLOOM_H
