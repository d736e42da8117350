// The export's PED and PPD records: conversion from SDF persons and the
// PED/PPD line writer.
#include <cstdio>
#include <cstdlib>

#include "jterror.h"
#include "linkage_records.h"

linkage_ped_person::linkage_ped_person() {}

linkage_ped_person::~linkage_ped_person() {}

linkage_ppd_person::linkage_ppd_person() {}

linkage_ppd_person::~linkage_ppd_person() {}

short linkage_ppd_person::input(data_file& f) { return read_line_record(f, this); }

short linkage_ped_person::set_bin(short i, const char* text, locus_type type) {
  if (i < 0 || i >= MAX_PED_VALUES) return 0;
  bin[i].type = type;
  return bin[i].value.assign(text);
}

void linkage_ped_person::set_famnum(short n) {
  char num[16];
  std::snprintf(num, sizeof num, "%03d", n);
  if (!famnum.assign(num)) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::set_famnum()");
}

void linkage_ped_person::set_numloci(short n) {
  numloci = n < 0 ? 0 : (n > MAX_PED_VALUES ? MAX_PED_VALUES : n);
}

namespace {

const char* text_or_empty(const jtstring& s) { return s ? static_cast<const char*>(s) : ""; }

// The LINKAGE sex code: 1 male, 0 the unknown sex, 2 every other.
int sex_code(char gender) {
  if (gender == 'M') return 1;
  return gender == 'X' ? 0 : 2;
}

// The export's number of a member (0 for none).
short number_of(const person* p) {
  return p ? static_cast<const tessera_person*>(p)->ped_num : 0;
}

// For the child old of parent: the number of the next child in the
// parent's matings (the next in the same mating; after its last, the first
// child of the parent's next mating). found is false when the parent's
// matings do not list old.
short next_sibling(person* parent, const person* old, bool& found) {
  found = false;
  short nm = parent->get_numspo();
  for (short s = 0; s < nm; s++) {
    mating* m = parent->get_mating(s);
    if (!m) continue;
    for (short c = 0; c < m->get_numch(); c++) {
      if (m->get_child(c) != old) continue;
      found = true;
      if (c + 1 < m->get_numch()) return number_of(m->get_child(c + 1));
      mating* next = s + 1 < nm ? parent->get_mating(s + 1) : nullptr;
      if (next && next->get_numch() > 0) return number_of(next->get_child(0));
      return 0;
    }
  }
  return 0;
}

}  // namespace

void linkage_ped_person::fill_ped_part(const tessera_person& old) {
  if (!id.assign(old.id)) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::from_tessera()");
  parents = old.parents;
  gender = old.gender;
  idnum = old.ped_num;
  if (!famnum.assign(old.get_fname())) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::from_tessera()");
  fidnum = 0;
  midnum = 0;
  if (old.parents) {
    fidnum = number_of(old.parents->father);
    midnum = number_of(old.parents->mother);
  }
}

ped_person& linkage_ped_person::from_tessera(const tessera_person& old) {
  fill_ped_part(old);
  return *this;
}

ped_person& linkage_ppd_person::from_tessera(const tessera_person& old) {
  fill_ped_part(old);
  probnum = static_cast<short>(std::atoi(old.group));
  psnum = msnum = offnum = 0;
  // The next sibling through one parent; false after the report when the
  // parent's matings do not list old.
  auto through = [&](person* parent, const char* role, short& num) {
    if (!parent) return true;
    bool found;
    num = next_sibling(parent, &old, found);
    if (!found)
      jterror(ERR_DATA, "Could not match child with %s (%s with %s)", role, text_or_empty(old.id),
              text_or_empty(parent->id));
    return found;
  };
  if (old.parents && (!through(old.parents->father, "father", psnum) || !through(old.parents->mother, "mother", msnum)))
    return *this;
  tessera_person& o = const_cast<tessera_person&>(old);
  mating* first = o.get_mating(0);
  if (o.get_numspo() > 0 && first && first->get_numch() > 0) offnum = number_of(first->get_child(0));
  return *this;
}

void linkage_ped_person::write_phenotypes(FILE* fp, short strip) {
  for (short i = 0; i < numloci; i++) {
    const char* v = text_or_empty(bin[i].value);
    switch (bin[i].type) {
      case AFF:
        // The status, then the liability class when there is one.
        std::fprintf(fp, "%c %s ", v[0] ? v[0] : '0', v[0] ? v + 1 : "");
        break;
      case BINARY:
        for (const char* c = v; *c; c++) std::fprintf(fp, "%c ", *c);
        break;
      default:
        std::fprintf(fp, "%s ", v);
        break;
    }
    if (i + 1 < numloci) std::fputc(' ', fp);
  }
  const char* who = text_or_empty(id);
  if (strip) std::fprintf(fp, " %s", NL_STR);
  else std::fprintf(fp, "  <<- %s%s", who, NL_STR);
}

short linkage_ped_person::output(data_file& f, short strip) {
  FILE* fp = get_fp(f);
  if (!fp) return 0;
  std::fprintf(fp, "%s  %3d %3d %3d %2d  ", text_or_empty(famnum), idnum, fidnum, midnum, sex_code(gender));
  write_phenotypes(fp, strip);
  return std::ferror(fp) ? 0 : 1;
}

short linkage_ppd_person::output(data_file& f, short strip) {
  FILE* fp = get_fp(f);
  if (!fp) return 0;
  std::fprintf(fp, "%s  %3d %3d %3d %3d %3d %3d %2d %2d  ", text_or_empty(famnum), idnum, fidnum, midnum,
               offnum, psnum, msnum, sex_code(gender), probnum);
  write_phenotypes(fp, strip);
  return std::ferror(fp) ? 0 : 1;
}
