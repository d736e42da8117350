// Loop breaking and proband choice.
//
// A loop breaker (group code 2 to 8, or 9 for a proband that is one) keeps
// its place and its parents under the ID "XX" + its ID; a copy of it without
// parents, appended at the end, takes over its ID, so that its children and
// matings attach to the copy. Joining pairs each member named "XX" + ID with
// the copy named ID, gives the member its ID back and removes the copy.
// Each code 2 to 8 marks one loop: the LINKAGE programs pair a breaker with
// its copy by that code, so two breakers with one code are refused.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "jterror.h"
#include "tessera_pedigree.h"

namespace {

// The prefix of a loop breaker's changed ID.
const char* const BREAKER_PREFIX = "XX";

short code_of(const tessera_person* t) { return static_cast<short>(std::atoi(t->group)); }

void set_code(tessera_person* t, char c) {
  t->group[0] = c;
  t->group[1] = 0;
}

const char* text_of(const jtstring& s) { return s ? static_cast<const char*>(s) : ""; }

// A member's state before breaking changed it.
struct saved_member {
  short index;
  std::string id;
  char group[2];
};

}  // namespace

short tessera_pedigree::break_loops() {
  if (loops_broken) return 1;

  // One breaker per code (a proband coded 9 breaks with code 2).
  const short present = size();
  short holder[10];
  for (short& h : holder) h = -1;
  for (short i = 0; i < present; i++) {
    short c = code_of(member(i));
    if (c == 9) c = 2;
    if (c < 2 || c > 8) continue;
    if (holder[c] >= 0)
      return jterror(ERR_DATA, "Loop breakers %s and %s have the same code %d", text_of(member(holder[c])->id),
                     text_of(member(i)->id), c);
    holder[c] = i;
  }

  tessera_person* const old_proband = proband;
  const char old_users = users_proband;
  tessera_person* coded = nullptr;  // the proband whose code the choice set
  char coded_group[2] = {0, 0};

  if (!proband) {
    for (short i = 0; i < present && !proband; i++) {
      const char* g = member(i)->group;
      if (std::strcmp(g, "1") == 0 || std::strcmp(g, "9") == 0) proband = member(i);
    }
    if (proband) {
      users_proband = 1;
    } else {
      if (!pointers_done && !do_pointers()) return 0;
      users_proband = 0;
      person* start = nullptr;
      for (short i = 0; i < size() && !start; i++)
        if (member(i)->get_father() && member(i)->get_numspo() == 0) start = member(i);
      if (start) {
        tessera_person* chosen = static_cast<tessera_person*>(start->find_proband());
        short c = code_of(chosen);
        if (c != 0 && c != 2) {
          proband = nullptr;
          return jterror(ERR_DATA, "Automatically selected proband is in a loop");
        }
        coded = chosen;
        std::memcpy(coded_group, chosen->group, sizeof coded_group);
        std::memcpy(auto_proband_group, chosen->group, sizeof auto_proband_group);
        set_code(chosen, c == 2 ? '9' : '1');
        proband = chosen;
      }
    }
  }
  clear_pointers();

  // Everything breaking changes, so that a failure part-way undoes it all.
  std::vector<saved_member> changed;
  auto roll_back = [&]() {
    while (size() > present) remove(static_cast<short>(size() - 1));
    for (const saved_member& s : changed) {
      tessera_person* t = member(s.index);
      t->id.assign(s.id.c_str());
      std::memcpy(t->group, s.group, sizeof t->group);
    }
    if (coded) std::memcpy(coded->group, coded_group, sizeof coded_group);
    proband = old_proband;
    users_proband = old_users;
    free_hash();
    return static_cast<short>(0);
  };

  for (short i = 0; i < present; i++) {
    tessera_person* t = member(i);
    short c = code_of(t);
    if (c <= 1) continue;
    if (jterror.stat()) return roll_back();
    std::unique_ptr<tessera_person> copy(new (std::nothrow) tessera_person);
    if (!copy) {
      jterror(ERR_NO_MEMORY, "Out of memory in tessera_pedigree::break_loops()");
      return roll_back();
    }
    *copy = *t;
    if (jterror.stat()) return roll_back();
    saved_member s;
    s.index = i;
    s.id = text_of(t->id);
    std::memcpy(s.group, t->group, sizeof s.group);
    changed.push_back(s);
    if (c == 9) {
      set_code(t, '1');
      set_code(copy.get(), '2');
    }
    copy->fid.strfree();
    copy->mid.strfree();
    if (!t->id.assign((BREAKER_PREFIX + s.id).c_str())) {
      jterror(ERR_NO_MEMORY, "Out of memory in tessera_pedigree::break_loops()");
      return roll_back();
    }
    const short before = size();
    tessera_person* added = copy.release();
    if (!add_member(added)) {
      if (size() == before) delete added;
      return roll_back();
    }
    if (jterror.stat()) return roll_back();
  }
  // The index still knows the breakers under their old IDs.
  free_hash();
  loops_broken = 1;
  return 1;
}

short tessera_pedigree::join_loops() {
  clear_pointers();
  if (loops_broken) {
    const size_t prefix = std::strlen(BREAKER_PREFIX);
    for (short i = 0; i < size(); i++) {
      tessera_person* t = member(i);
      const char* id = text_of(t->id);
      short v = code_of(t);
      if (v < 1 || std::strncmp(id, BREAKER_PREFIX, prefix) != 0) continue;
      const char* own = id + prefix;
      short partner = -1;
      for (short j = static_cast<short>(i + 1); j < size() && partner < 0; j++)
        if (code_of(member(j)) >= 2 && std::strcmp(text_of(member(j)->id), own) == 0) partner = j;
      if (partner < 0) {
        // A member coded 1 whose own ID starts with the prefix was no breaker.
        if (v >= 2) jterror(ERR_LIMIT, "Tried to rejoin loops but could not match %s", id);
        continue;
      }
      tessera_person* copy = member(partner);
      if (v == 1 && code_of(copy) == 2) set_code(t, '9');
      t->id.move(copy->id);
      remove(partner);
    }
  }
  if (proband && !users_proband) {
    // The code it had before the choice: 2 for a 9, else its code 0 as
    // written (blank or "0").
    if (proband->group[0] == '9') set_code(proband, '2');
    else if (std::atoi(auto_proband_group) == 0) std::memcpy(proband->group, auto_proband_group, sizeof proband->group);
    else set_code(proband, '0');
    proband = nullptr;
  }
  free_hash();
  loops_broken = 0;
  return 1;
}
