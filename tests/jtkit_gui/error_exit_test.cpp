// Fatal mode of the error channel with the GUI library running: the report
// ends the program at once, before the event loop runs and inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "allwx.h"
#include "jterror.h"

namespace {

// The child of a death test starts the GUI library afresh (threadsafe style:
// it runs the binary again), so no X connection is shared with it.
class ErrorExitDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ErrorExitDeathTest, FatalReportBeforeTheEventLoopEnds) {
  EXPECT_EXIT(
      {
        jterror.hide();
        jterror.kill();
        jterror(ERR_GENERAL, "fatal");
        std::fprintf(stderr, "went on after the report\n");
        std::exit(0);
      },
      testing::ExitedWithCode(255), "");
}

TEST_F(ErrorExitDeathTest, FatalReportInsideTheEventLoopEndsAtOnce) {
  EXPECT_EXIT(
      {
        jterror.hide();
        jterror.kill();
        wxTheApp->CallAfter([] {
          jterror(ERR_GENERAL, "fatal");
          std::fprintf(stderr, "went on after the report\n");
          wxTheApp->ExitMainLoop();
        });
        wxTheApp->OnRun();
        std::fprintf(stderr, "the event loop returned\n");
        std::exit(0);
      },
      testing::ExitedWithCode(255), "");
}

}  // namespace
