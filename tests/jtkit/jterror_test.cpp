/*
 * Tests the global error object jterror, which stores a status code and passes the message to a
 * replaceable display function. Its state is shared by the whole program, so a mode or function
 * set in one test can reach the next. Outside the death test, each test that reports an error
 * therefore creates an error_capture first. The remaining modes are hiding, which suppresses the
 * display but keeps the status, and the fatal mode, which ends the process.
 */
#include "jterror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "error_capture.h"

namespace {

std::string g_seen_format;
short g_status_seen = -1;
int g_calls = 0;

// Reads the status during the call, which shows what a display function sees at that moment. The
// format arrives unexpanded, with its arguments in args.
void spy(const char* format, va_list args) {
  g_seen_format = format;
  g_status_seen = jterror.stat();
  ++g_calls;
}

TEST(ErrorChannel, StatusIsSetBeforeTheDisplayFunctionRuns) {
  error_capture cap;
  jterror.set_display(spy);
  // A value no report here uses, so ERR_LIMIT can come only from the call below.
  g_status_seen = -1;
  EXPECT_EQ(0, jterror(ERR_LIMIT, "Too few rows in table (%d)", 2));
  EXPECT_EQ(ERR_LIMIT, g_status_seen);
  EXPECT_EQ("Too few rows in table (%d)", g_seen_format);  // unformatted
}

TEST(ErrorChannel, CodeAloneShowsTheLibraryTextWithNewline) {
  error_capture cap;
  EXPECT_EQ(0, jterror(ERR_NO_MEMORY));
  ASSERT_EQ(1u, cap.count());
  // strerror's wording depends on the platform, so the expected text is computed.
  EXPECT_EQ(std::string(std::strerror(12)) + "\n", cap.messages()[0]);
  EXPECT_EQ(ERR_NO_MEMORY, jterror.stat());
}

TEST(ErrorChannel, NullFormatIsTheCodeAlone) {
  error_capture cap;
  jterror(ERR_DATA, nullptr);
  EXPECT_EQ(std::string(std::strerror(2)) + "\n", cap.all());
}

TEST(ErrorChannel, LastCodeStaysUntilClear) {
  error_capture cap;
  jterror(ERR_DATA, "first");
  jterror(ERR_LIMIT, "second");
  EXPECT_EQ(ERR_LIMIT, jterror.stat());
  jterror.clear();
  EXPECT_EQ(0, jterror.stat());
}

TEST(ErrorChannel, HiddenReportsSetStatusButShowNothing) {
  error_capture cap;
  jterror.hide();
  jterror(ERR_GENERAL, "quiet");
  // Undoes hide(), since the object outlives this test.
  jterror.show();
  EXPECT_EQ(0u, cap.count());
  EXPECT_EQ(ERR_GENERAL, jterror.stat());
}

TEST(ErrorChannel, DisplayFunctionUntilReset) {
  error_capture cap;
  jterror.set_display(spy);
  // The counter is global and other tests may have raised it already.
  g_calls = 0;
  jterror(1, "a");
  jterror(1, "b");
  EXPECT_EQ(2, g_calls);
  jterror.set_display(nullptr);  // the default box again
  testing::internal::CaptureStderr();
  jterror(1, "c");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(2, g_calls);
  EXPECT_NE(std::string::npos, err.find("c"));
}

TEST(ErrorChannel, DefaultBoxBeforeTheGuiWritesToStderr) {
  error_capture cap;
  jterror.reset_display();
  testing::internal::CaptureStderr();
  jterror(ERR_DATA, "Could not open file %s\n", "x.dat");
  EXPECT_EQ("Error: Could not open file x.dat\n", testing::internal::GetCapturedStderr());
}

TEST(ErrorChannel, LongMessagesAreFormattedWhole) {
  error_capture cap;
  std::string big(5000, 'x');
  jterror(ERR_GENERAL, "%s|%d", big.c_str(), 7);
  EXPECT_EQ(big + "|7", cap.all());
}

TEST(ErrorChannel, DefaultErrorNeverUsesTextAsFormat) {
  error_capture cap;
  // Used as a format, this text would make %s and %n fetch arguments that were not passed.
  default_error(ERR_DATA, "100% %s %n done");
  EXPECT_EQ("100% %s %n done", cap.all());
  EXPECT_EQ(ERR_DATA, jterror.stat());
}

TEST(ErrorChannel, SameAddress) {
  int a = 0, b = 0;
  EXPECT_EQ(1, same_address(&a, &a));
  EXPECT_EQ(0, same_address(&a, &b));
}

TEST(ErrorChannelDeathTest, FatalModeEndsTheProgramEvenWhenHidden) {
  // EXPECT_EXIT runs the block in a child process, so kill() and hide() don't affect the tests
  // here. Reaching exit(0) would fail the expected code 1.
  EXPECT_EXIT(
      {
        jterror.kill();
        jterror.hide();
        jterror(ERR_GENERAL, "fatal");
        std::exit(0);  // not reached
      },
      testing::ExitedWithCode(1), "");
  // With the default display restored, the text goes to stderr, where the last argument looks for
  // it.
  EXPECT_EXIT(
      {
        jterror.kill();
        jterror.reset_display();
        jterror(ERR_GENERAL, "shown then fatal");
        std::exit(0);
      },
      testing::ExitedWithCode(1), "shown then fatal");
}

}  // namespace
