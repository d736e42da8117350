// Fuzz target: the SDF reader and the conversion into drawable persons.
#include <memory>

#include "fuzz_support.h"
#include "pedigree.h"
#include "pedlink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  data_file f;
  f.fp = memory_reader(data, size);
  if (!f.fp) return 0;
  tab_pedigree ped(20);
  for (;;) {
    tessera_person r;
    if (!r.input(f)) {
      // A refused line ends the loader; read on past it to reach more.
      if (jterror.stat() == 0) break;
      jterror.clear();
      continue;
    }
    std::unique_ptr<tab_person> p(new tab_person);
    p->from_ts(r);
    ped.add_member(p.release());
  }
  return 0;
}
