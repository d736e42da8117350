// The PostScript page settings and their dialog.
#include "ps_setup.h"

#include <string>

#include <wx/paper.h>

#include "ps_setup_dialog.h"
#include "wxstr.h"

// Turns page settings into the ps_page that output is written with. A file's page takes its
// orientation, scales and translations from a ps_setup, which ask_ps_setup() replaces only after
// OK; a print job's page takes just a paper code. Both get their paper from set_page_paper(),
// which leaves the page's own defaults where no usable paper is found.
ps_setup the_ps_setup;

bool ask_ps_setup(wxWindow* parent, ps_setup& setup) {
  ps_setup_dialog dlg(parent, setup);
  if (dlg.ShowModal() != wxID_OK) return false;
  setup = dlg.values();
  return true;
}

ps_page ps_file_page(const ps_setup& setup) {
  ps_page page;
  // A code other than PS_LANDSCAPE gives portrait.
  page.landscape = setup.orientation == PS_LANDSCAPE;
  page.x_scale = setup.x_scale;
  page.y_scale = setup.y_scale;
  page.x_trans = setup.x_trans;
  page.y_trans = setup.y_trans;
  set_page_paper(&page, wxPAPER_A4);
  return page;
}

ps_page printer_page(int paper_id) {
  ps_page page;
  page.unit = 1;  // a point
  set_page_paper(&page, paper_id);
  return page;
}

void set_page_paper(ps_page* page, int paper_id) {
  if (!wxThePrintPaperDatabase) return;  // the defaults: A4
  const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(paper_id));
  if (!paper) paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
  if (!paper) return;  // the defaults: A4
  wxSize points = paper->GetSizeDeviceUnits();
  // Returns before size or name is touched, so the two still belong together.
  if (points.x <= 0 || points.y <= 0) return;
  page->paper_w = points.x;
  page->paper_h = points.y;
  // "A4 sheet, 210 x 297 mm", "Letter, 8 1/2 x 11 in": the first word.
  std::string name = from_wx(paper->m_paperName);
  page->paper_name = name.substr(0, name.find_first_of(" ,"));
  if (page->paper_name.empty()) page->paper_name = "A4";
}
