// PED and PPD records as the linkage export writes them and as a reader
// driven by locus definitions reads them.
//
// The plain records (ped_person, ppd_person) belong to the pedigree files and
// know nothing of loci. The export adds three virtual operations to them:
// from_tessera fills a record from an SDF person of the export pedigree,
// output(data_file&, short) writes it as one PED or PPD line, and
// input(data_file&, short, jt_locus_def_t*) reads one line with exactly one
// phenotype per defined locus. They live here, in classes derived from the
// plain records, so that the pedigree library stays free of the export:
//   linkage_ped_person  a ped_person with the export's operations;
//   linkage_ppd_person  the same for a PPD line; it carries the PPD numbers
//                       (ppd_links) as ppd_person does, and reads PPD lines
//                       with both readers.
//
// Lines written (NL_STR ends each; see pedlink.h):
//   PED "%s  %3d %3d %3d %2d  " pedigree, individual, father, mother, sex
//   PPD "%s  %3d %3d %3d %3d %3d %3d %2d %2d  " pedigree, individual, father,
//       mother, first offspring, next paternal and next maternal sibling,
//       sex, proband code;
// (sex 1 for 'M', 0 for the unknown sex 'X', 2 for any other gender),
// then the phenotypes, two blanks apart, and either " " (labels stripped)
// or "  <<- " and the member's ID.
#ifndef KINLOOM_LINKAGE_LINKAGE_RECORDS_H
#define KINLOOM_LINKAGE_LINKAGE_RECORDS_H

#include "datafile.h"
#include "pedlink.h"

// Affection locus: liability classes and penetrances.
struct aff_def_t {
  short nliab;           // number of liability classes
  float pen[20][3];      // penetrances of 11, 12, 22 per class
  float male_pen[20][2]; // male penetrances of 1 and 2 per class
};

// Binary-factor locus.
struct bin_def_t {
  short nfact;           // number of factors
  char fact[30][30];     // the factor rows
};

// Quantitative locus.
struct quan_def_t {
  float mAA, maa, dom, var, hetmult;
};

// How the phenotype of a locus is written in a pedigree file.
enum {
  LOCDEF_AFFECTION = 1,  // an affection status, then a class when nliab is not 1
  LOCDEF_BINARY = 2,     // nfact single factor characters
  LOCDEF_ALLELES = 3,    // two allele numbers, 0 to 35
  LOCDEF_WORD = 4        // one word
};

// One locus of a pedigree file. The readers use type, and info.aff.nliab
// (type 1) or info.bin.nfact (type 2); the rest describes the locus for
// others.
struct jt_locus_def_t {
  short type;      // LOCDEF_AFFECTION .. LOCDEF_WORD
  float freq[30];  // allele frequencies
  short nalls;     // number of alleles
  short isrisk;
  short riskall;
  union {
    aff_def_t aff;
    bin_def_t bin;
    quan_def_t quan;
  } info;
  char name[20];   // the locus name
};

// Longest phenotype text one locus gives; a phenotype buffer holds one more.
const short LOCDEF_PHEN_MAX = 29;
// Longest phenotype part of a line read by definitions.
const size_t LOCDEF_LINE_PHEN_MAX = 400;

// Reads one phenotype of the locus def from *line into str (room for
// LOCDEF_PHEN_MAX + 1 bytes) and advances *line past it, leading blanks
// included. 1 read; 0 when the text does not hold one (nothing advanced):
// too few words, factors or numbers, an allele number outside 0 to 35, a
// phenotype longer than LOCDEF_PHEN_MAX, or a type other than 1 to 4.
// Allele numbers become one character each: 0-9 the digit, 10-35 'a'-'z'.
short locus_string_input(char* str, jt_locus_def_t* def, char** line);

// A PED record with the export's operations.
class linkage_ped_person : public ped_person {
 public:
  linkage_ped_person();
  ~linkage_ped_person() override;

  // Fills the PED fields from the SDF record old of a linked export
  // pedigree: its ID, parents' mating and gender, idnum its ped_num, famnum
  // its pedigree ID, fidnum and midnum its parents' ped_num (0 without).
  // A failed ID copy reports code 12 "Out of memory in
  // ped_person::from_tessera()" and goes on.
  virtual ped_person& from_tessera(const tessera_person& old);
  // Reads the next non-blank line with exactly one phenotype per definition
  // def[0] .. def[n - 1] (n at most 100). 1 read; 0 at the end of the file
  // or after a report: code 2 "Bad PED file format" (too few fixed fields),
  // code 2 "Bad pedigree file data:  %s" (a phenotype that does not fit its
  // definition; numloci holds those read before it), code 3 for n above
  // 100, code 12. Founders' fid and mid are null.
  virtual short input(data_file& file, short n, jt_locus_def_t* def);
  using ped_person::input;
  // Writes this record as one PED line (see above); strip non-zero leaves
  // the "<<-" comment out. 1; 0 when the stream reports a write error
  // (nothing reported here: the caller reports).
  virtual short output(data_file& f, short strip);
  using ped_person::output;

  // bin[i] = a copy of text with the given type; 0 when no memory was left
  // (or i is outside 0 .. 99), else 1.
  short set_bin(short i, const char* text, locus_type type);
  // famnum = n printed with at least three digits ("%03d").
  void set_famnum(short n);
  // numloci = n (held within 0 .. 100).
  void set_numloci(short n);

 protected:
  // Reads the n phenotypes of the definitions from rptr into bin and
  // numloci. 1; 0 after "Bad pedigree file data:  %s" (code 2) with the
  // whole text.
  short fill_markers(char* rptr, short n, jt_locus_def_t* def);
  using ped_person::fill_markers;
  // The definition-driven reader for either form (ppd null: PED).
  short read_by_definitions(data_file& file, ppd_links* ppd, short n, jt_locus_def_t* def);
  // The part of a line shared by both forms after the numbers (phenotypes
  // and end of line).
  void write_phenotypes(FILE* fp, short strip);
  // Sets idnum, famnum, fidnum and midnum from old (from_tessera's PED part).
  void fill_ped_part(const tessera_person& old);
};

// A PPD record with the export's operations.
class linkage_ppd_person : public linkage_ped_person, public ppd_links {
 public:
  linkage_ppd_person();
  ~linkage_ppd_person() override;

  // Reads a PPD line, as ppd_person::input does.
  short input(data_file& f) override;
  // The PED fields, then probnum (the group code's value), psnum and msnum
  // (the next child of the father's, resp. the mother's, matings after old)
  // and offnum (the first child of old's first mating). Code 2 "Could not
  // match child with father (%s with %s)" / "... with mother ..." when a
  // parent's matings do not list old.
  ped_person& from_tessera(const tessera_person& old) override;
  // As linkage_ped_person::input, for a PPD line ("Bad PPD file format").
  short input(data_file& file, short n, jt_locus_def_t* def) override;
  // Writes this record as one PPD line.
  short output(data_file& f, short strip) override;
  using linkage_ped_person::output;
};

#endif  // KINLOOM_LINKAGE_LINKAGE_RECORDS_H
