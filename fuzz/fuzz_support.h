// Shared by the fuzz targets: the fuzz input as an open stream, memory
// output streams, and an error channel that records reports without
// showing them.
#ifndef KINLOOM_FUZZ_FUZZ_SUPPORT_H
#define KINLOOM_FUZZ_FUZZ_SUPPORT_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <memory>

#include "datafile.h"
#include "jterror.h"
#include "pedigree.h"

// Reports are counted, never shown; they never end the program.
inline void fuzz_quiet_display(const char*, va_list) {}

inline void fuzz_quiet_errors() {
  jterror.warn();
  jterror.set_display(&fuzz_quiet_display);
  jterror.clear();
}

// A stream reading size bytes at data (empty for size 0). The data must
// outlive the stream.
inline FILE* memory_reader(const void* data, size_t size) {
  static char empty = 0;
  if (size == 0) {
    FILE* fp = fmemopen(&empty, 1, "r");
    if (fp) std::fgetc(fp);  // at its end from the start
    return fp;
  }
  return fmemopen(const_cast<void*>(data), size, "r");
}

// Quiets the error channel and opens f on the fuzz input; false when no
// stream can be made.
inline bool fuzz_open_input(data_file& f, const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  f.fp = memory_reader(data, size);
  return f.fp != nullptr;
}

// A memory buffer that a data file f writes into while the buffer lives.
class memory_output {
 public:
  explicit memory_output(data_file& f) : f_(f) { f_.fp = open_memstream(&buf_, &len_); }
  ~memory_output() {
    f_.close();
    std::free(buf_);
  }
  // Everything written so far.
  const char* text() {
    std::fflush(f_.fp);
    return buf_;
  }
  size_t size() {
    std::fflush(f_.fp);
    return len_;
  }

 private:
  data_file& f_;
  char* buf_ = nullptr;
  size_t len_ = 0;
};

// Reads records of type R from the fuzz input until the data ends, reading on
// past a refused line (the loader would stop there) to reach more, and turns
// each record into a drawable person with convert(record, person).
template <class R, class Convert>
int fuzz_read_records(const uint8_t* data, size_t size, Convert convert) {
  data_file f;
  if (!fuzz_open_input(f, data, size)) return 0;
  tab_pedigree ped(20);
  for (;;) {
    R r;
    if (!r.input(f)) {
      if (jterror.stat() == 0) break;
      jterror.clear();
      continue;
    }
    std::unique_ptr<tab_person> p(new tab_person);
    convert(r, *p);
    short before = ped.size();
    tab_person* added = p.release();
    if (!ped.add_member(added) && ped.size() == before) delete added;
  }
  return 0;
}

#endif  // KINLOOM_FUZZ_FUZZ_SUPPORT_H
