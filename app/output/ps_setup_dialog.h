// The PostScript settings dialog shown before a PostScript file is written
// interactively: orientation, the two scales and the two translations of
// the page, with OK and Cancel.
//
// The dialog only edits a ps_setup (ps_setup.h): the caller gives the
// values to start from and, after OK, takes values() back. A field whose
// text is not a number, or a number outside the settings' bounds (a scale
// from 0.001 to 100, a translation within 100000; pedparms.h), keeps the
// value it started with.
#ifndef KINLOOM_APP_OUTPUT_PS_SETUP_DIALOG_H
#define KINLOOM_APP_OUTPUT_PS_SETUP_DIALOG_H

#include "allwx.h"
#include "ps_setup.h"

class wxRadioBox;
class wxTextCtrl;

class ps_setup_dialog : public wxDialog {
 public:
  // The dialog over parent (null: no parent), its fields showing start.
  ps_setup_dialog(wxWindow* parent, const ps_setup& start);

  // The values the fields hold now.
  ps_setup values() const;
  // Puts v into the fields (as a user would type them).
  void set_values(const ps_setup& v);

  wxRadioBox* orientation = nullptr;  // "Portrait" / "Landscape"
  wxTextCtrl* x_scale = nullptr;      // "X scale"
  wxTextCtrl* y_scale = nullptr;      // "Y scale"
  wxTextCtrl* x_trans = nullptr;      // "X translation"
  wxTextCtrl* y_trans = nullptr;      // "Y translation"

 private:
  ps_setup start_;  // the values to keep where a field holds no number
};

#endif  // KINLOOM_APP_OUTPUT_PS_SETUP_DIALOG_H
