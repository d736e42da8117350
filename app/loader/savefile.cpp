// Saving the working pedigree as a DAT file.
//
// The records go to a temporary file in the target's directory, which is
// flushed to the disk, closed and only then renamed over the target. So a
// save that fails part-way (a full disk, a write error) leaves an existing
// file as it was, and no reader ever sees half a pedigree. The new file
// keeps an existing target's permissions; a symbolic link is followed, so
// the link stays and the file it names is replaced. A target that exists
// and is not a regular file (a device such as /dev/null, a pipe) cannot be
// replaced and is written directly.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "datafile.h"
#include "jterror.h"
#include "loader.h"

namespace {

// Writes every member into the open file f and closes it; 1 when all of it
// reached the file, else 0 with "Error writing file" reported (once).
short write_and_close(data_file& f, tab_pedigree& ped, bool sync) {
  short ok = ped.save(f);
  if (ok && sync && f.fp && (std::fflush(f.fp) != 0 || fsync(fileno(f.fp)) != 0)) ok = 0;
  if (!f.close_checked()) ok = 0;
  if (!ok && jterror.stat() == 0) jterror(ERR_LIMIT, "Error writing file");
  return ok;
}

// The file a save to s replaces: s itself, or the file a symbolic link s
// leads to.
std::string real_target(const char* s) {
  struct stat st;
  if (lstat(s, &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = realpath(s, nullptr)) {
      std::string r(resolved);
      std::free(resolved);
      return r;
    }
  }
  return s;
}

std::string directory_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The permissions a newly created file gets.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

short savefile(const char* s, tab_pedigree& ped) {
  if (!s || !*s) return jterror(ERR_DATA, "Could not open file %s\n", s ? s : "");
  std::string target = real_target(s);
  struct stat st;
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    data_file f;
    if (!f.open(s, "w")) return 0;
    return write_and_close(f, ped, false) && jterror.stat() == 0 ? 1 : 0;
  }

  std::string temp = directory_of(target) + "/.kinloom_save_XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) return jterror(ERR_DATA, "Could not open file %s\n", s);
  if (exists) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the owner's own files can be given away; the new file is ours.
    }
    fchmod(fd, st.st_mode & 07777);
  } else {
    fchmod(fd, new_file_mode());
  }
  data_file f;
  f.fp = fdopen(fd, "w");
  f.filename = strdup(temp.c_str());
  if (!f.fp || !f.filename) {
    if (!f.fp) close(fd);
    f.close();
    unlink(temp.c_str());
    return jterror(ERR_DATA, "Could not open file %s\n", s);
  }
  if (!write_and_close(f, ped, true)) {
    unlink(temp.c_str());
    return 0;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return jterror(ERR_LIMIT, "Error writing file");
  }
  return jterror.stat() == 0 ? 1 : 0;
}
