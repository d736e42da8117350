// The person form, and the drawable person's and pedigree's edit operations
// that run it.
#include "person_form.h"

#include <cstdio>
#include <string>

#include "line_scan.h"

char line_no[NUM_TEXT_LINES][4];

namespace {

// The longest ID the form keeps (as the DAT file holds it).
const size_t ID_MAX = 20;

// What the scan " %20s %20s" takes from text: the number of items read (0,
// 1 or 2) and the first one. A word longer than 20 characters counts as two
// items, its rest being the second.
int scan_two_words(const char* text, std::string& first) {
  first.clear();
  if (!text) return 0;
  line_scanner sc(text);
  if (!sc.word(first, ID_MAX)) return 0;
  if (sc.word_cut()) return 2;
  sc.skip_white();
  return sc.at_end() ? 1 : 2;
}

// A parent's ID: unset when blank, else its one word; 0 when it holds two
// words or a word that is too long.
short normalise_parent(jtstring& pid) {
  if (pid.is_null()) return 1;
  std::string word;
  int items = scan_two_words(pid, word);
  if (items == 2) return 0;
  if (items == 0) {
    pid.strfree();
  } else if (word != static_cast<const char*>(pid)) {
    pid = word.c_str();
  }
  return 1;
}

}  // namespace

editable_tab_person::editable_tab_person(wxFrame** p, int r1, int c1, int r2, int c2, int np)
    : db_editor(p, "Edit subject record", static_cast<short>(r1), static_cast<short>(c1),
                static_cast<short>(r2), static_cast<short>(c2), static_cast<short>(np)) {
  for (int i = 0; i < NUM_TEXT_LINES; i++) std::snprintf(line_no[i], sizeof line_no[i], "%2d ", i + 2);
  fieldlist << (id_f = new jtstring_field(1, 1, "ID         : ", &id, 20, -1));
  fieldlist << (gender_f = new char_field(2, 1, "Gender: ", &gender));
  fieldlist << (diag_f = new int_field(2, 20, "Diagnosis: ", &diag, 3, 0, 109, -1));
  fieldlist << (fid_f = new jtstring_field(3, 1, "Father's ID: ", &fid, 20, -1));
  fieldlist << (mid_f = new jtstring_field(4, 1, "Mother's ID: ", &mid, 20, -1));
  fieldlist << (inset_f = new strdup_field(5, 1, "Text inset in symbol: ", &inset_str, 20, -1));
  fieldlist << new edit_field(6, 1, "Text lines (line 1 is ID):", nullptr, 0, -1);
  for (int i = 0; i < NUM_TEXT_LINES; i++)
    fieldlist << (line_f[i] = new strdup_field(static_cast<short>(7 + i), 1, line_no[i], &lines[i], 20, -1));
}

editable_tab_person::~editable_tab_person() {}

short editable_tab_person::check() {
  std::string word;
  if (scan_two_words(id, word) != 1) {
    explain("Must have ID with no embedded blanks");
    return 1;
  }
  if (word != static_cast<const char*>(id)) id = word.c_str();

  if (gender >= 'a' && gender <= 'z') gender = static_cast<char>(gender - 'a' + 'A');
  if (gender != 'M' && gender != 'F' && gender != 'X') {
    explain("Gender must be M, F or X");
    return 2;
  }
  if (!normalise_parent(fid)) {
    explain("Must have no blanks in father's ID");
    return 4;
  }
  if (!normalise_parent(mid)) {
    explain("Must have no blanks in mother's ID");
    return 5;
  }
  if (fid.is_null() != mid.is_null()) {
    explain("Cannot have just one parent's ID");
    return 4;
  }
  return 0;
}

short editable_tab_person::copy_in(void* source) {
  tab_person::operator=(*static_cast<tab_person*>(source));
  return 1;
}

short editable_tab_person::copy_out(void* source) {
  *static_cast<tab_person*>(source) = *this;
  return 1;
}

short tab_person::revise(editable_tab_person& tp_ed) { return tp_ed.do_editing(this, 0); }

short tab_pedigree::edit(short i, editable_tab_person& form) {
  if (i < 0 || i >= size()) return 0;
  return member(i)->revise(form);
}
