// Loci and alleles: construction, emptying and copying.
#include "locus.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "jterror.h"

// Built with the other globals; every library read goes through it.
locus temp_input(LOCUS_MAX_ALLELES, LOCUS_MAX_LIAB);

allele_t::~allele_t() { std::free(all_comment); }

// The old text is freed before s is read, so s must not point into this allele's own comment.
// Passing null counts as success, so 0 means only that strdup failed.
short allele_t::set_comment(const char* s) {
  std::free(all_comment);
  all_comment = nullptr;
  if (!s) return 1;
  all_comment = strdup(s);
  return all_comment ? 1 : 0;
}

// The pointers start null because create() goes through alloc_alleles() and alloc_pen(), which
// release whatever block is there before making a new one.
locus::locus()
    : maxall(0), maxpen(0), pen(nullptr), male_pen(nullptr), allele(nullptr) {
  create(LOCUS_MAX_ALLELES, LOCUS_MAX_LIAB);
}

locus::locus(short ma, short mp)
    : maxall(0), maxpen(0), pen(nullptr), male_pen(nullptr), allele(nullptr) {
  create(ma, mp);
}

locus::~locus() {
  delete[] allele;
  std::free(pen);
  std::free(male_pen);
}

void locus::alloc_alleles(short ma) {
  delete[] allele;
  allele = nullptr;
  // The capacity stays 0 until the array exists, so after a failure the loops bounded by maxall
  // never touch the null pointer.
  maxall = 0;
  if (ma <= 0) return;
  allele = new (std::nothrow) allele_t[ma];
  if (!allele) {
    jterror(ERR_NO_MEMORY);
    return;
  }
  maxall = ma;
}

void locus::alloc_pen(short mp) {
  std::free(pen);
  std::free(male_pen);
  pen = nullptr;
  male_pen = nullptr;
  maxpen = 0;
  if (mp <= 0) return;
  male_pen = static_cast<double(*)[2]>(std::calloc(mp, sizeof *male_pen));
  pen = static_cast<double(*)[3]>(std::calloc(mp, sizeof *pen));
  // The two blocks share one capacity, maxpen, so if either is missing both are given up; free()
  // accepts the null one.
  if (!pen || !male_pen) {
    std::free(pen);
    std::free(male_pen);
    pen = nullptr;
    male_pen = nullptr;
    jterror(ERR_NO_MEMORY);
    return;
  }
  maxpen = mp;
}

void locus::create(short ma, short mp) {
  type = MARKER;
  alloc_alleles(ma);
  alloc_pen(mp);
  // Must come last: its loops run to the capacities that the two allocations have just set.
  clear();
}

void locus::clear() {
  tocondense = 0;
  nalleles = 0;
  chromosome = 0;
  nliab = 0;
  male_nliab = 0;
  q_AA = q_aa = q_Aa = q_var = 0.0;
  het_ratio = 1.0;
  type = MARKER;
  name[0] = 0;
  comment[0] = 0;
  // Runs over the whole capacity, not nliab, so no row from an earlier record survives for a later
  // one to pick up.
  for (short i = 0; i < maxpen; i++) {
    pen[i][0] = pen[i][1] = pen[i][2] = 0.0;
    male_pen[i][0] = male_pen[i][1] = 0.0;
  }
  for (short i = 0; i < maxall; i++) {
    allele[i].freq = 0.0;
    allele[i].marker[0] = 0;
    allele[i].bin[0] = 0;
    allele[i].set_comment(nullptr);
  }
}

void locus::copy_from(const locus& l, bool shrink, const char* oom) {
  nliab = l.nliab;
  male_nliab = l.male_nliab;
  chromosome = l.chromosome;
  tocondense = l.tocondense;
  type = l.type;
  q_AA = l.q_AA;
  q_aa = l.q_aa;
  q_Aa = l.q_Aa;
  q_var = l.q_var;
  het_ratio = l.het_ratio;
  nalleles = l.nalleles;
  std::memcpy(comment, l.comment, sizeof comment);
  std::memcpy(name, l.name, sizeof name);

  // The source's counts never exceed its own capacities.
  short want_pen = l.nliab > l.maxpen ? l.maxpen : l.nliab;
  if (want_pen < 0) want_pen = 0;
  // With 3 classes in the source and room for 20 here, operator= keeps the 20 rows and
  // shrink_copy() reallocates to 3. Old rows need no saving, since the copy overwrites those in
  // use.
  if (shrink ? maxpen != want_pen : maxpen < want_pen) alloc_pen(want_pen);
  // If the allocation failed, maxpen is 0 and no row is copied.
  short rows = want_pen < maxpen ? want_pen : maxpen;
  for (short i = 0; i < rows; i++) {
    std::memcpy(pen[i], l.pen[i], sizeof pen[i]);
    std::memcpy(male_pen[i], l.male_pen[i], sizeof male_pen[i]);
  }

  short want_all = l.nalleles > l.maxall ? l.maxall : l.nalleles;
  if (want_all < 0) want_all = 0;
  if (shrink ? maxall != want_all : maxall < want_all) alloc_alleles(want_all);
  short n = want_all < maxall ? want_all : maxall;
  for (short i = 0; i < n; i++) {
    allele[i].freq = l.allele[i].freq;
    std::memcpy(allele[i].marker, l.allele[i].marker, sizeof allele[i].marker);
    std::memcpy(allele[i].bin, l.allele[i].bin, sizeof allele[i].bin);
    // A failed comment copy is reported, but the allele still counts and the loop goes on.
    if (!allele[i].set_comment(l.allele[i].all_comment)) jterror(ERR_NO_MEMORY, "%s", oom);
  }
  // Never claim more than the copy holds.
  if (nliab > maxpen) nliab = maxpen;
  if (male_nliab > maxpen) male_nliab = maxpen;
  if (nalleles > n) nalleles = n;
}

locus& locus::operator=(const locus& l) {
  // Copying onto itself could free the very blocks being read.
  if (this != &l) copy_from(l, false, "Out of memory in locus::operator=()");
  return *this;
}

locus& locus::shrink_copy(const locus& l) {
  if (this != &l) copy_from(l, true, "Out of memory in locus::shrink_copy()");
  return *this;
}

// The terminating zero is refused as c because strchr would find it in every marker, even an empty
// one.
short locus::which_allele(char c) const {
  for (short i = 0; i < nalleles && i < maxall; i++)
    if (c && std::strchr(allele[i].marker, c)) return i;
  return -1;
}
