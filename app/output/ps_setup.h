// The PostScript page settings in force and the PostScript device context
// made from them.
//
// `the_ps_setup` holds the orientation, scaling and translation that the
// next PostScript file is written with; the output dispatch sets it from the
// settings record before each PostScript output and reads it back after it,
// so that changes made in the PostScript settings dialog reach the record.
// Values are held in single precision.
//
// The page: the device context's logical unit is a 96th of an inch times
// the scale (so fonts come out at their true size), the translation moves
// the drawing right and down by that many points (1/72 inch), and in
// landscape the drawing is turned with the page so that its top-left corner
// is the page's top-left corner as the page is read.
#ifndef KINLOOM_APP_OUTPUT_PS_SETUP_H
#define KINLOOM_APP_OUTPUT_PS_SETUP_H

#include <string>

class wxDC;
class wxPrintData;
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

// The print data of a PostScript file written to path (A4, file output) in
// setup's orientation.
wxPrintData ps_file_print_data(const std::string& path, const ps_setup& setup);

// Applies setup's scales and translation to dc, a PostScript context of
// print data in setup's orientation (its page already set up); call after
// StartPage, whose landscape rotation the origin allows for.
void apply_ps_page(wxDC& dc, const ps_setup& setup);

#endif  // KINLOOM_APP_OUTPUT_PS_SETUP_H
