// The program-wide error channel.
//
// Every part of the system reports a failure by calling the single instance
// `jterror` with a numeric code and a printf-style message. The call records
// the code as the current status (before anything is shown), shows the
// message through the installed display function or the default box, and in
// fatal mode ends the program. It always returns 0, so a failing operation
// can return the call's result as its own failure value.
//
// This module includes no GUI header. The default box is a function that the
// GUI half registers with `set_default_box`; until it does, a report goes to
// standard error.
//
// Folder jtkit: the toolkit's core (the error channel, records and data
// files, owned strings, record arrays, cursor lists, the keyed record file,
// text cells, field conversion, file replacement). It includes nothing of the
// project outside itself and nothing of wx. The order of all folders is in
// tests/layering_check.
#ifndef JTKIT_JTERROR_H
#define JTKIT_JTERROR_H

#include <cstdarg>
#include <string>

// The system's error codes.
enum {
  ERR_GENERAL = 1,     // general failure
  ERR_DATA = 2,        // bad or missing input data, warnings about data
  ERR_LIMIT = 3,       // a structural limit reached, or an inconsistency
  ERR_NOT_FOUND = 4,   // a member named by the user is not in the pedigree
  ERR_NO_MEMORY = 12,  // out of memory
  ERR_NO_MOTHER = 22,  // a record names a father but no mother
  ERR_BAD_GENDER = 23, // a gender letter other than M, F or X
  ERR_LIST_EMPTY = 60, // a cursor-list operation found no current element
  ERR_LIST_END = 61    // no next or previous element (returned, never shown)
};

// A display function receives the caller's format unformatted and its
// argument list.
typedef void (*error_display_func)(const char* format, va_list args);

// The default box: shows the message and returns the box's answer.
typedef short (*error_box_func)(const char* format, va_list args);

// How fatal mode ends the program (the GUI half installs the library's exit).
typedef void (*error_exit_func)();

class error_object {
 public:
  // Constant-initialised, so the channel works before any other global of
  // the program is constructed.
  constexpr error_object() : fatal(1), showing(1), status(0), display_func(nullptr) {}
  ~error_object() = default;

  // The error call: status = e, show the message, end the program in fatal
  // mode. Always returns 0.
  short operator()(short e, const char* format, ...);
  // The error call with the standard library's text for error number e.
  short operator()(short e);
  // The error call with an argument list already taken.
  short vreport(short e, const char* format, va_list args);

  // Installs a display function; null selects the default box again.
  void set_display(error_display_func func) { display_func = func; }
  void reset_display() { display_func = nullptr; }
  error_display_func get_display() const { return display_func; }

  short stat() const { return status; }  // the code of the last report
  void clear() { status = 0; }           // no report pending
  void hide() { showing = 0; }           // record reports, show nothing
  void show() { showing = 1; }           // show reports again
  short is_showing() const { return showing; }
  void warn() { fatal = 0; }             // reports no longer end the program
  void kill() { fatal = 1; }             // every report ends the program
  short is_fatal() const { return fatal; }

 private:
  short fatal;                     // non-zero: a report ends the program
  short showing;                   // non-zero: reports are displayed
  short status;                    // last code since clear(); 0 = none
  error_display_func display_func; // null: the default box
};

extern error_object jterror;

// Registers the default box (the GUI half's message box titled "Error").
// Null restores the built-in one, which writes to standard error.
void set_default_box(error_box_func box);

// Registers how fatal mode ends the program; null restores std::exit(1).
void set_fatal_exit(error_exit_func exit_func);

// The default box as registered: formats the message and shows it.
short default_wx_error_func(const char* format, va_list args);

// Reports code n with s as plain text (never as a format).
void default_error(short n, const char* s);

// 1 when the two pointers are equal, else 0.
short same_address(const void* a, const void* b);

// Formats a message of any length (the one formatting helper of the system).
std::string jt_vformat(const char* format, va_list args);
std::string jt_format(const char* format, ...);

#endif  // JTKIT_JTERROR_H
