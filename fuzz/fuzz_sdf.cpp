// Fuzz target: the SDF reader and the conversion into drawable persons.
#include "fuzz_support.h"
#include "pedlink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_read_records<tessera_person>(data, size,
                                           [](tessera_person& r, tab_person& p) { p.from_ts(r); });
}
