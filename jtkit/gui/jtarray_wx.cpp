// The interactive choice of an array member, and editing a member in a form.
#include <string>

#include "dbeditor.h"
#include "jtarray.h"
#include "jterror.h"
#include "jtitems.h"
#include "jtwindow.h"
#include "winmenu.h"
#include "wxstr.h"

// Lets the user pick an array member by typing its label or from a list, and opens a member in an
// editor. The typed form repeats until a label matches, the dialog is cancelled or the entry is
// blank; a blank entry passes control to the list form. Both forms return an index into mem, or -1
// when nothing was chosen.
short jtarray::select(jtwindow& input_window, const char* lab, winmenu& chooser, const char* emptymess,
                      short start) {
  if (count == 0) {
    jterror(ERR_DATA, "%s", emptymess ? emptymess : "No items");  // the caller's text, never a format
    return -1;
  }
  std::string prompt = jt_format("Enter %s or leave blank to choose from list:", lab ? lab : "");
  for (;;) {
    wxTextEntryDialog dlg(nullptr, to_wx(prompt), wxASCII_STR("Input Text"), wxString());
    if (dlg.ShowModal() != wxID_OK) return -1;
    wxString reply = dlg.GetValue();
    std::string word = first_word(from_wx(reply).c_str());
    if (word.empty()) return select(chooser, start);
    short i = which(word.c_str());
    if (i < 0) {
      // A label read from a Latin-1 file has Latin-1 bytes.
      std::string latin1 = first_word(from_wx_latin1(reply).c_str());
      if (latin1 != word) i = which(latin1.c_str());
    }
    if (i >= 0) return i;
    jterror(ERR_DATA, "%s not found", word.c_str());
  }
}

short jtarray::select(winmenu& wm, short start) {
  jtzGDListchar list(0);
  for (short i = 0; i < count; ++i) {
    // A null member still gets its own linkin call, so that list positions keep matching array
    // indexes.
    if (list.linkin(mem[i] ? mem[i]->label() : nullptr) != 0) {
      jterror(ERR_GENERAL, "Out of memory");
      return -1;
    }
  }
  // The chooser counts from 1 and the array from 0: start 2 is passed as 3, and an answer of 3
  // returns 2. An answer of 0 becomes -1.
  return static_cast<short>(wm.choose(list, static_cast<short>(start + 1)) - 1);
}

short jtarray::edit(short i, db_editor* e) {
  if (!e || i < 0 || i >= count) return 0;
  return e->do_editing(mem[i], 0);
}
