/*
 * Funnels each report through vreport, which stores the code, shows the message and then, in fatal
 * mode, calls the exit function. The channel starts out fatal and showing, so a report ends the
 * program until warn() is called.
 */
#include "jterror.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

short stderr_box(const char* format, va_list args) {
  std::string text = jt_vformat(format, args);
  std::fprintf(stderr, "Error: %s", text.c_str());
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  return 0;
}

void default_exit() { std::exit(1); }

// Both pointers start with constant addresses and the setters turn null into the built-in
// function, so they are called without a null test.
error_box_func g_box = stderr_box;
error_exit_func g_exit = default_exit;

}  // namespace

// Constant-initialised (constexpr constructor): ready before every dynamic
// initialiser of the program's other globals runs.
error_object jterror;

short error_object::vreport(short e, const char* format, va_list args) {
  status = e;  // set before display, so a display function sees it
  if (showing) {
    if (display_func) {
      display_func(format, args);
    } else {
      default_wx_error_func(format, args);
    }
  }
  // Tested apart from showing, so a hidden report still ends the program. If the installed exit
  // function returns, the caller gets 0 and carries on.
  if (fatal) g_exit();
  return 0;
}

short error_object::operator()(short e, const char* format, ...) {
  if (!format) return (*this)(e, "%s\n", std::strerror(e));
  va_list args;
  va_start(args, format);
  vreport(e, format, args);
  va_end(args);
  return 0;
}

short error_object::operator()(short e) { return (*this)(e, "%s\n", std::strerror(e)); }

void set_default_box(error_box_func box) { g_box = box ? box : stderr_box; }

void set_fatal_exit(error_exit_func exit_func) { g_exit = exit_func ? exit_func : default_exit; }

short default_wx_error_func(const char* format, va_list args) { return g_box(format, args); }

// The text travels as an argument, so a percent sign in it is printed as it stands.
void default_error(short n, const char* s) { jterror(n, "%s", s ? s : ""); }

short same_address(const void* a, const void* b) { return a == b ? 1 : 0; }

std::string jt_vformat(const char* format, va_list args) {
  if (!format) return std::string();
  char small[512];
  va_list copy;
  // Formatting uses up an argument list, and a long message is formatted twice, so each pass works
  // on its own copy.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the terminating zero: 511 characters fit the buffer, 512 take the second pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  va_copy(copy, args);
  std::vsnprintf(&out[0], out.size(), format, copy);
  va_end(copy);
  out.resize(n);
  return out;
}

std::string jt_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = jt_vformat(format, args);
  va_end(args);
  return s;
}
