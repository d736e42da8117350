// The export's PED and PPD writer: one line per member of the export
// pedigree, one coded phenotype per requested locus.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "jterror.h"
#include "linkage_records.h"
#include "tessera_pedigree.h"

namespace {

// The condensing key file, in the current directory.
const char* const KEY_FILE = "CONDENSE.KEY";

// true for a character that names an allele in a phenotype: an ASCII letter
// or a digit other than '0'.
bool is_allele_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '1' && c <= '9');
}

// The allele characters of phen from position start on.
std::string allele_chars(const char* phen, size_t start) {
  std::string out;
  if (std::strlen(phen) <= start) return out;
  for (const char* c = phen + start; *c; c++)
    if (is_allele_char(*c)) out.push_back(*c);
  return out;
}

const char* text_of(const jtstring& s) { return s ? static_cast<const char*>(s) : ""; }

// true for a locus whose phenotypes name alleles by code characters, the
// loci that condensing recodes; an affection status or a trait value is
// written as it stands.
bool has_allele_codes(const locus& L) { return L.type == MARKER || L.type == BINARY; }

// The coded phenotype of member t at locus L (index l) into text. false
// after a report (an allele unknown to the locus, a third allele).
bool code_phenotype(const locus& L, short l, const tessera_person& t, std::string& text) {
  const char* phen = t.nloci > l && t.locphen[l].phen[0] ? t.locphen[l].phen : nullptr;
  const size_t start = L.tocondense ? 6 : 0;
  switch (L.type) {
    case AFF:
      text = phen ? phen : (L.nliab > 1 ? "01" : "0");
      return true;
    case QUAN:
      text = phen ? phen : "0.0";
      return true;
    case BINARY: {
      text.assign(L.nalleles > 0 ? L.nalleles : 0, '0');
      if (!phen) return true;
      for (char ch : allele_chars(phen, start)) {
        short a = L.which_allele(ch);
        if (a < 0) {
          jterror(ERR_DATA, "%s: %c is not in list of markers for locus %s\n", text_of(t.id), ch, L.name);
          return false;
        }
        const char* pattern = L.allele[a].bin;
        if (pattern[0]) {
          for (size_t p = 0; pattern[p] && p < text.size(); p++)
            if (pattern[p] > text[p]) text[p] = pattern[p];
        } else if (static_cast<size_t>(a) < text.size()) {
          text[a] = '1';
        }
      }
      return true;
    }
    default: {  // MARKER
      int first = 0;
      int second = 0;
      int found = 0;
      if (phen) {
        for (char ch : allele_chars(phen, start)) {
          short a = L.which_allele(ch);
          if (a < 0) {
            jterror(ERR_DATA, "%c is not in list of markers for locus %s\n", ch, L.name);
            return false;
          }
          if (found == 2) {
            jterror(ERR_LIMIT, "Too many alleles in %s - %s", text_of(t.id), phen);
            return false;
          }
          (found == 0 ? first : second) = a + 1;
          found++;
        }
      }
      if (found == 1) second = first;
      text = jt_format("%2d %-2d", first, second);
      return true;
    }
  }
}

}  // namespace

short tessera_pedigree::output_ped(short fnum, data_file& file, short loc_to_do, char (*locname)[5],
                                   ts4parms& lp) {
  const bool condkey = lp.condkey != 0;
  const bool do_ppd = lp.do_ppd != 0;
  const short strip = lp.strip_labels ? 1 : 0;
  // Unlinked, every member would be written as a founder.
  if (!pointers_done) return jterror(ERR_GENERAL, "The pedigree must be linked before it is written");
  if (loc_to_do < 0 || loc_to_do > MAX_EXPORT_LOCI)
    return jterror(ERR_LIMIT, "Too many loci for a pedigree file: %d (at most %d)", loc_to_do, MAX_EXPORT_LOCI);

  // The requested loci; the allele loci marked for it are condensed first.
  std::vector<short> loc(loc_to_do, -1);
  for (short i = 0; i < loc_to_do; i++) {
    char name[LOCUS_NAME_MAX + 1];
    std::memcpy(name, locname[i], LOCUS_NAME_MAX);
    name[LOCUS_NAME_MAX] = 0;
    short j = find_locus(name);
    if (j < 0) {
      jterror(ERR_GENERAL, "Unkown locus %s", name);
      continue;
    }
    loc[i] = j;
    if (!loci[j].tocondense || !has_allele_codes(loci[j]) || (j < MAX_EXPORT_LOCI && have_condensed[j])) continue;
    // The key record is gathered in memory and appended whole, so the file
    // never holds part of a record.
    char* record = nullptr;
    size_t record_len = 0;
    data_file mem;
    if (condkey) {
      mem.fp = open_memstream(&record, &record_len);
      if (!mem.fp) return jterror(ERR_NO_MEMORY, "Out of memory in tessera_pedigree::output_ped()");
    }
    short ok = condense(j, loci[j].nalleles, condkey ? &mem : nullptr);
    mem.close();
    std::unique_ptr<char, void (*)(void*)> hold(record, std::free);
    if (!ok) return 0;
    if (condkey) {
      data_file key;
      if (key.open(KEY_FILE, "a")) {
        key.fprintf("%s, ", loci[j].name);
        std::fwrite(record, 1, record_len, key.fp);
        if (!key.close_checked()) jterror(ERR_DATA, "Could not write file %s", KEY_FILE);
      }
    }
  }
  if (jterror.stat()) return 0;

  // Parents added by linking have no pedigree ID of their own: they take
  // the pedigree's, so that their lines keep the pedigree column.
  if (size() > 0) {
    const char* family = member(0)->get_fname();
    for (short m = 1; m < size(); m++) {
      tessera_person* t = member(m);
      if (!t->fname[0]) {
        std::strncpy(t->fname, family, sizeof t->fname - 1);
        t->fname[sizeof t->fname - 1] = 0;
      }
    }
  }

  for (short m = 0; m < size(); m++) {
    tessera_person* t = member(m);
    std::unique_ptr<linkage_ped_person> r(do_ppd ? new (std::nothrow) linkage_ppd_person
                                                 : new (std::nothrow) linkage_ped_person);
    if (!r) return 12;
    r->from_tessera(*t);
    if (jterror.stat()) return 0;
    if (fnum != -1) r->set_famnum(fnum);
    for (short k = 0; k < loc_to_do; k++) {
      const locus& L = loci[loc[k]];
      std::string text;
      if (!code_phenotype(L, loc[k], *t, text)) return 0;
      if (!r->set_bin(k, text.c_str(), L.type))
        return jterror(ERR_NO_MEMORY, "Out of memory in tessera_pedigree::output_ped()");
    }
    r->set_numloci(loc_to_do);
    if (!r->output(file, strip))
      return jterror(ERR_DATA, "Could not write file %s", file.filename ? file.filename : "");
  }
  return 1;
}
