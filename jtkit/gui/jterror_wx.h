// The error channel's GUI half.
//
// install_wx_error_box makes the error channel's default box the library's
// message box titled "Error" over the main frame, and fatal mode end the
// program at once through the library's exit (status 255), inside the event
// loop as before it. Before it is called reports go to standard error.
#ifndef JTKIT_GUI_JTERROR_WX_H
#define JTKIT_GUI_JTERROR_WX_H

#include "allwx.h"

// The main frame: the default parent of the toolkit's windows and boxes.
extern wxFrame* mainframeptr;

void install_wx_error_box();

#endif  // JTKIT_GUI_JTERROR_WX_H
