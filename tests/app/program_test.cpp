// The real program, run as a child process on the tests' X display and
// driven with xdotool (the tests are skipped when it is not installed).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

#ifdef KINLOOMW_PATH
const char* program_path = KINLOOMW_PATH;
#else
const char* program_path = "";
#endif

bool have_xdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The visible windows of process pid (xdotool window ids, one a line).
std::string visible_windows_of(pid_t pid) {
  return output_of("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
}

std::string visible_main_window() {
  return output_of("xdotool search --onlyvisible --name '^KINLOOMW v1\\.8$' 2>/dev/null");
}

// Polls until probe() gives a non-empty text (about ten seconds at most).
template <class F>
std::string poll(F probe) {
  for (int i = 0; i < 200; ++i) {
    std::string s = probe();
    if (!s.empty()) return s;
    usleep(50 * 1000);
  }
  return std::string();
}

// A child process running the program in its own empty directory.
class program_run {
 public:
  explicit program_run(const std::vector<std::string>& args) {
    dir_ = testing::TempDir() + "kinloomw_run_" + std::to_string(getpid());
    std::filesystem::create_directories(dir_);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program_path));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program_path, argv.data());
      _exit(127);
    }
  }
  ~program_run() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  pid_t pid() const { return pid_; }

  // Waits (about `tries` times 50 ms at most) for the program to end; its
  // wait status, or -1 when it is still running.
  int wait_exit(int tries = 200) {
    for (int i = 0; i < tries; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return status;
      }
      usleep(50 * 1000);
    }
    return -1;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

class program_test : public testing::Test {
 protected:
  void SetUp() override {
    if (!*program_path || access(program_path, X_OK) != 0) GTEST_SKIP() << "the program is not built";
    if (!have_xdotool()) GTEST_SKIP() << "xdotool is not installed";
  }
};

TEST_F(program_test, no_arguments_shows_the_main_window) {
  program_run run({});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  EXPECT_FALSE(main_window.empty()) << "the main window did not appear";
  std::string mine = visible_windows_of(run.pid());
  EXPECT_NE(mine.find(main_window), std::string::npos);
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended by itself";
}

// "Quit" chosen from the File menu with the keyboard (F10 opens "File", Up
// wraps round to its last item): nothing is unsaved, so the program ends
// without a question, with status 0.
TEST_F(program_test, quit_with_nothing_unsaved_ends_with_status_0) {
  program_run run({});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  ASSERT_FALSE(main_window.empty()) << "the main window did not appear";
  std::string id = main_window.substr(0, main_window.find('\n'));
  std::system(("xdotool windowfocus --sync " + id).c_str());
  for (const char* key : {"F10", "Up", "Return"}) {
    usleep(300 * 1000);
    std::system((std::string("xdotool key ") + key).c_str());
  }
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(program_test, bad_switch_is_reported_and_ends_the_program_before_the_frame) {
  program_run run({"a.dat", "word"});
  ASSERT_GT(run.pid(), 0);
  // The report is a message box of the program; the main frame is not shown.
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::string id = box.substr(0, box.find('\n'));
  EXPECT_EQ(output_of("xdotool getwindowname " + id), "\n");  // untitled
  std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end after the report";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
