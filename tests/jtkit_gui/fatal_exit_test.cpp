// The error channel's fatal mode with the GUI half installed: a report ends
// the program where it stands, also while the library's event loop runs.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "allwx.h"
#include "jterror.h"

namespace {

void say_nothing(const char*, va_list) {}

// Runs the library's main loop with one fatal report queued on it; what
// follows the report must never run.
void fatal_report_in_the_loop() {
  jterror.set_display(say_nothing);
  jterror.kill();
  wxTheApp->CallAfter([] {
    jterror(ERR_GENERAL, "fatal");
    std::fputs("went on after the report\n", stderr);
    wxTheApp->ExitMainLoop();
  });
  wxTheApp->MainLoop();
  std::exit(0);
}

TEST(FatalMode, EndsTheProgramAtOnceInsideTheEventLoop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process with its own display connection
  EXPECT_EXIT(fatal_report_in_the_loop(), testing::ExitedWithCode(255), "");
}

}  // namespace
