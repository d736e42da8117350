// The printer's print data and jobs.
#include "printer_output.h"

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/printdlg.h>

#include "ps_setup.h"
#include "wxstr.h"

wxPrintData& printer_data() {
  static wxPrintData* data = nullptr;
  if (!data) {
    data = new wxPrintData;  // lives for the run, like the library's own
    data->SetPaperId(wxPAPER_A4);
  }
  return *data;
}

void set_printer_command(const std::string& command) {
  if (auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(printer_data().GetNativeData()))
    native->SetPrinterCommand(to_wx(command));
}

bool prepare_print_job(wxWindow* parent, bool interactive, print_job* job) {
  wxPrintData& data = printer_data();
  data.SetOrientation(wxPORTRAIT);
  if (interactive) {
    wxPrintDialogData dialog_data(data);
    wxPrintDialog dlg(parent, &dialog_data);
    if (dlg.ShowModal() != wxID_OK) return false;
    data = dlg.GetPrintDialogData().GetPrintData();
    data.SetOrientation(wxPORTRAIT);
  }
  // As the library's own printing runs it: the command, a blank, the
  // options; the file follows as an argument of its own.
  job->command_line = "lpr";
  if (auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(data.GetNativeData()))
    job->command_line = from_wx(native->GetPrinterCommand()) + " " + from_wx(native->GetPrinterOptions());
  job->file.clear();
  if (data.GetPrintMode() == wxPRINT_MODE_FILE) job->file = from_wx(data.GetFilename());
  job->page = printer_page(data.GetPaperId());
  return true;
}
