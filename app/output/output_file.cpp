// Output file names and whole-file writing.
#include "output_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <wx/filename.h>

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

namespace {

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Closes f after the writes; on any failure removes a regular file left
// at path.
bool finish_file(std::FILE* f, bool ok, const std::string& path) {
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok && is_regular_file(path)) std::remove(path.c_str());
  return ok;
}

}  // namespace

void remove_stale_output(const std::string& path) {
  if (is_regular_file(path)) std::remove(path.c_str());
}

bool write_whole_file(const std::string& path, const void* bytes, std::size_t n) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  return finish_file(f, std::fwrite(bytes, 1, n, f) == n, path);
}

bool copy_whole_file(const std::string& from, const std::string& path) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  bool ok = true;
  std::vector<char> block(1 << 16);
  std::size_t n;
  while (ok && (n = std::fread(block.data(), 1, block.size(), in)) > 0) ok = std::fwrite(block.data(), 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  return finish_file(out, ok, path);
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
