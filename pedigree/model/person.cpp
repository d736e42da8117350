// person and mating.
#include <unordered_set>

#include "jterror.h"
#include "pedigree.h"

// ---- mating ----

mating::mating(person* f, person* m)
    : father(f), mother(m), numch(0), numrefs(1), status(0) {
  for (short i = 0; i < MAX_CHILDREN; i++) child[i] = nullptr;
}

void mating::add_child(person* p) {
  if (numch < 0 || numch >= MAX_CHILDREN) return;  // linking checks the limit first
  child[numch++] = p;
}

person* mating::get_child(short i) {
  // The second bound keeps the read inside the array even if numch, a public field, has been set
  // past 20.
  if (i < 0 || i >= numch || i >= MAX_CHILDREN) return nullptr;
  return child[i];
}

void mating::release(mating* m) {
  if (!m) return;
  if (--m->numrefs <= 0) delete m;
}

// ---- person ----

person::person()
    : gender('X'), parents(nullptr), numch(0), numspo(0), diag(0) {
  for (short i = 0; i < MAX_SPOUSES; i++) {
    spouse[i] = nullptr;
    held[i] = nullptr;
    counted[i] = 0;
  }
}

person::person(const person& old) : person() { *this = old; }

person::~person() { release_spouses(numspo, gender); }

char* person::label() { return id; }

void person::clear() {}

void* person::base() { return this; }

// Overwrites the slot without releasing what it held, so a counted reference must be released
// before the call. Setting held to the same pointer as spouse is what makes the counted flag valid
// for holds_count.
void person::hold(short k, mating* m, bool counts) {
  spouse[k] = m;
  held[k] = m;
  counted[k] = m && counts ? 1 : 0;
}

// For example, a slot assigned without hold, with held[k] still null, counts for a male at k = 1
// with limit 2, but not at k = 2.
bool person::holds_count(short k, short limit, char g) const {
  if (!spouse[k]) return false;
  if (spouse[k] == held[k]) return counted[k] != 0;
  return g == 'M' && k < limit;
}

// Visits all 20 slots whatever limit says, because limit matters only for slots stored directly.
void person::release_spouses(short limit, char g) {
  for (short i = 0; i < MAX_SPOUSES; i++) {
    if (holds_count(i, limit, g)) mating::release(spouse[i]);
    hold(i, nullptr, false);
  }
}

person& person::operator=(const person& old) {
  if (this == &old) return *this;
  const char was = gender;
  diag = old.diag;
  numch = old.numch;
  parents = old.parents;
  gender = old.gender;
  short n = old.numspo;
  if (n < 0) n = 0;
  if (n > MAX_SPOUSES) n = MAX_SPOUSES;
  // Take the new references before dropping the old ones, so that a mating
  // held by both sides never reaches 0 on the way.
  mating* taken[MAX_SPOUSES];
  bool count_them = gender == 'M';
  for (short i = 0; i < MAX_SPOUSES; i++) {
    taken[i] = i < n ? old.spouse[i] : nullptr;
    if (taken[i] && count_them) taken[i]->numrefs++;
  }
  // The gender field already has its new value here, so the old one is passed to judge directly
  // stored slots; the limit of 20 includes those past numspo.
  release_spouses(MAX_SPOUSES, was);
  for (short i = 0; i < MAX_SPOUSES; i++) hold(i, taken[i], count_them);
  numspo = old.numspo;
  if (!id.assign(old.id) || !mid.assign(old.mid) || !fid.assign(old.fid))
    jterror(ERR_NO_MEMORY, "Out of memory in person::operator=()");
  return *this;
}

void person::clear_pointers() {
  parents = nullptr;
  // Must come before numspo is zeroed: with a limit of 0, a male's directly stored matings would
  // not be released.
  release_spouses(numspo, gender);
  numspo = 0;
  numch = 0;
}

person* person::find_proband() {
  std::unordered_set<person*> seen;
  person* cur = this;
  seen.insert(cur);
  while (cur->parents) {
    person* mo = cur->parents->mother;
    // A mother without parents is chosen only when the father is missing.
    person* next = (mo && mo->parents) ? mo : cur->parents->father;
    if (!next) next = mo;
    if (!next || !seen.insert(next).second) break;  // a cycle: stop here
    cur = next;
  }
  return cur;
}

mating* person::get_mating(short i) {
  if (i < 0 || i >= MAX_SPOUSES) return nullptr;
  return spouse[i];
}

person* person::get_spouse(short i) {
  mating* m = get_mating(i);
  if (!m) return nullptr;
  // A person of gender 'X' takes the second branch, like a female.
  return gender == 'M' ? m->mother : m->father;
}

person* person::get_father() { return parents ? parents->father : nullptr; }

person* person::get_mother() { return parents ? parents->mother : nullptr; }
