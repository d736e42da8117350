// modal_panel: one page of a paged form (dbeditor.h).
//
// The fields of a form (dbfields.h) are placed on its pages by the page's
// flowing layout; the form editor builds, shows and hides the pages.
#ifndef JTKIT_GUI_MODAL_PANEL_H
#define JTKIT_GUI_MODAL_PANEL_H

#include "allwx.h"
#include "panel_flow.h"

// One page of a form: a modal dialog at a given place whose size is at
// least the given one and grows to hold its controls. Its close box and
// Escape do nothing.
class modal_panel : public wxDialog {
 public:
  modal_panel(wxWindow* parent, const wxString& title, short x, short y, short width, short height);
  ~modal_panel() override;
  panel_flow& flow() { return layout; }
  // Ends the layout: the client area grows to hold every control.
  void fit_to_contents();

 private:
  panel_flow layout;  // where the next control goes
};

#endif  // JTKIT_GUI_MODAL_PANEL_H
