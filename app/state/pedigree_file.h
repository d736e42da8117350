// The file the working pedigree was loaded from, so that no output of a
// drawing takes its place.
//
// The loader notes the file as soon as it is open (from then on the working
// pedigree holds its members). A file is the pedigree file when it is the
// same file, by device and inode, as the one loaded, or as the one its name
// gives now (the pedigree saved over its own name is a new file there),
// whatever name reaches it: a hard link, a symbolic link, another path. The
// file is held open until another is noted, so that no other file takes
// its inode when its names are removed.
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

#endif  // KINLOOM_APP_STATE_PEDIGREE_FILE_H
