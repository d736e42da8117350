// The PostScript settings dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/radiobox.h>

#include "../app_fixture.h"
#include "ps_setup_dialog.h"

namespace {

// The tests build the dialog on a known ps_setup, read or change its public controls directly, and
// check the ps_setup that values() makes from them. The last test goes through ask_ps_setup
// instead, where the button that closes the dialog decides whether the caller's setup changes.
TEST(ps_setup_dialog_test, shows_and_returns_the_values) {
  ps_setup start;
  start.orientation = PS_LANDSCAPE;
  start.x_scale = 0.8f;
  start.y_scale = 1.5f;
  start.x_trans = -12.5f;
  start.y_trans = 40;
  ps_setup_dialog dlg(nullptr, start);
  // The radio box's index 1 stands for PS_LANDSCAPE and 0 for PS_PORTRAIT.
  EXPECT_EQ(dlg.orientation->GetSelection(), 1);
  // Compared as text: 0.8f widened to double is about 0.800000012, and those extra digits must not
  // show.
  EXPECT_EQ(from_wx(dlg.x_scale->GetValue()), "0.8");
  EXPECT_EQ(from_wx(dlg.x_trans->GetValue()), "-12.5");
  ps_setup v = dlg.values();
  EXPECT_EQ(v.orientation, PS_LANDSCAPE);
  EXPECT_FLOAT_EQ(v.x_scale, 0.8f);
  EXPECT_FLOAT_EQ(v.y_scale, 1.5f);
  EXPECT_FLOAT_EQ(v.x_trans, -12.5f);
  EXPECT_FLOAT_EQ(v.y_trans, 40);
}

TEST(ps_setup_dialog_test, a_field_without_a_number_keeps_its_value) {
  ps_setup start;
  start.x_scale = 2;
  ps_setup_dialog dlg(nullptr, start);
  dlg.x_scale->ChangeValue(wxASCII_STR("abc"));
  // Blanks around a number do not spoil it.
  dlg.y_scale->ChangeValue(wxASCII_STR(" 0.25 "));
  dlg.x_trans->ChangeValue(wxString());
  dlg.orientation->SetSelection(0);
  ps_setup v = dlg.values();
  EXPECT_FLOAT_EQ(v.x_scale, 2);
  EXPECT_FLOAT_EQ(v.y_scale, 0.25f);
  EXPECT_FLOAT_EQ(v.x_trans, 0);
  EXPECT_EQ(v.orientation, PS_PORTRAIT);
}

// Numbers that would break the page keep the value the field started with;
// the bounds themselves are taken.
TEST(ps_setup_dialog_test, a_number_out_of_bounds_keeps_its_value) {
  struct bound_case {
    const char* scale;  // typed into both scales
    const char* trans;  // typed into both translations
    float want_scale;   // what both scales give
    float want_trans;   // what both translations give
  };
  // Scales run from 0.001 to 100 and translations from -100000 to 100000. "nan" compares false
  // with both bounds, so a test for "too small or too large" alone would let it through; "1e39"
  // fits a double but overflows a float.
  const std::vector<bound_case> cases = {
      {"0", "1e308", 2, -7},
      {"-1", "100001", 2, -7},
      {"nan", "nan", 2, -7},
      {"inf", "-inf", 2, -7},
      {"1e308", "-100000.5", 2, -7},
      {"0.0009", "1e39", 2, -7},
      {"100.01", "inf", 2, -7},
      {"0.001", "-100000", 0.001f, -100000},
      {"100", "100000", 100, 100000},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " " + c.trans);
    ps_setup start;
    // No case types 2 or -7, so finding them afterwards shows that the start values were kept.
    start.x_scale = start.y_scale = 2;
    start.x_trans = start.y_trans = -7;
    ps_setup_dialog dlg(nullptr, start);
    dlg.x_scale->ChangeValue(to_wx(c.scale));
    dlg.y_scale->ChangeValue(to_wx(c.scale));
    dlg.x_trans->ChangeValue(to_wx(c.trans));
    dlg.y_trans->ChangeValue(to_wx(c.trans));
    ps_setup v = dlg.values();
    EXPECT_EQ(v.x_scale, c.want_scale);
    EXPECT_EQ(v.y_scale, c.want_scale);
    EXPECT_EQ(v.x_trans, c.want_trans);
    EXPECT_EQ(v.y_trans, c.want_trans);
  }
}

TEST(ps_setup_dialog_test, ask_keeps_the_setup_on_cancel) {
  ps_setup s;
  s.x_scale = 3;
  // Starts as true so that the false expected below has to come from the call.
  bool ok = true;
  // The lambda stands in for the user: it edits the open dialog, and the id it returns is the
  // modal result.
  wxTEST_DIALOG(ok = ask_ps_setup(nullptr, s), expect_dialog<ps_setup_dialog>([](ps_setup_dialog* d) {
                  d->x_scale->ChangeValue(wxASCII_STR("9"));
                  return wxID_CANCEL;
                }));
  EXPECT_FALSE(ok);
  EXPECT_FLOAT_EQ(s.x_scale, 3);
  // s still holds 3 here, so the 9 can only come from this accepted run.
  wxTEST_DIALOG(ok = ask_ps_setup(nullptr, s), expect_dialog<ps_setup_dialog>([](ps_setup_dialog* d) {
                  d->x_scale->ChangeValue(wxASCII_STR("9"));
                  return wxID_OK;
                }));
  EXPECT_TRUE(ok);
  EXPECT_FLOAT_EQ(s.x_scale, 9);
}

}  // namespace
