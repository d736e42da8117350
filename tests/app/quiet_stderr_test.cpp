// Standard error in normal use: the library's log keeps its errors and
// warnings but not its debug and trace lines, and the main frame cannot be
// made smaller than it opens.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app_fixture.h"

namespace {

// Collects what is written on file descriptor 2 while it lives.
class stderr_capture {
 public:
  stderr_capture() : path_(testing::TempDir() + "stderr_capture.txt") {
    std::fflush(stderr);
    saved_ = dup(2);
    int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 2);
      close(fd);
    }
  }
  ~stderr_capture() {
    restore();
    std::remove(path_.c_str());
  }
  // Everything written so far; stderr is the test's own again.
  std::string text() {
    restore();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

// The library's log as the tests' harness has it (to standard error), with
// the program's log level applied; the previous level is restored after.
class library_log : public testing::Test {
 protected:
  void SetUp() override {
    level_ = wxLog::GetLogLevel();
    quiet_library_log();
  }
  void TearDown() override { wxLog::SetLogLevel(level_); }

 private:
  wxLogLevel level_ = wxLOG_Max;
};

struct log_case {
  const char* name;
  wxLogLevel level;
  bool shown;
};

void PrintTo(const log_case& c, std::ostream* os) { *os << c.name; }

class LogLevels : public library_log, public testing::WithParamInterface<log_case> {};

// The library logs its notes through the same calls: its focus tracking,
// for one, says "window wxTextCtrl@... lost focus even though it didn't
// have it" as a debug line when a dialog's text box closes.
TEST_P(LogLevels, ReachStandardErrorOnlyWhenTheyReportSomething) {
  const log_case& c = GetParam();
  const std::string text = std::string("kinloom log check ") + c.name;
  const wxString t = wxString::FromUTF8(text), f = wxASCII_STR("%s");
  stderr_capture cap;
  switch (c.level) {
    case wxLOG_Error: wxLogError(f, t); break;
    case wxLOG_Warning: wxLogWarning(f, t); break;
    case wxLOG_Message: wxLogMessage(f, t); break;
    case wxLOG_Debug: wxLogDebug(f, t); break;
    case wxLOG_Trace: wxLogTrace(wxASCII_STR("kinloom"), f, t); break;
    default: break;
  }
  wxLog::FlushActive();
  std::string got = cap.text();
  EXPECT_EQ(got.find(text) != std::string::npos, c.shown) << got;
}

const log_case LOG_CASES[] = {
    {"error", wxLOG_Error, true},    {"warning", wxLOG_Warning, true}, {"message", wxLOG_Message, true},
    {"debug", wxLOG_Debug, false},   {"trace", wxLOG_Trace, false},
};

INSTANTIATE_TEST_SUITE_P(Levels, LogLevels, testing::ValuesIn(LOG_CASES),
                         [](const testing::TestParamInfo<log_case>& i) { return std::string(i.param.name); });

// A trace mask switched on (as WXTRACE does) does not bring trace lines
// back either.
TEST_F(library_log, TraceOfAnAllowedMaskStaysQuiet) {
  wxLog::AddTraceMask(wxASCII_STR("kinloom"));
  stderr_capture cap;
  wxLogTrace(wxASCII_STR("kinloom"), wxASCII_STR("kinloom trace line"));
  wxLog::FlushActive();
  std::string got = cap.text();
  wxLog::RemoveTraceMask(wxASCII_STR("kinloom"));
  EXPECT_EQ(got.find("kinloom trace line"), std::string::npos) << got;
}

// Runs the library's events for about a fifth of a second.
void settle() {
  int rounds = 0;
  pump_events_until([&rounds] { return ++rounds > 20; });
}

// The main frame keeps its menu bar whole: it cannot be made smaller than
// it opens, and asking for a smaller size gives that size, without a word
// from the toolkit on standard error.
TEST_F(app_test, main_frame_is_no_smaller_than_it_opens) {
  EXPECT_EQ(frame->GetSize(), wxSize(400, 100));
  EXPECT_EQ(frame->GetMinSize(), wxSize(400, 100));
  stderr_capture cap;
  frame->Show(true);
  settle();
  for (wxSize small : {wxSize(1, 1), wxSize(50, 20), wxSize(150, 100), wxSize(400, 1)}) {
    frame->SetSize(small);
    settle();
    EXPECT_EQ(frame->GetSize(), wxSize(400, 100)) << small.x << " x " << small.y;
  }
  frame->SetSize(wxSize(600, 200));
  settle();
  EXPECT_EQ(frame->GetSize(), wxSize(600, 200));  // larger is fine
  std::string got = cap.text();
  EXPECT_EQ(got.find("Gtk-CRITICAL"), std::string::npos) << got;
  EXPECT_EQ(got.find("Gtk-WARNING"), std::string::npos) << got;
}

// Return and Enter reach the key catcher (it drops only printable keys), and
// each puts a line break into it, as a user pressing Return over the main
// window does; the toolkit says nothing about it on standard error.
TEST_F(app_test, line_breaks_in_the_key_catcher_stay_quiet) {
  stderr_capture cap;
  frame->Show(true);
  settle();
  for (int i = 0; i < 4; ++i) {
    frame->key_catcher->WriteText(wxASCII_STR("\n"));
    settle();
  }
  std::string got = cap.text();
  EXPECT_EQ(got.find("Gtk-CRITICAL"), std::string::npos) << got;
  EXPECT_EQ(got.find("Gtk-WARNING"), std::string::npos) << got;
}

}  // namespace
