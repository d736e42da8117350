// The print command run on a page's temporary file.
#include "print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Keeps at most this much of what the command writes to standard error.
const std::size_t ERR_KEPT = 1 << 16;

// How long the command is given, and after TERM before KILL.
double time_limit_s = 60;
double grace_s = 5;

// ---- ending the program while the command runs

// The signals that end the program and are caught while a page waits.
const int END_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
const int N_END_SIGNALS = 3;

// What the handler cleans up: the page's file (null: none) and the
// command's process, the leader of its group (0: none).
const char* volatile pending_file = nullptr;
volatile pid_t pending_pid = 0;
struct sigaction previous[N_END_SIGNALS];          // the dispositions replaced
volatile sig_atomic_t caught[N_END_SIGNALS];       // which of them were replaced

// Whether process pid has ended, or cannot be waited for. It is not
// reaped: until it is, its process group cannot become anybody else's.
bool has_ended(pid_t pid) {
  siginfo_t info;
  info.si_pid = 0;
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
  return info.si_pid == pid;
}

// Ends the command's group from the handler: TERM, up to a second for the
// command to end, then KILL for whatever is left of its group.
void end_group_now(pid_t pid) {
  ::kill(-pid, SIGTERM);
  ::kill(-pid, SIGCONT);
  for (int i = 0; i < 100 && !has_ended(pid); ++i) {
    struct timespec ten_ms = {0, 10 * 1000 * 1000};
    ::nanosleep(&ten_ms, nullptr);
  }
  ::kill(-pid, SIGKILL);
}

extern "C" void on_end_signal(int sig) {
  int saved = errno;
  if (const char* f = pending_file) ::unlink(f);
  if (pid_t pid = pending_pid) end_group_now(pid);
  // The signal again, as it would have come: to the previous disposition
  // (by default the end of the program) once this handler returns.
  for (int i = 0; i < N_END_SIGNALS; ++i)
    if (END_SIGNALS[i] == sig && caught[i]) {
      ::sigaction(sig, &previous[i], nullptr);
      caught[i] = 0;
    }
  ::raise(sig);
  errno = saved;
}

// Blocks the end signals in this thread (around the moments a file or a
// process comes to exist and is noted), or restores the mask.
class end_signals_blocked {
 public:
  end_signals_blocked() {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : END_SIGNALS) sigaddset(&s, sig);
    ::pthread_sigmask(SIG_BLOCK, &s, &old_);
  }
  ~end_signals_blocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  const sigset_t& previous_mask() const { return old_; }

 private:
  sigset_t old_;
};

// The handlers, for as long as a page waits; an ignored signal stays
// ignored.
class end_signal_handlers {
 public:
  end_signal_handlers() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_end_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : END_SIGNALS) sigaddset(&sa.sa_mask, sig);
    for (int i = 0; i < N_END_SIGNALS; ++i) {
      struct sigaction old;
      caught[i] = 0;
      if (::sigaction(END_SIGNALS[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      previous[i] = old;
      caught[i] = ::sigaction(END_SIGNALS[i], &sa, nullptr) == 0;
    }
  }
  ~end_signal_handlers() {
    end_signals_blocked blocked;
    for (int i = 0; i < N_END_SIGNALS; ++i)
      if (caught[i]) ::sigaction(END_SIGNALS[i], &previous[i], nullptr);
    for (volatile sig_atomic_t& c : caught) c = 0;
    pending_file = nullptr;
    pending_pid = 0;
  }
  end_signal_handlers(const end_signal_handlers&) = delete;
  end_signal_handlers& operator=(const end_signal_handlers&) = delete;
};

// The directory for the page's file: TMPDIR when it is a directory, else
// /tmp.
std::string temp_dir() {
  const char* t = std::getenv("TMPDIR");
  struct stat st;
  if (t && *t && ::stat(t, &st) == 0 && S_ISDIR(st.st_mode)) return t;
  return "/tmp";
}

// Writes page to a new file of its own, named *name (whose storage the
// handler is given as soon as the file exists); false, with *why and an
// empty name, when none could be written.
bool write_page(const std::string& page, std::string* name, std::string* why) {
  *name = temp_dir() + "/kinloom-print-XXXXXX.ps";
  int fd;
  {
    end_signals_blocked blocked;
    fd = ::mkstemps(&(*name)[0], 3);
    if (fd >= 0) pending_file = name->c_str();
  }
  if (fd < 0) {
    *why = std::strerror(errno);
    name->clear();
    return false;
  }
  const char* p = page.data();
  std::size_t left = page.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t k = ::write(fd, p, left);
    if (k < 0 && errno == EINTR) continue;
    ok = k > 0;
    if (ok) {
      p += k;
      left -= static_cast<std::size_t>(k);
    }
  }
  if (!ok) *why = std::strerror(errno ? errno : EIO);
  if (::close(fd) != 0 && ok) {
    ok = false;
    *why = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(name->c_str());
    pending_file = nullptr;
    name->clear();
  }
  return ok;
}

// Runs words (the file last among them), its standard error into *err,
// calling while_waiting between slices of the wait; the exit status as
// waitpid gives it, or -1 with *why when it could not be started.
// *timed_out tells that the time limit ended it.
int run(const std::vector<std::string>& words, const std::function<void()>& while_waiting, std::string* err,
        std::string* why, bool* timed_out) {
  *timed_out = false;
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    *why = std::strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // A process group of its own, so that the command and whatever it
  // starts can be ended together; the signal mask the program had.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  int e;
  {
    end_signals_blocked blocked;
    posix_spawnattr_setsigmask(&attr, &blocked.previous_mask());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    e = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    if (e == 0) pending_pid = pid;
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (e != 0) {
    ::close(fds[0]);
    *why = words[0] + ": " + std::strerror(e);
    return -1;
  }
  // Standard error until the command ends (a process it left behind may
  // hold the pipe open: what it wrote by then is kept), in slices of a
  // tenth of a second; past the time limit TERM, past the grace KILL.
  using clock = std::chrono::steady_clock;
  const auto limit = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(time_limit_s));
  const auto grace = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(grace_s));
  const clock::time_point deadline = clock::now() + limit;
  clock::time_point kill_at;
  int status = 0;
  bool open = true;
  char buf[4096];
  for (;;) {
    if (open) {
      pollfd p = {fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        ssize_t k = ::read(fds[0], buf, sizeof buf);
        if (k > 0) {
          if (err->size() < ERR_KEPT) err->append(buf, static_cast<std::size_t>(k));
        } else if (k == 0 || errno != EINTR) {
          open = false;
        }
      }
    } else {
      ::poll(nullptr, 0, 100);
    }
    if (has_ended(pid)) {
      pending_pid = 0;
      if (*timed_out) ::kill(-pid, SIGKILL);  // what is left of its group
      pid_t w;
      do w = ::waitpid(pid, &status, 0);
      while (w < 0 && errno == EINTR);
      if (w != pid) status = -1;
      break;
    }
    clock::time_point now = clock::now();
    if (!*timed_out && now >= deadline) {
      *timed_out = true;
      ::kill(-pid, SIGTERM);
      ::kill(-pid, SIGCONT);  // a stopped command takes TERM only when it goes on
      kill_at = now + grace;
    } else if (*timed_out && now >= kill_at) {
      ::kill(-pid, SIGKILL);
    }
    if (while_waiting) while_waiting();
  }
  if (open) {
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ssize_t k;
    while ((k = ::read(fds[0], buf, sizeof buf)) > 0)
      if (err->size() < ERR_KEPT) err->append(buf, static_cast<std::size_t>(k));
  }
  ::close(fds[0]);
  return status;
}

// The first line of text that is not blank.
std::string first_line(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
    pos = end + 1;
  }
  return std::string();
}

}  // namespace

std::vector<std::string> command_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      while (++i < line.size() && line[i] != '\'') word += line[i];
    } else if (c == '"') {
      while (++i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i];
      }
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

bool print_page(const std::string& command_line, const std::string& page, std::string* message,
                const std::function<void()>& while_waiting) {
  message->clear();
  std::vector<std::string> words = command_words(command_line);
  if (words.empty()) return false;  // no command to run
  end_signal_handlers handlers;
  std::string why;
  std::string file;
  if (!write_page(page, &file, &why)) {
    *message = why;
    return false;
  }
  words.push_back(file);
  std::string err;
  bool timed_out = false;
  int status = run(words, while_waiting, &err, &why, &timed_out);
  ::unlink(file.c_str());
  if (status == -1 && !timed_out) {
    *message = why;
    return false;
  }
  if (timed_out) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "The print command did not finish within %g seconds", time_limit_s);
    *message = buf;
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (!err.empty()) std::fwrite(err.data(), 1, err.size(), stderr);
    return true;
  }
  *message = first_line(err);
  return false;
}

void set_print_time_limit(double seconds, double grace_seconds) {
  // Held to whole days, which the clock's arithmetic can hold.
  auto held = [](double v, double fallback) { return std::isfinite(v) ? std::clamp(v, 0.0, 86400.0) : fallback; };
  time_limit_s = held(seconds, 60);
  grace_s = held(grace_seconds, 5);
}
