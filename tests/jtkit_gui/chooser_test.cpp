// The list chooser and the choice of an array member.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "error_capture.h"
#include "gui_test.h"
#include "hasharry.h"
#include "jtwindow.h"
#include "toolkit_dialogs.h"
#include "winmenu.h"
#include "wxstr.h"

namespace {

// A record with nothing but a label.
class labelled : public data_object {
 public:
  explicit labelled(const char* l) : text(l) {}
  // The pointer leads into the record's own string, so it holds only while the record lives and
  // its text is unchanged. An empty label gives a pointer to the terminating zero, not null.
  char* label() override { return &text[0]; }

 private:
  std::string text;
};

// Builds its members from a list of labels, added in the order given, so the index that select
// returns in these tests is the label's position in the braces: "B2" in {"A1", "B2", "C3"} is 1.
class labelled_array : public hash_jtarray {
 public:
  explicit labelled_array(std::vector<const char*> labels) : hash_jtarray(20) {
    for (const char* l : labels) add_member(new labelled(l));
  }
  data_object* new_own_type() override { return new labelled(""); }
};

class Chooser : public testing::Test {
 protected:
  // The two scales are globals shared with the toolkit. Fixing them here makes the expected pixel
  // positions computable: column times 8, row times 16.
  void SetUp() override {
    xscale = 8;
    yscale = 16;
  }
};

TEST_F(Chooser, ItemsFromAStringSkipEmptyPiecesAndPickIsOneBased) {
  // The carets cut this into DAT, an empty piece, SDF, PED and a last empty piece; three items
  // remain.
  winmenu m(3, 4, "DAT^^SDF^PED^", nullptr);
  EXPECT_EQ(3, m.size());
  seen_choice seen;
  // The expectation counts rows from 0 while choose counts from 1, so row 1 comes back as 2. That
  // leaves 0 free to mean no choice.
  auto pick = expect_pick(1, &seen);
  wxTEST_DIALOG(EXPECT_EQ(2, m.choose(0)), pick);
  EXPECT_EQ((std::vector<std::string>{"DAT", "SDF", "PED"}), seen.items);
  EXPECT_EQ(-1, seen.preselected);  // nothing preselected
  EXPECT_EQ("Choose item", seen.caption);
  EXPECT_EQ(wxPoint(4 * 8, 3 * 16), seen.position);  // at its text cell, not centred
}

TEST_F(Chooser, CancelIsZeroAndStartHasNoEffect) {
  winmenu m(3, 4, "a^b^c", nullptr);
  seen_choice seen;
  auto cancel = expect_pick_cancel(&seen);
  // The argument 2 would name an existing item, yet the dialog must open with no row selected.
  wxTEST_DIALOG(EXPECT_EQ(0, m.choose(2)), cancel);
  EXPECT_EQ(-1, seen.preselected);
}

TEST_F(Chooser, OkWithoutAPickIsCancel) {
  winmenu m(3, 4, "a^b", nullptr);
  // Row -1 means that nothing is selected when OK is given, and the result must be the same 0 as
  // for a cancel.
  auto ok_only = expect_pick(-1, nullptr, wxID_OK);
  wxTEST_DIALOG(EXPECT_EQ(0, m.choose(0)), ok_only);
}

TEST_F(Chooser, ListItemsAreBorrowedAndReplacedOnEachChoose) {
  char a[] = "first", b[] = "second";
  // The menu keeps the pointers linked in here, so the two arrays have to outlive its use of them.
  jtzGDListchar list(0);
  list.linkin(a);
  list.linkin(b);
  winmenu m(3, 4, 0, 0, nullptr);
  seen_choice seen;
  auto pick = expect_pick(0, &seen);
  wxTEST_DIALOG(EXPECT_EQ(1, m.choose(list, 0)), pick);
  EXPECT_EQ((std::vector<std::string>{"first", "second"}), seen.items);
  EXPECT_EQ(a, m.item(0));  // borrowed, not copied
  auto again = expect_pick(2, &seen);
  wxTEST_DIALOG(EXPECT_EQ(3, m.choose("x^y^z", 0)), again);
  EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), seen.items);
}

TEST_F(Chooser, Latin1ItemsAreShown) {
  // Each item needs its own conversion. The first two are Latin-1 and the third is already UTF-8;
  // taken as a whole the string is not valid UTF-8, and reading all of it as Latin-1 would turn
  // the last é into two characters.
  winmenu m(3, 4, "Jos\xe9^M\xfcller^caf\xc3\xa9", nullptr);
  seen_choice seen;
  auto pick = expect_pick(0, &seen);
  wxTEST_DIALOG(m.choose(0), pick);
  EXPECT_EQ((std::vector<std::string>{"Jos\xc3\xa9", "M\xc3\xbcller", "caf\xc3\xa9"}), seen.items);
}

TEST_F(Chooser, SelectATypedLabelIgnoringCase) {
  labelled_array arr({"A1", "B2", "C3"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  seen_dialog seen;
  expect_text typed("  b2  extra ", wxID_OK, &seen);  // the first word only
  // Unlike choose, select returns an index from 0, with -1 for no member.
  wxTEST_DIALOG(EXPECT_EQ(1, arr.select(input, "ID", chooser, "No people", 0)), typed);
  EXPECT_EQ("Input Text", seen.caption);
}

TEST_F(Chooser, SelectPromptNamesTheLabel) {
  labelled_array arr({"A1"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  std::string prompt;
  expect_dialog<wxTextEntryDialog> look([&prompt](wxTextEntryDialog* d) {
    // All static texts are joined, so the check holds however many controls carry the message, and
    // fails if the dialog shows other text as well.
    for (wxWindow* child : d->GetChildren())
      if (wxStaticText* t = dynamic_cast<wxStaticText*>(child)) prompt += from_wx(t->GetLabel());
    return wxID_CANCEL;
  });
  wxTEST_DIALOG(EXPECT_EQ(-1, arr.select(input, "person ID", chooser, nullptr, 0)), look);
  EXPECT_EQ("Enter person ID or leave blank to choose from list:", prompt);
}

TEST_F(Chooser, SelectBlankAnswerOpensTheListOfLabels) {
  labelled_array arr({"A1", "B2", "C3"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  seen_choice seen;
  expect_text blank("   ");
  auto pick = expect_pick(2, &seen);
  // The expectations are met in the order listed: first the text dialog, then the list. Row 2
  // gives index 2 here, where choose itself would return 3.
  wxTEST_DIALOG(EXPECT_EQ(2, arr.select(input, "ID", chooser, "No people", 0)), blank, pick);
  EXPECT_EQ((std::vector<std::string>{"A1", "B2", "C3"}), seen.items);

  expect_text blank2("");
  auto none = expect_pick_cancel();
  wxTEST_DIALOG(EXPECT_EQ(-1, arr.select(input, "ID", chooser, "No people", 0)), blank2, none);
}

TEST_F(Chooser, SelectUnknownThenKnownAsksAgain) {
  labelled_array arr({"A1", "B2"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  error_capture cap;
  // The "%s" shows that the typed text reaches the error message as text and is not taken as a
  // format.
  expect_text unknown("ZZ%s");
  expect_text known("a1");
  wxTEST_DIALOG(EXPECT_EQ(0, arr.select(input, "ID", chooser, "No people", 0)), unknown, known);
  ASSERT_EQ(1u, cap.count());
  EXPECT_EQ("ZZ%s not found", cap.messages()[0]);
  EXPECT_EQ(ERR_DATA, cap.codes()[0]);
}

TEST_F(Chooser, SelectCancelGivesNoMember) {
  labelled_array arr({"A1"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  auto cancel = expect_text_cancel();
  // With a single expectation, a list opened after the cancel would count as an unexpected dialog
  // and fail the test.
  wxTEST_DIALOG(EXPECT_EQ(-1, arr.select(input, "ID", chooser, "No people", 0)), cancel);
}

TEST_F(Chooser, SelectOnAnEmptyArrayReportsWithoutAsking) {
  labelled_array arr({});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  error_capture cap;
  // No dialog is expected around these two calls; the error capture alone sees their outcome.
  EXPECT_EQ(-1, arr.select(input, "ID", chooser, "No people loaded (100%s)", 0));
  EXPECT_EQ(-1, arr.select(input, "ID", chooser, nullptr, 0));
  ASSERT_EQ(2u, cap.count());
  EXPECT_EQ("No people loaded (100%s)", cap.messages()[0]);  // the caller's text is not a format
  EXPECT_EQ("No items", cap.messages()[1]);
  EXPECT_EQ(ERR_DATA, cap.codes()[0]);
}

TEST_F(Chooser, SelectFindsALatin1Label) {
  labelled_array arr({"A1", "Jos\xe9"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  // The label holds é as one byte and the reply has it as two in UTF-8, so a match needs both in
  // the same encoding.
  expect_text typed("Jos\xc3\xa9");  // what the user types: é
  wxTEST_DIALOG(EXPECT_EQ(1, arr.select(input, "ID", chooser, "No people", 0)), typed);
}

TEST_F(Chooser, SelectAReplyOfAnyLength) {
  labelled_array arr({"A1"});
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  winmenu chooser(5, 5, 0, 0, nullptr);
  error_capture cap;
  std::string longreply(500, 'q');
  expect_text first(longreply);
  expect_text second("A1");
  wxTEST_DIALOG(EXPECT_EQ(0, arr.select(input, "ID", chooser, "No people", 0)), first, second);
  ASSERT_EQ(1u, cap.count());
  // The whole reply must come back in the message, so neither the input nor the error text may be
  // cut at a fixed length.
  EXPECT_EQ(longreply + " not found", cap.messages()[0]);
}

TEST_F(Chooser, FileChooserCopiesThePathIntoTheBuffer) {
  jtwindow input(nullptr, "KINLOOM input", 18, 6, 20, 79);
  // The file chooser takes a menu argument, but the choice is made in the file dialog.
  winmenu unused(0, 0, 0, 0, nullptr);
  // Files that exist, as the chooser only picks those.
  std::string dir = testing::TempDir();
  std::string shortname = dir + "a.dat", longname = dir + "a_rather_long_name.dat";
  for (const std::string& n : {shortname, longname}) {
    FILE* f = std::fopen(n.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
  }
  char path[256] = "old";
  seen_dialog seen;
  expect_file pick(shortname, wxID_OK, &seen);
  wxTEST_DIALOG(EXPECT_EQ(1, choose_file(path, sizeof path, "*.dat", input, unused, nullptr)), pick);
  EXPECT_EQ(shortname, path);
  EXPECT_EQ("Choose file", seen.message);
  char small[8] = "";
  expect_file longer(longname);
  wxTEST_DIALOG(choose_file(small, sizeof small, nullptr, input, unused, "Pick"), longer);
  // Eight bytes hold seven characters and the terminating zero.
  EXPECT_EQ(longname.substr(0, 7), small);  // cut to the buffer
  auto cancel = expect_file_cancel();
  wxTEST_DIALOG(EXPECT_EQ(0, choose_file(path, sizeof path, nullptr, input, unused, "Pick")), cancel);
}

TEST_F(Chooser, MultipleChoiceGivesTheSelectedPositions) {
  char a[] = "a", b[] = "b", c[] = "c";
  char* items[] = {a, b, c};
  // One slot for each item, as all of them could be selected. The return value tells how many
  // slots were filled, from the front.
  short rv[3] = {-1, -1, -1};
  expect_dialog<wxDialog> pick([](wxDialog* d) {
    for (wxWindow* child : d->GetChildren())
      if (wxListBox* l = dynamic_cast<wxListBox*>(child)) {
        // In a multiple-selection list box each call adds a row to the selection, so rows 0 and 2
        // are both selected.
        l->SetSelection(0);
        l->SetSelection(2);
      }
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(2, wxGetMultiChoice("Which?", "Choose", 3, items, rv, nullptr, -1, -1)), pick);
  EXPECT_EQ(0, rv[0]);
  EXPECT_EQ(2, rv[1]);
  EXPECT_EQ(1, jtDialogButtonPressed);
  expect_dialog<wxDialog> cancel([](wxDialog*) { return wxID_CANCEL; });
  wxTEST_DIALOG(EXPECT_EQ(0, wxGetMultiChoice("Which?", "Choose", 3, items, rv, nullptr, -1, -1)), cancel);
}

TEST_F(Chooser, NoLineIsSelectedWhenTheDialogReallyShows) {
  wxArrayString items;
  items.Add(wxASCII_STR("one"));
  items.Add(wxASCII_STR("two"));
  // Shown for real because a list may select a line by itself when it gets the focus, which a
  // dialog answered by an expectation would not reveal.
  jt_choice_dialog dlg(nullptr, wxASCII_STR("Choose item"), items, wxDefaultPosition);
  dlg.Show();
  pump_events_until([&dlg] { return dlg.IsShownOnScreen() && wxWindow::FindFocus() != nullptr; });
  // The condition is never true, so this pumps events until the helper gives up waiting.
  pump_events_until([] { return false; });  // let the focus settle
  EXPECT_EQ(wxNOT_FOUND, dlg.GetSelection());
  dlg.Hide();
}

}  // namespace

namespace {

// Sends a click to the button labelled `label` of dlg.
void click_button(wxWindow* dlg, const char* label) {
  // Searches direct children only and compares the label with any mnemonic mark included. A
  // missing button is recorded as a failure without ending the test.
  for (wxWindow* child : dlg->GetChildren()) {
    wxButton* b = dynamic_cast<wxButton*>(child);
    if (b && from_wx(b->GetLabel()) == label) {
      wxCommandEvent e(wxEVT_BUTTON, b->GetId());
      e.SetEventObject(b);
      // The event is handled before this returns, so the button's code is already recorded when
      // the expectation hands back its result.
      b->GetEventHandler()->ProcessEvent(e);
      return;
    }
  }
  ADD_FAILURE() << "no button " << label;
}

// The multiple-choice dialog: its message as it stands; Cancel records 4 as
// the button pressed, other ways of closing it leave 0.
TEST_F(Chooser, MultipleChoiceMessageAndCancelButton) {
  char a[] = "a", b[] = "b";
  char* items[] = {a, b};
  short rv[2] = {-1, -1};
  std::string message;
  expect_dialog<wxDialog> cancel([&message](wxDialog* d) {
    // GetLabelText removes mnemonic marks, so an "&" that was not escaped in the control's label
    // would be lost from the message here.
    for (wxWindow* child : d->GetChildren())
      if (wxStaticText* t = dynamic_cast<wxStaticText*>(child)) message += from_wx(t->GetLabelText());
    click_button(d, "Cancel");
    return wxID_CANCEL;
  });
  // Starts from a value other than 4, so the 4 checked below must come from the click.
  jtDialogButtonPressed = 1;
  wxTEST_DIALOG(EXPECT_EQ(0, wxGetMultiChoice("Pick & go", "Choose", 2, items, rv, nullptr, -1, -1)), cancel);
  EXPECT_EQ("Pick & go", message);
  EXPECT_EQ(4, jtDialogButtonPressed);

  expect_dialog<wxDialog> closebox([](wxDialog*) { return wxID_CANCEL; });
  wxTEST_DIALOG(EXPECT_EQ(0, wxGetMultiChoice("Pick", "Choose", 2, items, rv, nullptr, -1, -1)), closebox);
  // The previous call left 4 here, so 0 shows that the code is reset for each dialog.
  EXPECT_EQ(0, jtDialogButtonPressed);

  expect_dialog<wxDialog> ok([](wxDialog* d) {
    for (wxWindow* child : d->GetChildren())
      if (wxListBox* l = dynamic_cast<wxListBox*>(child)) l->SetSelection(1);
    click_button(d, "OK");
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, wxGetMultiChoice("Pick", "Choose", 2, items, rv, nullptr, -1, -1)), ok);
  EXPECT_EQ(1, rv[0]);
  EXPECT_EQ(1, jtDialogButtonPressed);
}

}  // namespace
