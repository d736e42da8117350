// A page of a form.
#include "modal_panel.h"

#include <algorithm>

modal_panel::modal_panel(wxWindow* parent, const wxString& title, short x, short y, short width, short height)
    : wxDialog(parent, wxID_ANY, title, wxPoint(x, y), wxSize(width, height),
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER) {
  SetMinSize(wxSize(width, height));
  SetEscapeId(wxID_NONE);  // Escape leaves the page open
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
    if (e.CanVeto())
      e.Veto();  // so does the close box
    else
      e.Skip();
  });
  Hide();
}

modal_panel::~modal_panel() {}

void modal_panel::fit_to_contents() {
  wxSize need = layout.finish() + wxSize(8, 8);
  wxSize have = GetClientSize();
  wxSize grow(std::max(need.x, have.x), std::max(need.y, have.y));
  if (grow != have) SetClientSize(grow);
  // What the page needs is its smallest size from now on.
  SetMinSize(GetSize());
}
