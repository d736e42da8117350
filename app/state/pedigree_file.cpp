// The pedigree file's identity.
#include "pedigree_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

struct file_id {
  bool set = false;  // a pedigree file was noted
  dev_t dev = 0;     // its device when it was loaded
  ino_t ino = 0;     // its inode then
  std::string path;  // its name, absolute as it was when loaded
  int held = -1;     // the file held open, so that its inode is not reused; -1 none
};

file_id& pedigree_file() {
  static file_id id;
  return id;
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

}  // namespace

void note_pedigree_file(const char* s, std::FILE* fp) {
  forget_pedigree_file();
  file_id& id = pedigree_file();
  struct stat st;
  if (!fp || fstat(fileno(fp), &st) != 0) return;
  id.set = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.path = absolute(s);
  // While the file is held, its inode stays its own, even when every name
  // of it is removed.
  id.held = fcntl(fileno(fp), F_DUPFD_CLOEXEC, 0);
}

void forget_pedigree_file() {
  file_id& id = pedigree_file();
  if (id.held >= 0) close(id.held);
  id = file_id();
}

short is_pedigree_file(const char* path) {
  const file_id& id = pedigree_file();
  struct stat target, now;
  if (!id.set || !path || stat(path, &target) != 0) return 0;
  if (target.st_dev == id.dev && target.st_ino == id.ino) return 1;
  return stat(id.path.c_str(), &now) == 0 && target.st_dev == now.st_dev && target.st_ino == now.st_ino ? 1 : 0;
}
