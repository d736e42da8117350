// The PostScript page settings and their dialog.
#include "ps_setup.h"

#include <cmath>

#include <wx/cmndata.h>
#include <wx/dc.h>

#include "ps_setup_dialog.h"
#include "wxstr.h"

ps_setup the_ps_setup;

bool ask_ps_setup(wxWindow* parent, ps_setup& setup) {
  ps_setup_dialog dlg(parent, setup);
  if (dlg.ShowModal() != wxID_OK) return false;
  setup = dlg.values();
  return true;
}

wxPrintData ps_file_print_data(const std::string& path, const ps_setup& setup) {
  wxPrintData data;
  data.SetFilename(to_wx(path));
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetOrientation(setup.orientation == PS_LANDSCAPE ? wxLANDSCAPE : wxPORTRAIT);
  data.SetPaperId(wxPAPER_A4);
  return data;
}

void apply_ps_page(wxDC& dc, const ps_setup& setup) {
  // The context counts 600 units an inch but sizes fonts as if a unit were
  // a 96-dpi pixel: a logical unit of 1/96 inch keeps fonts true.
  const double unit = dc.GetPPI().x / 96.0;
  dc.SetUserScale(unit * setup.x_scale, unit * setup.y_scale);
  const double per_point = dc.GetPPI().x / 72.0;
  int ox = static_cast<int>(std::floor(setup.x_trans * per_point + 0.5));
  int oy = static_cast<int>(std::floor(setup.y_trans * per_point + 0.5));
  // A landscape page is only rotated about its origin: without the page's
  // height the drawing would lie beside the paper.
  if (setup.orientation == PS_LANDSCAPE) oy += dc.GetSize().y;
  dc.SetDeviceOrigin(ox, oy);
}
