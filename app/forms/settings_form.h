// editable_pedparms: the settings form "Edit parameters".
//
// The form edits its own copy of a settings record (its pedparms part) on
// two pages of the text-cell grid: sizes, text lines, flags and the output
// type on the first, the PostScript settings on the second. Its check
// normalises the record the fields wrote (the output file name to its first
// word, the line numbers sorted and rebuilt, the output type in capitals)
// and objects to line numbers above 11, to an unknown output type and to a
// value outside the bounds of the settings that shape the page (pedparms.h).
// The same check validates every configuration file that is loaded.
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

  // Normalises the form's record; 0 accepts, else the number of the field
  // objected to, after explaining why: 6 "Only 11 lines", 19 "Output type
  // must be one of PBIS", and the first value out of its bounds, in field
  // order, by its prompt and range: 8 to 12 "Symbol height must be from 4 to
  // 1000" and the like, 15 and 16 "Max generations must be from 1 to 16383",
  // 17 and 18 "Border height must be from -1000 to 1000", 22 and 23 "X scale
  // must be from 0.001 to 100", 24 and 25 "X translation must be from
  // -100000 to 100000".
  short check() override;
  // The form's record = the pedparms at s; 1.
  short copy_in(void* s) override;
  // The pedparms at s = the form's record; 1.
  short copy_out(void* s) override;
};

#endif  // KINLOOM_APP_FORMS_SETTINGS_FORM_H
