// The toolkit's dialog button and the callbacks it is given.
#include <gtest/gtest.h>

#include "gui_test.h"
#include "jtwindow.h"
#include "wxstr.h"

namespace {

wxButton* clicked = nullptr;  // the button the recording callback was given

void record_click(wxButton& button, wxCommandEvent&) { clicked = &button; }

void click(wxButton* b) {
  wxCommandEvent e(wxEVT_BUTTON, b->GetId());
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
}

TEST(DialogButton, KnowsItsDialogAndCallsItsCallbackWithItself) {
  wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"), wxDefaultPosition, wxSize(300, 200));
  wxPanel* panel = new wxPanel(&dlg);
  jtButton* b = new jtButton(&dlg, panel, record_click, "Press", 10, 20, 80, 30);
  EXPECT_EQ(&dlg, b->d);
  EXPECT_EQ(panel, b->GetParent());
  EXPECT_EQ("Press", from_wx(b->GetLabel()));
  EXPECT_EQ(wxPoint(10, 20), b->GetPosition());
  EXPECT_EQ(wxSize(80, 30), b->GetSize());
  clicked = nullptr;
  click(b);
  EXPECT_EQ(b, clicked);
}

TEST(DialogButton, WithoutACallbackAClickDoesNothing) {
  wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"));
  jtButton* b = new jtButton(&dlg, &dlg, nullptr, "Idle", 0, 0, 60, 25);
  jtDialogButtonPressed = 0;
  click(b);
  EXPECT_EQ(0, jtDialogButtonPressed);
}

// OK, Cancel and History record 1, 4 and 8 and close the button's dialog.
TEST(DialogButton, StandardCallbacksRecordTheButtonAndCloseTheDialog) {
  struct {
    jtButton::callback func;
    short pressed;
  } cases[] = {{jtDialogOkButton, 1}, {jtDialogCancelButton, 4}, {jtDialogYesButton, 8}};
  for (const auto& c : cases) {
    wxDialog dlg(nullptr, wxID_ANY, wxASCII_STR("Buttons"));
    wxPanel* panel = new wxPanel(&dlg);
    jtButton* b = new jtButton(&dlg, panel, c.func, "Go", 0, 0, 60, 25);
    dlg.Show(true);
    jtDialogButtonPressed = 0;
    click(b);
    EXPECT_EQ(c.pressed, jtDialogButtonPressed);
    EXPECT_FALSE(dlg.IsShown()) << "button " << c.pressed;
  }
}

}  // namespace
