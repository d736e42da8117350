// Member choice: interactive, or from the command file in batch mode.
#include <cstdio>
#include <cstring>
#include <string>

#include "choose.h"
#include "jterror.h"
#include "jterror_wx.h"
#include "jtitems.h"
#include "kinloom.h"
#include "pedparms.h"
#include "switches.h"
#include "winmenu.h"

namespace {

// The longest member ID a command file line gives; longer words are cut.
constexpr std::size_t max_id_word = 20;

// Also ends batch mode: choose_member looks at input_file, so once it is null the next call asks
// the user.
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
  // Only a switch line brings the loop round again; every other outcome returns.
  while (input_file) {
    // Catches an error already pending on entry or reported by the switch line just applied. It is
    // cleared once the file is closed, so it does not count against later work.
    if (jterror.stat()) {
      close_command_file();
      jterror.clear();
      return -1;
    }
    input_window.clear();
    input_window.puts("*** In batch mode:  Reading input from file ***");
    std::string line;
    if (!read_command_line(input_file, line)) {  // a line of any length
      close_command_file();
      if (pparms.default_output_type == 'S') {
        input_window.suspend();
        prompt_window.suspend();
      }
      return -1;
    }
    std::string word = first_word(line.c_str());
    // The cut word serves the tests and the ID lookup below, while do_switch gets the whole line,
    // so long switch lines stay complete.
    word.resize(text_cut(word.data(), word.size(), max_id_word));
    // A blank line means no choice but leaves the file open, so the next call carries on with the
    // following line.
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
