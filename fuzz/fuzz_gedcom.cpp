// Fuzz target: the GEDCOM reader, both passes (individuals, then families
// over the same stream from its start).
#include <memory>

#include "fuzz_support.h"
#include "pedigree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data_file f;
  if (!fuzz_open_input(f, data, size)) return 0;
  tab_pedigree ped(20);
  for (;;) {
    std::unique_ptr<tab_person> p(new tab_person);
    if (!p->ged_input(f)) break;
    ped.add_member(p.release());
  }
  std::rewind(f.fp);
  if (!ped.read_ged_fams(f)) __builtin_trap();  // only a failed copy gives 0
  return 0;
}
