// The "Change configuration" command and the switch help it shows.
#include <cstring>
#include <memory>

#include "jterror_wx.h"
#include "kinloom.h"
#include "pedparms.h"
#include "settings_form.h"
#include "switches.h"

namespace {
// Takes settings either as typed flags or, after a blank answer, through the settings form, and
// returns the result of whichever ran.
const char flags_prompt[] = "Enter flags or leave blank to use window-editor:";
}

void flag_help() { show_help("%s", flag_help_str); }

short configure() {
  prompt("Enter ? for help");
  char answer[60] = "";
  if (!input_window.gets(answer, sizeof answer, flags_prompt)) return 0;
  if (std::strcmp(answer, "?") == 0) {
    flag_help();
    input_window.clear();
    // Empties the buffer so that the "?" is not left in it for the second question.
    answer[0] = '\0';
    if (!input_window.gets(answer, sizeof answer, flags_prompt)) return 0;
  }
  if (answer[0]) return do_switch(answer);
  // The form lives only for this call; revise copies accepted values into pparms before it is
  // freed.
  auto form = std::make_unique<editable_pedparms>(&mainframeptr, 5, 5, 23, 75, 2);
  return pparms.revise(*form);
}
