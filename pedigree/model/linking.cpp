// personghash_jtarray and pedigree: the ID index and linking by ID.
#include <new>

#include "jterror.h"
#include "pedigree.h"

namespace {

// Text of an ID for a message; a null ID shows as empty.
const char* text_of(const char* s) { return s ? s : ""; }

}  // namespace

// ---- personghash_jtarray ----

personghash_jtarray::personghash_jtarray(short md) : hash_jtarray(md) {}

personghash_jtarray::~personghash_jtarray() {}

person* personghash_jtarray::new_own_type() { return new (std::nothrow) person; }

// ---- pedigree ----

pedigree::pedigree(short dim) : personghash_jtarray(dim), valid(0), pointers_done(0) {}

pedigree::~pedigree() {}

person* pedigree::get_anc(short i) {
  if (i < 0 || i >= size()) return nullptr;
  person* p = member(i);
  p->clear();
  return p;
}

void pedigree::clear_pointers() {
  pointers_done = 0;
  for (short i = 0; i < size(); i++) member(i)->clear_pointers();
}

short pedigree::do_pointers() {
  if (pointers_done == 1) return 1;
  // Drop what an unsuccessful linking left behind, so that children are not
  // listed twice (nothing to do on an unlinked pedigree).
  clear_pointers();
  validate();
  for (short i = 0; i < size() && valid == 1; i++) {
    person* p = member(i);
    person* father = nullptr;
    person* mother = nullptr;
    bool beyond_limit = false;

    // The parents, found by ID or added.
    for (int side = 0; side < 2; side++) {
      const jtstring& pid = side == 0 ? p->fid : p->mid;
      if (pid.is_null()) continue;
      person* parent = nullptr;
      short at = which(pid);
      if (at < 0 && size() >= JTARRAY_MAX_MEMBERS) {
        // No room for the parent: the rest of this person is skipped (and,
        // the pedigree invalid, the linking ends), so this is said once.
        jterror(ERR_LIMIT, "More than %d members in %s", JTARRAY_MAX_MEMBERS,
                file_name.is_null() ? "the pedigree" : static_cast<const char*>(file_name));
        invalidate();
        beyond_limit = true;
        break;
      }
      if (at < 0) {
        jterror(ERR_DATA, side == 0 ? "Adding %s, father of %s\n" : "Adding %s, mother of %s\n",
                text_of(pid), text_of(p->id));
        person* n = new_own_type();
        if (n) {
          n->diag = 100;
          n->gender = side == 0 ? 'M' : 'F';
        }
        if (n && !n->id.assign(pid)) {
          delete n;
          n = nullptr;
        }
        if (n) {
          const short before = size();
          if (!add_member(n)) {
            // An add that failed only to index the new member has appended
            // it; it is the pedigree's now, but not linked this time.
            if (size() == before) delete n;
            n = nullptr;
          }
        }
        if (!n) {
          jterror(ERR_NO_MEMORY, "Out of memory in pedigree::do_pointers()");
          invalidate();
        } else {
          parent = n;
        }
      } else {
        parent = member(at);
        if (parent->gender != (side == 0 ? 'M' : 'F')) {
          jterror(ERR_GENERAL, "\n%s%s\n", text_of(p->id),
                  side == 0 ? " has a non-male father" : " has a male mother");
          invalidate();
        }
      }
      if (side == 0) father = parent; else mother = parent;
    }
    if (beyond_limit) continue;

    if ((father == nullptr) != (mother == nullptr)) {
      jterror(ERR_DATA, "%s has only one parent", text_of(p->id));
      invalidate();
    }
    if (!father || !mother) continue;

    // The couple's mating: an existing one, or a new one.
    short j = 0;
    while (j < father->numspo && father->get_spouse(j) != mother) j++;
    if (j == father->numspo) {
      if (j >= MAX_SPOUSES) {
        jterror(ERR_LIMIT, "%s has more than maximum permitted number of spouses (%d)",
                text_of(father->id), (int)MAX_SPOUSES);
        invalidate();
        continue;
      }
      mating* m = new (std::nothrow) mating(father, mother);
      if (!m) {
        jterror(ERR_NO_MEMORY, "Out of memory in pedigree::do_pointers()");
        invalidate();
        continue;
      }
      father->hold(j, m, true);  // the mating's first reference
      father->numspo++;
      if (mother->numspo >= MAX_SPOUSES) {
        jterror(ERR_LIMIT, "%s has more than maximum permitted number of spouses (%d)",
                text_of(mother->id), (int)MAX_SPOUSES);
        invalidate();
        continue;
      }
      mother->hold(mother->numspo, m, false);
      mother->numspo++;
    }

    mating* m = father->spouse[j];
    if (m->numch >= MAX_CHILDREN) {
      jterror(ERR_LIMIT,
              "Mating between %s and %s has more than maximum permitted number of children (%d)",
              text_of(father->id), text_of(mother->id), (int)MAX_CHILDREN);
      invalidate();
    } else {
      m->add_child(p);
      p->parents = m;
    }
  }
  free_hash();
  if (valid == 1) pointers_done = 1;
  return jterror.stat() == 0 ? 1 : 0;
}
