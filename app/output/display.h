// The display command: the working pedigree drawn from a chosen member.
//
// display takes the layout table (made for the first command, and again
// when the settings' table size changes; empty between commands), relinks and validates the pedigree when
// it has changed, obtains the member (from the user, or from the command
// file in batch mode), works out the output file, lays the table out and
// hands it to draw_ped. sortkey draws a key file's legend instead; no
// command calls it.
//
// Folder app/output: the display command and the output dispatch. Stands
// on app/batch and app/render (and what they stand on).
#ifndef KINLOOM_APP_OUTPUT_DISPLAY_H
#define KINLOOM_APP_OUTPUT_DISPLAY_H

#include "pedigree.h"

// Draws ped's descendants of the chosen member on output type output_type
// (0: the settings' default type). 1 when something was drawn (also when
// the PostScript or print dialog was cancelled); 0 when nothing was: no
// table, invalid data, no member, the file selector cancelled, a failed
// layout, or an output file that could not be written.
int display(tab_pedigree& ped, int output_type);

// Asks for a key file and an output file and draws the key on output_type.
// draw_ped's result, or 0 when no key was read or no file chosen.
int sortkey(int output_type);

#endif  // KINLOOM_APP_OUTPUT_DISPLAY_H
