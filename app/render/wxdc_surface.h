// wxdc_surface: the draw_surface of the program, on a wxDC.
//
// Pens, brushes and the font come from the library's shared lists. Persons'
// texts are bytes; they become wxStrings through to_wx (UTF-8, else
// Latin-1). On a PostScript context the text is handed to the context as
// Latin-1 (characters beyond it become '?'), since the context writes its
// text in the C library's encoding and declares ISO Latin-1, and the font
// metrics are read from the URW AFM files when they are installed (through
// the print data of the library's own PostScript printing, which the
// program selects at start-up), so that text widths are real instead of
// guessed.
#ifndef KINLOOM_APP_RENDER_WXDC_SURFACE_H
#define KINLOOM_APP_RENDER_WXDC_SURFACE_H

#include <string>

#include "allwx.h"
#include "draw_surface.h"

class wxdc_surface : public draw_surface {
 public:
  // Draws on dc (not owned); a null dc draws nothing and measures 0.
  explicit wxdc_surface(wxDC* dc);

  void setup() override;
  void set_brush(surface_brush b) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polygon(int n, const device_point* pts) override;
  void ellipse(int x, int y, int w, int h) override;
  void arc(int x1, int y1, int x2, int y2, int xc, int yc) override;
  void text(const char* s, int x, int y) override;
  void text_extent(const char* s, double* w, double* h) override;
  void end_drawing() override;

  // True when the context writes PostScript.
  bool is_postscript() const { return postscript; }

 private:
  // s as the context should receive it.
  wxString convert(const char* s) const;

  wxDC* dc;         // the context; not owned
  bool postscript;  // dc is a PostScript context
};

// The directory of font metric files in the names the PostScript context
// looks for ("TimesRo.afm" for the roman font), linked to the installed URW
// fonts; made once per run, removed at exit. Empty when no AFM file is
// installed.
std::string postscript_metric_dir();

#endif  // KINLOOM_APP_RENDER_WXDC_SURFACE_H
