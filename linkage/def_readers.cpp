// PED and PPD lines read by locus definitions: one phenotype per locus, in
// the form its type gives.
#include <cstring>
#include <string>
#include <vector>

#include "jterror.h"
#include "line_scan.h"
#include "linkage_records.h"

namespace {

// Highest allele number a phenotype character can stand for ('z').
const long MAX_ALLELE_NUMBER = 35;

// Appends the next word after white space to out; false when there is none
// or out would pass LOCDEF_PHEN_MAX bytes.
bool take_word(line_scanner& s, std::string& out) {
  std::string w;
  if (!s.word(w)) return false;
  if (out.size() + w.size() > static_cast<size_t>(LOCDEF_PHEN_MAX)) return false;
  out += w;
  return true;
}

// The character that stands for allele number v (0 to 35).
char allele_char(long v) { return static_cast<char>(v < 10 ? '0' + v : 'a' + (v - 10)); }

}  // namespace

short locus_string_input(char* str, jt_locus_def_t* def, char** line) {
  line_scanner s(*line);
  std::string out;
  switch (def->type) {
    case LOCDEF_AFFECTION:
      if (!take_word(s, out)) return 0;
      if (def->info.aff.nliab != 1 && !take_word(s, out)) return 0;
      break;
    case LOCDEF_BINARY: {
      short nfact = def->info.bin.nfact;
      if (nfact < 0 || nfact > LOCDEF_PHEN_MAX) return 0;
      for (short i = 0; i < nfact; i++) {
        char c;
        s.skip_white();
        if (!s.character(c)) return 0;
        out.push_back(c);
      }
      break;
    }
    case LOCDEF_ALLELES:
      for (int i = 0; i < 2; i++) {
        long v;
        bool fits;
        if (!s.number(v, fits) || v < 0 || v > MAX_ALLELE_NUMBER) return 0;
        out.push_back(allele_char(v));
      }
      break;
    case LOCDEF_WORD:
      if (!take_word(s, out)) return 0;
      break;
    default:
      // A kind this reader does not know: the line cannot be read by it.
      return 0;
  }
  std::memcpy(str, out.c_str(), out.size() + 1);
  *line += s.rest() - *line;
  return 1;
}

short linkage_ped_person::fill_markers(char* rptr, short n, jt_locus_def_t* def) {
  const char* start = rptr;
  numloci = 0;
  while (numloci < n) {
    char text[LOCDEF_PHEN_MAX + 1];
    if (!locus_string_input(text, &def[numloci], &rptr))
      return jterror(ERR_DATA, "Bad pedigree file data:  %s", start);
    if (!bin[numloci].value.assign(text)) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::fill_markers()");
    numloci++;
  }
  return 1;
}

short linkage_ped_person::read_by_definitions(data_file& file, ppd_links* ppd, short n, jt_locus_def_t* def) {
  if (n < 0 || n > MAX_PED_VALUES || (n > 0 && !def))
    return jterror(ERR_LIMIT, "Cannot read %d loci from a pedigree line (at most %d)", n, MAX_PED_VALUES);
  std::string rest;
  if (!read_fixed_fields(file, ppd, LOCDEF_LINE_PHEN_MAX, rest)) return 0;
  std::vector<char> text(rest.begin(), rest.end());
  text.push_back(0);
  return fill_markers(text.data(), n, def);
}

short linkage_ped_person::input(data_file& file, short n, jt_locus_def_t* def) {
  return read_by_definitions(file, nullptr, n, def);
}

short linkage_ppd_person::input(data_file& file, short n, jt_locus_def_t* def) {
  return read_by_definitions(file, this, n, def);
}
