// The output dispatch.
#include "draw_ped.h"

#include <string>

#include <wx/dcmemory.h>

#include "jterror.h"
#include "kinloom.h"
#include "output_file.h"
#include "ped_canvas.h"
#include "pedigree_file.h"
#include "pedout.h"
#include "pedparms.h"
#include "pedtable.h"
#include "print_command.h"
#include "printer_output.h"
#include "ps_setup.h"
#include "ps_surface.h"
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

// The PostScript document of one page of tab.
std::string postscript_page(table& tab, int forkey, short gens, const ps_page& page) {
  ps_surface surface(page);
  {
    wx_tre_file printer(&surface, gens, &pparms);
    printer.output(tab, static_cast<short>(forkey));
  }
  return surface.take_document();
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

// The PostScript file, written whole or not at all.
int postscript_output(table& tab, const char* fn, int forkey, short gens) {
  the_ps_setup = setup_from_settings();
  int result = 1;
  if (batch_mode() || ask_ps_setup(nullptr, the_ps_setup)) {
    std::string page = postscript_page(tab, forkey, gens, ps_file_page(the_ps_setup));
    if (!write_whole_file(fn, page.data(), page.size())) result = write_failed(fn);
  }
  setup_to_settings(the_ps_setup);
  return result;
}

// The printer: the same PostScript handed to the print command. A cancelled
// print dialog prints nothing and reports nothing.
int printer_output(table& tab, int forkey, short gens) {
  print_job job;
  if (!prepare_print_job(mainframeptr, !batch_mode(), &job)) return 1;
  if (!job.file.empty() && !may_replace(job.file.c_str(), GUARD_ALL)) return 0;  // "Print to file"
  std::string page = postscript_page(tab, forkey, gens, job.page);
  std::string message;
  if (job.file.empty() ? print_page(job.command_line, page, &message, keep_painting)
                       : write_whole_file(job.file, page.data(), page.size()))
    return 1;
  if (message.empty())
    jterror(ERR_GENERAL, "Could not start the print job");
  else
    jterror(ERR_GENERAL, "Could not start the print job\n%s", message.c_str());
  return 0;
}

// A bitmap; saved for the BMP type only.
int bitmap_output(table& tab, const char* fn, int forkey, short gens, int output_type) {
  wxMemoryDC sharedDC;
  // A BMP file's page is drawn on the bitmap kept from the previous one.
  wxmem_tre_file bitmap(&sharedDC, gens, &pparms, output_type == OUT_BMP);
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
  if (writes_file(output_type) && !may_replace(fn, GUARD_ALL)) return 0;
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
