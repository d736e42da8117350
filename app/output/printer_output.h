// The printer: the print data kept between print jobs and the job that the
// next printer output is handed to.
//
// Printing goes through the library's own PostScript printing settings: a
// job's page is the program's own PostScript (ps_surface), handed to the
// print data's printer command and options (lpr unless the print dialog's
// setup changed them), or written to the file the print dialog chose when
// it was asked to print to a file. The page asks for the copies chosen in
// the print dialog. Interactively the library's print dialog comes first,
// its Setup... button showing the program's own print setup dialog
// (print_setup_dialog.h); in batch mode the job goes straight to the
// command.
#ifndef KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H
#define KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H

#include <string>

#include "ps_surface.h"

class wxPrintData;
class wxWindow;

// One print job.
struct print_job {
  std::string command_line;  // the printer command and its options
  std::string file;          // print into this file instead, when not empty
  ps_page page;              // portrait, scale 1, no translation, the job's
                             // paper and copies
};

// The print data of the next job: printer, command, options, paper.
// Created on first use (after the print factory was chosen).
wxPrintData& printer_data();

// Sets the command the next jobs are handed to (the job's file name is its
// last argument).
void set_printer_command(const std::string& command);

// The next job: with interactive, after the print dialog over parent (false
// when it was cancelled, nothing else shown) with the copies chosen there;
// else at once from printer_data(), which keeps what the dialog chose, one
// copy.
bool prepare_print_job(wxWindow* parent, bool interactive, print_job* job);

// Lets the windows paint while a print command runs: paint and other
// window events only; what the user does waits until the job is done.
void keep_painting();

#endif  // KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H
