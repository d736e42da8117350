// Switches: the program's compact way to change settings, on the command
// line, as lines of a command file and as the answer of "Change
// configuration".
//
// A switch is a '-' followed by a token up to the next blank (a space or a
// tab) or line end (LF or CR). Its
// first character, in either case, selects the switch; the rest is its
// argument. The file-name switches -c, -f and -m take the whole token,
// whatever its length, and keep the case the name was typed in; any other
// token is cut at 30 bytes, never inside a UTF-8 character (the rest is
// scanned again for switches) and
// read in capitals. Numbers are read from a given position of the token as
// the standard library's decimal conversion does. A value outside the bounds
// of the settings that shape the page (pedparms.h: sizes 4 to 1000, borders
// within 1000, rows and columns 1 to 16383, generations to print 2 to 200 as
// the form and the configuration file take them, PostScript scales 0.001 to
// 100, translations within 100000; NaN and infinities included) is refused like
// any other bad value of its switch: the switch changes nothing.
#ifndef KINLOOM_APP_SETTINGS_SWITCHES_H
#define KINLOOM_APP_SETTINGS_SWITCHES_H

#include "pedparms.h"

// The switch help text: 21 lines, each ending with a newline; no '%'.
extern const char flag_help_str[];

// The largest number of rows or columns a switch accepts for the layout
// table (the table has twice as many rows and cells, within 16 bits).
constexpr short max_table_switch = max_table_size;

// Applies every switch of s to pparms, in order. 1 after the last switch;
// 0 as soon as a switch is rejected (reported; the switches before it stay
// applied, the ones after it are not read). Text without a '-' is passed
// over, and so is a '-' with no token after it. The title switch (-t) takes
// the rest of the text up to a '/' or a line end (at most 64 bytes of whole
// characters, in their own case, blanks kept) and ends the text.
short do_switch(const char* s);

// Loads the configuration file s into pparms (pedparms::load) and, when that
// worked, notes it as a loaded configuration file (pedigree_file.h), which
// no drawing may replace; load's result. Start-up, the switch -c and the
// "Load configuration" command load through it.
short load_configuration(const char* s);
// The "Save configuration" command's writing: saves pparms to s
// (pedparms::save), unless s is the pedigree file or the running command
// file (refused with code 2, pedigree_file.h: may_replace); 1 when saved.
short save_configuration(const char* s);

// The "Change configuration" command: asks for switches in input_window
// ("?" shows the help text once and asks again) and applies them; an empty
// answer opens the settings form. What do_switch or the form returned, or 0
// when the user cancelled.
short configure();
// Shows the switch help text through show_help.
void flag_help();

// configure and flag_help talk to the user through the consoles and the
// settings form: they are defined with the form (app/forms/configure.cpp),
// outside the wx-free settings library.

#endif  // KINLOOM_APP_SETTINGS_SWITCHES_H
