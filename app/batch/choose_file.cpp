// The application's file chooser.
#include <wx/filedlg.h>

#include "choose.h"
#include "wxstr.h"

namespace {
const char kept_spec[] = "*.*";  // the wildcard when the caller gives none
}

short choose_file(std::string& s, const char* pr, const char* supplied_spec) {
  std::string spec = supplied_spec ? supplied_spec : kept_spec;
  wxString path = wxFileSelector(to_wx(pr ? pr : "Choose file"), wxString(), to_wx(spec), wxString(),
                                 to_wx(spec));
  if (path.empty()) return 0;
  s = from_wx(path);
  return 1;
}
