// The application's file chooser.
#include <wx/filedlg.h>

#include "choose.h"
#include "wxstr.h"

namespace {
// Wraps the wxWidgets file selector for opening and for saving; the two public functions differ
// only in the flags they pass to choose_with.
const char kept_spec[] = "*.*";  // the wildcard when the caller gives none

short choose_with(std::string& s, const char* pr, const char* supplied_spec, int flags) {
  std::string spec = supplied_spec ? supplied_spec : kept_spec;
  wxString path = wxFileSelector(to_wx(pr ? pr : "Choose file"), wxString(), to_wx(spec), wxString(),
                                 to_wx(spec), flags);
  // The selector answers a cancel with an empty path. Assigning s only after this test keeps the
  // caller's text on a cancel.
  if (path.empty()) return 0;
  s = from_wx(path);
  return 1;
}
}  // namespace

short choose_file(std::string& s, const char* pr, const char* supplied_spec) {
  return choose_with(s, pr, supplied_spec, 0);
}

short choose_save_file(std::string& s, const char* pr, const char* supplied_spec) {
  return choose_with(s, pr, supplied_spec, wxFD_SAVE);
}
