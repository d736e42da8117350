// The PostScript page settings in force and the page made from them.
//
// `the_ps_setup` holds the orientation, scaling and translation that the
// next PostScript file is written with; the output dispatch sets it from the
// settings record before each PostScript output and reads it back after it,
// so that changes made in the PostScript settings dialog reach the record.
// Values are held in single precision.
//
// The page: the renderer's unit is a 96th of an inch times the scale (so
// fonts come out at their true size), the translation moves the drawing
// right and down by that many points (1/72 inch), and in landscape the
// drawing is turned with the page so that its top-left corner is the page's
// top-left corner as the page is read (ps_surface.h).
#ifndef KINLOOM_APP_OUTPUT_PS_SETUP_H
#define KINLOOM_APP_OUTPUT_PS_SETUP_H

#include "ps_surface.h"

class wxWindow;

// Orientation codes as the settings use them.
enum ps_orientation { PS_PORTRAIT = 1, PS_LANDSCAPE = 2 };

struct ps_setup {
  int orientation = PS_PORTRAIT;  // PS_PORTRAIT or PS_LANDSCAPE
  float x_scale = 1.0f;           // horizontal scale of the drawing
  float y_scale = 1.0f;           // vertical scale of the drawing
  float x_trans = 0.0f;           // rightward shift, points
  float y_trans = 0.0f;           // downward shift, points
};

extern ps_setup the_ps_setup;  // the settings the next PostScript file uses

// Shows the PostScript settings dialog over parent, starting from setup;
// after OK the dialog's values replace setup and the result is true; after
// Cancel setup is unchanged and the result is false.
bool ask_ps_setup(wxWindow* parent, ps_setup& setup);

// The page of a PostScript file written with setup: on A4.
ps_page ps_file_page(const ps_setup& setup);

// The page of a print job on the paper of the library's paper code
// paper_id: portrait, scale 1, no translation, drawn in points as the
// printer's mapping mode counts (a symbol 24 units wide prints 24 points
// wide; the 12-point text is 12 units high and measured so).
ps_page printer_page(int paper_id);

// Puts the paper of the library's paper code paper_id (A4 when it knows no
// such paper) into page: its size in whole points, as the library gives
// it, and its name.
void set_page_paper(ps_page* page, int paper_id);

#endif  // KINLOOM_APP_OUTPUT_PS_SETUP_H
