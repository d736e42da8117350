// The application object, the main window and its menus.
//
// Every user command enters through MyFrame::OnMenuCommand with the item's
// identifier. The busy flag im_busy refuses a command (or a close request)
// that arrives while another command waits in a modal dialog.
//
// Folder app/shell: the top of the application: the application object,
// the main frame and its menus, the menu dispatch and the start-up steps
// (startup.h). Stands on every command folder; only main.cpp includes it.
#ifndef KINLOOM_APP_APPMAIN_H
#define KINLOOM_APP_APPMAIN_H

#include <vector>

#include "allwx.h"
#include "menu_ids.h"

// One item of the menu bar.
struct menu_entry {
  const char* menu;   // the menu's title
  int id;             // the item's identifier
  const char* label;  // the item's label
};

// Every item, menu by menu ("File", "Output", "Configuration"), in menu order.
const std::vector<menu_entry>& menu_entries();

// The menu bar built from menu_entries(): items without help text, not
// checkable.
wxMenuBar* make_menu_bar();

class AltKeyWindow;

// The main window. Closing it (close box, "Quit") asks first when the
// pedigree is unsaved, and is refused while a command runs.
class MyFrame : public wxFrame {
 public:
  // A frame with the library's default style and name.
  MyFrame(wxFrame* frame, const char* title, int x, int y, int w, int h);
  // Clears mainframeptr when it points here.
  ~MyFrame() override;

  // Runs the menu command id with the common steps around it.
  void OnMenuCommand(int id);
  // 1 when the frame may close: not while a command runs; with unsaved data
  // only when the user answers Yes to "Really quit without saving pedigree
  // data?".
  int OnClose();
  // Iconises or restores the frame, counting the times it was iconised.
  void Iconize(bool iconize = true) override;

  AltKeyWindow* key_catcher = nullptr;  // swallows typed characters
  wxPanel* panel = nullptr;             // the panel with the program's name
  wxStaticText* panel_text = nullptr;   // "KINLOOM (wxWindows version)"
  int iconised = 0;                     // how often the frame was iconised

 private:
  void on_menu(wxCommandEvent& event);
  void on_close_window(wxCloseEvent& event);
  // The action of one menu item (everything but "Quit").
  void run_command(int id);
  // After a command: a named command file is opened and run, then the frame
  // is restored, or deleted when the command file asked to end.
  void command_file_tail();
};

// A multi-line text window of the main frame that drops printable keys.
class AltKeyWindow : public wxTextCtrl {
 public:
  // On frame at (x, y), size width by height (-1: the library's default);
  // style is not used.
  AltKeyWindow(wxFrame* frame, int x, int y, int width, int height, long style);

  // Drops an upper- or lower-case letter, digit, punctuation character or
  // blank; every other key goes on to the text window.
  void OnChar(wxKeyEvent& event);
  // 1 when OnChar drops key code `code`.
  static int drops_key(int code);
};

// The application object: OnInit runs the whole start-up.
class MyApp : public wxApp {
 public:
  // Keeps the program's own argument vector (bytes) for the start-up.
  static void set_arguments(int argc, char** argv);

  // Builds the main frame and runs the start-up; false only when the library
  // could not be used. Ending before the event loop destroys the frame.
  bool OnInit() override;
};

wxDECLARE_APP(MyApp);

// The argument vector handed to the library: argv[0] and every argument
// that is valid UTF-8, then a null. The library converts its arguments to
// text and warns about any it cannot convert; the program itself reads the
// full vector as bytes (MyApp::set_arguments), so a file name in another
// encoding reaches it unchanged and the library never sees it.
std::vector<char*> library_arguments(int argc, char** argv);

#endif  // KINLOOM_APP_APPMAIN_H
