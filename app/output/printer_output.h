// The printer: the print data kept between print jobs and the printer
// device context of one job.
//
// Printing goes through the library's own PostScript printing: a job is
// written as PostScript and handed to the print data's printer command
// (lpr unless the print dialog's setup changed it). Interactively the
// library's print dialog comes first; in batch mode the job goes straight
// to the command.
#ifndef KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H
#define KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H

#include <memory>
#include <string>

class wxDC;
class wxPrintData;
class wxWindow;

// The print data of the next job: printer, command, options, copies.
// Created on first use (after the print factory was chosen).
wxPrintData& printer_data();

// Sets the command the next jobs are handed to (the job's file name is its
// last argument).
void set_printer_command(const std::string& command);

// The printer's device context for one job: with interactive, after the
// print dialog over parent (null when it was cancelled, nothing else
// shown); else at once from printer_data(). The context is in portrait.
std::unique_ptr<wxDC> make_printer_dc(wxWindow* parent, bool interactive);

#endif  // KINLOOM_APP_OUTPUT_PRINTER_OUTPUT_H
