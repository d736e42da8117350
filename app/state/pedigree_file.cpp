// The identities of the pedigree file, the command file and the loaded
// configuration files.
#include "pedigree_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "jterror.h"
#include "run_state.h"

namespace {

// One noted file.
struct file_id {
  bool set = false;  // a file was noted
  dev_t dev = 0;     // its device when it was noted
  ino_t ino = 0;     // its inode then
  std::string path;  // its name, absolute as it was when noted
  int held = -1;     // the file held open, so that its inode is not reused; -1 none
};

file_id& pedigree_file() {
  static file_id id;
  return id;
}

std::vector<file_id>& configuration_files() {
  static std::vector<file_id> ids;
  return ids;
}

// s made absolute against the working directory of now.
std::string absolute(const char* s) {
  std::string p = s ? s : "";
  if (p.empty() || p[0] == '/') return p;
  std::string dir(4096, '\0');
  if (!getcwd(&dir[0], dir.size())) return p;
  dir.resize(std::char_traits<char>::length(dir.c_str()));
  return dir + "/" + p;
}

// The identity of the file named s, open as fd; fd is held (a duplicate
// of it) while the identity lives. Unset when fd is not an open file.
file_id identity(const char* s, int fd) {
  file_id id;
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return id;
  id.set = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.path = absolute(s);
  // While the file is held, its inode stays its own, even when every name
  // of it is removed.
  id.held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return id;
}

void release(file_id& id) {
  if (id.held >= 0) close(id.held);
  id = file_id();
}

// Whether the file at path (target, its status) is id's file: the one noted,
// or the one its name gives now.
bool same_file(const file_id& id, const struct stat& target) {
  if (!id.set) return false;
  if (target.st_dev == id.dev && target.st_ino == id.ino) return true;
  struct stat now;
  return stat(id.path.c_str(), &now) == 0 && target.st_dev == now.st_dev && target.st_ino == now.st_ino;
}

}  // namespace

void note_pedigree_file(const char* s, std::FILE* fp) {
  forget_pedigree_file();
  if (fp) pedigree_file() = identity(s, fileno(fp));
}

void forget_pedigree_file() { release(pedigree_file()); }

short is_pedigree_file(const char* path) {
  struct stat target;
  if (!path || stat(path, &target) != 0) return 0;
  return same_file(pedigree_file(), target) ? 1 : 0;
}

void note_configuration_file(const char* s) {
  if (!s) return;
  int fd = open(s, O_RDONLY | O_CLOEXEC);
  file_id id = identity(s, fd);
  if (fd >= 0) close(fd);
  if (!id.set) return;
  for (file_id& old : configuration_files()) {
    if (old.path == id.path || (old.dev == id.dev && old.ino == id.ino)) {
      release(old);
      old = id;
      return;
    }
  }
  configuration_files().push_back(id);
}

void forget_configuration_files() {
  for (file_id& id : configuration_files()) release(id);
  configuration_files().clear();
}

short is_configuration_file(const char* path) {
  struct stat target;
  if (!path || stat(path, &target) != 0) return 0;
  for (const file_id& id : configuration_files())
    if (same_file(id, target)) return 1;
  return 0;
}

short is_command_file(const char* path) {
  struct stat target, running;
  if (!path || !input_file || stat(path, &target) != 0) return 0;
  int fd = fileno(input_file);
  return fd >= 0 && fstat(fd, &running) == 0 && target.st_dev == running.st_dev && target.st_ino == running.st_ino
             ? 1
             : 0;
}

short may_replace(const char* path, int guards) {
  if ((guards & GUARD_PEDIGREE) && is_pedigree_file(path))
    return jterror(ERR_DATA, "%s is the pedigree file; choose another name", path);
  if ((guards & GUARD_COMMAND_FILE) && is_command_file(path))
    return jterror(ERR_DATA, "%s is the running command file; choose another name", path);
  if ((guards & GUARD_CONFIGURATION) && is_configuration_file(path))
    return jterror(ERR_DATA, "%s is a loaded configuration file; choose another name", path);
  return 1;
}
