// The print setup dialog behind the print dialog's Setup... button: the
// print command, its options and the paper, with OK and Cancel.
//
// Pages go to the printer through a print command (printer_output.h), so
// these three are all a printer's setup holds. The dialog only edits a
// print_setup: the caller gives the values to start from and, after OK,
// takes values() back. It lists the papers the library knows and runs no
// program of the printing system.
#ifndef KINLOOM_APP_OUTPUT_PRINT_SETUP_DIALOG_H
#define KINLOOM_APP_OUTPUT_PRINT_SETUP_DIALOG_H

#include <string>

#include "allwx.h"

class wxChoice;
class wxTextCtrl;

// A printer's setup.
struct print_setup {
  std::string command;  // the print command and its own words
  std::string options;  // the options put after it
  int paper_id = 0;     // the library's paper code (wxPaperSize)
};

class print_setup_dialog : public wxDialog {
 public:
  // The dialog over parent (null: no parent), its fields showing start.
  print_setup_dialog(wxWindow* parent, const print_setup& start);

  // The values the fields hold now (the paper it started with when none is
  // chosen).
  print_setup values() const;
  // Chooses the paper of code paper_id; false when the list has none such.
  bool choose_paper(int paper_id);

  wxTextCtrl* command = nullptr;  // "Printer command:"
  wxTextCtrl* options = nullptr;  // "Printer options:"
  wxChoice* paper = nullptr;      // "Paper size:", the library's papers

 private:
  print_setup start_;  // the values to keep where nothing is chosen
};

// Shows the dialog over parent, starting from setup; after OK its values
// replace setup and the result is true; after Cancel setup is unchanged and
// the result is false.
bool ask_print_setup(wxWindow* parent, print_setup& setup);

#endif  // KINLOOM_APP_OUTPUT_PRINT_SETUP_DIALOG_H
