// Saving the working pedigree as a DAT file.
//
// The records are written through a file_replacement: they go to a
// temporary file beside the target, which takes the target's place only
// when every record was written and the file closed. So a save that fails
// part-way (a full disk, a write error) leaves an existing file as it was.
#include "datafile.h"
#include "jterror.h"
#include "loader.h"
#include "pedigree_file.h"
#include "replacefile.h"

short savefile(const char* s, tab_pedigree& ped) {
  // The pedigree may be saved over its own file, not over the files the
  // run works from.
  if (!may_replace(s, GUARD_COMMAND_FILE | GUARD_CONFIGURATION)) return 0;
  data_file f;
  file_replacement out;
  if (!out.open(f, s, "w")) return 0;
  if (!ped.save(f)) {
    out.abandon(f);
    if (jterror.stat() == 0) jterror(ERR_LIMIT, "Error writing file");
    return 0;
  }
  if (!out.commit(f)) return jterror(ERR_LIMIT, "Error writing file");
  return jterror.stat() == 0 ? 1 : 0;
}
