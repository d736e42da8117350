// Answers for the toolkit's own dialogs in GUI tests (see gui_test.h).
//
//   expect_history("text", jtID_HISTORY)   the console's dialog with History
//   expect_pick(1, &items)                 the list chooser: line 1 (0-based)
//   expect_pick_cancel(&items)             the list chooser, cancelled
//   expect_page(form, 0, fn)               page 0 of a form: fn(dlg) gives the code
//   button_labels(form.page_dialog(0))     the buttons a page offers
#ifndef KINLOOM_TESTS_JTKIT_GUI_TOOLKIT_DIALOGS_H
#define KINLOOM_TESTS_JTKIT_GUI_TOOLKIT_DIALOGS_H

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dbeditor.h"
#include "gui_test.h"
#include "jtwindow.h"
#include "winmenu.h"
#include "wxstr.h"

// Positions print as (x, y) in failure messages.
inline void PrintTo(const wxPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

// What a chooser offered: its lines (UTF-8), what was preselected, its
// title and where it stood.
struct seen_choice {
  std::vector<std::string> items;
  int preselected = -2;
  std::string caption;
  wxPoint position;
};

inline expect_dialog<jt_choice_dialog> expect_pick(int line, seen_choice* seen = nullptr, int id = wxID_OK) {
  return expect_dialog<jt_choice_dialog>([line, seen, id](jt_choice_dialog* dlg) {
    if (seen) {
      seen->items.clear();
      wxListBox* list = dlg->GetListBox();
      for (unsigned i = 0; i < list->GetCount(); ++i) seen->items.push_back(from_wx(list->GetString(i)));
      seen->preselected = dlg->GetSelection();
      seen->caption = from_wx(dlg->GetTitle());
      seen->position = dlg->GetPosition();
    }
    if (line >= 0) dlg->SetSelection(line);
    return id;
  });
}

inline expect_dialog<jt_choice_dialog> expect_pick_cancel(seen_choice* seen = nullptr) {
  return expect_pick(-1, seen, wxID_CANCEL);
}

// The history dialog: *shown gets the text it offered, then the field is set
// to value and the dialog ends with id.
inline expect_dialog<jt_history_dialog> expect_history(const std::string& value, int id = wxID_OK,
                                                       std::string* shown = nullptr) {
  return expect_dialog<jt_history_dialog>([value, id, shown](jt_history_dialog* dlg) {
    if (shown) *shown = from_wx(dlg->GetValue());
    dlg->SetValue(to_wx(value));
    return id;
  });
}

// Page p of form: fails the test when another page is shown; fn may fill
// in fields and gives the code (a button id of dbeditor.h).
inline expect_dialog<modal_panel> expect_page(db_editor& form, short p, std::function<int(modal_panel*)> fn) {
  return expect_dialog<modal_panel>([&form, p, fn](modal_panel* dlg) {
    EXPECT_EQ(form.page_dialog(p), dlg) << "expected page " << p + 1 << ", shown: " << from_wx(dlg->GetTitle());
    return fn(dlg);
  });
}

// Types text (bytes) into a field's control.
inline void type_into(edit_field* f, const std::string& text) {
  wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(f->control());
  ASSERT_NE(nullptr, t);
  t->SetValue(to_wx(text));
}

// A field control's text as UTF-8.
inline std::string control_text(edit_field* f) {
  wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(f->control());
  return t ? from_wx(t->GetValue()) : std::string("<no control>");
}

// The labels of a page's buttons, in the order they were placed.
inline std::vector<std::string> button_labels(wxWindow* page) {
  std::vector<std::string> out;
  for (wxWindow* child : page->GetChildren())
    if (wxButton* b = dynamic_cast<wxButton*>(child)) out.push_back(from_wx(b->GetLabel()));
  return out;
}

#endif  // KINLOOM_TESTS_JTKIT_GUI_TOOLKIT_DIALOGS_H
