// editable_tab_person: the person form "Edit subject record".
//
// The form edits a drawable person of its own, a copy of the person it is
// given: do_editing copies the person in, shows the form until check accepts
// it or the user cancels, and copies the edited person back after OK only.
// "Adjust pedigree" builds one form and reuses it for every Add and Edit of
// the command.
//
// Fields (row, column; rows 0 to 15 are page 1, row 16 is page 2):
//    1  ID (1, 1), gender (2, 1), diagnosis 0 to 109 (2, 20), father's ID
//       (3, 1), mother's ID (4, 1), inset text (5, 1), then a heading (6, 1)
//       and the text lines 2 to 11 (rows 7 to 16), each 20 characters wide.
#ifndef KINLOOM_APP_FORMS_PERSON_FORM_H
#define KINLOOM_APP_FORMS_PERSON_FORM_H

#include "dbeditor.h"
#include "pedigree.h"

// The prompts of the ten text lines: " 2 " to "11 ", filled in again
// whenever a person form is built.
extern char line_no[NUM_TEXT_LINES][4];

class editable_tab_person : public tab_person, public db_editor {
 public:
  // The form titled "Edit subject record" over rows r1 to r2 and columns c1
  // to c2 in np pages, parented on *p (the main frame: &mainframeptr).
  editable_tab_person(wxFrame** p, int r1, int c1, int r2, int c2, int np);
  ~editable_tab_person() override;

  // Validates and normalises the person the fields wrote; 0 accepts, else
  // the number of the field objected to (1 ID, 2 gender, 4 father's ID or
  // one parent only, 5 mother's ID), the objection explained:
  //   the ID must be one word of at most 20 characters (blanks around it are
  //   dropped): "Must have ID with no embedded blanks";
  //   a small gender letter is raised; only M, F or X: "Gender must be M, F
  //   or X";
  //   each parent's ID is at most one word of at most 20 characters and
  //   becomes that word, or unset when blank: "Must have no blanks in
  //   father's ID" / "... mother's ID";
  //   both parents or neither: "Cannot have just one parent's ID".
  // Normalisations made before an objection stay in the form's person.
  short check() override;
  // The form's person = the person at source (a tab_person); 1.
  short copy_in(void* source) override;
  // The person at source = the form's person; 1.
  short copy_out(void* source) override;

  // The fields, for callers that look inside.
  edit_field* id_f;
  edit_field* gender_f;
  edit_field* diag_f;
  edit_field* fid_f;
  edit_field* mid_f;
  edit_field* inset_f;
  edit_field* line_f[NUM_TEXT_LINES];
};

#endif  // KINLOOM_APP_FORMS_PERSON_FORM_H
