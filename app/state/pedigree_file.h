// The files the running program works from, so that no output takes their
// place: the file the working pedigree was loaded from, the command file
// that runs, and the configuration files loaded in this run.
//
// The loader notes the pedigree file as soon as it is open (from then on
// the working pedigree holds its members); each configuration file is noted
// once it was loaded (at start-up, with the switch -c, from the
// Configuration menu); the command file is the one open now (input_file).
// A file is the pedigree file (or a loaded configuration file) when it is
// the same file, by device and inode, as the one loaded, or as the one its
// name gives now (the file saved over its own name is a new file there),
// whatever name reaches it: a hard link, a symbolic link, another path.
// The noted files are held open until they are forgotten, so that no other
// file takes their inodes when their names are removed.
//
// No wx: the switches (app/settings) note the configuration files they load.
#ifndef KINLOOM_APP_STATE_PEDIGREE_FILE_H
#define KINLOOM_APP_STATE_PEDIGREE_FILE_H

#include <cstdio>

// Notes the file named s, open as fp, as the pedigree file.
void note_pedigree_file(const char* s, std::FILE* fp);
// Forgets the pedigree file: no file is it afterwards.
void forget_pedigree_file();
// 1 when path names the pedigree file, else 0 (also for a path that names
// no file).
short is_pedigree_file(const char* path);

// Notes the file named s as a loaded configuration file (s noted again
// takes the place of its earlier note).
void note_configuration_file(const char* s);
// Forgets every loaded configuration file.
void forget_configuration_files();
// 1 when path names a loaded configuration file, else 0.
short is_configuration_file(const char* path);

// 1 when path names the command file that runs (input_file), else 0 (also
// when none runs).
short is_command_file(const char* path);

// The files an output may have to leave alone.
enum guarded_files {
  GUARD_PEDIGREE = 1,       // the pedigree file
  GUARD_COMMAND_FILE = 2,   // the command file that runs
  GUARD_CONFIGURATION = 4,  // the configuration files loaded
  GUARD_ALL = 7
};

// Refuses an output to path when path names one of the files that guards
// (a sum of guarded_files) gives: code 2 "%s is the pedigree file; choose
// another name", "%s is the running command file; choose another name" or
// "%s is a loaded configuration file; choose another name" (path as
// given), in that order; 0 then. 1 when path may be written.
short may_replace(const char* path, int guards);

#endif  // KINLOOM_APP_STATE_PEDIGREE_FILE_H
