// The error channel's GUI half: the "Error" box and the library's exit.
#include "jterror_wx.h"

#include <cstdlib>

#include "jterror.h"
#include "wxstr.h"

wxFrame* mainframeptr = nullptr;

namespace {

short wx_error_box(const char* format, va_list args) {
  std::string text = jt_vformat(format, args);
  return static_cast<short>(wxMessageBox(to_wx(text), wxASCII_STR("Error"), wxOK, mainframeptr, -1, -1));
}

// The library's exit ends the program only while no event loop runs (with
// status 255); inside the loop it merely asks the loop to stop and returns.
// Fatal mode ends the program at once either way, with that same status.
void wx_exit() {
  wxExit();
  std::exit(255);
}

}  // namespace

void install_wx_error_box() {
  set_default_box(wx_error_box);
  set_fatal_exit(wx_exit);
}
