// Member choice: interactive, or from the command file in batch mode.
#include <cstdio>
#include <cstring>
#include <string>

#include "choose.h"
#include "jterror.h"
#include "jterror_wx.h"
#include "kinloom.h"
#include "pedparms.h"
#include "switches.h"
#include "winmenu.h"

namespace {

// The longest member ID a command file line gives; longer words are cut.
constexpr std::size_t max_id_word = 20;

// Reads one whole line of the command file, of any length, without its
// line end ("\n", or "\r\n" as the files of other systems have it). 0 at
// the end of the file with nothing read.
short read_command_line(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::getc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any ? 1 : 0;
}

// The first white-space separated word of line, cut to max_id_word.
std::string first_command_word(const std::string& line) {
  static const char space[] = " \t\n\v\f\r";
  std::size_t b = line.find_first_not_of(space);
  if (b == std::string::npos) return std::string();
  std::size_t e = line.find_first_of(space, b);
  std::size_t n = (e == std::string::npos ? line.size() : e) - b;
  return line.substr(b, n < max_id_word ? n : max_id_word);
}

void close_command_file() {
  if (input_file) std::fclose(input_file);
  input_file = nullptr;
}

}  // namespace

int choose_member(tab_pedigree& ped, int start) {
  if (ped.size() == 0) {
    jterror(ERR_LIMIT, "Pedigree is empty");
    return -1;
  }
  if (!input_file) {
    winmenu list_window(6, 7, 0, 0, &mainframeptr);
    return ped.select(input_window, "ID of member", list_window, "Pedigree is empty", static_cast<short>(start));
  }
  while (input_file) {
    if (jterror.stat()) {
      close_command_file();
      jterror.clear();
      return -1;
    }
    input_window.clear();
    input_window.puts("*** In batch mode:  Reading input from file ***");
    std::string line;
    if (!read_command_line(input_file, line)) {
      close_command_file();
      if (pparms.default_output_type == 'S') {
        input_window.suspend();
        prompt_window.suspend();
      }
      return -1;
    }
    std::string word = first_command_word(line);
    if (word.empty()) return -1;
    if (word[0] == '-') {
      do_switch(line.c_str());
      continue;
    }
    if (word == "EXIT") {
      close_command_file();
      I_want_to_exit = 1;
      return -1;
    }
    short i = ped.which(word.c_str());
    if (i < 0) {
      jterror(ERR_NOT_FOUND, "%s not found in pedigree", word.c_str());
      close_command_file();
      return -1;
    }
    return i;
  }
  return -1;
}
