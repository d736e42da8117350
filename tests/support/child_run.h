// Test helper: code run in a child process as an ordinary user, or with a
// small file system of its own.
//
// File permissions mean nothing to root, so the cases of a write-protected
// file or a directory without write permission run as the user nobody
// (65534) when the tests run as root, else as the tests' own user. A full
// disk is a small tmpfs mounted in a private mount namespace of the child
// (root only). The body runs in the child and returns a text: empty when
// all went well, else what went wrong; gtest's checks stay in the parent.
// When the situation cannot be made, the result says why, for a skip.
#ifndef KINLOOM_TESTS_CHILD_RUN_H
#define KINLOOM_TESTS_CHILD_RUN_H

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// What a child run gave.
struct child_result {
  bool ran = false;  // the situation was made and the body ran
  std::string why;   // why it did not run
  std::string text;  // what the body returned: empty when all went well
};

// The user and group of the ordinary user the bodies run as.
inline uid_t ordinary_uid() { return geteuid() == 0 ? 65534 : geteuid(); }
inline gid_t ordinary_gid() { return geteuid() == 0 ? 65534 : getegid(); }

// Gives path (not a link's target) to the ordinary user.
inline void give_to_ordinary_user(const std::string& path) {
  if (geteuid() == 0 && lchown(path.c_str(), ordinary_uid(), ordinary_gid()) != 0)
    ADD_FAILURE() << "cannot give " << path << " to the ordinary user";
}

namespace child_run_detail {

inline void write_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Runs prepare (a text: empty when the situation was made, else why not),
// then body, in a child process.
template <class Prepare, class Body>
child_result in_child(Prepare prepare, Body body) {
  child_result r;
  int fds[2];
  if (pipe(fds) != 0) {
    r.why = "no pipe";
    return r;
  }
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    r.why = "cannot fork";
    return r;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string why = prepare();
    write_all(fds[1], why.empty() ? "+" + body() : "-" + why);
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string got;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    r.ran = true;
    r.text = "the child process failed (wait status " + std::to_string(status) + ")";
  } else if (got[0] == '-') {
    r.why = got.substr(1);
  } else {
    r.ran = true;
    r.text = got.substr(1);
  }
  return r;
}

}  // namespace child_run_detail

// Runs body in a child process as the ordinary user.
template <class Body>
child_result as_ordinary_user(Body body) {
  return child_run_detail::in_child(
      []() -> std::string {
        if (geteuid() != 0) return std::string();
        if (setgroups(0, nullptr) != 0 || setgid(ordinary_gid()) != 0 || setuid(ordinary_uid()) != 0)
          return "cannot drop root to the user nobody";
        if (geteuid() == 0) return "still root";
        return std::string();
      },
      body);
}

// Runs body in a child process that has an empty tmpfs of size (as mount
// takes it: "96k") mounted on the existing directory dir, seen by no other
// process.
template <class Body>
child_result on_small_file_system(const std::string& dir, const std::string& size, Body body) {
  return child_run_detail::in_child(
      [&]() -> std::string {
        if (geteuid() != 0) return "mounting a small file system needs root";
        if (unshare(CLONE_NEWNS) != 0) return "no mount namespace of its own (unshare)";
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts cannot be made private";
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return "cannot mount a tmpfs";
        return std::string();
      },
      body);
}

// Fills the file system of dir: a file there grows until no byte more fits.
// Afterwards not one block is left.
inline void fill_file_system(const std::string& dir) {
  std::FILE* f = std::fopen((dir + "/filler").c_str(), "wb");
  if (!f) return;
  std::setvbuf(f, nullptr, _IONBF, 0);
  char block[4096] = {};
  while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
  }
  while (std::fwrite(block, 1, 1, f) == 1) {
  }
  std::fclose(f);
}

// A directory the ordinary user owns and every user may reach (the tests'
// own temporary directory may be closed to other users): made in /tmp,
// removed with everything in it at the end.
class ordinary_user_dir {
 public:
  ordinary_user_dir() {
    char tmpl[] = "/tmp/kinloom-user.XXXXXX";
    if (!mkdtemp(tmpl)) {
      ADD_FAILURE() << "cannot make a directory in /tmp";
      return;
    }
    path_ = tmpl;
    chmod(path_.c_str(), 0755);
    give_to_ordinary_user(path_);
  }
  ~ordinary_user_dir() {
    if (path_.empty()) return;
    // Directories left without write permission would keep their files.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
    chmod(path_.c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  ordinary_user_dir(const ordinary_user_dir&) = delete;
  ordinary_user_dir& operator=(const ordinary_user_dir&) = delete;

  const std::string& path() const { return path_; }
  // A path in the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The bytes of the file at path; "<missing>" when it cannot be read.
inline std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes text to path.
inline bool put_bytes(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

#endif  // KINLOOM_TESTS_CHILD_RUN_H
