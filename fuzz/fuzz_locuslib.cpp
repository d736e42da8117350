// Fuzz target: the locus library reader; every record read is written
// again as a library record and as a parameter-file block.
#include "fuzz_support.h"
#include "locus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data_file f;
  if (!fuzz_open_input(f, data, size)) return 0;
  data_file out;
  memory_output sink(out);
  // Each record read, or refused, consumes at least one line.
  for (size_t calls = 0; calls <= size; calls++) {
    locus l;
    if (!l.input(f)) {
      if (jterror.stat() == 0) break;
      jterror.clear();
      continue;
    }
    l.output(out);
    l.to_datafile(out.fp, static_cast<short>(calls & 1), static_cast<short>((calls >> 1) & 1));
  }
  return 0;
}
