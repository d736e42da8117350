// The start-up steps.
#include "startup.h"

#include <clocale>
#include <cstdio>

#include <wx/prntbase.h>

#include "appmain.h"
#include "choose.h"
#include "display.h"
#include "jterror.h"
#include "kinloom.h"
#include "loader.h"
#include "loci_console.h"
#include "pedparms.h"
#include "switches.h"

void use_c_numbers() { std::setlocale(LC_NUMERIC, "C"); }

void quiet_library_log() { wxLog::SetLogLevel(wxLOG_Info); }

void select_printing() { wxPrintFactory::SetPrintFactory(new wxNativePrintFactory); }

MyFrame* build_main_frame() {
  MyFrame* frame = new MyFrame(nullptr, "KINLOOMW v1.8", 0, 0, 400, 100);
  mainframeptr = frame;
  frame->SetMenuBar(make_menu_bar());
  // The key catcher lies where the panel does and is as large: a text box
  // of the library's default size is too low for the scroll bar it shows
  // once Return has put a few lines into it, and the toolkit then complains
  // on standard error at every line.
  frame->key_catcher = new AltKeyWindow(frame, 0, 0, 400, 300, 0);
  frame->panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), 0);
  frame->panel_text = new wxStaticText(frame->panel, wxID_ANY, wxASCII_STR("KINLOOM (wxWindows version)"));
  // The panel lies over the key catcher, which only takes the keys. Its
  // background must be painted for that: by default the toolkit leaves a
  // panel transparent, and the empty text box shows through the panel's text.
  frame->panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  // The frame holds only the menu bar and the panel's text line, laid out
  // for the size it opens at; below it the toolkit is asked to lay out a menu
  // bar narrower than its titles.
  frame->SetMinSize(frame->GetSize());
  return frame;
}

void install_messages() {
  jterror.warn();
  jterror.set_display(help_message);
  input_window.set_history(1000);
  install_loci_console();
}

short file_readable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

void load_config(const std::string& path) { load_configuration(path.c_str()); }

void load_program_config(const char* argv0) {
  std::string cfg = program_config_path(argv0);
  if (file_readable(cfg)) load_config(cfg);
}

void load_current_config() {
  if (file_readable("kinloom.cfg")) load_config("kinloom.cfg");
}

int first_switch_index(int argc, char** argv) {
  return pedigree_file_argument(argc, argv) ? 2 : 1;
}

const char* pedigree_file_argument(int argc, char** argv) {
  if (argc >= 2 && argv[1] && argv[1][0] != '-') return argv[1];
  return nullptr;
}

short apply_switch(const char* arg) { return do_switch(arg); }

short apply_switches(int argc, char** argv) {
  for (int i = first_switch_index(argc, argv); i < argc; ++i) {
    const char* arg = argv[i] ? argv[i] : "";
    if (arg[0] != '-') {
      jterror(ERR_GENERAL, "\nBad switch: %s\n", arg);
      return 0;
    }
    if (!apply_switch(arg)) return 0;
  }
  return 1;
}

void load_start_pedigree(int argc, char** argv) {
  console_repaint repaint;  // no event loop runs yet
  if (const char* name = pedigree_file_argument(argc, argv)) loadfile(name, ped, FORMAT_ASK);
}

void open_command_file(bool only_if_clear) {
  if (pparms.input_file_name.is_null()) return;
  if (!only_if_clear || jterror.stat() == 0) {
    if (input_file) std::fclose(input_file);
    input_file = open_command_stream(pparms.input_file_name);
  }
  pparms.input_file_name.strfree();
}

void run_batch_command() { display(ped, 0); }

void run_batch() {
  console_repaint repaint;  // the event loop waits until the batch ends
  while (input_file && jterror.stat() == 0) {
    run_batch_command();
    jtwindow::keep_painted();
  }
  if (input_file) {
    std::fclose(input_file);
    input_file = nullptr;
  }
}
