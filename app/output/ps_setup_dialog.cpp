// The PostScript settings dialog.
#include "ps_setup_dialog.h"

#include <cstdio>

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "pedparms.h"
#include "wxstr.h"

namespace {

// Six significant digits: what a single-precision value holds.
wxString number_text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return to_wx(buf);
}

// The field's number, or keep when it holds none or one that `ok` refuses.
float number_of(const wxTextCtrl* field, float keep, bool (*ok)(double)) {
  double v = 0;
  wxString text = field->GetValue();
  text.Trim(true).Trim(false);
  // ToCDouble fails unless the whole text is a number, so "1.5x" gives keep. The bounds are tested
  // on the double, before it is narrowed to float.
  if (text.empty() || !text.ToCDouble(&v) || !ok(v)) return keep;
  return static_cast<float>(v);
}

}  // namespace

ps_setup_dialog::ps_setup_dialog(wxWindow* parent, const ps_setup& start)
    : wxDialog(parent, wxID_ANY, wxASCII_STR("PostScript settings")), start_(start) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  // The order matters: values() and set_values() take index 0 as portrait and 1 as landscape.
  wxString choices[] = {wxASCII_STR("Portrait"), wxASCII_STR("Landscape")};
  orientation = new wxRadioBox(this, wxID_ANY, wxASCII_STR("Orientation"), wxDefaultPosition, wxDefaultSize,
                               2, choices, 1, wxRA_SPECIFY_ROWS);
  top->Add(orientation, 0, wxALL | wxEXPAND, 8);

  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 4, 8);
  auto field = [&](const char* label) {
    grid->Add(new wxStaticText(this, wxID_ANY, to_wx(label)), 0, wxALIGN_CENTER_VERTICAL);
    // The validator limits which characters can be typed, not what they form: "1-2" can still be
    // entered, so number_of() tests the text again.
    wxTextCtrl* t = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   wxTextValidator(wxFILTER_NUMERIC));
    grid->Add(t, 1, wxEXPAND);
    return t;
  };
  x_scale = field("X scale");
  y_scale = field("Y scale");
  x_trans = field("X translation");
  y_trans = field("Y translation");
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  // Needs every field above to exist, since it writes to all of them.
  set_values(start);
}

// Each field falls back alone: started with scales 2 and 2, the texts "abc" and "0.5" give 2 and
// 0.5.
ps_setup ps_setup_dialog::values() const {
  ps_setup v;
  v.orientation = orientation->GetSelection() == 1 ? PS_LANDSCAPE : PS_PORTRAIT;
  v.x_scale = number_of(x_scale, start_.x_scale, ps_scale_ok);
  v.y_scale = number_of(y_scale, start_.y_scale, ps_scale_ok);
  v.x_trans = number_of(x_trans, start_.x_trans, ps_trans_ok);
  v.y_trans = number_of(y_trans, start_.y_trans, ps_trans_ok);
  return v;
}

// Leaves start_ as it was, so a field refused later returns to the constructor's value, not to the
// one in v.
void ps_setup_dialog::set_values(const ps_setup& v) {
  orientation->SetSelection(v.orientation == PS_LANDSCAPE ? 1 : 0);
  // ChangeValue, unlike SetValue, sends no text event.
  x_scale->ChangeValue(number_text(v.x_scale));
  y_scale->ChangeValue(number_text(v.y_scale));
  x_trans->ChangeValue(number_text(v.x_trans));
  y_trans->ChangeValue(number_text(v.y_trans));
}
