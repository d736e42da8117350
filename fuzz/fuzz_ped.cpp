// Fuzz target: the PED reader and the conversion into drawable persons.
#include "fuzz_support.h"
#include "pedlink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_read_records<ped_person>(data, size, [](ped_person& r, tab_person& p) { p.from_ped(r); });
}
