// The locus library: its record reader and writer, and the lookup of the
// export pedigree's loci.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "hashfile.h"
#include "jterror.h"
#include "locus.h"
#include "tessera_pedigree.h"

namespace {

// Library lines are read at most this many bytes at a time (less one); the
// rest of a longer line is read as a line of its own.
const short LIB_LINE = 240;

// The library file used when the caller names none and LOCUSLIB is unset.
const char* const DEFAULT_LIBRARY = "LOCUSDAT.DAT";

// Reads the next piece of a line into buf; false at the end of the file.
bool next_line(data_file& f, char* buf) {
  if (!f.fgets(buf, LIB_LINE)) {
    buf[0] = 0;
    return false;
  }
  return true;
}

// Upper-cases s in place (ASCII letters only).
void upper(char* s) {
  for (; *s; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

// Whether s is made only of '0' and '1' (and is not empty).
bool is_factor_pattern(const char* s) {
  if (!*s) return false;
  for (; *s; ++s)
    if (*s != '0' && *s != '1') return false;
  return true;
}

}  // namespace

short locus::chromosome_of(const char* text) {
  char word[6];
  if (std::sscanf(text, " %5s ", word) != 1) return 0;
  if (std::toupper(static_cast<unsigned char>(word[0])) != 'C') return 0;
  if (std::toupper(static_cast<unsigned char>(word[1])) == 'X') return -1;
  return static_cast<short>(std::atoi(word + 1));
}

short locus::real_input(data_file& f) {
  clear();
  char line[LIB_LINE];

  // The header: the first line that holds a word.
  for (;;) {
    if (!next_line(f, line)) return 0;
    char word[21];
    if (std::sscanf(line, " %20s", word) != 1) continue;
    char first[21];
    std::memcpy(first, word, sizeof first);
    upper(first);
    if (std::strcmp(first, "END") == 0) return 0;
    unsigned char c = static_cast<unsigned char>(word[0]);
    if (std::isalnum(c) || std::ispunct(c)) break;
  }
  if (std::sscanf(line, " %4s %80[^\n]", name, comment) == 2) {
    char word[11];
    char rest[81] = "";
    if (std::sscanf(comment, " %10s %80[^\n]", word, rest) >= 1) {
      upper(word);
      if (std::strcmp(word, "Q") == 0) {
        type = QUAN;
        std::memcpy(comment, rest, sizeof comment);
      } else if (std::strcmp(word, "CONDENSE") == 0) {
        tocondense = 1;
        std::memcpy(comment, rest, sizeof comment);
      }
    }
    chromosome = chromosome_of(comment);
  } else {
    comment[0] = 0;
  }

  // The alleles; line keeps the line that ended the list, where the kind
  // part starts.
  bool full = false;  // the list ended at its limit, before reading a line
  for (;;) {
    if (nalleles >= maxall || nalleles >= LOCUS_MAX_ALLELES) {
      full = true;
      break;
    }
    if (!next_line(f, line)) break;
    if (type == QUAN && nalleles == 2) break;
    allele_t& a = allele[nalleles];
    double freq = 0.0;
    char code[21] = "";  // room for the scan's 20 bytes; an allele keeps 10
    char text[66] = "";
    int items = std::sscanf(line, " %lf %20s %65[^\n]", &freq, code, text);
    if (items < 1) break;
    if (items == 1 && type != QUAN) type = AFF;
    if (items == 3 && type == AFF) break;  // the first penetrance line
    if (items >= 2 && std::strlen(code) > static_cast<size_t>(ALLELE_MARKER_MAX)) {
      jterror(ERR_LIMIT, "Marker name %s is longer than %d characters in locus %s\n", code,
              ALLELE_MARKER_MAX, name);
      return 0;
    }
    a.freq = freq;
    if (items >= 2) std::memcpy(a.marker, code, sizeof a.marker);
    if (items == 3) {
      char remainder[66] = "";
      if (std::sscanf(text, "%20s %65[^\n]", a.bin, remainder) >= 1 && is_factor_pattern(a.bin)) {
        std::memcpy(text, remainder, sizeof text);
        type = BINARY;
      } else {
        a.bin[0] = 0;
      }
      if (text[0] && !a.set_comment(text)) jterror(ERR_NO_MEMORY, "Out of memory in locus::input()");
    }
    nalleles++;
  }
  if (full && (type == QUAN || type == AFF))
    next_line(f, line);  // the kind part starts on the next line

  switch (type) {
    case QUAN:
      std::sscanf(line, "%lf %lf %lf ", &q_AA, &q_Aa, &q_aa);
      // A variance of 0 would pass for a value read.
      if (!next_line(f, line))
        return jterror(ERR_DATA, "The library ends before the variance of locus %s\n", name);
      het_ratio = 1.0;
      std::sscanf(line, "%lf %lf", &q_var, &het_ratio);
      return 1;
    case AFF: {
      double v[3];
      int got;
      while ((got = std::sscanf(line, " %lf %lf %lf ", &v[0], &v[1], &v[2])) == 3) {
        if (nliab >= maxpen) {
          jterror(ERR_LIMIT, "More than %d penetrance lines for locus %s\n", maxpen, name);
          return 0;
        }
        pen[nliab][0] = v[0];
        pen[nliab][1] = v[1];
        pen[nliab][2] = v[2];
        male_pen[nliab][0] = v[0];
        male_pen[nliab][1] = v[2];
        nliab++;
        if (!next_line(f, line)) break;
      }
      if (got == 2) {
        while (std::sscanf(line, " %lf %lf ", &v[0], &v[1]) == 2) {
          if (male_nliab >= maxpen) {
            jterror(ERR_LIMIT, "More than %d male penetrance lines for locus %s\n", maxpen, name);
            return 0;
          }
          male_pen[male_nliab][0] = v[0];
          male_pen[male_nliab][1] = v[1];
          male_nliab++;
          if (!next_line(f, line)) break;
        }
      }
      male_nliab = nliab;
      break;
    }
    case BINARY: {
      short with = 0;
      for (short i = 0; i < nalleles; i++)
        if (allele[i].bin[0]) with++;
      if (with != 0 && with != nalleles)
        return jterror(ERR_LIMIT, "Only %d binary marker%s supplied for locus %s\n", with,
                       with > 1 ? "s" : "", name);
      // Each person's phenotype is written as one factor per allele, so every
      // pattern must have exactly that many.
      for (short i = 0; i < nalleles; i++)
        if (std::strlen(allele[i].bin) != static_cast<size_t>(nalleles))
          return jterror(ERR_LIMIT, "Binary factor pattern %s of locus %s does not have %d factors\n",
                         allele[i].bin, name, nalleles);
      break;
    }
    case MARKER:
      break;
  }
  return 1;
}

short locus::input(data_file& f) {
  short before = jterror.stat();
  short got = temp_input.real_input(f);
  shrink_copy(temp_input);
  return got == 1 && jterror.stat() == before ? 1 : 0;
}

short locus::output(data_file& f) {
  FILE* fp = get_fp(f);
  if (!fp) return 0;
  std::fprintf(fp, "%s %s%s\n", name, tocondense ? "CONDENSE " : type == QUAN ? "Q " : "", comment);
  for (short i = 0; i < nalleles; i++) {
    const allele_t& a = allele[i];
    if (type == AFF || type == QUAN)
      std::fprintf(fp, "%g\n", a.freq);
    else
      std::fprintf(fp, "%g %s %s %s\n", a.freq, a.marker, type == BINARY ? a.bin : "",
                   a.all_comment ? a.all_comment : "");
  }
  if (type == QUAN) {
    std::fprintf(fp, "%g %g %g\n%g %g\n", q_AA, q_Aa, q_aa, q_var, het_ratio);
  } else if (type == AFF) {
    for (short i = 0; i < nliab; i++) std::fprintf(fp, "%g %g %g\n", pen[i][0], pen[i][1], pen[i][2]);
    for (short i = 0; i < nliab; i++) std::fprintf(fp, "%g %g\n", male_pen[i][0], male_pen[i][1]);
  }
  std::fprintf(fp, "\n");
  return std::ferror(fp) ? 0 : 1;
}

short tessera_pedigree::sort_markers(char* fn, locus** gl) {
  if (size() == 0)
    return jterror(ERR_LIMIT, "The export pedigree has no members: no loci to look up\n");
  short blocks = member(0)->nloci;
  if (blocks > MAX_EXPORT_LOCI)
    return jterror(ERR_LIMIT, "Too many loci (%d) for the export: at most %d\n", blocks,
                   MAX_EXPORT_LOCI);

  std::string library = fn ? fn : "";
  if (library.empty()) {
    const char* env = std::getenv("LOCUSLIB");
    library = env ? env : DEFAULT_LIBRARY;
  }
  hash_file lib;
  locus* record = new (std::nothrow) locus;
  if (!record) return jterror(ERR_NO_MEMORY);
  lib.open(library.c_str(), "r");  // a failure is reported; every lookup then fails

  numloci = blocks < 0 ? 0 : blocks;
  if (*gl) {
    delete[] *gl;
    *gl = nullptr;
  }
  if (numloci > 0) {
    *gl = new (std::nothrow) locus[numloci];
    if (!*gl) {
      delete record;
      numloci = 0;
      loci = nullptr;
      return jterror(ERR_NO_MEMORY);
    }
  }
  loci = *gl;

  tessera_person* first = member(0);
  for (short i = 0; i < numloci; i++) {
    char* lab = first->locphen[i].loc;
    upper(lab);
    if (lib.fill(record, lab)) loci[i] = *record;
  }
  delete record;
  lib.close();
  return numloci;
}
