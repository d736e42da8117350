// editable_pedparms: the settings form "Edit parameters".
//
// The form edits its own copy of a settings record (its pedparms part) on
// two pages of the text-cell grid: sizes, text lines, flags and the output
// type on the first, the PostScript settings on the second. Its check
// normalises the record the fields wrote (the output file name to its first
// word, the line numbers sorted and rebuilt, the output type in capitals)
// and objects to line numbers above 11, to an unknown output type and to a
// value outside the bounds of the settings that shape the page or of the
// generations to print (pedparms.h). The same check validates every
// configuration file that is loaded. The check itself is the record's
// (pedparms::check_values), so that it also runs without wx.
//
// Folder app/forms: the settings form with the "Change configuration"
// command (configure.cpp) and the person form. Stands on app/settings (and
// what it stands on: app/state, jtkit/gui, pedigree).
#ifndef KINLOOM_APP_FORMS_SETTINGS_FORM_H
#define KINLOOM_APP_FORMS_SETTINGS_FORM_H

#include "dbeditor.h"
#include "pedparms.h"

class editable_pedparms : public pedparms, public db_editor {
 public:
  // The form titled "Edit parameters" over rows r1 to r2 and columns c1 to
  // c2 with np pages, parented on *p; the program uses 5, 5, 23, 75 and 2.
  editable_pedparms(wxFrame** p, int r1, int c1, int r2, int c2, int np);
  ~editable_pedparms() override;

  // The record's own check (pedparms::check_values) on the form's record,
  // explaining any objection in the form's message box; 0 accepts, else the
  // number of the field objected to.
  short check() override;
  // The form's record = the pedparms at s; 1.
  short copy_in(void* s) override;
  // The pedparms at s = the form's record; 1.
  short copy_out(void* s) override;
};

#endif  // KINLOOM_APP_FORMS_SETTINGS_FORM_H
