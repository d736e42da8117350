// Fuzz target: the definition-driven PED reader and the PED line writer.
#include "fuzz_defs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_read_by_definitions<linkage_ped_person>(data, size);
}
