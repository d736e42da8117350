// file_replacement: writes a file so that its old contents survive a failed
// write.
//
// The new contents go into a temporary file in the target's directory,
// named after the target (target + ".XXXXXX") where that name fits the
// directory's name limit, else a short name of its own (".kinloom-XXXXXX"),
// so that a target of any length a plain open accepts can be written. The
// temporary is renamed over the target only when every byte was written and
// the file closed without an error. Until then, and after any failure, the
// target is untouched and the temporary is removed. A symbolic link is
// followed, so the file it names is replaced and the link stays; links that
// lead round in a loop are refused, as a plain open refuses them. A new file
// gets the permissions a plain create would give it; a replaced one keeps
// its permission bits, and its owner and group as far as the process may
// set them.
//
// Where a plain open for writing would be refused, so is the replacement: a
// target that exists and that the user may not write (a write-protected
// file) is refused and stays as it is. Where a rename cannot reach the
// target, the file is written in place as a plain open would: a target that
// is not a regular file (a device such as /dev/full, a pipe), a writable
// target in a directory the user may not write to (no temporary can be made
// beside it), and a writable file of another user in a sticky directory
// such as /tmp (only its owner or the directory's may rename over it). A
// write that fails in place leaves what was written.
//
// What a replacement does not keep: the replaced file's other hard links
// (they keep the old contents; the target's name gets a new file), its
// access control lists and extended attributes (the new file has none but
// the permission bits). A temporary left by a run that was killed before
// the commit stays beside the target; nothing removes it later.
#ifndef JTKIT_REPLACEFILE_H
#define JTKIT_REPLACEFILE_H

#include <cstddef>
#include <string>

#include "datafile.h"

// How a file_replacement writes.
struct replace_options {
  bool sync = true;    // the new contents reach the disk before the rename
  bool report = true;  // open reports its failure (code 2 "Could not open file %s\n")
  // The replaced file is let go on the closing thread (late_close.h), so
  // that the commit does not wait while its blocks are freed.
  bool release_later = false;
};

class file_replacement {
 public:
  explicit file_replacement(replace_options options = replace_options()) : options_(options) {}
  // Removes a temporary that was not committed.
  ~file_replacement();
  file_replacement(const file_replacement&) = delete;
  file_replacement& operator=(const file_replacement&) = delete;

  // Opens f for writing the new contents of target (mode "w" or "wb"); 1,
  // or 0 when the target may not be written or no file could be made there
  // (reported unless the options say not: code 2 "Could not open file %s\n"
  // with target). f's name is the target's.
  short open(data_file& f, const char* target, const char* mode);
  // Closes f and puts the new contents in place: 1, or 0 when a write, the
  // close or the rename failed (not reported; the target is untouched and
  // the temporary gone).
  short commit(data_file& f);
  // Closes f and removes the temporary; the target is untouched.
  void abandon(data_file& f);

  // The temporary's name while one is open; empty when writing in place.
  const std::string& temporary() const { return temp_; }

 private:
  void remove_temporary();

  replace_options options_;
  std::string target_;  // the file that is replaced (symbolic links resolved)
  std::string temp_;    // the temporary beside it; empty: none, or in place
  bool replaces_ = false;  // the target existed as a regular file when opened
};

// Writes n bytes to path through a file_replacement that does not sync (an
// output that can be made again), replacing what it held. true when every
// byte was written and the file closed; on false an earlier file at path is as it
// was (written in place, as a device or in a directory the user may not
// write to, it holds what was written). A file that exists and may not be
// written is refused (false). Nothing is reported: the caller reports.
bool write_whole_file(const std::string& path, const void* bytes, std::size_t n);

#endif  // JTKIT_REPLACEFILE_H
