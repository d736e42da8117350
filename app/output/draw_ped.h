// The output dispatch: one drawing table to one output device.
//
// Output type codes: 1 text pedigree file, 2 PostScript file, 3 one-bit BMP
// file, 4 and 5 bitmaps of types the library does not write (drawn, not
// saved), 6 printer, 7 screen window. 0 (the settings' default) is resolved
// by the caller.
#ifndef KINLOOM_APP_OUTPUT_DRAW_PED_H
#define KINLOOM_APP_OUTPUT_DRAW_PED_H

class table;

// Output type codes.
enum output_type_code {
  OUT_DEFAULT = 0,
  OUT_TEXT = 1,
  OUT_POSTSCRIPT = 2,
  OUT_BMP = 3,
  OUT_BITMAP_4 = 4,
  OUT_BITMAP_5 = 5,
  OUT_PRINTER = 6,
  OUT_SCREEN = 7
};

// The code of a default output type letter: 'P' PostScript, 'B' BMP, 'I'
// printer, 'S' screen, anything else (0 too) the text pedigree.
int default_output_code(char letter);

// Puts tab out on the device of output_type: the settings' text lines and
// title (none of either for a key table, forkey non-zero), gen_to_print
// generations (12 for a key). fn is the file's name, or the screen window's
// title. Interactively (no command file open) PostScript asks for its page
// settings and the printer shows the print dialog; cancelling either draws
// nothing. After PostScript the page settings in force are written back
// into the settings record.
// A file output (text, PostScript, BMP, the print dialog's "Print to file")
// whose file is the pedigree file, the running command file or a loaded
// configuration file (pedigree_file.h), by whatever name, is refused with
// code 2 ("%s is the pedigree file; choose another name", and so on:
// may_replace) and nothing is written.
// 1, or 0 when the output was refused or could not be written (reported
// with code 2 "Could not write file %s"; for the text pedigree as the
// device reports it; a bitmap too large is refused with code 3 and nothing
// is written), or when the print command could not be run or failed (code 1
// "Could not start the print job", with the command's own message after it
// when it gave one). A failed write leaves an earlier file fn as it was.
int draw_ped(table& tab, const char* fn, int forkey, int output_type);

#endif  // KINLOOM_APP_OUTPUT_DRAW_PED_H
