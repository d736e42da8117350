// The main of every GUI test binary.
//
// Listing the tests (--gtest_list_tests, as test discovery does) needs no
// display and starts no GUI. Otherwise the library is started with an
// application object of its own, without an event loop: the tests create
// windows, call their handlers and answer their modal dialogs through the
// hook of gui_test.h. The library's log goes to standard error and its
// assertions become test failures (outside any test, as in the library's
// clean-up, a failure of the binary), so that neither opens a box that
// would block a headless run.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "allwx.h"
#include "gui_test.h"
#include "jterror_wx.h"

namespace {

// The application object of the tests: no command line parsing, no frame.
class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The result of the tests, for the watchdog of the clean-up.
volatile sig_atomic_t tests_result = 0;

// A wx assertion outside any test (before the first, between test suites,
// in the library's clean-up after the last) fails the binary.
volatile sig_atomic_t assertion_outside_tests = 0;

// A wx assertion is a failure of the test that is running; outside any
// test it is written to standard error and fails the binary.
void assertion_to_failure(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
  std::string where = from_wx(file);
  if (!testing::UnitTest::GetInstance()->current_test_info()) {
    std::fprintf(stderr, "%s:%d: wx assertion \"%s\" failed in %s() outside any test: %s\n", where.c_str(), line,
                 from_wx(cond).c_str(), from_wx(func).c_str(), from_wx(msg).c_str());
    assertion_outside_tests = 1;
    tests_result = 1;
    return;
  }
  ADD_FAILURE_AT(where.c_str(), line) << "wx assertion \"" << from_wx(cond) << "\" failed in "
                                      << from_wx(func) << "(): " << from_wx(msg);
}

// The library's clean-up after the tests has, rarely and only on a loaded
// machine, not come back; the tests' result is already known then, so the
// binary ends with it instead of waiting for the test's time limit.
void cleanup_watchdog(int) {
  const char message[] = "gui_main: the library's clean-up did not end within 30 s; exiting\n";
  ssize_t ignored = write(2, message, sizeof message - 1);
  (void)ignored;
  _exit(tests_result);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // lists only; runs nothing

  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "gui_main: cannot start the GUI library (is DISPLAY set? use xvfb-run -a)\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(assertion_to_failure);
  if (!wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "gui_main: the test application did not initialise\n");
    wxEntryCleanup();
    return 1;
  }
  // The error channel's default box is the library's message box, as in the
  // program: a report nobody expected meets the guard hook and fails.
  install_wx_error_box();

  int result;
  {
    // Any modal dialog outside a wxTEST_DIALOG block fails the test.
    unexpected_dialog_guard guard;
    result = RUN_ALL_TESTS();
  }

  if (result == 0 && assertion_outside_tests) result = 1;
  tests_result = result;
  signal(SIGALRM, cleanup_watchdog);
  alarm(30);
  wxTheApp->OnExit();
  wxEntryCleanup();
  alarm(0);
  return assertion_outside_tests ? 1 : result;
}
