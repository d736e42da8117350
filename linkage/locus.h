// One locus of a LINKAGE analysis and its alleles.
//
// A `locus` holds its kind (QUAN, AFF, BINARY, MARKER), its alleles with their
// gene frequencies and the code characters by which pedigree phenotypes name
// them, and the parameters of its kind: trait means and variance of a
// quantitative locus, penetrances by liability class of an affection locus,
// factor patterns of a binary-factor locus. Loci are records of the locus
// library (locus::input / locus::output, one record each) and are written
// as blocks of LINKAGE parameter files (to_datafile). The label of a locus is
// its name.
//
// Locus library record (free format, one record per locus):
//   header        name (at most 4 bytes), then an optional comment; the
//                 comment may begin with the keyword Q (quantitative) or
//                 CONDENSE (recode alleles per pedigree); a first word C<n>
//                 or CX gives the chromosome.
//   allele lines  frequency [code word [factor pattern] [comment]], at most
//                 20; a line of a frequency only makes an affection locus.
//   kind part     QUAN: means line, variance line; AFF: one line of three
//                 penetrances per liability class, then optional male lines
//                 of two.
//   end line      an empty line (consumed by the reader).
// Reading stops at the end of the file or at a header whose first word is
// END in any case.
#ifndef KINLOOM_LINKAGE_LOCUS_H
#define KINLOOM_LINKAGE_LOCUS_H

#include <cstdio>

#include "datafile.h"
#include "pedlink.h"  // locus_type

// Alleles a locus read from the library may have.
const short LOCUS_MAX_ALLELES = 20;
// Liability classes (penetrance rows, male rows) a library record may have.
const short LOCUS_MAX_LIAB = 20;
// Longest locus name.
const short LOCUS_NAME_MAX = 4;
// Longest locus comment.
const short LOCUS_COMMENT_MAX = 80;
// Longest code word of an allele (the characters that name it).
const short ALLELE_MARKER_MAX = 10;
// Longest factor pattern of an allele.
const short ALLELE_BIN_MAX = 20;

// One allele of a locus.
class allele_t {
 public:
  allele_t() : freq(0.0), marker{}, all_comment(nullptr), bin{} {}
  ~allele_t();
  allele_t(const allele_t&) = delete;
  allele_t& operator=(const allele_t&) = delete;

  // Replaces the comment with a copy of s (null for none); 0 when no copy
  // could be made (the allele then has no comment).
  short set_comment(const char* s);

  double freq;        // gene frequency
  char marker[11];    // MARKER / BINARY: code characters naming this allele (synonyms)
  char* all_comment;  // free text (strdup / free); null = none
  char bin[21];       // BINARY: factor pattern of '0' and '1'; empty = none
};

// One LINKAGE locus.
class locus : public data_object {
 public:
  // create(20, 20).
  locus();
  // create(ma, mp).
  locus(short ma, short mp);
  // Frees the alleles (and their comments) and both penetrance blocks.
  ~locus() override;
  locus(const locus&) = delete;

  // Room for ma alleles and mp liability classes, then clear(). A block that
  // cannot be had reports code 12 (no text) and leaves its capacity 0.
  void create(short ma, short mp);
  // Empties the locus, keeping its capacities: kind MARKER, no alleles, no
  // classes, means 0, het_ratio 1.0, empty name and comment, chromosome 0;
  // every allele entry and penetrance row zeroed, every comment freed.
  void clear();
  // Copy that grows the capacities only where they are too small (code 12
  // with no text, or "Out of memory in locus::operator=()" for a comment).
  locus& operator=(const locus& l);
  // Copy whose capacities become exactly the source's counts (a count of 0
  // leaves no block); "Out of memory in locus::shrink_copy()".
  locus& shrink_copy(const locus& l);
  // Index of the first allele whose code characters hold c; -1 when none.
  short which_allele(char c) const;

  // The name.
  char* label() override { return name; }
  // Reads the next library record through the scratch locus temp_input and
  // copies it here with shrink_copy. 1 read and nothing reported meanwhile;
  // 0 at the end of the library, at END, or when a report was made.
  short input(data_file& f) override;
  // The record reader proper, into this locus. 1 read; 0 at the end, at END,
  // for a refused record (reported).
  short real_input(data_file& f);
  // Writes this locus as one library record (ending with an empty line);
  // 1, or 0 when the stream reported a write error.
  short output(data_file& f) override;
  // Writes the locus's block of a LINKAGE parameter file to fp, every line
  // ended by NL_STR; sex_linked non-zero writes male penetrance lines for an
  // affection locus, strip_labels non-zero leaves the trailing labels out.
  // 1, or 0 when the stream reported a write error.
  short to_datafile(FILE* fp, short sex_linked, short strip_labels);

  // The chromosome field of the comment, as the reader sets it from the
  // comment's first word: -1 X, else the number after C (0 none).
  static short chromosome_of(const char* comment);

  short maxall;        // capacity of allele
  short maxpen;        // capacity (rows) of pen and male_pen
  locus_type type;     // the locus kind
  char tocondense;     // non-zero: recode the alleles per pedigree
  double q_AA;         // QUAN: trait mean of genotype AA (11)
  double q_aa;         // QUAN: trait mean of genotype aa (22)
  double q_Aa;         // QUAN: trait mean of genotype Aa (12)
  double q_var;        // QUAN: variance
  double het_ratio;    // QUAN: multiplier for the heterozygote variance
  short nliab;         // AFF: liability classes in use
  short male_nliab;    // AFF: male penetrance rows in use
  double (*pen)[3];    // AFF: per class the penetrances of 11, 12, 22 (malloc)
  double (*male_pen)[2];  // AFF: per class the male penetrances of 1 and 2 (malloc)
  char name[5];        // the locus name; the record's label
  char comment[81];    // free text; its first word may give chromosome and position
  short nalleles;      // alleles in use
  allele_t* allele;    // the alleles (new[]); null when maxall is 0
  short chromosome;    // 0 unknown, -1 X, else the chromosome number

 private:
  // Makes the penetrance blocks of exactly mp rows (none for 0); code 12
  // and maxpen 0 on failure.
  void alloc_pen(short mp);
  // Makes the allele array of exactly ma entries (none for 0); code 12 and
  // maxall 0 on failure.
  void alloc_alleles(short ma);
  // The copy shared by operator= and shrink_copy.
  void copy_from(const locus& l, bool shrink, const char* oom);
};

// The scratch locus every library read goes through (room for 20 alleles
// and 20 liability classes).
extern locus temp_input;

// Orders two loci for a sort of an array of locus pointers: by kind, then
// chromosome (X last), then map position read from the comment (short arm
// from its tip, then the long arm to its tip), then name. Negative when *l1
// comes first, positive when *l2 does; 0 only for equal names.
short locus_compare(locus** l1, locus** l2);

// locus_compare in the form qsort takes (elements are locus*).
int locus_qsort_compare(const void* a, const void* b);

#endif  // KINLOOM_LINKAGE_LOCUS_H
