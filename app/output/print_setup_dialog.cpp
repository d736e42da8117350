// The print setup dialog.
#include "print_setup_dialog.h"

#include <vector>

#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "wxstr.h"

namespace {

// The library's papers in its own order, by code; none before the library
// has set up its paper database.
std::vector<int> paper_ids() {
  std::vector<int> ids;
  // A null database gives an empty list, so the constructor's loop then never reaches the database
  // pointer.
  if (!wxThePrintPaperDatabase) return ids;
  for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i)
    if (const wxPrintPaperType* p = wxThePrintPaperDatabase->Item(i)) ids.push_back(p->GetId());
  return ids;
}

}  // namespace

// Builds the two text fields and the paper list, then selects the starting paper. A copy of start
// stays in start_, since values() falls back on its paper code.
print_setup_dialog::print_setup_dialog(wxWindow* parent, const print_setup& start)
    : wxDialog(parent, wxID_ANY, wxASCII_STR("Print Setup")), start_(start) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 4, 8);
  auto label = [&](const char* text) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxASCII_STR(text)), 0, wxALIGN_CENTER_VERTICAL);
  };
  label("Printer command:");
  command = new wxTextCtrl(this, wxID_ANY, to_wx(start.command), wxDefaultPosition, wxSize(300, -1));
  grid->Add(command, 1, wxEXPAND);
  label("Printer options:");
  options = new wxTextCtrl(this, wxID_ANY, to_wx(start.options));
  grid->Add(options, 1, wxEXPAND);
  label("Paper size:");
  paper = new wxChoice(this, wxID_ANY);
  for (int id : paper_ids()) {
    const wxPrintPaperType* p = wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(id));
    // The paper code itself is stored in the item's untyped client data pointer. It is no address:
    // nothing is allocated or freed for it, and it must be cast back through wxIntPtr, as
    // choose_paper() and values() do.
    paper->Append(p->GetName(), reinterpret_cast<void*>(static_cast<wxIntPtr>(id)));
  }
  grid->Add(paper, 1, wxEXPAND);
  grid->AddGrowableCol(1);
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  // Must come after the list is filled. When no item has this code nothing is selected, and
  // values() hands back the starting code unchanged.
  choose_paper(start.paper_id);
}

// Compares codes, not names or positions, and the first match wins. Without a match the present
// selection stays.
bool print_setup_dialog::choose_paper(int paper_id) {
  for (unsigned i = 0; i < paper->GetCount(); ++i) {
    if (static_cast<int>(reinterpret_cast<wxIntPtr>(paper->GetClientData(i))) == paper_id) {
      paper->SetSelection(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

print_setup print_setup_dialog::values() const {
  print_setup v;
  v.command = from_wx(command->GetValue());
  v.options = from_wx(options->GetValue());
  int i = paper->GetSelection();
  v.paper_id = i == wxNOT_FOUND ? start_.paper_id
                                : static_cast<int>(reinterpret_cast<wxIntPtr>(paper->GetClientData(i)));
  return v;
}

bool ask_print_setup(wxWindow* parent, print_setup& setup) {
  print_setup_dialog dlg(parent, setup);
  if (dlg.ShowModal() != wxID_OK) return false;
  // Read while dlg still exists, because its fields are destroyed with it.
  setup = dlg.values();
  return true;
}
