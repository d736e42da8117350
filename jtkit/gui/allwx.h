// The one place where the toolkit's GUI half and the application include wx.
#ifndef JTKIT_GUI_ALLWX_H
#define JTKIT_GUI_ALLWX_H

#include <wx/wx.h>

#endif  // JTKIT_GUI_ALLWX_H
