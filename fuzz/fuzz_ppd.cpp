// Fuzz target: the PPD reader, the copy into a PED record and the
// conversion into drawable persons.
#include "fuzz_support.h"
#include "pedlink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_read_records<ppd_person>(data, size, [](ppd_person& r, tab_person& p) {
    ped_person copy;
    copy = r;
    p.from_ped(copy);
  });
}
