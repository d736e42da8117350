// The export pedigree: construction, linking and numbering, locus lookup by
// name.
#include "tessera_pedigree.h"

#include <cstring>
#include <new>

#include "jterror.h"

tessera_pedigree::tessera_pedigree(const char* name, short size)
    : pedigree(size), loops_broken(0), users_proband(0), fam_name{}, proband(nullptr),
      numloci(0), loci(nullptr) {
  pointers_done = 0;
  if (name) {
    std::strncpy(fam_name, name, sizeof fam_name - 1);
    fam_name[sizeof fam_name - 1] = 0;
  }
  set_none_condensed();
}

tessera_pedigree::~tessera_pedigree() {}

void tessera_pedigree::set_none_condensed() { std::memset(have_condensed, 0, sizeof have_condensed); }

tessera_person* tessera_pedigree::new_own_type() { return new (std::nothrow) tessera_person; }

short tessera_pedigree::do_pointers() {
  // This early exit neither renumbers nor looks at the error status.
  if (pointers_done) return 1;
  pedigree::do_pointers();
  // Numbering has to follow the base call: linking can add parents, and size() is read afresh, so
  // they get numbers too.
  for (short i = 0; i < size(); i++) member(i)->ped_num = static_cast<short>(i + 1);
  return jterror.stat() == 0 ? 1 : 0;
}

short tessera_pedigree::find_locus(const char* name) const {
  if (!loci || !name) return -1;
  // The match is case-sensitive, and with duplicate names the lowest index wins.
  for (short j = 0; j < numloci; j++)
    if (std::strcmp(loci[j].name, name) == 0) return j;
  return -1;
}

bool tessera_pedigree::resolve_loci(short loc_to_do, char (*locname)[5],
                                    std::vector<locus*>& out) const {
  bool all = true;
  out.clear();
  for (short i = 0; i < loc_to_do; i++) {
    char name[LOCUS_NAME_MAX + 1];
    size_t n = strnlen(locname[i], LOCUS_NAME_MAX);  // an entry without its zero is cut at 4 bytes
    std::memcpy(name, locname[i], n);
    name[n] = 0;
    short j = find_locus(name);
    if (j < 0) {
      jterror(ERR_GENERAL, "Unknown locus %s", name);
      all = false;
      // The null keeps out[i] in step with locname[i], and the loop goes on so that every unknown
      // name is reported. Callers must check the result before following the pointers.
      out.push_back(nullptr);
    } else {
      // Points into the loci array, which the pedigree does not own, so out is valid only as long
      // as that array.
      out.push_back(&loci[j]);
    }
  }
  return all;
}
