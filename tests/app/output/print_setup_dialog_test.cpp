// The print setup dialog: the printer's command, its options and the paper.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/textctrl.h>

#include "../app_fixture.h"
#include "print_setup_dialog.h"

namespace {

print_setup letter_setup() {
  print_setup s;
  s.command = "lp -d office";
  s.options = "-o sides=two-sided-long-edge";
  s.paper_id = wxPAPER_LETTER;
  return s;
}

TEST(print_setup_dialog_test, shows_and_returns_the_values) {
  print_setup_dialog dlg(nullptr, letter_setup());
  EXPECT_EQ(from_wx(dlg.command->GetValue()), "lp -d office");
  EXPECT_EQ(from_wx(dlg.options->GetValue()), "-o sides=two-sided-long-edge");
  ASSERT_NE(dlg.paper->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dlg.paper->GetString(dlg.paper->GetSelection()),
            wxThePrintPaperDatabase->FindPaperType(wxPAPER_LETTER)->GetName());
  print_setup v = dlg.values();
  EXPECT_EQ(v.command, "lp -d office");
  EXPECT_EQ(v.options, "-o sides=two-sided-long-edge");
  EXPECT_EQ(v.paper_id, wxPAPER_LETTER);
}

// Every paper the library knows can be chosen and comes back as itself.
TEST(print_setup_dialog_test, every_paper_of_the_library_is_offered) {
  print_setup_dialog dlg(nullptr, letter_setup());
  ASSERT_EQ(dlg.paper->GetCount(), wxThePrintPaperDatabase->GetCount());
  for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
    int id = wxThePrintPaperDatabase->Item(i)->GetId();
    SCOPED_TRACE(from_wx(wxThePrintPaperDatabase->Item(i)->GetName()));
    ASSERT_TRUE(dlg.choose_paper(id));
    EXPECT_EQ(dlg.values().paper_id, id);
  }
}

// Typed text is taken as it is (bytes through the one conversion); a paper
// the library does not list (none, or a code it does not know) is kept as
// it was.
TEST(print_setup_dialog_test, edits_are_taken_and_an_unlisted_paper_is_kept) {
  for (int unlisted : {static_cast<int>(wxPAPER_NONE), 12345}) {
    SCOPED_TRACE(unlisted);
    print_setup start = letter_setup();
    start.paper_id = unlisted;
    print_setup_dialog dlg(nullptr, start);
    EXPECT_EQ(dlg.paper->GetSelection(), wxNOT_FOUND);
    dlg.command->ChangeValue(to_wx("/opt/caf\xc3\xa9/lpr"));
    dlg.options->ChangeValue(wxString());
    print_setup v = dlg.values();
    EXPECT_EQ(v.command, "/opt/caf\xc3\xa9/lpr");
    EXPECT_EQ(v.options, "");
    EXPECT_EQ(v.paper_id, unlisted);
  }
}

TEST(print_setup_dialog_test, ask_keeps_the_setup_on_cancel) {
  for (int answer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
    print_setup s = letter_setup();
    bool ok = answer != wxID_OK;
    wxTEST_DIALOG(ok = ask_print_setup(nullptr, s), expect_dialog<print_setup_dialog>([answer](print_setup_dialog* d) {
                    d->command->ChangeValue(wxASCII_STR("lpr -P lab"));
                    d->options->ChangeValue(wxASCII_STR("-#2"));
                    EXPECT_TRUE(d->choose_paper(wxPAPER_A3));
                    return answer;
                  }));
    EXPECT_EQ(ok, answer == wxID_OK);
    print_setup want = answer == wxID_OK ? print_setup{"lpr -P lab", "-#2", wxPAPER_A3} : letter_setup();
    EXPECT_EQ(s.command, want.command);
    EXPECT_EQ(s.options, want.options);
    EXPECT_EQ(s.paper_id, want.paper_id);
  }
}

}  // namespace
