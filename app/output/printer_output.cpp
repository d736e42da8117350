// The printer's print data and jobs.
#include "printer_output.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/printdlg.h>

#include "jtwindow.h"
#include "print_setup_dialog.h"
#include "ps_setup.h"
#include "wxstr.h"

namespace {

wxPostScriptPrintNativeData* native_of(wxPrintData& data) {
  return dynamic_cast<wxPostScriptPrintNativeData*>(data.GetNativeData());
}

// The printer's setup as data holds it.
print_setup setup_of(wxPrintData& data) {
  print_setup s;
  s.command = "lpr";
  if (wxPostScriptPrintNativeData* native = native_of(data)) {
    s.command = from_wx(native->GetPrinterCommand());
    s.options = from_wx(native->GetPrinterOptions());
  }
  s.paper_id = data.GetPaperId();
  return s;
}

void apply_setup(const print_setup& s, wxPrintData& data) {
  if (wxPostScriptPrintNativeData* native = native_of(data)) {
    native->SetPrinterCommand(to_wx(s.command));
    native->SetPrinterOptions(to_wx(s.options));
  }
  data.SetPaperId(static_cast<wxPaperSize>(s.paper_id));
}

// The print dialog's Setup... button: the printer's setup dialog over the
// print dialog. What OK takes is the print dialog's and, like a printer's
// setup, stays for every later job, also when this one is cancelled.
void setup_printer(wxGenericPrintDialog* dlg) {
  print_setup s = setup_of(dlg->GetPrintData());
  if (!ask_print_setup(dlg, s)) return;
  apply_setup(s, dlg->GetPrintData());
  apply_setup(s, printer_data());
}

}  // namespace

wxPrintData& printer_data() {
  static wxPrintData* data = nullptr;
  if (!data) {
    data = new wxPrintData;  // lives for the run, like the library's own
    data->SetPaperId(wxPAPER_A4);
  }
  return *data;
}

void set_printer_command(const std::string& command) {
  if (wxPostScriptPrintNativeData* native = native_of(printer_data())) native->SetPrinterCommand(to_wx(command));
}

bool prepare_print_job(wxWindow* parent, bool interactive, print_job* job) {
  wxPrintData& data = printer_data();
  data.SetOrientation(wxPORTRAIT);
  int copies = 1;  // a batch job prints one
  if (interactive) {
    // Copies are chosen for each job: the dialog starts at one.
    wxPrintDialogData dialog_data(data);
    dialog_data.SetNoCopies(1);
    // The library's own print dialog for its PostScript printing; its
    // setup is ours (the library's fails its own checks here).
    wxGenericPrintDialog dlg(parent, &dialog_data);
    dlg.Bind(wxEVT_BUTTON, [&dlg](wxCommandEvent&) { setup_printer(&dlg); }, wxPRINTID_SETUP);
    if (dlg.ShowModal() != wxID_OK) return false;
    data = dlg.GetPrintDialogData().GetPrintData();
    data.SetOrientation(wxPORTRAIT);
    copies = dlg.GetPrintDialogData().GetNoCopies();
  }
  // As the library's own printing runs it: the command, a blank, the
  // options; the file follows as an argument of its own.
  print_setup s = setup_of(data);
  job->command_line = s.command + " " + s.options;
  job->file.clear();
  if (data.GetPrintMode() == wxPRINT_MODE_FILE) job->file = from_wx(data.GetFilename());
  job->page = printer_page(data.GetPaperId());
  job->page.copies = std::max(1, copies);  // an empty or wrong field: one
  return true;
}

void keep_painting() { jtwindow::repaint_now(); }
