// Helpers for tests that run the real program as a child process on the
// tests' X display and drive it with xdotool (program_test skips a test when
// the program is not built or xdotool is not installed).
#ifndef KINLOOM_TESTS_APP_PROGRAM_RUN_H
#define KINLOOM_TESTS_APP_PROGRAM_RUN_H

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace program_run_detail {

#ifdef KINLOOMW_PATH
inline const char* program_path = KINLOOMW_PATH;
#else
inline const char* program_path = "";
#endif

inline bool have_xdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

inline std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// The visible windows of process pid (xdotool window ids, one a line).
inline std::string visible_windows_of(pid_t pid) {
  return output_of("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
}

inline std::string visible_main_window() {
  return output_of("xdotool search --onlyvisible --name '^KINLOOMW v1\\.8$' 2>/dev/null");
}

// A window's place on the screen.
struct screen_rect {
  int x = -1, y = -1, width = -1, height = -1;
};

// The place of window id, as xdotool gives it (all -1 when it cannot).
inline screen_rect window_geometry(const std::string& id) {
  screen_rect r;
  std::istringstream in(output_of("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
  for (std::string line; std::getline(in, line);) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    int v = std::atoi(line.c_str() + eq + 1);
    if (key == "X") r.x = v;
    else if (key == "Y") r.y = v;
    else if (key == "WIDTH") r.width = v;
    else if (key == "HEIGHT") r.height = v;
  }
  return r;
}

// The first of a list of window ids, one a line.
inline std::string first_window(const std::string& ids) { return ids.substr(0, ids.find('\n')); }

// Presses the keys (xdotool key names) one after another, a little apart.
inline void press_keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    usleep(300 * 1000);
    std::system(("xdotool key " + key).c_str());
  }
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
  // The directory the runs of this process work in, made now so that files
  // (a command file named relative to it) can be put there first.
  static std::string directory() {
    std::string dir = testing::TempDir() + "kinloomw_run_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    return dir;
  }

  // With a wrapper, the wrapper's command runs, given the program's path
  // and then args as its further arguments.
  explicit program_run(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {}) {
    dir_ = directory();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      for (const std::string& w : wrapper) argv.push_back(const_cast<char*>(w.c_str()));
      argv.push_back(const_cast<char*>(program_path));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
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
  // The program's current directory (removed with the run).
  const std::string& dir() const { return dir_; }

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

// Chooses "Quit" from the File menu of the main window with the keyboard
// (F10 opens "File", Up wraps round to its last item) and waits for the
// program to end: success when it ended by itself with status 0.
inline testing::AssertionResult quits_with_status_0(program_run& run) {
  std::string main_window = visible_main_window();
  if (main_window.empty()) return testing::AssertionFailure() << "no main window to quit from";
  std::system(("xdotool windowfocus --sync " + first_window(main_window)).c_str());
  press_keys({"F10", "Up", "Return"});
  int status = run.wait_exit();
  if (status == -1) return testing::AssertionFailure() << "the program did not end";
  if (!WIFEXITED(status)) return testing::AssertionFailure() << "the program died of signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) != 0) return testing::AssertionFailure() << "exit status " << WEXITSTATUS(status);
  return testing::AssertionSuccess();
}

class program_test : public testing::Test {
 protected:
  void SetUp() override {
    if (!*program_path || access(program_path, X_OK) != 0) GTEST_SKIP() << "the program is not built";
    if (!have_xdotool()) GTEST_SKIP() << "xdotool is not installed";
  }
};

}  // namespace program_run_detail

using namespace program_run_detail;

#endif  // KINLOOM_TESTS_APP_PROGRAM_RUN_H
