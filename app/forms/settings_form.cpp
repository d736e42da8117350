// The settings form.
#include "settings_form.h"

#include "jterror_wx.h"  // mainframeptr

// Builds the settings form by tying each field to a member of the form's own pedparms base, so
// typing alters a copy and not the caller's record. do_editing drives the rest: copy_in fills the
// copy, check judges it and copy_out writes it back after acceptance. The same class also serves
// as an unseen validator for loaded configuration files, through a function registered at program
// start.
editable_pedparms::editable_pedparms(wxFrame** p, int r1, int c1, int r2, int c2, int np)
    : db_editor(p, "Edit parameters", static_cast<short>(r1), static_cast<short>(c1), static_cast<short>(r2),
                static_cast<short>(c2), static_cast<short>(np)) {
  // The first two numbers are row and column. An objection from check names a field by number, so
  // inserting or moving a field here must be matched against those numbers.
  fieldlist << new yn_field(1, 1, "Conceal sex ", &unsex);
  fieldlist << new yn_field(1, 30, "Conceal diagnosis ", &no_diag);
  fieldlist << new jtstring_field(2, 1, "File name for saved diagram ", &save_file, 20, 120);
  // A null target with width 0 makes this a line of text with nothing to edit.
  fieldlist << new strdup_field(3, 1, "(Leave blank for default) ", nullptr, 0, 0);
  fieldlist << new edit_field(4, 1, "Title ", pedparms::title_str, 50, 50);
  fieldlist << new edit_field(5, 1, "Numbers of lines to show ", t_line_str, 40, 40);
  fieldlist << new yn_field(6, 1, "Show text inset in symbol ", &inset);
  // The numbers after the target are the width in characters, the lowest and the highest value: 3
  // characters, 4 to 200.
  fieldlist << new short_field(7, 1, "Symbol height     ", &sym_h, 3, 4, 200, -1);
  fieldlist << new short_field(7, 30, "Symbol width    ", &sym_w, 3, 4, 200, -1);
  fieldlist << new short_field(8, 1, "Gap height        ", &gap_h, 3, 4, 200, -1);
  fieldlist << new short_field(8, 30, "Gap width       ", &gap_w, 3, 4, 200, -1);
  fieldlist << new short_field(9, 1, "Extra line height ", &extra_line_h, 3, 4, 200, -1);
  fieldlist << new short_field(10, 1, "Generations to print ", &gen_to_print, 3, 2, 200, -1);
  fieldlist << new yn_field(10, 30, "Show all members ", &extend);
  fieldlist << new short_field(11, 1, "Max generations  ", &max_gen, 3, 1, 200, -1);
  // Four characters wide, since the upper bound 5000 does not fit in the three used by the other
  // sizes.
  fieldlist << new short_field(11, 30, "Max columns      ", &max_wid, 4, 1, 5000, -1);
  fieldlist << new short_field(12, 1, "Border height        ", &border_h, 3, 0, 200, -1);
  fieldlist << new short_field(12, 30, "Border width       ", &border_w, 3, 0, 200, -1);
  fieldlist << new char_field(13, 1, "Default output type (PBIS)", &default_output_type);
  fieldlist << new strdup_field(14, 1, "(Postscript/BMP/prInter/Screen)", nullptr, 0, 0);
  // Row 16 is the first row of the second page, so the PostScript settings start there.
  fieldlist << new strdup_field(16, 1, "Postscript settings:", nullptr, 0, 0);
  fieldlist << new double_field(17, 1, "X scale  ", &ps_x_scale, 6, 0, 0, -1);
  fieldlist << new double_field(17, 30, "Y scale  ", &ps_y_scale, 6, 0, 0, -1);
  fieldlist << new double_field(18, 1, "X translation  ", &ps_x_trans, 6, 0, 0, -1);
  fieldlist << new double_field(18, 30, "Y translation  ", &ps_y_trans, 6, 0, 0, -1);
  fieldlist << new yn_field(19, 1, "Landscape orientation ", &ps_landscape);
}

editable_pedparms::~editable_pedparms() = default;

short editable_pedparms::check() {
  return check_values([this](const char* why) { explain(why); });
}

short editable_pedparms::copy_in(void* s) {
  // The casts limit the assignment to the settings, leaving the editor half with its fields alone.
  // s must have been a pedparms pointer when it became void*, as it is in pedparms::revise.
  static_cast<pedparms&>(*this) = *static_cast<pedparms*>(s);
  return 1;
}

short editable_pedparms::copy_out(void* s) {
  *static_cast<pedparms*>(s) = static_cast<const pedparms&>(*this);
  return 1;
}

// ------------------------------------------- the form's half of pedparms

short pedparms::revise(editable_pedparms& parmed) { return parmed.do_editing(this, 0); }

namespace {

// The check of every configuration file that is loaded: the form's check on
// a form of its own over a copy of the record, never shown.
short check_loaded_settings(pedparms& loaded) {
  editable_pedparms form(&mainframeptr, 5, 5, 23, 75, 2);
  form.copy_in(&loaded);
  // Only the verdict is passed on; there is no copy_out, so the form's record is not written back
  // to loaded.
  return form.check();
}

// Installs it as the program starts, before any configuration file is read.
struct loaded_check_installer {
  // Runs during static initialisation, whose order between source files is not fixed, so
  // set_pedparms_check must not rely on another file's constructed objects.
  loaded_check_installer() { set_pedparms_check(&check_loaded_settings); }
} install_loaded_check;

}  // namespace
