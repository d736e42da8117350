// The application's program-wide state and the display functions through
// which the program shows messages and prompts.
//
// The globals live for the whole run. The three consoles are built before
// the library starts, in this order (each only records its title, cells and
// parent; a window opens on first use), and destroyed in the reverse order
// at exit. The state that needs no display (the working pedigree, the flags,
// the command file) is in run_state.h, included here; the settings record
// `pparms` is in pedparms.h. The main frame pointer `mainframeptr` is the
// toolkit's (jterror_wx.h); the application sets it.
//
// Folder app/state: the program-wide state, at the bottom of the
// application. It stands on jtkit, jtkit/gui and pedigree; every command
// (app/settings, forms, batch, loader, adjust, render, output, linkage) may
// include it, and it includes no command and nothing of the shell.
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
// message box: empty caption, OK button, over the main frame. The error
// channel's display function from start-up until the first relinking.
void help_message(const char* message, va_list args);
// help_message with a variable argument list.
void show_help(const char* s, ...);
// Appends the formatted text to prompt_window (the error display while a
// pedigree is being linked).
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
