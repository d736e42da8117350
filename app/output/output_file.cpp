// Output file names and whole-file writing.
#include "output_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/filename.h>

#include "replacefile.h"
#include "wxstr.h"

std::string member_file_name(const char* id, const char* ext) {
  std::string name = id ? id : "";
  for (char& c : name)
    if (c == '/') c = '_';
  if (ext) {
    name += '.';
    name += ext;
  }
  return name;
}

bool copy_whole_file(const std::string& from, const std::string& path) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return write_whole_file(path, bytes.data(), bytes.size());
}

std::string scratch_file() {
  wxString name = wxFileName::CreateTempFileName(wxASCII_STR("kinloom"));
  return name.empty() ? std::string() : from_wx(name);
}

bool postscript_complete(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  const std::streamoff tail = 32;
  if (size < tail) return false;
  in.seekg(size - tail);
  char buf[tail + 1] = {};
  if (!in.read(buf, tail)) return false;
  return std::strstr(buf, "showpage") != nullptr;
}
