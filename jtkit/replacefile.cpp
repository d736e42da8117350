#include "replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jterror.h"
#include "late_close.h"

namespace {

// The file a path names: symbolic links followed as far as they lead (a
// dangling link gives the path it points to). *loop is set when the links
// lead on further than an open would follow them (a loop).
std::string resolve_links(const std::string& path, bool* loop) {
  std::string p = path;
  *loop = false;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    ssize_t n = readlink(p.c_str(), &link[0], link.size());
    if (n <= 0) return p;
    link.resize(static_cast<size_t>(n));
    if (link[0] == '/') {
      p = link;
    } else {
      size_t slash = p.rfind('/');
      p = slash == std::string::npos ? link : p.substr(0, slash + 1) + link;
    }
  }
  struct stat st;
  *loop = lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  return p;
}

// The directory part of path ("." for a name without one) and its last
// component.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The template of the temporary for target: the target's name and
// ".XXXXXX" where that fits the directory's name limit, else a short name
// of its own in the same directory.
std::string temporary_template(const std::string& target) {
  std::string dir = directory_of(target);
  long name_max = pathconf(dir.c_str(), _PC_NAME_MAX);
  if (name_max <= 0) name_max = NAME_MAX;
  if (base_of(target).size() + 7 <= static_cast<size_t>(name_max)) return target + ".XXXXXX";
  return target.substr(0, target.size() - base_of(target).size()) + ".kinloom-XXXXXX";
}

// Whether a rename over the existing file target (st) would be refused
// although the file may be written: in a sticky directory only the file's
// owner or the directory's may replace it (root is not bound by that).
bool rename_refused(const std::string& target, const struct stat& st) {
  struct stat dir;
  if (stat(directory_of(target).c_str(), &dir) != 0 || !(dir.st_mode & S_ISVTX)) return false;
  uid_t me = geteuid();
  return me != 0 && me != st.st_uid && me != dir.st_uid;
}

// Whether the user may write the file at path, as an open would decide
// (the effective user and groups).
bool may_write(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

mode_t default_create_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

file_replacement::~file_replacement() { remove_temporary(); }

void file_replacement::remove_temporary() {
  if (!temp_.empty()) std::remove(temp_.c_str());
  temp_.clear();
}

short file_replacement::open(data_file& f, const char* target, const char* mode) {
  f.close();
  remove_temporary();
  const char* name = target ? target : "";
  bool loop = false;
  target_ = resolve_links(name, &loop);
  f.filename = strdup(name);
  if (!f.filename) {
    jterror(ERR_NO_MEMORY);
    return 0;
  }

  struct stat st;
  bool exists = stat(target_.c_str(), &st) == 0;
  const int stat_error = exists ? 0 : errno;
  replaces_ = exists && S_ISREG(st.st_mode);
  if (loop || (stat_error != 0 && stat_error != ENOENT)) {
    // Links that lead round in a circle, a name too long, a path that
    // cannot be searched: a plain open refuses them too.
  } else if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: only writing in place reaches it.
    f.fp = std::fopen(target_.c_str(), mode);
  } else if (exists && !may_write(target_)) {
    // A plain open would be refused: so is the replacement.
  } else if (exists && rename_refused(target_, st)) {
    // Another user's file in a sticky directory such as /tmp: the rename
    // would be refused, a plain open is not.
    f.fp = std::fopen(target_.c_str(), mode);
  } else if (!target_.empty()) {
    std::string tmpl = temporary_template(target_);
    int fd = mkstemp(&tmpl[0]);
    if (fd >= 0) {
      temp_ = tmpl;
      if (exists) {
        // The owner first: changing it may clear the set-id bits.
        if (fchown(fd, st.st_uid, st.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
          // Only a privileged process gives a file away; the new file is ours.
        }
        fchmod(fd, st.st_mode & 07777);
      } else {
        fchmod(fd, default_create_mode());
      }
      f.fp = fdopen(fd, mode);
      if (!f.fp) {
        ::close(fd);
        remove_temporary();
      }
    } else if (exists && (errno == EACCES || errno == EPERM)) {
      // A writable file in a directory the user may not write to.
      f.fp = std::fopen(target_.c_str(), mode);
    }
  }
  if (!f.fp) {
    if (options_.report) jterror(ERR_DATA, "Could not open file %s\n", name);
    f.close();
    return 0;
  }
  return 1;
}

short file_replacement::commit(data_file& f) {
  // On the disk before the rename, so a crash leaves the old or the new file.
  if (options_.sync && !temp_.empty() && f.fp && (std::fflush(f.fp) != 0 || fsync(fileno(f.fp)) != 0)) {
    f.close();
    remove_temporary();
    return 0;
  }
  short ok = f.close_checked();
  if (!temp_.empty()) {
    // A reference to the file being replaced, so that it is freed when the
    // closing thread lets it go rather than by the rename.
    int old = ok && options_.release_later && replaces_ ? ::open(target_.c_str(), O_PATH | O_CLOEXEC) : -1;
    if (ok && std::rename(temp_.c_str(), target_.c_str()) == 0) {
      temp_.clear();
      close_later(old);
    } else {
      if (old >= 0) ::close(old);
      ok = 0;
      remove_temporary();
    }
  }
  return ok;
}

void file_replacement::abandon(data_file& f) {
  f.close();
  remove_temporary();
}

bool write_whole_file(const std::string& path, const void* bytes, std::size_t n) {
  replace_options drawing;
  drawing.sync = false;
  drawing.report = false;
  drawing.release_later = true;
  file_replacement out(drawing);
  data_file f;
  if (!out.open(f, path.c_str(), "wb")) return false;
  if (n && std::fwrite(bytes, 1, n, f.fp) != n) {
    out.abandon(f);
    return false;
  }
  return out.commit(f) == 1;
}
