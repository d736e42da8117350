// The one place where the toolkit's GUI half and the application include wx.
//
// Folder jtkit/gui: the toolkit's wx half (consoles, choosers, the paged
// form editor with its pages and fields, the error box, wx strings). Stands on
// jtkit.
#ifndef JTKIT_GUI_ALLWX_H
#define JTKIT_GUI_ALLWX_H

#include <wx/wx.h>

#endif  // JTKIT_GUI_ALLWX_H
