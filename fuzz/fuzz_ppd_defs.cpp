// Fuzz target: the definition-driven PPD reader and the PPD line writer.
#include "fuzz_defs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_read_by_definitions<linkage_ppd_person>(data, size);
}
