// Output file names.
#include "output_file.h"

std::string member_file_name(const char* id, const char* ext) {
  std::string name = id ? id : "";
  // A '/' would name a directory: "A/12" with "ps" gives "A_12.ps".
  for (char& c : name)
    if (c == '/') c = '_';
  if (ext) {
    name += '.';
    name += ext;
  }
  return name;
}
