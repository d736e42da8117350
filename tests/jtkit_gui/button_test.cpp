// The toolkit's dialog buttons: jtButton and the three button callbacks.
#include <gtest/gtest.h>

#include "gui_test.h"
#include "jtwindow.h"
#include "wxstr.h"

namespace {

// Clicks b as the library does: a button event from the button itself.
void click(wxButton* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

wxButton* last_pressed = nullptr;
void record_press(wxButton& b, wxCommandEvent&) { last_pressed = &b; }

TEST(Buttons, JtButtonHasItsLabelPlaceAndDialog) {
  wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"));
  jtButton* b = new jtButton(&dlg, &dlg, record_press, "Apply & go", 10, 20, 90, 30);
  EXPECT_EQ(&dlg, b->d);
  EXPECT_EQ("Apply & go", from_wx(b->GetLabel()));
  EXPECT_EQ(wxPoint(10, 20), b->GetPosition());
  EXPECT_EQ(wxSize(90, 30), b->GetSize());
  last_pressed = nullptr;
  click(b);
  EXPECT_EQ(b, last_pressed);  // the callback gets the button pressed
}

TEST(Buttons, JtButtonWithoutACallbackDoesNothing) {
  wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"));
  jtButton* b = new jtButton(&dlg, &dlg, nullptr, "Nothing", 0, 0, 80, 30);
  jtDialogButtonPressed = 0;
  click(b);
  EXPECT_EQ(0, jtDialogButtonPressed);
}

// Each callback records its code and hides the button's dialog (which ends
// a modal loop).
TEST(Buttons, CallbacksRecordTheirCodeAndHideTheDialog) {
  struct {
    jtButton::callback func;
    short code;
  } cases[] = {{jtDialogOkButton, 1}, {jtDialogCancelButton, 4}, {jtDialogYesButton, 8}};
  for (const auto& c : cases) {
    wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"));
    jtButton* b = new jtButton(&dlg, &dlg, c.func, "Press", 0, 0, 80, 30);
    dlg.Show(true);
    jtDialogButtonPressed = 0;
    click(b);
    EXPECT_EQ(c.code, jtDialogButtonPressed);
    EXPECT_FALSE(dlg.IsShown()) << "code " << c.code;
  }
}

}  // namespace
