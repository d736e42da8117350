// Test helpers for code that opens modal dialogs.
//
// A modal dialog that really showed would wait for a person and block a
// headless run, so every modal dialog of a GUI test is answered through the
// library's modal-dialog hook (wx/testing.h) without being shown:
//
//   wxTEST_DIALOG(frame->OnMenuCommand(8),
//                 wxExpectModal<wxMessageDialog>(wxNO));
//
// The expectations are met in order. A dialog that is not expected (or of
// another kind than the next expectation) fails the test with its
// description and is answered with Cancel. Outside a wxTEST_DIALOG block the
// harness (gui_main.cpp) keeps an unexpected_dialog_guard registered, which
// does the same. An expectation that was never met fails the test too,
// unless it was marked .Optional().
//
// Answers for the dialogs the program opens:
//   wxExpectModal<wxMessageDialog>(wxYES)      a message box (wxYES, wxNO, wxOK, wxCANCEL)
//   expect_message(wxOK, &seen)                the same, recording the box's text
//   expect_text("value") / expect_text_cancel() a text-entry dialog
//   expect_choice(2)                           a single-choice dialog
//   expect_file("/path/name.dat")              a file dialog
//   expect_dialog<my_dialog>(fn)               a dialog of our own: fn(dlg) gives the code
//
// error_capture.h captures what the error channel reports without any box;
// it works in GUI tests as in headless ones.
#ifndef KINLOOM_TESTS_GUI_TEST_H
#define KINLOOM_TESTS_GUI_TEST_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "allwx.h"
#include "wxstr.h"

#include <wx/choicdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#define wxTEST_DIALOG_HOOK_CLASS kinloom_test_hook
#include <wx/testing.h>

// The hook of every wxTEST_DIALOG block: failures are test failures at the
// block's line, and a dialog that no expectation answers gets Cancel.
class kinloom_test_hook : public wxTestingModalHook {
 public:
  kinloom_test_hook(const char* file, int line, const char* func)
      : wxTestingModalHook(file, line, func), file_(file ? file : __FILE__), line_(line) {}

 protected:
  int Enter(wxDialog* dlg) override {
    int ret = wxTestingModalHook::Enter(dlg);
    return ret == wxID_NONE ? wxID_CANCEL : ret;
  }
  void ReportFailure(const wxString& msg) override { ADD_FAILURE_AT(file_, line_) << from_wx(msg); }

 private:
  const char* file_;
  int line_;
};

// Describes a dialog for a failure message: a message box by its text,
// any other dialog by its class and title.
inline std::string describe_dialog(wxDialog* dlg) {
  if (auto* box = dynamic_cast<wxMessageDialog*>(dlg))
    return "a message box \"" + from_wx(box->GetMessage()) + "\"";
  return std::string("a dialog of type ") + typeid(*dlg).name() + " titled \"" + from_wx(dlg->GetTitle()) +
         "\"";
}

// Registered for the whole run by the harness: a modal dialog outside any
// wxTEST_DIALOG block fails the running test and is answered with Cancel.
class unexpected_dialog_guard : public wxModalDialogHook {
 public:
  unexpected_dialog_guard() { Register(); }

 protected:
  int Enter(wxDialog* dlg) override {
    ADD_FAILURE() << describe_dialog(dlg) << " was shown outside wxTEST_DIALOG";
    return wxID_CANCEL;
  }
};

// What an expectation saw of the dialog it answered.
struct seen_dialog {
  int count = 0;          // how many dialogs were answered
  std::string message;    // a message box's or file dialog's message
  std::string caption;    // the title
  long style = 0;         // a message box's style bits
  std::string wildcard;   // a file dialog's wildcard
  bool save_style = false;  // a file dialog for saving (a new name can be given)
};

namespace gui_test_detail {

inline int answer_id(int answer) {
  switch (answer) {
    case wxYES: return wxID_YES;
    case wxNO: return wxID_NO;
    case wxOK: return wxID_OK;
    case wxCANCEL: return wxID_CANCEL;
    case wxHELP: return wxID_HELP;
    default: return answer;
  }
}

}  // namespace gui_test_detail

// Runs the library's pending events until done() holds or about `seconds`
// have passed; returns done().
inline bool pump_events_until(const std::function<bool()>& done, int seconds = 2) {
  for (int i = 0; i < 100 * seconds; ++i) {
    if (done()) return true;
    if (wxEventLoopBase::GetActive()) {
      wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
    } else {
      wxGUIEventLoop loop;
      wxEventLoopActivator active(&loop);
      loop.YieldFor(wxEVT_CATEGORY_ALL);
    }
    if (done()) return true;
    wxMilliSleep(10);
  }
  return done();
}

// Runs the events that are pending now.
inline void pump_events() {
  pump_events_until([] { return false; });
}

// A message box answered with `answer` (wxYES, wxNO, wxOK, wxCANCEL); its
// message, caption and style are recorded into *seen when given.
class expect_message : public wxExpectModalBase<wxMessageDialog, expect_message> {
 public:
  explicit expect_message(int answer, seen_dialog* seen = nullptr)
      : id_(gui_test_detail::answer_id(answer)), seen_(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    if (seen_) {
      ++seen_->count;
      seen_->message = from_wx(dlg->GetMessage());
      seen_->caption = from_wx(dlg->GetCaption());
      seen_->style = dlg->GetMessageDialogStyle();
    }
    return id_;
  }
  wxString GetDefaultDescription() const override { return wxASCII_STR("a message box"); }

 private:
  int id_;
  seen_dialog* seen_;
};

// A text-entry dialog: the field is set to `value`, then the dialog ends
// with `id` (wxID_OK or wxID_CANCEL).
class expect_text : public wxExpectModalBase<wxTextEntryDialog, expect_text> {
 public:
  explicit expect_text(const std::string& value, int id = wxID_OK, seen_dialog* seen = nullptr)
      : value_(value), id_(id), seen_(seen) {}

 protected:
  int OnInvoked(wxTextEntryDialog* dlg) const override {
    if (seen_) {
      ++seen_->count;
      seen_->caption = from_wx(dlg->GetTitle());
    }
    dlg->SetValue(to_wx(value_));
    return id_;
  }
  wxString GetDefaultDescription() const override { return wxASCII_STR("a text-entry dialog"); }

 private:
  std::string value_;
  int id_;
  seen_dialog* seen_;
};

// A text-entry dialog answered with Cancel.
inline expect_text expect_text_cancel(seen_dialog* seen = nullptr) {
  return expect_text(std::string(), wxID_CANCEL, seen);
}

// A single-choice dialog: line `selection` is chosen, then the dialog ends
// with `id`.
class expect_choice : public wxExpectModalBase<wxSingleChoiceDialog, expect_choice> {
 public:
  explicit expect_choice(int selection, int id = wxID_OK) : selection_(selection), id_(id) {}

 protected:
  int OnInvoked(wxSingleChoiceDialog* dlg) const override {
    if (selection_ >= 0) dlg->SetSelection(selection_);
    return id_;
  }
  wxString GetDefaultDescription() const override { return wxASCII_STR("a single-choice dialog"); }

 private:
  int selection_;
  int id_;
};

// A file dialog that returns `path` (absolute, bytes) and ends with `id`.
// On GTK the dialog takes the path asynchronously, so events are run until
// GetPath() gives it back. An open dialog only takes a file that exists: a
// path that does not is created empty for that moment and removed again
// before the dialog returns (its directory must exist).
class expect_file : public wxExpectModalBase<wxFileDialog, expect_file> {
 public:
  explicit expect_file(const std::string& path, int id = wxID_OK, seen_dialog* seen = nullptr)
      : path_(path), id_(id), seen_(seen) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    if (seen_) {
      ++seen_->count;
      seen_->message = from_wx(dlg->GetMessage());
      seen_->wildcard = from_wx(dlg->GetWildcard());
      seen_->save_style = dlg->HasFlag(wxFD_SAVE);
    }
    if (id_ != wxID_OK) return id_;
    bool made = false;
    if (!dlg->HasFlag(wxFD_SAVE) && !path_.empty()) {
      if (std::FILE* probe = std::fopen(path_.c_str(), "r")) {
        std::fclose(probe);
      } else if (std::FILE* f = std::fopen(path_.c_str(), "w")) {
        std::fclose(f);
        made = true;
      }
    }
    wxString want = to_wx(path_);
    dlg->SetPath(want);
    // A busy machine (a sanitizer build, other builds) can take seconds.
    bool taken = pump_events_until([&] { return dlg->GetPath() == want; }, 20);
    if (made) std::remove(path_.c_str());
    if (!taken)
      ADD_FAILURE() << "the file dialog did not take the path " << path_ << " (it has "
                    << from_wx(dlg->GetPath()) << ")";
    return id_;
  }
  wxString GetDefaultDescription() const override { return wxASCII_STR("a file dialog"); }

 private:
  std::string path_;
  int id_;
  seen_dialog* seen_;
};

// A file dialog answered with Cancel.
inline expect_file expect_file_cancel(seen_dialog* seen = nullptr) {
  return expect_file(std::string(), wxID_CANCEL, seen);
}

// A dialog of type T (one of our own wxDialog classes): `answer` gets the
// dialog, may fill it in or inspect it, and returns the code ShowModal gives.
template <class T>
class expect_dialog : public wxExpectModalBase<T, expect_dialog<T>> {
 public:
  explicit expect_dialog(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

 protected:
  int OnInvoked(T* dlg) const override { return answer_(dlg); }

 private:
  std::function<int(T*)> answer_;
};

#endif  // KINLOOM_TESTS_GUI_TEST_H
