// Shared by the fuzz targets of the definition-driven PED and PPD readers:
// the first bytes of the input choose the locus definitions, the rest is the
// pedigree file. Every record read is written again as a PED or PPD line.
#ifndef KINLOOM_FUZZ_FUZZ_DEFS_H
#define KINLOOM_FUZZ_FUZZ_DEFS_H

#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "linkage_records.h"

// Reads records of type R (linkage_ped_person or linkage_ppd_person).
// Input: byte 0 gives the number of loci (0 to 7); each of the next bytes
// one definition: its low three bits the type (0 to 7: 1 to 4 are the known
// kinds), the next two the number of classes or factors (0 to 3).
template <class R>
int fuzz_read_by_definitions(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t n = data[0] % 8;
  if (size < 1 + n) return 0;
  std::vector<jt_locus_def_t> defs(n);
  for (size_t i = 0; i < n; i++) {
    std::memset(&defs[i], 0, sizeof defs[i]);
    defs[i].type = static_cast<short>(data[1 + i] & 7);
    short count = static_cast<short>((data[1 + i] >> 3) & 3);
    if (defs[i].type == LOCDEF_AFFECTION) defs[i].info.aff.nliab = count;
    else defs[i].info.bin.nfact = count;
  }
  data_file f;
  if (!fuzz_open_input(f, data + 1 + n, size - 1 - n)) return 0;
  data_file out;
  memory_output sink(out);
  // Each failure consumes a line, so the input bounds the number of calls.
  for (size_t calls = 0; calls <= size; calls++) {
    R r;
    if (!r.input(f, static_cast<short>(n), defs.data())) {
      if (jterror.stat() == 0) break;
      jterror.clear();
      continue;
    }
    static const locus_type kinds[] = {MARKER, AFF, BINARY, MARKER, QUAN, MARKER, MARKER, MARKER};
    for (short i = 0; i < r.numloci; i++) r.bin[i].type = kinds[defs[i].type & 7];
    r.output(out, static_cast<short>(calls & 1));
  }
  return 0;
}

#endif  // KINLOOM_FUZZ_FUZZ_DEFS_H
