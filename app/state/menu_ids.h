// The identifiers of the menu items, shared by the shell, which builds the
// menus and dispatches their commands, and the commands that run items of
// their own (the File menu's load and save items).
#ifndef KINLOOM_APP_STATE_MENU_IDS_H
#define KINLOOM_APP_STATE_MENU_IDS_H

// Menu identifiers. 6, 9 to 13 and 22 have no item.
enum menu_id {
  ID_CHANGE_CONFIG = 1,  // "Change configuration"
  ID_LOAD_CONFIG = 2,    // "Load old configuration"
  ID_SAVE_CONFIG = 3,    // "Save configuration"
  ID_LOAD_PED = 4,       // "Load pre-MAKEPED file"
  ID_SAVE_PEDIGREE = 5,  // "Save pedigree file"
  ID_TEXT_PEDIGREE = 7,  // "Output text pedigree"
  ID_QUIT = 8,           // "Quit"
  ID_COMMAND_FILE = 14,  // "Input command file"
  ID_ADJUST = 15,        // "Adjust pedigree"
  ID_LOAD_PPD = 16,      // "Load post-MAKEPED file"
  ID_LOAD_SDF = 17,      // "Load VESTRA SDF file"
  ID_LOAD_DAT = 18,      // "Load KINLOOM DAT file"
  ID_POSTSCRIPT = 19,    // "Produce postscript file"
  ID_SCREEN = 20,        // "Display pedigree on screen"
  ID_BMP = 21,           // "Produce BMP file"
  ID_PRINTER = 23,       // "Output to printer"
  ID_LOAD_GED = 24       // "Load GEDCOM GED file"
};

#endif  // KINLOOM_APP_STATE_MENU_IDS_H
