// The File menu's pedigree file commands: the five "Load ..." items and
// "Save pedigree file".
#ifndef KINLOOM_APP_LOADER_FILE_COMMANDS_H
#define KINLOOM_APP_LOADER_FILE_COMMANDS_H

// Runs menu command id when it is one of these six: asks for a file with
// the item's prompt and wildcard and, when one is chosen, loads it into the
// working pedigree in the item's format, or saves the working pedigree to it
// (saved becomes 1 when the save succeeds). 1 when id was one of them, else
// 0 with nothing done.
short run_pedigree_file_command(int id);

#endif  // KINLOOM_APP_LOADER_FILE_COMMANDS_H
