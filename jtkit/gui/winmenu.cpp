// The list chooser, the file chooser and the multiple-choice dialog.
#include "winmenu.h"

#include <cstring>
#include <new>

#include "jterror.h"
#include "jterror_wx.h"
#include "jtitems.h"
#include "jtwindow.h"
#include "textcell.h"
#include "wxstr.h"

// ---------------------------------------------------------------------------
// The dialog.

jt_choice_dialog::jt_choice_dialog(wxWindow* parent, const wxString& caption, const wxArrayString& items,
                                   const wxPoint& pos)
    : wxDialog(parent, wxID_ANY, caption, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 150), items, wxLB_SINGLE);
  // Proportion 1 gives the list all the extra height when the user enlarges the dialog; the button
  // row has proportion 0 and keeps its own.
  top->Add(list, 1, wxALL | wxEXPAND, 8);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok = new wxButton(this, wxID_OK, wxASCII_STR("OK"));
  wxButton* cancel = new wxButton(this, wxID_CANCEL, wxASCII_STR("Cancel"));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 4);
  ok->SetDefault();
  // Nothing is selected yet. From here on the list event and SetSelection keep the button in step
  // with the selection.
  ok->Enable(false);
  list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ok->Enable(list->GetSelection() != wxNOT_FOUND); });
  // A double click ends the dialog with the same result as OK, so choose needs no separate case
  // for it.
  list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    if (list->GetSelection() != wxNOT_FOUND) EndModal(wxID_OK);
  });
  // The fitted size also becomes the smallest size the user can drag the dialog to.
  SetSizerAndFit(top);
  // GTK selects the first line of a list that takes the focus while nothing
  // is selected: the focus starts on Cancel, so no line is preselected.
  cancel->SetFocus();
}

// Selects line n, 0-based; anything outside the list, such as -1 or the line count itself, clears
// the selection. The library sends no list event for a selection made by code, so OK is switched
// here as well.
void jt_choice_dialog::SetSelection(int n) {
  if (n < 0 || n >= static_cast<int>(list->GetCount())) {
    list->SetSelection(wxNOT_FOUND);
    ok->Enable(false);
    return;
  }
  list->SetSelection(n);
  ok->Enable(true);
}

// ---------------------------------------------------------------------------
// winmenu.

winmenu::winmenu(short r_, short c_, const char* items, wxFrame** parent)
    : r(r_), c(c_), myparent(parent ? parent : &mainframeptr), nitems(0) {
  set_items(items);
}

// The two unnamed numbers are ignored. Until a choose brings items, nitems is 0 and choose(start)
// shows an empty list, which can only give 0.
winmenu::winmenu(short r_, short c_, short, short, wxFrame** parent)
    : r(r_), c(c_), myparent(parent ? parent : &mainframeptr), nitems(0) {}

winmenu::~winmenu() {}

// Replaces the chooser's items. Pointers from an earlier item() call are invalid afterwards, since
// the strings behind them are dropped.
short winmenu::set_items(const char* items) {
  selection.clear();
  sel_buffer.clear();
  nitems = 0;
  try {
    sel_buffer = split_items(items);
    // Taken only once sel_buffer is complete: the pointers lead into its strings, and growing the
    // vector could move them.
    for (std::string& s : sel_buffer) selection.push_back(&s[0]);
  } catch (const std::bad_alloc&) {
    sel_buffer.clear();
    selection.clear();
    jterror(ERR_NO_MEMORY, "windows - not enough memory");
    return 0;
  }
  // Positions are 16-bit, so of 40000 items only the first 32767 are counted and offered.
  nitems = static_cast<short>(selection.size() > 32767 ? 32767 : selection.size());
  return 1;
}

short winmenu::choose(short start) { return choose(nitems, selection.data(), start); }

// Walks the list with its own cursor, which is therefore moved; a result of 0 from start() or ++
// means there is an item to get. The pointers stay in selection after the call, so item() is valid
// only while the list's strings live.
short winmenu::choose(jtzGDListchar& list, short start) {
  selection.clear();
  sel_buffer.clear();
  nitems = 0;
  try {
    if (list.start() == 0) {
      do {
        selection.push_back(list.get());
      } while (++list == 0);
    }
  } catch (const std::bad_alloc&) {
    selection.clear();
    jterror(ERR_NO_MEMORY);
    return 0;
  }
  nitems = static_cast<short>(selection.size() > 32767 ? 32767 : selection.size());
  return choose(nitems, selection.data(), start);
}

short winmenu::choose(const char* items, short start) {
  if (!set_items(items)) return 0;
  return choose(nitems, selection.data(), start);
}

// The other forms all end here. The texts are converted before the dialog opens, and *myparent is
// read only now, so the parent frame may be created after the chooser.
short winmenu::choose(short n, char** items, short start) {
  wxArrayString choices;
  for (short i = 0; i < n; ++i) choices.Add(to_wx(items[i]));
  wxPoint pos(cell_x(c, xscale), cell_y(r, yscale));
  jt_choice_dialog dlg(*myparent, wxASCII_STR("Choose item"), choices, pos);
  if (dlg.ShowModal() != wxID_OK) return 0;
  int sel = dlg.GetSelection();
  if (sel == wxNOT_FOUND || sel >= n) return 0;
  // The list counts from 0 and callers from 1, leaving 0 free for Cancel: the third line is
  // selection 2 and returns 3.
  return static_cast<short>(sel + 1);
}

// ---------------------------------------------------------------------------
// The file chooser and the multiple-choice dialog.

short choose_file(char* s, size_t size, const char* wildcard, jtwindow& input_window, winmenu&, const char* pr) {
  const char* pattern = wildcard ? wildcard : "*.*";
  // The pattern serves both as the name first offered and as the filter.
  wxString path = wxFileSelector(to_wx(pr ? pr : "Choose file"), wxString(), to_wx(pattern), wxString(),
                                 to_wx(pattern), 0, mainframeptr, cell_x(input_window.get_c1(), xscale),
                                 cell_y(input_window.get_r1(), yscale));
  if (path.empty()) return 0;
  // With a null s or size 0 nothing is written, yet a chosen file still returns 1.
  if (s && size > 0) {
    std::string bytes = from_wx(path);
    // One byte is kept back for the closing zero: a buffer of 80 takes at most 79 bytes of path.
    size_t n = text_cut_length(bytes.c_str(), size - 1);
    std::memcpy(s, bytes.data(), n);
    s[n] = 0;
  }
  return 1;
}

short wxGetMultiChoice(const char* message, const char* caption, short n, char** choices, short* rv,
                       wxWindow* parent, short x, short y) {
  if (x < 0) x = 300;
  if (y < 0) y = 300;
  wxArrayString items;
  for (short i = 0; i < n; ++i) items.Add(to_wx(choices[i]));
  wxDialog dlg(parent, wxID_ANY, to_wx(caption), wxPoint(x, y), wxSize(300, 250), wxDEFAULT_DIALOG_STYLE);
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  // Escaping keeps an ampersand in the message visible; otherwise the label would take it as a
  // shortcut mark.
  top->Add(new wxStaticText(&dlg, wxID_ANY, wxControl::EscapeMnemonics(to_wx(message))), 0, wxALL, 8);
  wxListBox* list = new wxListBox(&dlg, wxID_ANY, wxDefaultPosition, wxSize(200, 150), items, wxLB_MULTIPLE);
  top->Add(list, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(&dlg, wxID_OK, wxASCII_STR("OK"));
  wxButton* cancel = new wxButton(&dlg, wxID_CANCEL, wxASCII_STR("Cancel"));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxALL, 4);
  ok->SetDefault();
  // The toolkit's button callbacks: OK records 1, Cancel 4; the close box 0.
  ok->Bind(wxEVT_BUTTON, [ok](wxCommandEvent& e) { jtDialogOkButton(*ok, e); });
  cancel->Bind(wxEVT_BUTTON, [cancel](wxCommandEvent& e) { jtDialogCancelButton(*cancel, e); });
  dlg.SetSizerAndFit(top);
  dlg.Centre(wxBOTH);
  // Cleared first, so that a value left by an earlier dialog is not taken for this one's answer.
  jtDialogButtonPressed = 0;
  if (dlg.ShowModal() != wxID_OK) return 0;
  jtDialogButtonPressed = 1;
  wxArrayInt sel;
  list->GetSelections(sel);
  short k = 0;
  for (size_t i = 0; i < sel.size() && k < n; ++i) rv[k++] = static_cast<short>(sel[i]);
  return k;
}
