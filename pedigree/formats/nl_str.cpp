// The line end of the linkage export's output.
#include <string>

#include "pedlink.h"

namespace {

// The text NL_STR points at once it has been set.
std::string& nl_text() {
  static std::string* text = new std::string("\n");
  return *text;
}

}  // namespace

const char* NL_STR = "\n";

void set_nl_str(const char* s) {
  if (!s || !*s) {
    NL_STR = "\n";
    return;
  }
  nl_text() = s;
  NL_STR = nl_text().c_str();
}
