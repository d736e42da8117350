// LINKAGE parameter files: the locus block, the one-file form (".par") and
// the two-file form of MOSSEL (".uda" and ".lda").
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "jterror.h"
#include "locus.h"
#include "tessera_pedigree.h"

namespace {

// The kind's name in a locus block's type line.
const char* kind_name(locus_type t) {
  switch (t) {
    case QUAN: return "quantitative";
    case AFF: return "affection";
    case BINARY: return "binary factors";
    case MARKER: return "numbered alleles";
  }
  return "";
}

// Cuts fn at the first '.' of its last path component (never of a directory
// name) and appends ext.
void set_extension(char* fn, const char* ext) {
  char* base = std::strrchr(fn, '/');
  base = base ? base + 1 : fn;
  char* dot = std::strchr(base, '.');
  if (dot) *dot = 0;
  std::strcat(fn, ext);
}

// One output file of the export: created with mode "wb" (code 2 "Could not
// open file %s\n" when it cannot be), finished with every write checked.
class export_file {
 public:
  // Creates name; ok() tells whether it was.
  explicit export_file(const char* name) : name_(name) { file_.open(name, "wb"); }
  bool ok() const { return file_.fp != nullptr; }
  FILE* fp() { return file_.fp; }
  // Closes the file, empty or partly written, as it stands.
  void abandon() { file_.close(); }
  // Closes the file; when a write or the close failed, reports code 2
  // "Could not write file %s\n", removes the file and returns false.
  bool finish() {
    if (!file_.fp) return false;
    if (file_.close_checked()) return true;
    jterror(ERR_DATA, "Could not write file %s\n", name_.c_str());
    discard();
    return false;
  }
  // Removes the file (after a failure elsewhere).
  void discard() {
    file_.close();
    std::remove(name_.c_str());
  }

 private:
  std::string name_;
  data_file file_;
};

// A requested name (an entry of at most 4 bytes, zero-terminated or not).
std::string request_name(const char* entry) {
  return std::string(entry, strnlen(entry, LOCUS_NAME_MAX));
}

// Refuses a request of more loci than the export handles (code 3).
bool request_in_limits(short loc_to_do) {
  if (loc_to_do >= 0 && loc_to_do <= MAX_EXPORT_LOCI) return true;
  jterror(ERR_LIMIT, "Cannot write %d loci into a parameter file: at most %d\n", loc_to_do,
          MAX_EXPORT_LOCI);
  return false;
}

// A binary-factor locus whose patterns do not give one factor per allele
// would be read differently from the pedigree lines written for it: refused
// (code 3).
void check_factor_patterns(const std::vector<locus*>& loci) {
  for (const locus* l : loci) {
    if (!l || l->type != BINARY) continue;
    for (short i = 0; i < l->nalleles; i++) {
      size_t n = std::strlen(l->allele[i].bin);
      if (n != 0 && n != static_cast<size_t>(l->nalleles)) {
        jterror(ERR_LIMIT, "Binary factor pattern %s of locus %s does not have %d factors\n",
                l->allele[i].bin, l->name, l->nalleles);
        break;
      }
    }
  }
}

// 1 when any of the loci lies on the X chromosome.
short any_sex_linked(const std::vector<locus*>& loci) {
  for (const locus* l : loci)
    if (l && l->chromosome == -1) return 1;
  return 0;
}

// The first two lines of a parameter file.
void write_header(FILE* fp, short n, short sex_linked, bool labels) {
  if (labels) {
    std::fprintf(fp, " %d   0   %d   %d  << no loci, risk locus, sexlinked(if 1)%s", n, sex_linked, 5,
                 NL_STR);
    std::fprintf(fp, " 0  0.0  0.0  0  << mut locus, mut rate, haplotype freq(if 1)%s", NL_STR);
  } else {
    std::fprintf(fp, " %d   0   %d   5 %s", n, sex_linked, NL_STR);
    std::fprintf(fp, " 0  0.0  0.0  0 %s", NL_STR);
  }
}

// The locus blocks of the request, in its order.
void write_blocks(FILE* fp, const std::vector<locus*>& loci, short sex_linked, short strip) {
  for (locus* l : loci) l->to_datafile(fp, sex_linked, strip);
}

}  // namespace

short locus::to_datafile(FILE* fp, short sex_linked, short strip_labels) {
  auto label = [strip_labels](const char* text) { return strip_labels ? "" : text; };
  if (strip_labels)
    std::fprintf(fp, " %d %d%s", type, nalleles, NL_STR);
  else
    std::fprintf(fp, " %d %d  << %s, #alleles [%4.4s]%s", type, nalleles, kind_name(type), name, NL_STR);
  for (short i = 0; i < nalleles; i++) std::fprintf(fp, " %E  ", allele[i].freq);
  std::fprintf(fp, "%s%s", label("<< gene freqs"), NL_STR);

  switch (type) {
    case QUAN:
      std::fprintf(fp, " 1 %s%s", label("<< number of quantitative variables"), NL_STR);
      std::fprintf(fp, " %7.5f %7.5f %7.5f %s%s", q_AA, q_Aa, q_aa, label("<< means"), NL_STR);
      std::fprintf(fp, " %7.5f %s%s", q_var, label("<< variance"), NL_STR);
      std::fprintf(fp, " %7.5f %s%s", het_ratio, label("<< multiplier for heterozygote variance"), NL_STR);
      break;
    case AFF: {
      std::fprintf(fp, " %d %s%s", nliab, label("<< number of liability classes"), NL_STR);
      bool male_lines = chromosome == -1 || sex_linked;
      for (short i = 0; i < nliab; i++) {
        std::fprintf(fp, " %7.5f %7.5f %7.5f%s", pen[i][0], pen[i][1], pen[i][2], NL_STR);
        if (!male_lines) continue;
        if (male_nliab == nliab)
          std::fprintf(fp, " %7.5f %7.5f%s", male_pen[i][0], male_pen[i][1], NL_STR);
        else
          std::fprintf(fp, " %7.5f %7.5f%s", pen[i][0], pen[i][2], NL_STR);
      }
      break;
    }
    case BINARY: {
      bool patterns = nalleles > 0 && allele[0].bin[0];
      short factors = patterns ? static_cast<short>(std::strlen(allele[0].bin)) : nalleles;
      std::fprintf(fp, " %d  %s%s", factors, label("<< number of binary factors"), NL_STR);
      for (short i = 0; i < nalleles; i++) {
        std::string row;
        if (allele[i].bin[0]) {
          row = allele[i].bin;
        } else {
          row.assign(static_cast<size_t>(nalleles), '0');
          row[i] = '1';
        }
        for (size_t k = 0; k < row.size(); k++)
          std::fprintf(fp, "%c%s", row[k], k + 1 < row.size() ? " " : NL_STR);
      }
      break;
    }
    case MARKER:
      break;
  }
  std::fprintf(fp, "%s", NL_STR);
  return std::ferror(fp) ? 0 : 1;
}

short tessera_pedigree::output_par(char* fn, short loc_to_do, char (*locname)[5], ts4parms& lp) {
  if (!request_in_limits(loc_to_do)) return 0;
  set_extension(fn, ".par");
  export_file out(fn);
  if (!out.ok()) return 0;

  std::vector<locus*> req;
  resolve_loci(loc_to_do, locname, req);
  check_factor_patterns(req);
  if (jterror.stat()) {
    out.abandon();  // left empty
    return 0;
  }

  short sex_linked = any_sex_linked(req);
  bool labels = !lp.strip_labels;
  FILE* fp = out.fp();
  write_header(fp, loc_to_do, sex_linked, labels);
  for (short i = 1; i <= loc_to_do; i++) std::fprintf(fp, " %d", i);
  std::fprintf(fp, labels ? " << order of loci%s%s" : " %s%s", NL_STR, NL_STR);
  write_blocks(fp, req, sex_linked, lp.strip_labels);
  if (!out.finish()) return 0;

  // The chromosome of the second requested locus (of the only one when one
  // is requested).
  if (req.empty()) return 0;
  return req[req.size() > 1 ? 1 : 0]->chromosome;
}

short tessera_pedigree::output_mossel_par(char* fn, short loc_to_do, char (*locname)[5], float* rf,
                                          ts4parms& lp) {
  if (!request_in_limits(loc_to_do)) return 0;
  set_extension(fn, ".uda");
  export_file uda(fn);
  if (!uda.ok()) return 0;
  set_extension(fn, ".lda");
  export_file lda(fn);
  if (!lda.ok()) {
    uda.abandon();
    return 0;
  }

  std::vector<locus*> req;
  resolve_loci(loc_to_do, locname, req);
  short a = -1;  // position of the affection locus in the request
  for (short i = 0; i < loc_to_do; i++) {
    if (!req[i] || req[i]->type != AFF) continue;
    if (a < 0)
      a = i;
    else
      jterror(ERR_GENERAL, "More than one affection locus: %s", request_name(locname[i]).c_str());
  }
  if (a < 0) jterror(ERR_GENERAL, "No affection locus for MOSSEL analysis");
  check_factor_patterns(req);
  if (jterror.stat()) {
    uda.abandon();
    lda.abandon();
    return 0;
  }

  short n = loc_to_do;
  short sex_linked = any_sex_linked(req);
  for (int which = 0; which < 2; which++) {
    bool unlinked = which == 0;  // the ".uda" file
    FILE* fp = unlinked ? uda.fp() : lda.fp();
    write_header(fp, n, sex_linked, true);
    if (unlinked) {
      std::fprintf(fp, "%d ", a + 1);
      for (short i = 1; i <= n; i++)
        if (i != a + 1) std::fprintf(fp, " %d", i);
    } else {
      for (short i = 1; i <= n; i++) std::fprintf(fp, " %d", i);
    }
    std::fprintf(fp, " << order of loci%s%s", NL_STR, NL_STR);
    write_blocks(fp, req, sex_linked, lp.strip_labels);
    std::fprintf(fp, "0 0%s", NL_STR);
    if (unlinked) {
      // The affection locus, moved to the front, is unlinked; the two
      // intervals beside it become one. When it was the last locus, the
      // interval before it leads nowhere and is dropped.
      std::fprintf(fp, " 0.5");
      for (short j = 0; j <= n - 2; j++) {
        if (j == a) continue;
        if (j == a - 1) {
          if (a == n - 1) continue;
          float joined = rf[a - 1] + rf[a];
          std::fprintf(fp, " %f", joined);
        } else {
          std::fprintf(fp, " %f", rf[j]);
        }
      }
    } else {
      for (short j = 0; j <= n - 2; j++) std::fprintf(fp, " %f", rf[j]);
    }
    std::fprintf(fp, "%s1 2 1%s", NL_STR, NL_STR);
  }
  bool written = uda.finish();
  written = lda.finish() && written;
  if (!written) {
    uda.discard();
    lda.discard();
    return 0;
  }
  return 1;
}
