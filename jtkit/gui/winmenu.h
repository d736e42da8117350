// winmenu: lets the user pick one line of a list.
//
// The items come from a "^"-separated string (empty pieces are skipped) or
// from a cursor list of strings, whose texts are borrowed. The choice is made
// in a small modal dialog titled "Choose item" in which no line is
// preselected; the result is 1-based, 0 for Cancel. The `start` argument of
// every choose is accepted and not used.
//
// choose_file asks for a file name; wxGetMultiChoice lets the user select
// any number of lines.
#ifndef JTKIT_GUI_WINMENU_H
#define JTKIT_GUI_WINMENU_H

#include <string>
#include <vector>

#include "allwx.h"
#include "jtdlist.h"

class jtwindow;

// The chooser's dialog: a list box with OK (enabled once a line is chosen)
// and Cancel; a double click chooses. Nothing is preselected. It stands at
// pos (the chooser's text cell), not centred.
class jt_choice_dialog : public wxDialog {
 public:
  jt_choice_dialog(wxWindow* parent, const wxString& caption, const wxArrayString& items,
                   const wxPoint& pos);
  int GetSelection() const { return list->GetSelection(); }  // 0-based, wxNOT_FOUND for none
  void SetSelection(int n);
  wxListBox* GetListBox() const { return list; }

 private:
  wxListBox* list;  // the items, 200 by 150 pixels
  wxButton* ok;     // enabled while a line is selected
};

class winmenu {
 public:
  // A chooser at text cell (r, c) over the non-empty pieces of items; code
  // 12 "windows - not enough memory" when they cannot be held.
  winmenu(short r, short c, const char* items, wxFrame** parent);
  // A chooser without items, to be given a list later.
  winmenu(short r, short c, short, short, wxFrame** parent);
  ~winmenu();
  winmenu(const winmenu&) = delete;
  winmenu& operator=(const winmenu&) = delete;

  short choose(short start);                         // the chooser's own items
  short choose(jtzGDListchar& list, short start);    // the list's strings, borrowed
  short choose(const char* items, short start);      // new "^"-separated items
  short choose(short n, char** items, short start);  // the dialog itself

  short size() const { return nitems; }
  const char* item(short i) const { return selection[i]; }

 private:
  short set_items(const char* items);  // 1, or 0 after code 12

  std::vector<std::string> sel_buffer;  // the pieces of the item string
  short r;                              // text row of the dialog
  short c;                              // text column of the dialog
  std::vector<char*> selection;         // the items: into sel_buffer, or borrowed
  wxFrame** myparent;                   // where the parent frame's pointer lives
  short nitems;                         // number of items
};

// Asks for a file name (message pr or "Choose file"; pattern wildcard or "*.*")
// at input_window's corner; 1 with the path in s (s holds size bytes, the
// path is cut to fit), 0 when cancelled. list_menu is not used.
short choose_file(char* s, size_t size, const char* wildcard, jtwindow& input_window, winmenu& list_menu,
                  const char* pr);

// Lets the user select any of the n choices; writes their 0-based positions
// into rv (room for n) and returns how many; 0 when cancelled.
short wxGetMultiChoice(const char* message, const char* caption, short n, char** choices, short* rv,
                       wxWindow* parent, short x, short y);

#endif  // JTKIT_GUI_WINMENU_H
