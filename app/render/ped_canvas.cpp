// The screen drawing window.
#include "ped_canvas.h"

#include <algorithm>

#include "wxstr.h"

// Shows a finished drawing in a frame: display() puts a scrolling canvas over memDC or, for a
// refused page, destroys the frame, and both closing and destruction remove the canvas while memDC
// still exists.
ped_canvas::ped_canvas(wxFrame* p, short gens, pedparms* given_pp, const char* fn)
    : wxFrame(p, wxID_ANY, to_wx(fn), wxPoint(20, 20), wxSize(200, 200), wxDEFAULT_FRAME_STYLE),
      memDC(),
      viewer(nullptr),
      drawer(&memDC, gens, given_pp) {
  Bind(wxEVT_CLOSE_WINDOW, &ped_canvas::OnClose, this);
}

ped_canvas::~ped_canvas() {
  // The canvas copies from memDC: it goes first.
  DestroyChildren();
  viewer = nullptr;
}

void ped_canvas::display() {
  if (drawer.refused()) {
    Destroy();
    return;
  }
  int pw = drawer.get_max_width(), ph = drawer.get_max_height();
  SetSizeHints(50, 50, std::max(pw + 30, 50), std::max(ph + 30, 50), -1, -1);
  int ww = 0, hh = 0;
  GetClientSize(&ww, &hh);
  viewer = new view_canvas(&memDC, this, 0, 0, static_cast<short>(ww), static_cast<short>(hh),
                           wxBORDER_SIMPLE);
  Show(true);
  // A 399-pixel side gives 20 units (400 pixels), a 400-pixel side 21 (420).
  int ux = pw / 20 + 1, uy = ph / 20 + 1;
  viewer->set_scroll_units(20, 20, ux, uy);
  viewer->setWH(ux * 20, uy * 20);
}

void ped_canvas::OnClose(wxCloseEvent& event) {
  // Null before display() and after an earlier close, so a repeated close event cannot destroy the
  // canvas twice.
  if (viewer) {
    viewer->Destroy();
    viewer = nullptr;
  }
  event.Skip();  // the default handling destroys the frame
}
