// The printer's print data and device context.
#include "printer_output.h"

#include <wx/cmndata.h>
#include <wx/dcprint.h>
#include <wx/generic/prntdlgg.h>
#include <wx/printdlg.h>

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

std::unique_ptr<wxDC> make_printer_dc(wxWindow* parent, bool interactive) {
  wxPrintData& data = printer_data();
  data.SetOrientation(wxPORTRAIT);
  if (interactive) {
    wxPrintDialogData dialog_data(data);
    wxPrintDialog dlg(parent, &dialog_data);
    if (dlg.ShowModal() != wxID_OK) return nullptr;
    data = dlg.GetPrintDialogData().GetPrintData();
    data.SetOrientation(wxPORTRAIT);
  }
  return std::make_unique<wxPrinterDC>(data);
}
