// The display command: draws the descendants of a chosen member with one
// output type.
#ifndef KINLOOM_APP_OUTPUT_DISPLAY_H
#define KINLOOM_APP_OUTPUT_DISPLAY_H

#include "pedigree.h"

// Takes the root member with choose_member (in batch mode the command
// file's next member line) and draws its pedigree with output_type: 0 the
// settings' default output type, 1 text, 2 PostScript, 3 BMP, 6 printer,
// 7 screen. 0 when nothing was drawn.
int display(tab_pedigree& ped, int output_type);

#endif  // KINLOOM_APP_OUTPUT_DISPLAY_H
