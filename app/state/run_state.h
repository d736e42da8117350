// The program-wide run state that needs no display: the version text, the
// working pedigree, the data and batch flags, the open command file, the
// table of the running display and the wildcards of the file selectors.
//
// Every global lives for the whole run. The settings record `pparms` is the
// settings module's own (pedparms.h); the consoles and the display functions
// are in kinloom.h, which includes this header.
//
// Folder app/state: the program-wide state at the bottom of the application;
// it stands on jtkit, jtkit/gui and pedigree and includes no command. This
// header, pedigree_file.h and menu_ids.h include nothing of wx, so the
// wx-free settings (app/settings) may include them.
#ifndef KINLOOM_APP_STATE_RUN_STATE_H
#define KINLOOM_APP_STATE_RUN_STATE_H

#include <cstdio>

#include "pedigree.h"

class table;

// The program's version, as the configuration files carry it.
extern const char kinloom_version[];  // "1.8"

extern tab_pedigree ped;        // the working pedigree

extern short saved;           // 1: the pedigree has no unsaved edits
extern short changed;         // 1: the pedigree must be linked and validated before drawing
extern short im_busy;         // 1: a menu command is running
extern std::FILE* input_file; // the open command file; batch mode while non-null
extern short I_want_to_exit;  // 1: a command file asked to end the program
extern table* tab;            // the layout table of the display command that runs

extern const char command_spec[];  // wildcard of the command-file selector, "*.inp"
extern const char cfg_spec[];      // wildcard of the configuration-file selectors, "*.cfg"

#endif  // KINLOOM_APP_STATE_RUN_STATE_H
