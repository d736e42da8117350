// The application's globals and display functions.
#include "kinloom.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "jterror.h"

// Built in this order (one module, so the order is the definition order).
jtwindow prompt_window(&mainframeptr, "KINLOOM message", 4, 6, 8, 79);
jtwindow big_window(nullptr, "KINLOOM information", 15, 40, 24, 79);
jtwindow input_window(nullptr, "KINLOOM input", 8, 6, 12, 73);

void help_message(const char* message, va_list args) {
  show_message_box(jt_vformat(message, args), wxString(), wxOK, mainframeptr, 10, 30);
}

void show_help(const char* s, ...) {
  va_list args;
  va_start(args, s);
  help_message(s, args);
  va_end(args);
}

void vlog(const char* s, va_list args) {
  std::string text = jt_vformat(s, args);
  // Text with its own leading newline skips new_line, and so does empty text.
  if (!text.empty() && text[0] != '\n') prompt_window.new_line();  // each report on a line of its own
  prompt_window.print(text.c_str());
}

void vprompt(const char* s, va_list args) {
  prompt_window.clear();
  prompt_window.vprintf(s, args);
}

void prompt(const char* s, ...) {
  va_list args;
  va_start(args, s);
  vprompt(s, args);
  va_end(args);
}

std::string program_directory(const char* argv0) {
  std::error_code ec;
  // With ec passed in, a failed read is reported there instead of thrown, and control falls
  // through to argv0.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path().string();
  if (argv0) {
    const char* slash = std::strrchr(argv0, '/');
    // For "/kinloom" the slash is at offset 0, so the prefix taken below would be empty instead of
    // the root.
    if (slash == argv0) return "/";
    // Keeps what precedes the last slash: "bin/kinloom" gives "bin", while a bare "kinloom" has
    // none and ends at ".".
    if (slash) return std::string(argv0, slash - argv0);
  }
  return ".";
}

std::string program_config_path(const char* argv0) {
  std::string dir = program_directory(argv0);
  // A directory already ending in a slash gets no second one: "/" gives "/kinloom.cfg".
  if (!dir.empty() && dir.back() == '/') return dir + "kinloom.cfg";
  return dir + "/kinloom.cfg";
}
