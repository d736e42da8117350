// The application object, the main window, its menus and the key catcher.
#include "appmain.h"

#include <cctype>
#include <string>

#include "adjust.h"
#include "choose.h"
#include "display.h"
#include "file_commands.h"
#include "jterror.h"
#include "kinloom.h"
#include "pedparms.h"
#include "startup.h"
#include "switches.h"
#include "wxstr.h"

// The table drives make_menu_bar: entries of one menu must stay adjacent, and their order here is
// the order on screen. An id added here also needs a case in run_command or handling by
// run_pedigree_file_command, else choosing it does nothing.
const std::vector<menu_entry>& menu_entries() {
  static const std::vector<menu_entry> entries = {
      {"File", ID_LOAD_PED, "Load pre-MAKEPED file"},
      {"File", ID_LOAD_PPD, "Load post-MAKEPED file"},
      {"File", ID_LOAD_SDF, "Load VESTRA SDF file"},
      {"File", ID_LOAD_DAT, "Load KINLOOM DAT file"},
      {"File", ID_LOAD_GED, "Load GEDCOM GED file"},
      {"File", ID_ADJUST, "Adjust pedigree"},
      {"File", ID_SAVE_PEDIGREE, "Save pedigree file"},
      {"File", ID_COMMAND_FILE, "Input command file"},
      {"File", ID_QUIT, "Quit"},
      {"Output", ID_SCREEN, "Display pedigree on screen"},
      {"Output", ID_POSTSCRIPT, "Produce postscript file"},
      {"Output", ID_BMP, "Produce BMP file"},
      {"Output", ID_PRINTER, "Output to printer"},
      {"Output", ID_TEXT_PEDIGREE, "Output text pedigree"},
      {"Configuration", ID_CHANGE_CONFIG, "Change configuration"},
      {"Configuration", ID_LOAD_CONFIG, "Load old configuration"},
      {"Configuration", ID_SAVE_CONFIG, "Save configuration"},
  };
  return entries;
}

// Returns a new bar that the caller must attach to a frame or delete; the menus appended to it
// belong to the bar.
wxMenuBar* make_menu_bar() {
  wxMenuBar* bar = new wxMenuBar;
  wxMenu* menu = nullptr;
  std::string title;
  for (const menu_entry& e : menu_entries()) {
    // A change of title closes the menu being built and starts the next: the tenth entry changes
    // "File" to "Output", so the File menu with its nine items is appended here.
    if (!menu || title != e.menu) {
      if (menu) bar->Append(menu, to_wx(title));
      menu = new wxMenu;
      title = e.menu;
    }
    menu->Append(e.id, to_wx(e.label), wxString(), wxITEM_NORMAL);
  }
  // No change of title follows the last menu, so it is appended after the loop.
  if (menu) bar->Append(menu, to_wx(title));
  return bar;
}

// ---------------------------------------------------------------- MyFrame

MyFrame::MyFrame(wxFrame* frame, const char* title, int x, int y, int w, int h)
    : wxFrame(frame, wxID_ANY, to_wx(title), wxPoint(x, y), wxSize(w, h)) {
  Bind(wxEVT_MENU, &MyFrame::on_menu, this);
  Bind(wxEVT_CLOSE_WINDOW, &MyFrame::on_close_window, this);
}

MyFrame::~MyFrame() {
  // Clears the global pointer only if it still names this frame, so that it is not left dangling.
  if (mainframeptr == this) mainframeptr = nullptr;
}

void MyFrame::on_menu(wxCommandEvent& event) { OnMenuCommand(event.GetId()); }

void MyFrame::on_close_window(wxCloseEvent& event) {
  // A close that cannot be vetoed goes ahead without asking. Otherwise OnClose decides, and it
  // also refuses while a command is running.
  if (event.CanVeto() && !OnClose()) {
    event.Veto();
    return;
  }
  Destroy();
}

void MyFrame::OnMenuCommand(int id) {
  // A command may run dialogs that let further menu events in; those are dropped until
  // command_file_tail clears im_busy.
  if (im_busy) return;
  im_busy = 1;
  jterror.clear();
  if (id == ID_QUIT) {
    // OnClose refuses while im_busy is set, so it must be cleared before asking.
    im_busy = 0;
    if (OnClose()) Destroy();
    return;
  }
  run_command(id);
  command_file_tail();
}

void MyFrame::run_command(int id) {
  // A non-zero result means the id has been dealt with there, so the switch below sees only the
  // other commands.
  if (run_pedigree_file_command(id)) return;
  std::string s;  // the file chosen by the command
  switch (id) {
    case ID_ADJUST:
      do_revising(ped);
      break;
    case ID_COMMAND_FILE:
      // Only the name is stored here; command_file_tail opens and runs the file once this command
      // returns.
      if (choose_file(s, "Select command file to read", command_spec) &&
          !pparms.input_file_name.assign(s.c_str()))
        jterror(ERR_NO_MEMORY, "Out of memory setting input file name");
      break;
    case ID_CHANGE_CONFIG:
      configure();
      break;
    case ID_LOAD_CONFIG:
      if (choose_file(s, "Select configuration file to load", cfg_spec)) load_configuration(s.c_str());
      break;
    case ID_SAVE_CONFIG:
      if (choose_save_file(s, "Select file to save to (kinloom.cfg for new default)", cfg_spec))
        save_configuration(s.c_str());
      break;
    case ID_SCREEN: display(ped, 7); break;
    case ID_POSTSCRIPT: display(ped, 2); break;
    case ID_BMP: display(ped, 3); break;
    case ID_PRINTER: display(ped, 6); break;
    case ID_TEXT_PEDIGREE: display(ped, 1); break;
    default:
      break;
  }
}

// Runs after every command except Quit, since "Input command file" or an -m switch given to
// "Change configuration" may have named a command file.
void MyFrame::command_file_tail() {
  open_command_file(false);
  prompt_window.suspend();
  if (input_file) Iconize(true);  // out of the way while the command file runs
  run_batch();
  if (I_want_to_exit) {
    Destroy();  // im_busy stays set: nothing more runs before the frame is gone
    return;
  }
  Iconize(false);
  im_busy = 0;
}

void MyFrame::Iconize(bool iconize) {
  // Counts requests to iconise; restoring the window does not lower the count.
  if (iconize) ++iconised;
  wxFrame::Iconize(iconize);
}

int MyFrame::OnClose() {
  if (im_busy) return 0;
  if (saved) return 1;
  int answer = wxMessageBox(wxASCII_STR("Really quit without saving pedigree data?"),
                            wxASCII_STR("KINLOOMW message"), wxYES_NO, nullptr);
  return answer == wxYES ? 1 : 0;
}

// ----------------------------------------------------------- AltKeyWindow

AltKeyWindow::AltKeyWindow(wxFrame* frame, int x, int y, int width, int height, long style)
    : wxTextCtrl(frame, wxID_ANY, wxString(), wxPoint(x, y), wxSize(width, height), wxTE_MULTILINE) {
  (void)style;
  Bind(wxEVT_CHAR, &AltKeyWindow::OnChar, this);
}

int AltKeyWindow::drops_key(int code) {
  // The character class functions are defined only for unsigned char values and EOF, so special
  // keys such as the arrows (codes above 255) must be let through first.
  if (code < 0 || code > 255) return 0;
  return (std::isupper(code) || std::islower(code) || std::isdigit(code) || std::ispunct(code) ||
          std::isblank(code))
             ? 1
             : 0;
}

void AltKeyWindow::OnChar(wxKeyEvent& event) {
  if (drops_key(event.GetKeyCode())) return;
  // Skipping passes the key on to the text control. A letter such as 'a' (97) returns before this
  // and is never typed, while Enter (13) gets here.
  event.Skip();
}

// ------------------------------------------------------------------ MyApp

namespace {
int g_argc = 0;
char** g_argv = nullptr;
}  // namespace

// Leaves out arguments that are not valid UTF-8, except the program name. The result borrows the
// strings of argv and ends with a null pointer, so the argument count is size() - 1.
std::vector<char*> library_arguments(int argc, char** argv) {
  std::vector<char*> out;
  for (int i = 0; i < argc && argv[i]; ++i)
    if (i == 0 || wxConvUTF8.ToWChar(nullptr, 0, argv[i]) != wxCONV_FAILED) out.push_back(argv[i]);
  out.push_back(nullptr);
  return out;
}

// Keeps the pointers, not copies: argv must stay valid until OnInit has finished, and the call
// must come before it.
void MyApp::set_arguments(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
}

bool MyApp::OnInit() {
  // The library's argument vector, as bytes, when main did not hand over
  // the program's own.
  std::vector<std::string> arg_text;
  std::vector<char*> arg_ptrs;
  int ac = g_argc;
  char** av = g_argv;
  if (!av) {
    for (int i = 0; i < argc; ++i) arg_text.push_back(from_wx(argv[i]));
    // Pointers are taken only once arg_text is complete, because its growth could move the
    // strings.
    for (std::string& a : arg_text) arg_ptrs.push_back(&a[0]);
    arg_ptrs.push_back(nullptr);
    ac = argc;
    av = arg_ptrs.data();
  }

  use_c_numbers();
  quiet_library_log();
  install_wx_error_box();
  select_printing();
  MyFrame* frame = build_main_frame();
  install_messages();
  // The order matters: where two of these steps set the same value, the later one wins.
  load_program_config(ac > 0 ? av[0] : nullptr);
  load_current_config();
  if (!apply_switches(ac, av)) wxExit();
  load_start_pedigree(ac, av);
  open_command_file(true);
  run_batch();
  // A start-up batch run that asks to exit destroys the frame before it reaches Show.
  if (I_want_to_exit) {
    frame->Destroy();
    return true;
  }
  frame->Show(true);
  return true;
}
