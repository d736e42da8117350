// The GUI test harness itself: modal dialogs are answered through the hook,
// unexpected ones and wx assertions become test failures (outside any
// test, a failure of the binary).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "case_names.h"
#include "error_capture.h"
#include "gui_test.h"
#include "jterror.h"

namespace {

// The same box is answered No and then Yes, so the result must come from the expectation and not
// from a default button.
TEST(harness, message_box_answered_by_expectation) {
  int answer = 0;
  wxTEST_DIALOG(answer = wxMessageBox(wxASCII_STR("Go on?"), wxASCII_STR("Question"), wxYES_NO),
                wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_EQ(answer, wxNO);
  wxTEST_DIALOG(answer = wxMessageBox(wxASCII_STR("Go on?"), wxASCII_STR("Question"), wxYES_NO),
                wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_EQ(answer, wxYES);
}

TEST(harness, message_box_text_is_recorded) {
  // Filled in when the box is answered, so it has to outlive the dialog block.
  seen_dialog seen;
  // The two bytes c3 a9 are one accented letter in UTF-8; the text must survive the way into
  // wxWidgets and back unchanged.
  wxTEST_DIALOG(wxMessageBox(to_wx("caf\xc3\xa9 ready"), wxASCII_STR("Note"), wxOK),
                expect_message(wxOK, &seen));
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.message, "caf\xc3\xa9 ready");
  EXPECT_EQ(seen.caption, "Note");
  // A bit test, since the style may carry other flags beside wxOK.
  EXPECT_TRUE(seen.style & wxOK);
}

TEST(harness, unexpected_dialog_in_block_fails_and_is_cancelled) {
  int answer = 0;
  // Passes only if the statement produces exactly one non-fatal failure whose text contains
  // "Surprise". The first block must therefore add none, and the second must name the box that
  // came up.
  EXPECT_NONFATAL_FAILURE(
      {
        wxTEST_DIALOG(answer = wxMessageBox(wxASCII_STR("Surprise"), wxASCII_STR("x"), wxYES_NO | wxCANCEL),
                      wxExpectModal<wxMessageDialog>(wxYES).Optional());
        // the optional expectation took the first box; this second one is unexpected
        wxTEST_DIALOG(answer = wxMessageBox(wxASCII_STR("Surprise"), wxASCII_STR("x"), wxYES_NO | wxCANCEL),
                      expect_text("not a message box"));
      },
      "Surprise");
  // The first box set this to wxYES, so wxCANCEL can only come from the second one.
  EXPECT_EQ(answer, wxCANCEL);
}

// The box offers just Yes and No, so the wxCANCEL returned is not one of its buttons but the
// harness closing it. Without that the test run would hang in a modal loop.
TEST(harness, dialog_outside_any_block_fails_and_is_cancelled) {
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = wxMessageBox(wxASCII_STR("Nobody expects this"), wxASCII_STR("x"), wxYES_NO),
                          "Nobody expects this");
  EXPECT_EQ(answer, wxCANCEL);
}

// The statement shows nothing at all; an expectation that is not optional must then be reported at
// the end of the block.
TEST(harness, expectation_never_met_fails) {
  EXPECT_NONFATAL_FAILURE(wxTEST_DIALOG((void)0, wxExpectModal<wxMessageDialog>(wxOK)), "was not shown");
}

TEST(harness, wx_assertion_becomes_failure) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG(wxASCII_STR("deliberate assertion")), "deliberate assertion");
}

struct text_case {
  const char* typed;
  // The button to press, wxID_OK or wxID_CANCEL.
  int id;
  bool ok;
};

// Serves both the failure output and the test name; printable() is applied since the typed text
// may hold bytes outside ASCII.
std::string describe(const text_case& c) {
  return printable(c.typed) + (c.id == wxID_OK ? " OK" : " Cancel");
}

void PrintTo(const text_case& c, std::ostream* os) { *os << describe(c); }

class harness_text : public testing::TestWithParam<text_case> {};

TEST_P(harness_text, text_entry_value_and_button) {
  const text_case& c = GetParam();
  wxTextEntryDialog dlg(nullptr, wxASCII_STR("ID of the member"), wxASCII_STR("Member"));
  int rc = 0;
  wxTEST_DIALOG(rc = dlg.ShowModal(), expect_text(c.typed, c.id));
  EXPECT_EQ(rc == wxID_OK, c.ok);
  // The text is compared only after OK; after Cancel only the button matters.
  if (c.ok) {
    EXPECT_EQ(from_wx(dlg.GetValue()), c.typed);
  }
}

// The empty text with OK must stay distinct from Cancel, and the name with an umlaut checks the
// UTF-8 conversion both ways.
INSTANTIATE_TEST_SUITE_P(answers, harness_text,
                         testing::Values(text_case{"A12", wxID_OK, true}, text_case{"", wxID_OK, true},
                                         text_case{"M\xc3\xbcller", wxID_OK, true},
                                         text_case{"ignored", wxID_CANCEL, false}),
                         [](const testing::TestParamInfo<text_case>& i) {
                           // The description contains a blank, which a test name may not, so
                           // case_name() makes the name from it and the index.
                           return case_name(i.index, describe(i.param));
                         });

TEST(harness, choice_dialog_selection) {
  wxArrayString lines;
  lines.Add(wxASCII_STR("DAT"));
  lines.Add(wxASCII_STR("SDF"));
  lines.Add(wxASCII_STR("PED"));
  // Neither an index of the list nor the -1 that stands for Cancel, so an unanswered call is
  // noticed.
  int index = -2;
  wxTEST_DIALOG(index = wxGetSingleChoiceIndex(wxASCII_STR("Indicate format of file"), wxASCII_STR("Format"), lines),
                expect_choice(2));
  EXPECT_EQ(index, 2);
  wxTEST_DIALOG(index = wxGetSingleChoiceIndex(wxASCII_STR("Indicate format of file"), wxASCII_STR("Format"), lines),
                expect_choice(1, wxID_CANCEL));
  EXPECT_EQ(index, -1);
}

TEST(harness, file_dialog_returns_the_path) {
  std::string path = testing::TempDir() + "harness_choice.dat";
  // An empty file is enough; this test covers choosing a file that exists, the next one a file
  // that does not.
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  seen_dialog seen;
  wxString got;
  wxTEST_DIALOG(got = wxFileSelector(wxASCII_STR("Select the KINLOOM DAT to load in"), wxString(), wxString(),
                                     wxString(), wxASCII_STR("*.dat")),
                expect_file(path, wxID_OK, &seen));
  EXPECT_EQ(from_wx(got), path);
  EXPECT_EQ(seen.message, "Select the KINLOOM DAT to load in");
  EXPECT_EQ(seen.wildcard, "*.dat");
  // got still holds the path from the first dialog, so finding it empty proves that the cancelled
  // one returned an empty string.
  wxTEST_DIALOG(got = wxFileSelector(wxASCII_STR("Pick"), wxString(), wxString(), wxString(), wxASCII_STR("*.dat")),
                expect_file_cancel());
  EXPECT_TRUE(got.empty());
  std::remove(path.c_str());
}

// Save dialogs, and open dialogs given a file that does not exist (yet):
// the path comes back all the same and no file is left behind.
class harness_file_style : public testing::TestWithParam<long> {};

TEST_P(harness_file_style, new_file_path_comes_back) {
  std::string path = testing::TempDir() + "harness_new_file.dat";
  // A file left by an earlier case would hide the situation under test, a path that does not exist
  // yet.
  std::remove(path.c_str());
  wxString got;
  wxTEST_DIALOG(got = wxFileSelector(wxASCII_STR("Select the file to save the pedigree to"), wxString(), wxString(),
                                     wxString(), wxASCII_STR("*.dat"), GetParam()),
                expect_file(path));
  EXPECT_EQ(from_wx(got), path);
  // Opening for reading creates nothing, so null here means that answering the dialog left no file
  // behind, even for wxFD_FILE_MUST_EXIST.
  std::FILE* f = std::fopen(path.c_str(), "r");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(styles, harness_file_style,
                         testing::Values(long(wxFD_OPEN), long(wxFD_SAVE), long(wxFD_OPEN | wxFD_FILE_MUST_EXIST),
                                         long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT)));

// A dialog class of the test's own, to show that expect_dialog() hands the callback the real type
// with its members.
class small_dialog : public wxDialog {
 public:
  small_dialog() : wxDialog(nullptr, wxID_ANY, wxASCII_STR("Small")) {}
  int filled = 0;
};

TEST(harness, own_dialog_answered_by_callback) {
  small_dialog dlg;
  int rc = 0;
  // What the callback returns becomes the result of ShowModal(); the member it set stays readable,
  // as dlg lives on the stack.
  wxTEST_DIALOG(rc = dlg.ShowModal(), expect_dialog<small_dialog>([](small_dialog* d) {
                  d->filled = 7;
                  return wxID_OK;
                }));
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.filled, 7);
}

TEST(harness, error_channel_box_goes_through_the_hook) {
  // Errors must not be fatal here, or the report would not return to the test.
  jterror.warn();
  seen_dialog seen;
  wxTEST_DIALOG(jterror(ERR_DATA, "Could not open %s", "x.dat"), expect_message(wxOK, &seen));
  EXPECT_EQ(seen.message, "Could not open x.dat");
  EXPECT_EQ(seen.caption, "Error");
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  // The status is reset and errors are made fatal again, so the tests that follow do not inherit
  // this one's settings.
  jterror.clear();
  jterror.kill();
}

// No dialog block surrounds the call: while cap lives, the error must land in it and not in a
// message box, which would fail the test as unexpected.
TEST(harness, error_capture_works_in_gui_tests) {
  error_capture cap;
  jterror(ERR_LIMIT, "Could not open input file %s", "run.inp");
  // Must stop here on a wrong count, because the first elements are read next.
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Could not open input file run.inp");
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
}

// A window that fails an assertion when it is destroyed.
class asserting_window : public wxFrame {
 public:
  asserting_window() : wxFrame(nullptr, wxID_ANY, wxASCII_STR("left behind")) {}
  ~asserting_window() override { wxFAIL_MSG(wxASCII_STR("the window left behind asserts")); }
};

// Run only by the test below, in a binary of its own: the window is left
// for the library's clean-up after the tests, which destroys it.
TEST(harness, DISABLED_leaves_a_window_that_asserts_when_destroyed) { new asserting_window; }

// An assertion after the last test, in the library's clean-up, fails the
// binary although every test passed.
TEST(harness, wx_assertion_outside_any_test_fails_the_binary) {
  // The path uses this process's own number because popen() runs the command in a shell, where
  // /proc/self would be another process. The filter picks the disabled test alone, and 2>&1 brings
  // the error output into the pipe too.
  std::string command =
      "/proc/" + std::to_string(getpid()) +
      "/exe --gtest_filter=harness.DISABLED_leaves_a_window_that_asserts_when_destroyed "
      "--gtest_also_run_disabled_tests 2>&1";
  std::string out;
  int status = -1;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose() waits for the child and returns its wait status, which the macros below take apart;
    // it stays -1 if popen() failed.
    status = pclose(p);
  }
  // The test inside the child has to pass, which shows that the failing status comes from the
  // clean-up after it.
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  EXPECT_NE(out.find("outside any test: the window left behind asserts"), std::string::npos) << out;
  // A normal exit with status 1 is required; a child ended by a signal does not count.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << "\n" << out;
}

}  // namespace
