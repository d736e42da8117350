// The start-up sequence of the program, one function a step.
//
// MyApp::OnInit runs them in order: build the main frame, put the error
// channel into warning mode with its display function, load the
// configuration files, apply the command-line switches, load the pedigree
// file of the command line, open and run a start-up command file, then show
// the main frame or end. The argument vector is the program's own (bytes).
// The error status is not cleared between the steps: an error reported by
// one is still pending in the next.
#ifndef KINLOOM_APP_STARTUP_H
#define KINLOOM_APP_STARTUP_H

#include <string>

class MyFrame;

// Numbers in switches and files are read and written the same whatever the
// user's locale: LC_NUMERIC is "C" from here on (the library may have set it
// from the environment when it started).
void use_c_numbers();

// Selects the library's own PostScript printing (printer device context,
// lpr, the library's print dialog) instead of the desktop's native printing,
// which cannot run without a person at the screen.
void select_printing();

// The library's own log keeps its errors, warnings and messages, but no
// longer passes on its debug and trace lines (notes of its developers about
// its internal state, such as a window losing a focus it did not have),
// which would otherwise reach standard error in every run.
void quiet_library_log();

// Creates the main frame "KINLOOMW v1.8" with its menus, key catcher and
// panel, and stores it in mainframeptr. The frame is not shown yet. It
// cannot be made smaller than it opens (400 x 100), which keeps the whole
// menu bar: the toolkit cannot lay out a menu bar narrower than its titles.
MyFrame* build_main_frame();

// Warning mode (reports no longer end the program), help_message as the
// display function, and a history of 1000 characters for input_window; the
// linkage export's locus listing shows on consoles.
void install_messages();

// 1 when the file can be opened for reading.
short file_readable(const std::string& path);

// Loads a configuration file into the settings in force (load_configuration:
// a file loaded is one no drawing may replace).
void load_config(const std::string& path);

// The configuration file beside the program, when it can be read.
void load_program_config(const char* argv0);

// "kinloom.cfg" of the current directory, when it can be read; its settings
// override those of the program's directory.
void load_current_config();

// Index of the first switch argument: 2 when there are at least two
// arguments and argv[1] does not begin with '-' (it names the pedigree file),
// else 1.
int first_switch_index(int argc, char** argv);

// The pedigree file named on the command line: argv[1] when it is there and
// does not begin with '-'; null otherwise.
const char* pedigree_file_argument(int argc, char** argv);

// Applies one switch argument (it begins with '-'); 0 when it was rejected
// (the reason has been reported).
short apply_switch(const char* arg);

// Applies every switch argument in order. An argument that does not begin
// with '-' is reported (code 1 "\nBad switch: %s\n"). 1 when every switch
// was accepted; 0 at the first bad one: the program must end at once.
short apply_switches(int argc, char** argv);

// Loads the pedigree file of the command line, if one is named, choosing
// the format by its extension or by the user's choice.
void load_start_pedigree(int argc, char** argv);

// Opens the command file named by the settings into input_file (code 3
// "Could not open input file %s" when it cannot be opened) and releases the
// name. With only_if_clear, nothing is opened while an error is pending
// (the name is released all the same).
void open_command_file(bool only_if_clear);

// Runs the next command of input_file: a display with the default output
// type, which reads switch lines, "EXIT" and the next member line through
// choose_member; at the end of the file input_file is closed and null.
void run_batch_command();

// While input_file is open and no error is pending, runs its commands; then
// closes input_file if it is still open.
void run_batch();

#endif  // KINLOOM_APP_STARTUP_H
