// Opening a command file and reading its lines.
#include <cstdio>
#include <string>

#include "choose.h"
#include "jterror.h"
#include "wide_text.h"

std::FILE* open_command_stream(const char* name) {
  std::FILE* fp = name ? std::fopen(name, "r") : nullptr;
  if (!fp) {
    jterror(ERR_LIMIT, "Could not open input file %s", name ? name : "");
    return nullptr;
  }
  if (!start_text_file(fp, name)) {
    std::fclose(fp);
    return nullptr;
  }
  return fp;
}

short read_command_line(std::FILE* fp, std::string& line) {
  line.clear();
  if (!fp) return 0;
  int c;
  bool any = false;
  while ((c = std::getc(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      int next = std::getc(fp);
      if (next == '\r') {
        // CRCRLF is one line end; two CRs before anything else end this
        // line and an empty one.
        int after = std::getc(fp);
        if (after == '\n') break;
        if (after != EOF) std::ungetc(after, fp);
        std::ungetc('\r', fp);
      } else if (next != '\n' && next != EOF) {
        std::ungetc(next, fp);
      }
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return any ? 1 : 0;
}
