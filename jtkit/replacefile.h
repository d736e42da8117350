// file_replacement: writes a file so that its old contents survive a failed
// write.
//
// The new contents go into a temporary file in the target's directory; the
// temporary is renamed over the target only when every byte was written and
// the file closed without an error. Until then, and after any failure, the
// target is untouched and the temporary is removed. A target that exists
// and is not a regular file (a device such as /dev/full, a pipe) cannot be
// replaced by a rename: it is written in place. A symbolic link is followed,
// so the file it names is replaced and the link stays. A new file gets the
// permissions a plain create would give it; a replaced one keeps its own.
#ifndef JTKIT_REPLACEFILE_H
#define JTKIT_REPLACEFILE_H

#include <string>

#include "datafile.h"

class file_replacement {
 public:
  file_replacement() = default;
  // Removes a temporary that was not committed.
  ~file_replacement();
  file_replacement(const file_replacement&) = delete;
  file_replacement& operator=(const file_replacement&) = delete;

  // Opens f for writing the new contents of target (mode "w" or "wb"); 1,
  // or 0 when no file could be made there (reported: code 2 "Could not open
  // file %s\n" with target). f's name is the target's.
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

  std::string target_;  // the file that is replaced (symbolic links resolved)
  std::string temp_;    // the temporary beside it; empty: none, or in place
};

#endif  // JTKIT_REPLACEFILE_H
