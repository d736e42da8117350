// ped_canvas: a screen window showing one drawing.
//
// A top-level frame that holds a memory context and the bitmap renderer
// drawing into it. The display command makes one for each drawing, runs the
// driver on its renderer (`drawer.output(tab, forkey)`), then calls
// display(), which puts a scrollable view_canvas into the frame and shows
// it. The window then lives on its own until the user closes it; several
// can be open at once, and each frees its page bitmap when it is destroyed.
#ifndef KINLOOM_APP_RENDER_PED_CANVAS_H
#define KINLOOM_APP_RENDER_PED_CANVAS_H

#include "allwx.h"
#include "view_canvas.h"
#include "wxmem_tre_file.h"

class ped_canvas : public wxFrame {
 public:
  // The frame (parent p, title fn as bytes) at (20, 20), 200 x 200, in the
  // default frame style, with its memory context and its renderer drawing
  // gens generations with the settings given_pp; no canvas yet.
  ped_canvas(wxFrame* p, short gens, pedparms* given_pp, const char* fn);
  // Destroys the canvas, then the renderer (freeing the page), then the
  // memory context.
  ~ped_canvas() override;

  // Shows the finished drawing: size hints from the page (50 x 50 at
  // least, the page plus 30 at most), a canvas filling the client area,
  // the frame shown, scrollbars of 20-pixel units over the page rounded up
  // to the next multiple of 20 (a whole unit more when it is one already),
  // and that region copied on paint. A page the renderer refused is not
  // shown: the frame is destroyed.
  void display();
  // Deletes the canvas and lets the frame close.
  void OnClose(wxCloseEvent& event);

  // The renderer, for the driver.
  wxmem_tre_file& get_drawer() { return drawer; }

  wxMemoryDC memDC;       // the context the drawing goes into and is copied from
  view_canvas* viewer;    // the canvas; null until display, gone on close
  wxmem_tre_file drawer;  // the renderer, drawing on memDC
};

#endif  // KINLOOM_APP_RENDER_PED_CANVAS_H
