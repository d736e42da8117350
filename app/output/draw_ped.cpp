// The output dispatch.
#include "draw_ped.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/log.h>

#include "jterror.h"
#include "kinloom.h"
#include "output_file.h"
#include "ped_canvas.h"
#include "pedigree_file.h"
#include "pedout.h"
#include "pedparms.h"
#include "pedtable.h"
#include "printer_output.h"
#include "ps_setup.h"
#include "wx_tre_file.h"
#include "wxmem_tre_file.h"

int default_output_code(char letter) {
  switch (letter) {
    case 'P': return OUT_POSTSCRIPT;
    case 'B': return OUT_BMP;
    case 'I': return OUT_PRINTER;
    case 'S': return OUT_SCREEN;
    default: return OUT_TEXT;
  }
}

namespace {

bool batch_mode() { return input_file != nullptr; }

// The output types that write a file.
bool writes_file(int output_type) {
  return output_type == OUT_TEXT || output_type == OUT_POSTSCRIPT || output_type == OUT_BMP;
}

int write_failed(const char* fn) {
  jterror(ERR_DATA, "Could not write file %s", fn);
  return 0;
}

// The text pedigree; 0 when the device reported a failure.
int text_output(table& tab, const char* fn, int forkey) {
  tre_file outfile(fn, pparms.gen_to_print);
  outfile.output(tab, static_cast<short>(forkey));
  if (jterror.stat() != 0) return 0;
  return outfile.save() ? 1 : 0;
}

// The graphic device of a printer or PostScript page. The library's context
// turns every coordinate into an int device unit at its scale; a page whose
// units would leave that range there (a large drawing at a large scale) is
// refused with code 3, and nothing is drawn on it.
class scaled_page : public wx_tre_file {
 public:
  scaled_page(wxDC* dc, short gens) : wx_tre_file(dc, gens, &pparms) {}

  short set_section(short s, table& tab, short forkey) override {
    if (fits_the_context()) return wx_tre_file::set_section(s, tab, forkey);
    refused = true;
    minr = minc = 0;
    maxr = maxc = -1;
    title = nullptr;
    return jterror(ERR_LIMIT, "A page of %d x %d units cannot be drawn at this scale", get_max_width(),
                   get_max_height());
  }

  bool refused = false;  // the page was refused

 private:
  bool fits_the_context() {
    double ux = 1, uy = 1, lx = 1, ly = 1;
    context->GetUserScale(&ux, &uy);
    context->GetLogicalScale(&lx, &ly);
    wxPoint origin = context->GetDeviceOrigin();
    // Text and marks reach a little beyond the measured page.
    const double margin = 65536;
    double side = std::max(std::fabs(static_cast<double>(get_max_width())),
                           std::fabs(static_cast<double>(get_max_height()))) + margin;
    double scale = std::max(std::fabs(ux * lx), std::fabs(uy * ly));
    double reach = side * scale + std::max(std::abs(origin.x), std::abs(origin.y));
    return reach < static_cast<double>(INT_MAX - (1 << 24));
  }
};

enum page_result { PAGE_DRAWN, PAGE_NOT_STARTED, PAGE_REFUSED };

// One page on a printer or PostScript context, wrapped in the document and
// page calls.
page_result graphic_page(wxDC& dc, const ps_setup& page, table& tab, int forkey, short gens) {
  auto printer = std::make_unique<scaled_page>(&dc, gens);
  if (!dc.StartDoc(wxASCII_STR("Hello printout"))) return PAGE_NOT_STARTED;
  dc.StartPage();
  apply_ps_page(dc, page);
  printer->output(tab, static_cast<short>(forkey));
  bool refused = printer->refused;
  printer.reset();
  dc.EndPage();
  dc.EndDoc();
  return refused ? PAGE_REFUSED : PAGE_DRAWN;
}

ps_setup setup_from_settings() {
  ps_setup s;
  s.orientation = pparms.ps_landscape ? PS_LANDSCAPE : PS_PORTRAIT;
  s.x_scale = static_cast<float>(pparms.ps_x_scale);
  s.y_scale = static_cast<float>(pparms.ps_y_scale);
  s.x_trans = static_cast<float>(pparms.ps_x_trans);
  s.y_trans = static_cast<float>(pparms.ps_y_trans);
  return s;
}

void setup_to_settings(const ps_setup& s) {
  pparms.ps_landscape = s.orientation == PS_LANDSCAPE ? 1 : 0;
  pparms.ps_x_scale = s.x_scale;
  pparms.ps_y_scale = s.y_scale;
  pparms.ps_x_trans = s.x_trans;
  pparms.ps_y_trans = s.y_trans;
}

// The PostScript file: drawn into a scratch file, which replaces fn only
// when its page is complete.
int postscript_output(table& tab, const char* fn, int forkey, short gens) {
  the_ps_setup = setup_from_settings();
  int result = 1;
  if (batch_mode() || ask_ps_setup(nullptr, the_ps_setup)) {
    wxLogNull quiet;  // a failure is reported below, not in the library's log box
    std::string scratch = scratch_file();
    bool ok = !scratch.empty();
    page_result drawn = PAGE_NOT_STARTED;
    if (ok) {
      wxPostScriptDC dc(ps_file_print_data(scratch, the_ps_setup));
      if (dc.IsOk()) drawn = graphic_page(dc, the_ps_setup, tab, forkey, gens);
      ok = drawn == PAGE_DRAWN;
    }
    if (drawn == PAGE_REFUSED) {
      result = 0;  // reported; fn is left as it is
    } else {
      ok = ok && postscript_complete(scratch);
      ok = ok && copy_whole_file(scratch, fn);
      if (!ok) result = write_failed(fn);
    }
    if (!scratch.empty()) std::remove(scratch.c_str());
  }
  setup_to_settings(the_ps_setup);
  return result;
}

// The printer; a cancelled print dialog prints nothing and reports nothing.
int printer_output(table& tab, int forkey, short gens) {
  std::unique_ptr<wxDC> dc = make_printer_dc(mainframeptr, !batch_mode());
  if (!dc || !dc->IsOk()) return 1;
  switch (graphic_page(*dc, ps_setup(), tab, forkey, gens)) {
    case PAGE_NOT_STARTED:
      jterror(ERR_GENERAL, "Could not start the print job");
      return 0;
    case PAGE_REFUSED:
      return 0;  // reported
    default:
      return 1;
  }
}

// A bitmap; saved for the BMP type only.
int bitmap_output(table& tab, const char* fn, int forkey, short gens, int output_type) {
  wxMemoryDC sharedDC;
  wxmem_tre_file bitmap(&sharedDC, gens, &pparms);
  bitmap.output(tab, static_cast<short>(forkey));
  if (output_type != OUT_BMP) return 1;
  if (bitmap.refused()) return 0;  // the page was too large; reported
  return bitmap.save_bmp(fn) ? 1 : write_failed(fn);
}

// A window of its own; it belongs to the library once shown.
int screen_output(table& tab, const char* fn, int forkey, short gens) {
  ped_canvas* pc = new ped_canvas(mainframeptr, gens, &pparms, fn);
  pc->drawer.output(tab, static_cast<short>(forkey));
  pc->display();
  return 1;
}

}  // namespace

int draw_ped(table& tab, const char* fn, int forkey, int output_type) {
  jterror.clear();
  if (writes_file(output_type) && is_pedigree_file(fn))
    return jterror(ERR_DATA, "%s is the pedigree file; choose another name", fn);
  for (short i = 0; i < NUM_T_LINES; ++i) tab.set_t_line(i, forkey ? 0 : pparms.t_lines[i]);
  tab.set_title(forkey ? nullptr : pparms.title_str);
  const short gens = forkey ? 12 : pparms.gen_to_print;
  switch (output_type) {
    case OUT_TEXT: return text_output(tab, fn, forkey);
    case OUT_POSTSCRIPT: return postscript_output(tab, fn, forkey, gens);
    case OUT_BMP:
    case OUT_BITMAP_4:
    case OUT_BITMAP_5: return bitmap_output(tab, fn, forkey, gens, output_type);
    case OUT_PRINTER: return printer_output(tab, forkey, gens);
    case OUT_SCREEN: return screen_output(tab, fn, forkey, gens);
    default: return 1;
  }
}
