// Allele condensing: the alleles of one marker locus, within one export
// pedigree, reduced to a given number by merging those that seldom meet in
// one nuclear family; every member's phenotype gets the two code characters
// ("1", "2", ...) of its alleles at positions 6 and 7 of its locus block.
//
// Key record appended for a condensed locus (after the writer's "NAME, "):
//   "ped " family name, then per allele character first met in the data
//   "c -> k" (allele, code), then an empty line.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "jterror.h"
#include "tessera_pedigree.h"

namespace {

// Distinct allele characters a locus may show in one pedigree.
const size_t MAX_CONDENSE_ALLELES = 19;
// Distinct alleles one mating's family may show (two parents, two each).
const size_t MAX_FAMILY_ALLELES = 4;
// Highest number of alleles to keep: one code digit each.
const short MAX_CONDENSE_TO = 9;

// true for a character that names an allele: an ASCII letter or a digit
// other than '0'.
bool is_allele_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '1' && c <= '9');
}

// The first two allele characters of the member's phenotype at locus l
// (other characters between them are skipped, as the writer skips them);
// none when the member has no data for the locus.
std::string alleles_of(const person* p, short l) {
  std::string out;
  const tessera_person* t = static_cast<const tessera_person*>(p);
  if (!t || t->nloci <= l) return out;
  for (const char* c = t->locphen[l].phen; *c && out.size() < 2; c++)
    if (is_allele_char(*c)) out.push_back(*c);
  return out;
}

// Adds the allele characters alls to the pedigree's list alls_used and the
// family's list used_here; 0 when the family would need a fifth allele.
short fill_alls(std::string& alls_used, std::string& used_here, const std::string& alls) {
  for (char c : alls) {
    if (alls_used.find(c) == std::string::npos) alls_used.push_back(c);
    if (used_here.find(c) == std::string::npos) {
      if (used_here.size() >= MAX_FAMILY_ALLELES) return 0;
      used_here.push_back(c);
    }
  }
  return 1;
}

const char* text_of(const jtstring& s) { return s ? static_cast<const char*>(s) : ""; }

}  // namespace

short tessera_pedigree::condense(short l, short towhat, data_file* fkey) {
  if (l < 0 || l >= MAX_EXPORT_LOCI || !loci || l >= numloci)
    return jterror(ERR_LIMIT, "No locus %d to condense", l);
  if (have_condensed[l]) return 1;
  const char* lname = loci[l].name;
  if (towhat < 1)
    return jterror(ERR_LIMIT, "Cannot condense locus %s to %d alleles (1 to %d)", lname, towhat, MAX_CONDENSE_TO);

  // The families: every mating of a male member, the father's, the mother's
  // and the children's alleles.
  std::string alls_used;
  std::vector<std::string> families;
  for (short i = 0; i < size(); i++) {
    person* father = member(i);
    if (father->get_gender() != 'M') continue;
    for (short s = 0; s < father->get_numspo(); s++) {
      mating* m = father->get_mating(s);
      if (!m) continue;
      std::string used_here;
      fill_alls(alls_used, used_here, alleles_of(father, l));
      fill_alls(alls_used, used_here, alleles_of(m->mother, l));
      for (short c = 0; c < m->get_numch(); c++) {
        if (!fill_alls(alls_used, used_here, alleles_of(m->get_child(c), l)))
          return jterror(ERR_GENERAL, "Too many alleles in marriage between %s and %s", text_of(father->id),
                         m->mother ? text_of(m->mother->id) : "");
      }
      families.push_back(used_here);
    }
  }
  // Alleles met only outside every family still need a code.
  for (short i = 0; i < size(); i++)
    for (char c : alleles_of(member(i), l))
      if (alls_used.find(c) == std::string::npos) alls_used.push_back(c);
  if (alls_used.size() > MAX_CONDENSE_ALLELES)
    return jterror(ERR_LIMIT, "Too many alleles at locus %s: %d (at most %d)", lname,
                   static_cast<int>(alls_used.size()), static_cast<int>(MAX_CONDENSE_ALLELES));
  // Alleles the pedigree shows beyond towhat are merged; those it keeps
  // need one code digit each. A library locus of ten or more alleles is
  // condensed when the pedigree shows no more than nine.
  const short to_code = static_cast<short>(alls_used.size() < static_cast<size_t>(towhat) ? alls_used.size() : towhat);
  if (to_code > MAX_CONDENSE_TO)
    return jterror(ERR_LIMIT, "Cannot condense locus %s to %d alleles (1 to %d)", lname, to_code, MAX_CONDENSE_TO);

  // How often two alleles meet in one family.
  const size_t total = alls_used.size();
  std::vector<std::vector<int>> together(total, std::vector<int>(total, 0));
  for (const std::string& f : families)
    for (size_t i = 0; i < f.size(); i++)
      for (size_t j = i + 1; j < f.size(); j++) {
        size_t a = alls_used.find(f[i]);
        size_t b = alls_used.find(f[j]);
        together[a][b]++;
        together[b][a]++;
      }

  // Merging: the pair that meets least, the allele with the smaller share
  // absorbed into the other.
  std::string key = alls_used;  // representative of each allele of alls_used
  std::string shortened = alls_used;
  while (shortened.size() > static_cast<size_t>(towhat)) {
    const size_t n = shortened.size();
    std::vector<long> tot_k(n, 0);
    std::vector<long> tot_m(n, 0);
    int least = INT_MAX;
    size_t bk = 0;
    size_t bm = 1;
    for (size_t k = 0; k < n; k++)
      for (size_t m = k + 1; m < n; m++) {
        tot_m[m] += together[k][m];
        tot_k[k] += together[k][m];
        if (together[k][m] < least) {
          least = together[k][m];
          bk = k;
          bm = m;
        }
      }
    size_t kept = bk;
    size_t gone = bm;
    if (tot_m[bm] > tot_k[bk]) {
      kept = bm;
      gone = bk;
    }
    for (char& rep : key)
      if (rep == shortened[gone]) rep = shortened[kept];
    for (size_t j = 0; j < n; j++) together[kept][j] += together[gone][j];
    for (size_t j = 0; j < n; j++) together[j][kept] += together[j][gone];
    together.erase(together.begin() + static_cast<long>(gone));
    for (auto& row : together) row.erase(row.begin() + static_cast<long>(gone));
    shortened.erase(gone, 1);
  }

  // The code character of allele character c.
  auto code_of = [&](char c) {
    char rep = key[alls_used.find(c)];
    return static_cast<char>('1' + shortened.find(rep));
  };

  // Recoding: a phenotype of 8 characters has been recoded already.
  for (short i = 0; i < size(); i++) {
    tessera_person* t = member(i);
    if (t->nloci <= l) continue;
    char* phen = t->locphen[l].phen;
    if (std::strlen(phen) == 8) continue;
    const std::string alleles = alleles_of(t, l);
    size_t len = std::strlen(phen);
    std::memset(phen + len, ' ', 8 - len);
    phen[8] = 0;
    for (size_t a = 0; a < alleles.size(); a++) phen[6 + a] = code_of(alleles[a]);
  }

  if (fkey) {
    fkey->fprintf("ped %s\n", fam_name);
    for (char c : alls_used) fkey->fprintf("%c -> %c\n", c, code_of(c));
    fkey->fprintf("\n");
  }
  have_condensed[l] = 1;
  return 1;
}
