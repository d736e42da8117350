// The console windows: creation, output, close box, line input and history.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <wx/uiaction.h>

#include "gui_test.h"
#include "jtwindow.h"
#include "toolkit_dialogs.h"
#include "wxstr.h"

namespace {

// Each test makes its own jtwindow, so no frame, text or history passes from one test to the next.
class Console : public testing::Test {
 protected:
  // The cell size is pinned to 8 by 16 pixels before each test, because the positions and sizes
  // expected below are worked out from it.
  void SetUp() override {
    xscale = 8;
    yscale = 16;
  }
  std::string text(jtwindow& w) { return w.get_textwin() ? from_wx(w.get_textwin()->GetValue()) : "<none>"; }
};

TEST_F(Console, CreatedOnFirstUseAtItsTextCells) {
  jtwindow w(nullptr, "KINLOOM message", 4, 6, 8, 79);
  EXPECT_EQ(nullptr, w.get_frame());
  w.clear();  // creates without showing
  ASSERT_NE(nullptr, w.get_frame());
  EXPECT_FALSE(w.get_frame()->IsShown());
  EXPECT_EQ("KINLOOM message", from_wx(w.get_frame()->GetTitle()));
  // The constructor takes the row before the column: column 6 * 8 = 48 pixels across, row 4 * 16 =
  // 64 down.
  EXPECT_EQ(wxPoint(48, 64), w.get_frame()->GetPosition());
  // Columns 6 to 79 give 73 * 8 = 584. Rows 4 to 8 give 64, and the frame is 60 pixels taller than
  // that.
  EXPECT_EQ(wxSize(584, 124), w.get_frame()->GetSize());
}

TEST_F(Console, PutsOnANewConsoleShowsAndWrites) {
  jtwindow w(nullptr, "KINLOOM information", 10, 6, 20, 79);
  w.puts("first line");
  ASSERT_NE(nullptr, w.get_frame());
  EXPECT_TRUE(w.get_frame()->IsShown());
  w.putch('x');
  w.print("50% done %s");  // plain text, never a format
  // puts ends its line, while putch and print add nothing, so "x" and the printed text share the
  // second line.
  EXPECT_EQ("first line\nx50% done %s", text(w));
  w.clear();
  EXPECT_EQ("", text(w));
}

// Output may be held back (a batch run writes a banner and a prompt for each
// drawing); what the window shows once the event loop has run is the text
// as written, read here straight from the text window.
TEST_F(Console, HeldOutputIsInTheWindowAfterTheEventLoopRuns) {
  jtwindow w(nullptr, "KINLOOM input", 8, 6, 12, 73);
  w.puts("first");
  wxTextCtrl* t = w.get_textwin();
  ASSERT_NE(nullptr, t);
  const std::string want =
      "*** In batch mode:  Reading input from file ***\n"
      "Select an individual whose descendants will be displayed";
  for (int round = 0; round < 3; ++round) {  // as a batch run does for every drawing
    w.clear();
    w.puts("*** In batch mode:  Reading input from file ***");
    w.print("Select an individual");
    w.printf(" whose %s will be displayed", "descendants");
  }
  pump_events_until([&] { return from_wx(t->GetValue()) == want; });
  EXPECT_EQ(want, from_wx(t->GetValue()));
  // A clear alone empties the window as well.
  w.clear();
  pump_events_until([&] { return t->GetValue().empty(); });
  EXPECT_EQ("", from_wx(t->GetValue()));
}

// Texts of both encodings held together each keep their own conversion.
TEST_F(Console, HeldPiecesKeepTheirEncodings) {
  jtwindow w(nullptr, "latin", 4, 6, 8, 79);
  w.print("Jos\xe9 ");
  w.print("Jos\xc3\xa9");
  EXPECT_EQ("Jos\xc3\xa9 Jos\xc3\xa9", text(w));
}

// Line input brings the console up to date before its dialog waits: the
// text written before it is in the window while the dialog is up.
TEST_F(Console, LineInputShowsTheConsoleAsItStandsWhileItAsks) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.puts("start");
  wxTextCtrl* t = w.get_textwin();
  ASSERT_NE(nullptr, t);
  w.clear();
  w.puts("3 read OK");
  char s[60] = "";
  std::string shown;
  expect_dialog<wxTextEntryDialog> answer([&](wxTextEntryDialog* dlg) {
    shown = from_wx(t->GetValue());
    dlg->SetValue(wxASCII_STR("A1"));
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, nullptr)), answer);
  EXPECT_EQ("3 read OK\n", shown);
  EXPECT_STREQ("A1", s);
}

TEST_F(Console, OutputOfAnyLength) {
  jtwindow w(nullptr, "long", 4, 6, 8, 79);
  std::string big(10000, 'a');
  // The tail shows a cut: formatting through a buffer shorter than 10005 characters would lose
  // "END|7".
  big += "END";
  w.printf("%s|%d", big.c_str(), 7);
  EXPECT_EQ(big + "|7", text(w));
}

TEST_F(Console, Latin1OutputIsNotLost) {
  jtwindow w(nullptr, "latin", 4, 6, 8, 79);
  // The byte e9 alone is not valid UTF-8, so a plain UTF-8 conversion would lose the text. It has
  // to be read as Latin-1, which text() then returns as the two bytes c3 a9.
  w.print("Jos\xe9");
  EXPECT_EQ("Jos\xc3\xa9", text(w));
}

TEST_F(Console, SuspendIconisesAndOutputRestores) {
  jtwindow w(nullptr, "KINLOOM message", 4, 6, 8, 79);
  w.puts("x");
  w.suspend();
  EXPECT_EQ(1, w.iconise_count());
  // close() iconises as suspend() does, which raises the count from 1 to 2. The frame survives, so
  // select() can show it again.
  EXPECT_EQ(1, w.close());
  EXPECT_EQ(2, w.iconise_count());
  w.select();
  EXPECT_TRUE(w.get_frame()->IsShown());
}

TEST_F(Console, CloseBoxHidesAndLaterOutputStillWorks) {
  jtwindow w(nullptr, "KINLOOM message", 4, 6, 8, 79);
  w.puts("before");
  wxFrame* f = w.get_frame();
  pump_events();
  // Close() returns false when the close event is vetoed. The frame is hidden instead of
  // destroyed, so the pointer f stays valid and "before" is still in the control when "after" is
  // added.
  EXPECT_FALSE(f->Close());  // vetoed
  EXPECT_EQ(f, w.get_frame());
  EXPECT_FALSE(f->IsShown());
  w.puts("after");
  EXPECT_TRUE(f->IsShown());
  EXPECT_EQ("before\nafter\n", text(w));
}

TEST_F(Console, AFrameDestroyedByTheLibraryIsBuiltAgain) {
  jtwindow w(nullptr, "KINLOOM message", 4, 6, 8, 79);
  w.puts("one");
  delete w.get_frame();  // as when its parent goes
  // The window has to notice that its frame is gone. A stale pointer here would make the next puts
  // write into a deleted control.
  EXPECT_EQ(nullptr, w.get_frame());
  w.puts("two");
  ASSERT_NE(nullptr, w.get_frame());
  // The rebuilt console starts empty: "one" went with the old text control.
  EXPECT_EQ("two\n", text(w));
}

TEST_F(Console, LineInputOkEmptyOkAndCancelDiffer) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  char s[60] = "offered";
  seen_dialog seen;
  expect_text typed("B12", wxID_OK, &seen);
  // The result tells OK (1) from Cancel (0). An empty answer also returns 1 and empties the
  // buffer, whereas Cancel leaves the buffer as it was.
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "Which one?")), typed);
  EXPECT_STREQ("B12", s);
  EXPECT_EQ("Input text", seen.caption);

  expect_text empty("", wxID_OK);
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "Which one?")), empty);
  EXPECT_STREQ("", s);

  std::strcpy(s, "kept");
  expect_text cancelled("typed then cancelled", wxID_CANCEL);
  wxTEST_DIALOG(EXPECT_EQ(0, w.gets(s, 60, "Which one?")), cancelled);
  EXPECT_STREQ("kept", s);
}

// Line input and its chooser stand at the console's text cells, not in the
// middle of the screen: the dialog at (c1, r1), the history chooser one row
// and one column further in.
TEST_F(Console, LineInputDialogsStandAtTheConsolesCells) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.set_history(1000);
  char s[60] = "";
  wxPoint plain, with_history, chooser;
  expect_dialog<wxTextEntryDialog> first([&plain](wxTextEntryDialog* d) {
    plain = d->GetPosition();
    d->SetValue(wxASCII_STR("alpha"));
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), first);
  expect_dialog<jt_history_dialog> press([&with_history](jt_history_dialog* d) {
    with_history = d->GetPosition();
    return jtID_HISTORY;
  });
  expect_dialog<jt_choice_dialog> pick([&chooser](jt_choice_dialog* d) {
    chooser = d->GetPosition();
    return wxID_CANCEL;
  });
  auto done = expect_history("beta");
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), press, pick, done);
  EXPECT_EQ(wxPoint(6 * 8, 18 * 16), plain);
  EXPECT_EQ(wxPoint(6 * 8, 18 * 16), with_history);
  EXPECT_EQ(wxPoint(7 * 8, 19 * 16), chooser);
}

TEST_F(Console, LineInputOffersTheBufferAndCutsToItsLength) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  char s[100];
  std::strcpy(s, "start");
  std::string offered;
  expect_dialog<wxTextEntryDialog> look([&offered](wxTextEntryDialog* d) {
    offered = from_wx(d->GetValue());
    // 80 characters exceed the default limit but would fit the array of 100, so the cut to 59
    // comes from the limit, which counts the terminating zero.
    d->SetValue(to_wx(std::string(80, 'z')));
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, -1, nullptr)), look);
  EXPECT_EQ("start", offered);
  EXPECT_EQ(std::string(59, 'z'), s);  // l = -1 means 60

  char small[4] = "ab";
  expect_text longer("abcdefgh");
  // A length of 4 leaves room for three characters and the zero.
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(small, 4, nullptr)), longer);
  EXPECT_STREQ("abc", small);
}

TEST_F(Console, LineInputIntoNoRoomWritesNothing) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  char s[4] = "abc";
  expect_text typed("xyz");
  // With length 0 not even a terminating zero may be written. The dialog still runs and OK still
  // returns 1.
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 0, nullptr)), typed);
  EXPECT_STREQ("abc", s);
}

TEST_F(Console, CommandFileInputReadsTheStream) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  FILE* fp = std::tmpfile();
  ASSERT_NE(nullptr, fp);
  std::fputs("-o s\nEXIT\n", fp);
  std::rewind(fp);
  char s[8];
  EXPECT_EQ(s, w.fgets(s, sizeof s, fp));
  // As with the standard fgets, the newline is kept and ends the read: five characters and the
  // zero fit in 8 bytes, and "EXIT" stays in the stream.
  EXPECT_STREQ("-o s\n", s);
  EXPECT_EQ(nullptr, w.get_frame());  // the window is not involved
  std::fclose(fp);
}

TEST_F(Console, PromptClearsTheWindow) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.print("old text");
  char s[20] = "";
  expect_text typed("x");
  wxTEST_DIALOG(w.gets(s, 20, "Prompt"), typed);
  EXPECT_EQ("", text(w));
}

TEST_F(Console, HistoryButtonAppearsOnceAnAnswerIsStored) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.set_history(1000);
  char s[60] = "";
  // No lines yet: the plain dialog, whose answer is stored.
  expect_text first("alpha");
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), first);
  // "alpha" counts as its five characters, with no terminator added.
  EXPECT_EQ(5, w.get_history_used());
  // Now the dialog with History.
  auto second = expect_history("beta");
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), second);
  EXPECT_STREQ("beta", s);
  // jtDialogButtonPressed tells which button ended the history dialog: 1 after OK, 4 after Cancel.
  EXPECT_EQ(1, jtDialogButtonPressed);
  auto third = expect_history("", wxID_CANCEL);
  std::strcpy(s, "same");
  wxTEST_DIALOG(EXPECT_EQ(0, w.gets(s, 60, "ID?")), third);
  EXPECT_STREQ("same", s);
  EXPECT_EQ(4, jtDialogButtonPressed);
}

TEST_F(Console, HistoryThenAPickThenOk) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.set_history(1000);
  char s[60] = "";
  for (const char* a : {"first", "second", "first"}) {
    std::string current;
    // The first answer meets an empty history and so the plain dialog; the later two meet the
    // history dialog. An expectation for the wrong dialog type would not match.
    if (w.get_history_used() == 0) {
      expect_text t(a);
      wxTEST_DIALOG(w.gets(s, 60, "ID?"), t);
    } else {
      auto t = expect_history(a);
      wxTEST_DIALOG(w.gets(s, 60, "ID?"), t);
    }
  }
  seen_choice offered;
  std::string shown_again;
  auto press = expect_history("typed", jtID_HISTORY);
  // Index 1 counts from the newest answer: the list is "first", "second", "first", so the pick is
  // "second" and replaces "typed" in the field.
  auto pick_second = expect_pick(1, &offered);
  // The second expectation leaves the field as the pick made it.
  expect_dialog<jt_history_dialog> keep([&shown_again](jt_history_dialog* d) {
    shown_again = from_wx(d->GetValue());
    return wxID_OK;
  });
  // One gets call runs three dialogs in this order: the input, the chooser, then the input again.
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), press, pick_second, keep);
  // Newest first; an answer given twice is listed twice.
  EXPECT_EQ((std::vector<std::string>{"first", "second", "first"}), offered.items);
  EXPECT_EQ(-1, offered.preselected);
  EXPECT_EQ("Choose item", offered.caption);
  EXPECT_EQ("second", shown_again);
  EXPECT_STREQ("second", s);
}

TEST_F(Console, HistoryThenCancelledChooserOffersTheTypedTextAgain) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.set_history(1000);
  char s[60] = "";
  expect_text first("alpha");
  wxTEST_DIALOG(w.gets(s, 60, "ID?"), first);
  std::string shown_again;
  auto press = expect_history("half typed", jtID_HISTORY);
  auto none = expect_pick_cancel();
  expect_dialog<jt_history_dialog> keep([&shown_again](jt_history_dialog* d) {
    shown_again = from_wx(d->GetValue());
    return wxID_OK;
  });
  // Cancelling the chooser does not cancel gets. The input dialog returns with the text typed
  // before History was pressed.
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 60, "ID?")), press, none, keep);
  EXPECT_EQ("half typed", shown_again);
  EXPECT_STREQ("half typed", s);
}

TEST_F(Console, Latin1OfferedTextKeepsItsBytes) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  char s[20] = "Jos\xe9";
  std::string shown;
  expect_dialog<wxTextEntryDialog> look([&shown](wxTextEntryDialog* d) {
    shown = from_wx(d->GetValue());
    return wxID_OK;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, w.gets(s, 20, nullptr)), look);
  EXPECT_EQ("Jos\xc3\xa9", shown);
  // The offered text goes to the dialog and back unedited, and must return as the single byte e9,
  // not as the two UTF-8 bytes seen in shown.
  EXPECT_STREQ("Jos\xe9", s);
}

}  // namespace

namespace {

// The history dialog shows its message as it stands, '&' included.
TEST_F(Console, HistoryDialogMessageIsShownAsItStands) {
  jtwindow w(nullptr, "KINLOOM input", 18, 6, 20, 79);
  w.set_history(1000);
  char s[60] = "";
  expect_text first("alpha");
  wxTEST_DIALOG(w.gets(s, 60, "ID?"), first);
  std::string message;
  expect_dialog<jt_history_dialog> look([&message](jt_history_dialog* d) {
    // The message is gathered from the static texts in the dialog. GetLabelText drops mnemonic
    // marks, so an '&' that had not been escaped would be missing here.
    for (wxWindow* child : d->GetChildren())
      if (wxStaticText* t = dynamic_cast<wxStaticText*>(child)) message += from_wx(t->GetLabelText());
    return wxID_CANCEL;
  });
  wxTEST_DIALOG(w.gets(s, 60, "Father & mother (100%)"), look);
  EXPECT_EQ("Father & mother (100%)", message);
}

}  // namespace

namespace {

// While a batch runs, keep_painted lets the library paint and nothing more:
// a click made meanwhile and the program's own queued calls wait for the
// event loop, so no command can start in the middle of another.
TEST_F(Console, KeepPaintedPaintsButHandsOnNoInput) {
  wxFrame* f = new wxFrame(nullptr, wxID_ANY, wxASCII_STR("input"), wxPoint(300, 400), wxSize(300, 200));
  wxButton* button = new wxButton(f, wxID_ANY, wxASCII_STR("Click"), wxPoint(0, 0), wxSize(300, 100));
  wxWindow* pane = new wxWindow(f, wxID_ANY, wxPoint(0, 100), wxSize(300, 100));
  int clicks = 0, paints = 0;
  bool queued = false;
  button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
  pane->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(pane);
    ++paints;
  });
  f->Show();
  ASSERT_TRUE(pump_events_until([&] { return paints > 0; })) << "the pane was never painted";
  jtwindow w(nullptr, "KINLOOM message", 4, 6, 8, 79);
  {
    console_repaint repaint;
    w.puts("batch");
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenPosition() + wxPoint(150, 50));
    sim.MouseClick();
    wxTheApp->CallAfter([&] { queued = true; });
    int before = paints;
    for (int i = 0; i < 4; ++i) {
      pane->Refresh();
      wxMilliSleep(300);
      jtwindow::keep_painted();
    }
    EXPECT_GT(paints, before) << "nothing was painted";
    EXPECT_EQ(0, clicks) << "a click reached the program";
    EXPECT_FALSE(queued) << "a queued call ran";
  }
  // They were only waiting for the event loop.
  EXPECT_TRUE(pump_events_until([&] { return clicks == 1 && queued; }))
      << "clicks " << clicks << ", queued call " << (queued ? "ran" : "did not run");
  f->Destroy();
}

}  // namespace
