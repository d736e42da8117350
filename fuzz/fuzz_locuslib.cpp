// Fuzz target: the locus library reader (record after record, reading on
// past refused ones), the writer's record read back, the parameter-file
// block of every record, the ordering of neighbouring records, and the
// keyed lookup over the same input.
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "hashfile.h"
#include "locus.h"

namespace {

// Writes l as a library record and reads it back.
void round_trip(locus& l) {
  data_file out;
  memory_output mem(out);
  l.output(out);
  std::vector<char> copy(mem.text(), mem.text() + mem.size());
  data_file in;
  in.fp = memory_reader(copy.data(), copy.size());
  if (!in.fp) return;
  locus back;
  back.input(in);
  in.close();
}

// Writes l's parameter-file block, with and without labels.
void block(locus& l) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* fp = open_memstream(&buf, &len);
  if (!fp) return;
  l.to_datafile(fp, 0, 0);
  l.to_datafile(fp, 1, 1);
  std::fclose(fp);
  std::free(buf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::unique_ptr<locus>> read;
  {
    data_file f;
    if (!fuzz_open_input(f, data, size)) return 0;
    for (size_t guard = 0; guard <= size; guard++) {
      std::unique_ptr<locus> l(new locus);
      if (!l->input(f)) {
        if (jterror.stat() == 0) break;  // the end of the library
        jterror.clear();
        continue;
      }
      round_trip(*l);
      block(*l);
      if (!read.empty()) {
        locus* a = read.back().get();
        locus* b = l.get();
        locus_compare(&a, &b);
        locus_compare(&b, &a);
      }
      read.push_back(std::move(l));
    }
  }
  {
    hash_file lib;
    if (!fuzz_open_input(lib, data, size)) return 0;
    locus record;
    for (const auto& l : read) lib.fill(&record, l->name);
    lib.fill(&record, "ABO");
    jterror.clear();
  }
  return 0;
}
