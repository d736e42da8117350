// jtwindow: a console text window with printf-style output and modal line
// input with an optional history.
//
// A console is a framed, scrollable text window placed on the text-cell grid
// (rows r1 to r2, columns c1 to c2; see textcell.h). Consoles are global
// objects built before the library starts, so nothing touches a window until
// the first operation that needs one creates the frame (hidden); output shows
// and restores it, suspend iconises it. Closing the frame with its close box
// only hides it, so later output finds it again; if the library destroys the
// frame (with its parent), the next use builds a new one.
//
// Output is held in the console and put into its text window in one piece
// when the event loop next runs, when a quarter of a second has passed since
// the text window was last brought up to date, before any modal dialog
// shows, and whenever a caller looks inside (get_frame, get_textwin): a
// program that writes a line for every step of a batch run does not wait on
// the display server for each line. Showing and restoring the frame happen
// at once, but only when it is hidden or iconised.
//
// While the program works without its event loop (a batch run, under a
// console_repaint), nothing else would bring the consoles to the screen: then
// the held output goes in, and the library is let repaint the windows, at
// least every quarter of a second while output goes on or keep_painted is
// called. Only window events are handled then (painting, mapping, sizes, a
// close box); typed keys, clicks and the program's own queued calls wait
// for the event loop, so no command can start.
//
// Line input asks in a modal text-entry dialog at the console's top-left
// cell. With a history (set_history
// and at least one stored answer) the dialog has a History button that
// offers the earlier answers, newest first, in the list chooser.
#ifndef JTKIT_GUI_JTWINDOW_H
#define JTKIT_GUI_JTWINDOW_H

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "allwx.h"
#include "jtdlist.h"

// Pixels per text column and per text row: the main frame's character width
// and height, set once by the first console or form that needs them; 0 until
// then.
extern float xscale;
extern float yscale;

// The button that closed the last toolkit dialog: 1 OK, 4 Cancel, 8 History.
extern short jtDialogButtonPressed;

// Sets xscale and yscale from w's character size (the library's normal font
// when w is null).
void set_scale(wxWindow* w);

// The button id of the History button (also what a test answers for it).
const int jtID_HISTORY = wxID_YES;

// The modal text-entry dialog with OK, Cancel and History buttons.
class jt_history_dialog : public wxDialog {
 public:
  jt_history_dialog(wxWindow* parent, const wxString& message, const wxString& caption,
                    const wxString& value, const wxPoint& pos);
  wxString GetValue() const { return text->GetValue(); }
  void SetValue(const wxString& v) { text->SetValue(v); }
  wxTextCtrl* GetTextCtrl() const { return text; }

 private:
  wxTextCtrl* text;  // the answer field, 320 pixels wide
};

// Asks with jt_history_dialog at (x, y) (300 for a negative value).
// The text when OK or History closed it (jtDialogButtonPressed 1 or 8);
// nothing on Cancel or the close box (4). Texts are bytes; an answer left as
// default_value keeps default_value's bytes.
std::optional<std::string> wxGetTextWithHistory(const char* message, const char* caption,
                                                const char* default_value, wxWindow* parent, short x,
                                                short y);

// Callbacks of the toolkit's dialog buttons: set jtDialogButtonPressed to 1,
// 4 or 8 and end the button's dialog.
void jtDialogOkButton(wxButton& button, wxCommandEvent& event);
void jtDialogCancelButton(wxButton& button, wxCommandEvent& event);
void jtDialogYesButton(wxButton& button, wxCommandEvent& event);

// A button that knows its dialog and calls a callback of the form above.
class jtButton : public wxButton {
 public:
  typedef void (*callback)(wxButton& button, wxCommandEvent& event);
  jtButton(wxDialog* dd, wxWindow* panel, callback func, const char* label, short x, short y,
           short width, short height);
  wxDialog* d;  // the dialog the button belongs to
};

class jtwindow {
 public:
  // A console over rows r1 to r2 and columns c1 to c2 (r1 below 0: the
  // library chooses the geometry). A null parentptr means &mainframeptr.
  // No window is made yet; no history.
  jtwindow(wxFrame** parentptr, const char* title, short r1, short c1, short r2, short c2);
  // The same with the library's geometry.
  jtwindow(wxFrame** parentptr, const char* title);
  // Releases the history. The frame belongs to the library: a frame still
  // alive is detached from this console and handed to the library's
  // deferred destruction.
  ~jtwindow();
  jtwindow(const jtwindow&) = delete;
  jtwindow& operator=(const jtwindow&) = delete;

  // Makes the history list if there is none; budget sz characters.
  void set_history(short sz);
  void clear();    // creates the window if needed; empties its text
  void suspend();  // creates the window if needed; iconises it
  void select();   // creates the window if needed; restores and shows it
  short close();   // as suspend; 1

  void putch(char c);          // select, then append c
  void print(const char* s);   // select, then append the text (any length)
  void puts(const char* s);    // print, then a newline
  // A newline unless the text since the last clear is empty or ends with
  // one: what is printed next starts a line of its own.
  void new_line();
  // Formats (any length) and prints; 1.
  short vprintf(const char* format, va_list args);
  short printf(const char* format, ...);
  // Command-file input: the stream's fgets; the window is not involved.
  char* fgets(char* s, short len, FILE* fp);
  // Line input (see the header comment). s holds l bytes (l = -1: 60) and
  // offers its text first; pr (null: no message) clears the window first.
  // 1 with at most l - 1 bytes of the answer in s; 0 when cancelled (s is
  // left as it was).
  short gets(char* s, short l, const char* pr);

  short get_r1() const { return r1; }
  short get_c1() const { return c1; }

  // Puts the output held so far into the text window (nothing before the
  // window exists).
  void flush();
  // flush() on every console: before a modal dialog waits for the user.
  static void flush_all();
  // Under a console_repaint, when a quarter of a second has passed since the
  // consoles were last repainted: flush_all, then let the library handle the
  // window events waiting (painting), none of the user's input. Else nothing.
  static void keep_painted();
  // flush_all, then the window events waiting (painting), none of the
  // user's input: for a wait outside a console_repaint (a print command).
  static void repaint_now();

  // For callers that look inside: the frame and text window (null before
  // creation), brought up to date first; the history and its use.
  wxFrame* get_frame() {
    flush();
    return frame;
  }
  wxTextCtrl* get_textwin() {
    flush();
    return textwin;
  }
  jtzGDListchar* get_history() const { return old_lines; }
  short get_history_used() const { return history_used; }
  short get_history_size() const { return history_size; }
  int iconise_count() const { return iconised; }  // calls of suspend / close

 private:
  void create();                                    // the frame on first use
  void forget_frame();                              // the frame went away
  void flush_later();                               // flush when the event loop runs, or now when due
  std::optional<std::string> ask(const std::string& offered, const char* pr, wxWindow* parent);

  jtzGDListchar* old_lines;  // the history, newest first; owning; null until set_history
  short history_size;        // budget in characters; 0 = no history
  short history_used;        // characters held in the history
  wxTextCtrl* textwin;       // the text area filling the frame
  wxFrame* frame;            // the console's frame
  wxFrame** parentptr;       // where the parent frame's pointer lives
  unsigned char inited;      // 1 once the frame and text window exist
  short r1, r2;              // top and bottom text row; r1 < 0: library geometry
  short c1, c2;              // left and right text column
  std::string title_str;     // the frame's title (bytes)
  int iconised;              // how often the frame was iconised
  std::shared_ptr<jtwindow*> self;  // what the frame's handlers reach; null once this console is gone
  wxString pending;          // output not yet in the text window
  bool pending_clear;        // the text window is to be emptied before pending goes in
  bool flush_posted;         // a flush waits for the event loop
  bool iconic;               // suspend iconised the frame and nothing restored it since
  bool line_start;           // the text since the last clear is empty or ends with a newline
  std::chrono::steady_clock::time_point last_flush;  // when the text window was last brought up to date
  jtwindow* next_console;    // the next live console (flush_all)
};

// While one lives, the program works without its event loop (a batch run):
// the consoles keep painted (jtwindow::keep_painted). Scopes may nest.
class console_repaint {
 public:
  console_repaint();
  ~console_repaint();
  console_repaint(const console_repaint&) = delete;
  console_repaint& operator=(const console_repaint&) = delete;
};

#endif  // JTKIT_GUI_JTWINDOW_H
