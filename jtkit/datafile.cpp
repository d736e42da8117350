#include "datafile.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "jterror.h"

FILE* data_object::get_fp(data_file& f) { return f.fp; }

data_file::data_file() : fp(nullptr), filename(nullptr) {}

data_file::~data_file() { close(); }

short data_file::open(const char* name, const char* mode) {
  // Copy first: name may be this file's own stored name, which close frees.
  char* copy = name ? strdup(name) : nullptr;
  close();
  filename = copy;
  if (!filename) {
    jterror(ERR_NO_MEMORY);
    return 0;
  }
  fp = std::fopen(filename, mode);
  if (!fp) {
    jterror(ERR_DATA, "Could not open file %s\n", filename);
    close();
    return 0;
  }
  return 1;
}

void data_file::close() {
  std::free(filename);
  filename = nullptr;
  if (fp) std::fclose(fp);
  fp = nullptr;
}

short data_file::close_checked() {
  short ok = 1;
  if (fp) {
    // ferror also catches a write that failed earlier, even if this last flush succeeds.
    if (std::fflush(fp) != 0 || std::ferror(fp)) ok = 0;
    if (std::fclose(fp) != 0) ok = 0;
    fp = nullptr;
  }
  std::free(filename);
  filename = nullptr;
  return ok;
}

short data_file::fprintf(const char* format, ...) {
  if (!fp) return EOF;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(fp, format, args);
  va_end(args);
  // A count past 16 bits is held at the largest one, not wrapped.
  if (n > SHRT_MAX) n = SHRT_MAX;
  return static_cast<short>(n);
}

char* data_file::fgets(char* buf, short n) { return fp ? std::fgets(buf, n, fp) : nullptr; }

short data_file::fgetc() { return fp ? static_cast<short>(std::fgetc(fp)) : EOF; }

short data_file::ungetc(short c) { return fp ? static_cast<short>(std::ungetc(c, fp)) : EOF; }

short data_file::fseek(long offset, short origin) {
  return fp ? static_cast<short>(std::fseek(fp, offset, origin)) : -1;
}

long data_file::ftell() { return fp ? std::ftell(fp) : -1L; }

short read_whole_line(FILE* fp, std::string& line) {
  line.clear();
  if (!fp) return 0;
  int c;
  bool any = false;
  // One lock for the whole line: in a program with several threads (the GUI
  // library starts some) every locked getc costs more than the reading.
  flockfile(fp);
  while ((c = getc_unlocked(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  funlockfile(fp);
  if (!any) return 0;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 1;
}

short data_file::read_line(std::string& line) { return read_whole_line(fp, line); }
