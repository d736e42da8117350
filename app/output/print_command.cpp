// The print command run on a page's temporary file.
#include "print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Keeps at most this much of what the command writes to standard error.
const std::size_t ERR_KEPT = 1 << 16;

// The directory for the page's file: TMPDIR when it is a directory, else
// /tmp.
std::string temp_dir() {
  const char* t = std::getenv("TMPDIR");
  struct stat st;
  if (t && *t && ::stat(t, &st) == 0 && S_ISDIR(st.st_mode)) return t;
  return "/tmp";
}

// Writes page to a new file of its own; its name, or "" (with *why) when
// none could be written.
std::string write_page(const std::string& page, std::string* why) {
  std::string name = temp_dir() + "/kinloom-print-XXXXXX.ps";
  int fd = ::mkstemps(&name[0], 3);
  if (fd < 0) {
    *why = std::strerror(errno);
    return std::string();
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
    ::unlink(name.c_str());
    return std::string();
  }
  return name;
}

// Runs words (the file last among them), its standard error into *err;
// the exit status as waitpid gives it, or -1 with *why when it could not
// be started.
int run(const std::vector<std::string>& words, std::string* err, std::string* why) {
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
  pid_t pid = 0;
  int e = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (e != 0) {
    ::close(fds[0]);
    *why = words[0] + ": " + std::strerror(e);
    return -1;
  }
  // Standard error until the command ends (a process it left behind may
  // hold the pipe open: what it wrote by then is kept).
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
    }
    pid_t w = ::waitpid(pid, &status, open ? WNOHANG : 0);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      status = -1;
      break;
    }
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

bool print_page(const std::string& command_line, const std::string& page, std::string* message) {
  message->clear();
  std::vector<std::string> words = command_words(command_line);
  if (words.empty()) return false;  // no command to run
  std::string why;
  std::string file = write_page(page, &why);
  if (file.empty()) {
    *message = why;
    return false;
  }
  words.push_back(file);
  std::string err;
  int status = run(words, &err, &why);
  ::unlink(file.c_str());
  if (status == -1) {
    *message = why;
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (!err.empty()) std::fwrite(err.data(), 1, err.size(), stderr);
    return true;
  }
  *message = first_line(err);
  return false;
}
