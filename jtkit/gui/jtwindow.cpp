// The console windows and their line input.
#include "jtwindow.h"

#include <cstdlib>
#include <cstring>

#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include "jterror.h"
#include "jterror_wx.h"
#include "jthistory.h"
#include "jtitems.h"
#include "textcell.h"
#include "winmenu.h"
#include "wxstr.h"

// Runs console windows that print text and ask for lines through modal dialogs. Output goes
// through select, which has create build the frame on first use, and then to the text control.
// Input goes from gets to ask, which shows either a plain entry dialog or one with a History
// button, and gets then stores the answer and copies it out. The dialogs report through
// jtDialogButtonPressed, which ask reads after each round. The frame's event handlers reach the
// console through a shared pointer cell, so they may outlive it.
float xscale = 0;
float yscale = 0;
short jtDialogButtonPressed = 0;

// Each call replaces both values, so windows placed later would use a different grid. create
// therefore calls this only while xscale is 0.
void set_scale(wxWindow* w) {
  if (w) {
    xscale = static_cast<float>(w->GetCharWidth());
    yscale = static_cast<float>(w->GetCharHeight());
    return;
  }
  wxScreenDC dc;
  dc.SetFont(*wxNORMAL_FONT);
  xscale = static_cast<float>(dc.GetCharWidth());
  yscale = static_cast<float>(dc.GetCharHeight());
}

// ---------------------------------------------------------------------------
// The history dialog.

namespace {

// The code is set before the dialog ends, so it is already there when ShowModal returns. EndModal
// is valid only for a modal dialog; a modeless one is just hidden.
void end_with(wxButton& button, int id, short pressed) {
  jtDialogButtonPressed = pressed;
  wxDialog* dlg = dynamic_cast<wxDialog*>(wxGetTopLevelParent(&button));
  if (!dlg) return;
  if (dlg->IsModal())
    dlg->EndModal(id);
  else
    dlg->Show(false);
}

}  // namespace

void jtDialogOkButton(wxButton& button, wxCommandEvent&) { end_with(button, wxID_OK, 1); }
void jtDialogCancelButton(wxButton& button, wxCommandEvent&) { end_with(button, wxID_CANCEL, 4); }
void jtDialogYesButton(wxButton& button, wxCommandEvent&) { end_with(button, jtID_HISTORY, 8); }

jtButton::jtButton(wxDialog* dd, wxWindow* panel, callback func, const char* label, short x, short y,
                   short width, short height)
    : wxButton(panel, wxID_ANY, to_wx(label), wxPoint(x, y), wxSize(width, height), 0), d(dd) {
  // With a null func nothing is bound, and the click travels on to the parent windows.
  if (func)
    Bind(wxEVT_BUTTON, [this, func](wxCommandEvent& e) { func(*this, e); });
}

jt_history_dialog::jt_history_dialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                     const wxString& value, const wxPoint& pos)
    : wxDialog(parent, wxID_ANY, caption, pos, wxSize(500, 160), wxDEFAULT_DIALOG_STYLE) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(message)), 0, wxALL, 8);
  text = new wxTextCtrl(this, wxID_ANY, value, wxDefaultPosition, wxSize(320, -1));
  top->Add(text, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(this, wxID_OK, wxASCII_STR("OK"));
  wxButton* cancel = new wxButton(this, wxID_CANCEL, wxASCII_STR("Cancel"));
  wxButton* history = new wxButton(this, jtID_HISTORY, wxASCII_STR("History"));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  buttons->Add(history, 0, wxALL, 4);
  top->Add(buttons, 0, wxALL, 4);
  ok->SetDefault();
  ok->Bind(wxEVT_BUTTON, [ok](wxCommandEvent& e) { jtDialogOkButton(*ok, e); });
  cancel->Bind(wxEVT_BUTTON, [cancel](wxCommandEvent& e) { jtDialogCancelButton(*cancel, e); });
  history->Bind(wxEVT_BUTTON, [history](wxCommandEvent& e) { jtDialogYesButton(*history, e); });
  SetSizerAndFit(top);
  text->SetFocus();
}

std::optional<std::string> wxGetTextWithHistory(const char* message, const char* caption,
                                                const char* default_value, wxWindow* parent, short x,
                                                short y) {
  if (x < 0) x = 300;
  if (y < 0) y = 300;
  jt_history_dialog dlg(parent, to_wx(message), to_wx(caption), to_wx(default_value), wxPoint(x, y));
  jtDialogButtonPressed = 4;  // anything but a button counts as Cancel
  int rc = dlg.ShowModal();
  // A button sets the code itself; an answered dialog (a test) only returns.
  if (rc == wxID_OK) jtDialogButtonPressed = 1;
  else if (rc == jtID_HISTORY) jtDialogButtonPressed = 8;
  else jtDialogButtonPressed = 4;
  // History returns the typed text as well, so that ask can offer it again.
  if (jtDialogButtonPressed == 1 || jtDialogButtonPressed == 8)
    return from_wx_keep(dlg.GetValue(), default_value);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The console.

namespace {

jtwindow* first_console = nullptr;  // the live consoles, newest first

// Held output goes into the text window at least this often while output
// goes on; under a console_repaint the consoles are repainted as often.
const std::chrono::milliseconds flush_interval(250);

int repaint_scopes = 0;   // console_repaint objects alive
bool repainting = false;  // keep_painted is handling window events
std::chrono::steady_clock::time_point last_repaint;  // when keep_painted last did

// Brings every console up to date before a modal dialog waits for the user,
// so that the prompt it answers is there to read.
class console_flush_hook : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override {
    jtwindow::flush_all();
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// Registers the hook once, when the first console window is made (the
// library is running by then). It lives for the run.
void register_flush_hook() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  (new console_flush_hook)->Register();
}

}  // namespace

jtwindow::jtwindow(wxFrame** parentptr_, const char* title, short r1_, short c1_, short r2_, short c2_)
    : old_lines(nullptr),
      history_size(0),
      history_used(0),
      textwin(nullptr),
      frame(nullptr),
      parentptr(parentptr_ ? parentptr_ : &mainframeptr),
      inited(0),
      r1(r1_),
      r2(r2_),
      c1(c1_),
      c2(c2_),
      title_str(title ? title : ""),
      iconised(0),
      self(std::make_shared<jtwindow*>(this)),
      pending_clear(false),
      flush_posted(false),
      iconic(false),
      line_start(true),
      last_flush(),
      next_console(first_console) {
  first_console = this;
}

jtwindow::jtwindow(wxFrame** parentptr_, const char* title) : jtwindow(parentptr_, title, -1, -1, -1, -1) {}

jtwindow::~jtwindow() {
  delete old_lines;  // an owning list: frees its lines
  *self = nullptr;   // the frame's handlers and a queued flush no longer reach this console
  for (jtwindow** p = &first_console; *p; p = &(*p)->next_console) {
    if (*p == this) {
      *p = next_console;
      break;
    }
  }
  if (frame && wxTheApp) frame->Destroy();
}

void jtwindow::forget_frame() {
  frame = nullptr;
  textwin = nullptr;
  inited = 0;
  pending.clear();  // it was for the window that went
  pending_clear = false;
  iconic = false;
  line_start = true;
}

void jtwindow::flush() {
  flush_posted = false;
  if (!inited || !textwin || (!pending_clear && pending.empty())) return;
  last_flush = std::chrono::steady_clock::now();
  if (pending_clear) textwin->Clear();
  if (!pending.empty()) textwin->AppendText(pending);
  pending.clear();
  pending_clear = false;
}

void jtwindow::flush_all() {
  for (jtwindow* c = first_console; c; c = c->next_console) c->flush();
}

void jtwindow::keep_painted() {
  if (repaint_scopes == 0) return;
  if (std::chrono::steady_clock::now() - last_repaint < flush_interval) return;
  repaint_now();
}

void jtwindow::repaint_now() {
  if (repainting || !wxTheApp) return;
  repainting = true;
  flush_all();
  // Window events only: keys, clicks and the program's own queued events
  // wait for the event loop.
  if (wxEventLoopBase* running = wxEventLoopBase::GetActive()) {
    running->YieldFor(wxEVT_CATEGORY_UI);
  } else {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    loop.YieldFor(wxEVT_CATEGORY_UI);
  }
  last_repaint = std::chrono::steady_clock::now();
  repainting = false;
}

console_repaint::console_repaint() { ++repaint_scopes; }
console_repaint::~console_repaint() { --repaint_scopes; }

void jtwindow::flush_later() {
  if (repaint_scopes) keep_painted();
  if (!pending_clear && pending.empty()) return;  // keep_painted put it in
  if (std::chrono::steady_clock::now() - last_flush >= flush_interval || !wxTheApp) {
    flush();
    return;
  }
  if (flush_posted) return;
  flush_posted = true;
  std::shared_ptr<jtwindow*> link = self;
  wxTheApp->CallAfter([link] {
    if (*link) (*link)->flush();
  });
}

void jtwindow::create() {
  if (inited && frame) return;
  wxWindow* parent = *parentptr;
  wxPoint pos = wxDefaultPosition;
  wxSize size = wxDefaultSize;
  if (r1 >= 0) {
    if (xscale == 0) set_scale(parent);
    cell_rect r = console_rect(r1, c1, r2, c2, xscale, yscale);
    pos = wxPoint(r.x, r.y);
    size = wxSize(r.width, r.height);
  }
  frame = new wxFrame(parent, wxID_ANY, to_wx(title_str), pos, size, wxDEFAULT_FRAME_STYLE);
  textwin = new wxTextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY);
  // The close box hides the console; it stays ours until the library
  // destroys it (with its parent, or at the end of the run).
  std::shared_ptr<jtwindow*> link = self;
  wxFrame* f = frame;
  frame->Bind(wxEVT_CLOSE_WINDOW, [link, f](wxCloseEvent& e) {
    if (*link && e.CanVeto()) {
      e.Veto();
      f->Hide();
    } else {
      e.Skip();
    }
  });
  frame->Bind(wxEVT_DESTROY, [link, f](wxWindowDestroyEvent& e) {
    if (*link && e.GetEventObject() == f) (*link)->forget_frame();
    e.Skip();
  });
  inited = 1;
  register_flush_hook();
}

// A second call keeps the stored lines and changes only the budget, which history_store receives
// at the next answered gets.
void jtwindow::set_history(short sz) {
  if (!old_lines) old_lines = new jtzGDListchar(1);
  history_size = sz;
}

void jtwindow::clear() {
  create();
  pending.clear();
  pending_clear = true;
  line_start = true;
  flush_later();
}

void jtwindow::suspend() {
  create();
  ++iconised;
  frame->Iconize(true);
  iconic = true;
}

void jtwindow::select() {
  create();
  // Each call to the library here is a request to the display server:
  // made only when the frame is not already up.
  if (iconic || frame->IsIconized()) {
    frame->Iconize(false);
    iconic = false;
  }
  if (!frame->IsShown()) frame->Show(true);
}

short jtwindow::close() {
  suspend();
  return 1;
}

void jtwindow::putch(char c) {
  char s[2] = {c, 0};
  if (c == 0) {
    select();
    return;
  }
  print(s);
}

void jtwindow::print(const char* s) {
  select();
  if (!s || !*s) return;
  pending += to_wx(s);  // each piece by the bytes-to-text rule
  line_start = s[std::strlen(s) - 1] == '\n';
  flush_later();
}

// A null or empty s still gives the newline.
void jtwindow::puts(const char* s) {
  print(s);
  putch('\n');
}

void jtwindow::new_line() {
  if (!line_start) putch('\n');
}

short jtwindow::vprintf(const char* format, va_list args) {
  std::string text = jt_vformat(format, args);
  print(text.c_str());
  return 1;
}

short jtwindow::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Inside the class this name finds the member vprintf, so the text goes to the console and not
  // to standard output.
  vprintf(format, args);
  va_end(args);
  return 1;
}

char* jtwindow::fgets(char* s, short len, FILE* fp) {
  if (!s || len <= 0 || !fp) return nullptr;
  // The std:: is needed: a plain fgets would find this member and call itself.
  return std::fgets(s, len, fp);
}

std::optional<std::string> jtwindow::ask(const std::string& first_offer, const char* pr, wxWindow* parent) {
  int x = cell_x(c1, xscale), y = cell_y(r1, yscale);
  const char* message = pr ? pr : "";
  bool with_history = old_lines && history_size != 0 && history_used != 0;
  if (!with_history) {
    // A text-entry dialog of our own: OK on an empty line and Cancel differ.
    // At the console's corner: wxCENTRE would move it to the middle.
    wxTextEntryDialog dlg(parent, to_wx(message), wxASCII_STR("Input text"), to_wx(first_offer),
                          wxTextEntryDialogStyle & ~wxCENTRE, wxPoint(x, y));
    if (dlg.ShowModal() != wxID_OK) return std::nullopt;
    return from_wx_keep(dlg.GetValue(), first_offer.c_str());
  }
  std::string offered = first_offer;
  for (;;) {
    std::optional<std::string> answer =
        wxGetTextWithHistory(message, "Input text", offered.c_str(), parent, static_cast<short>(x),
                             static_cast<short>(y));
    if (jtDialogButtonPressed != 8) return answer;
    offered = answer ? *answer : std::string();
    winmenu chooser(static_cast<short>(r1 + 1), static_cast<short>(c1 + 1), 0, 0, &mainframeptr);
    short n = chooser.choose(*old_lines, 0);
    if (n > 0) {
      old_lines->start();
      for (short i = 1; i < n; ++i) ++(*old_lines);
      const char* line = old_lines->get();
      if (line) offered = line;
    }
  }
}

short jtwindow::gets(char* s, short l, const char* pr) {
  create();
  std::string offered = s ? s : "";
  if (pr) {
    pending.clear();
    pending_clear = true;
    line_start = true;
  }
  flush();  // the console as it stands while the dialog waits
  std::optional<std::string> answer = ask(offered, pr, *parentptr);
  if (answer && old_lines) history_store(*old_lines, history_size, history_used, answer->c_str());
  if (l == -1) l = 60;
  if (!answer) return 0;
  if (s && l > 0) {
    size_t n = text_cut_length(answer->c_str(), static_cast<size_t>(l - 1));
    std::memcpy(s, answer->data(), n);
    s[n] = 0;
  }
  return 1;
}
