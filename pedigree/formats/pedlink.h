// Person records of the LINKAGE PED and PPD files and of SDF files.
//
// Each class holds one line of its file and reads itself with its virtual
// input; the loader converts a record into a drawable person with
// tab_person::from_ped (PED, and the PED part of a PPD record) or
// tab_person::from_ts (SDF).
//
// PED line (before MAKEPED), fields separated by white space:
//   pedigree identifier (a word of at most 19 bytes), individual number,
//   father's number, mother's number (0 = not in the data), sex ('0' the
//   unknown sex 'X', '1' male, '2' or any other character female), then the
//   phenotypes: the rest of the line from its first non-blank byte, at most
//   100 bytes.
// PPD line (after MAKEPED): pedigree identifier, individual, father, mother,
//   first offspring, next paternal sibling, next maternal sibling, sex,
//   proband status, phenotypes. Every number is a 16-bit decimal.
// IDs are the stored pedigree identifier followed by the number printed with
// at least three digits ("%s%03d"): pedigree 1, individual 5 gives 001005.
//
// SDF line, fixed columns counted from 1 (a line may end inside the last
// field it reaches, but must reach column 73):
//   1-8 pedigree identifier, 9-12 subject identifier, 13 group code,
//   14-61 names, 62-67 age, 68 sex (M or F, either case), 69-72 father's
//   subject identifier, 73-76 mother's, then 12-column locus blocks of a
//   4-column locus name and an 8-column phenotype.
// IDs are the trimmed pedigree identifier followed by the trimmed subject
// identifier: FAM1 and 0012 give FAM10012.
//
// The linkage export adds to these classes (a PED/PPD writer, a reader driven
// by locus definitions, conversion from an SDF record, SDF copying).
//
// Folder pedigree/formats: the readers of the pedigree file formats and
// the DAT writer. Stands on pedigree/model and jtkit; no wx.
#ifndef KINLOOM_PEDIGREE_FORMATS_PEDLINK_H
#define KINLOOM_PEDIGREE_FORMATS_PEDLINK_H

#include <string>

#include "datafile.h"
#include "jtstr.h"
#include "pedigree.h"

// The LINKAGE locus kinds.
enum locus_type { QUAN = 0, AFF = 1, BINARY = 2, MARKER = 3 };

// The line end of every line the linkage export writes (parameter files,
// PED and PPD lines); its files are opened in binary mode, so these bytes
// are the whole line end. "\n" unless set.
extern const char* NL_STR;
// Makes NL_STR a copy of s; null or an empty text restores "\n".
void set_nl_str(const char* s);

// The four numbers a PPD line adds to a PED line: MAKEPED's links between
// relatives and the proband status.
struct ppd_links {
  short psnum = 0;    // next sibling through the father; 0 = none
  short msnum = 0;    // next sibling through the mother; 0 = none
  short offnum = 0;   // first offspring; 0 = none
  short probnum = 0;  // proband status
};

// Phenotype values a PED or PPD record holds.
const short MAX_PED_VALUES = 100;
// Longest pedigree identifier of a PED or PPD line.
const size_t PED_FAMILY_MAX = 19;
// Longest phenotype text of a PED or PPD line.
const size_t PED_PHENOTYPES_MAX = 100;

// One phenotype value of a PED or PPD line.
struct bincode_t {
  jtstring value;            // the value's text; null until set
  locus_type type = MARKER;  // the locus kind; the readers leave MARKER
};

// One line of a PED file.
class ped_person : public person {
 public:
  // famnum and every value null, every type MARKER, the numbers 0.
  ped_person();
  ~ped_person() override;

  // Reads the next non-blank PED line into this fresh record. 1 read; 0 at
  // the end of the file or after a report: code 2 "Bad PED file format" for
  // fewer than five fields, a number outside the 16-bit range or a pedigree
  // word longer than 19 bytes; code 12 (no text) when the pedigree
  // identifier cannot be copied. A failed ID copy reports code 12 "Out of
  // memory in ped_person::input()" and reading goes on (1).
  short input(data_file& f) override;

  // Cuts the phenotype text into values at every run of two or more white
  // space bytes; a single white space byte between two others is dropped
  // (so "1 2" is the one value "12"). Fills bin and numloci; 1.
  short fill_markers(const char* rest);

  // person::operator=, then numloci, famnum, the numbers and the first
  // numloci values (copies) with their types. A PPD source's own numbers
  // are not carried.
  ped_person& operator=(const ped_person& old);

  short numloci;                 // values in use in bin
  jtstring famnum;               // pedigree identifier: a number as "%03d", else the word
  short idnum;                   // individual number as read
  short fidnum;                  // father's number; 0 = none
  short midnum;                  // mother's number; 0 = none
  bincode_t bin[MAX_PED_VALUES]; // the phenotype values

 protected:
  // Reads the fixed fields of the next non-blank line, in the PPD form when
  // ppd is not null (its numbers go there), into famnum, the numbers, gender
  // and the IDs (as input, with its reports). rest receives the phenotype
  // part: the rest of the line from its first non-blank byte, at most
  // rest_max bytes; empty when the line ends after the fixed fields. 1 read,
  // 0 at the end of the file or after a report.
  short read_fixed_fields(data_file& f, ppd_links* ppd, size_t rest_max, std::string& rest);
  // input for either form: the fixed fields, then fill_markers.
  short read_line_record(data_file& f, ppd_links* ppd);
};

// One line of a PPD file.
class ppd_person : public ped_person, public ppd_links {
 public:
  // All numbers 0.
  ppd_person();
  ~ppd_person() override;

  // As ped_person::input, for a PPD line (nine fields before the phenotypes;
  // "Bad PPD file format", "Out of memory in ppd_person::input()").
  short input(data_file& f) override;
};

// One locus block of an SDF line.
struct locphen_t {
  locphen_t() : loc{}, phen{}, type(MARKER), decoded(0) {}
  char loc[5];      // locus name, at most 4 bytes
  char phen[9];     // phenotype, at most 8 bytes, trailing blanks removed
  locus_type type;  // locus kind (not used by the reader)
  char decoded;     // flag (not used by the reader)
};

// Most locus blocks an SDF record holds; blocks past it are ignored.
const short MAX_SDF_LOCI = 32767;

// One line of an SDF file.
class tessera_person : public person {
 public:
  // Every text empty, no locus blocks.
  tessera_person();
  // Frees the locus blocks.
  ~tessera_person() override;
  tessera_person(const tessera_person&) = delete;
  // The export's copy (loop breaking): person::operator=, ped_num, the text
  // fields, then exactly other's locus blocks, byte for byte (alloc_loci;
  // none copied when that fails with code 12). Shares no blocks.
  tessera_person& operator=(const tessera_person& other);
  // The pedigree identifier (fname), the pedigree column of PED/PPD lines.
  const char* get_fname() const { return fname; }

  // Reads the next line into this fresh record. 1 read; 0 at the end of the
  // file or after a report (code 2 "Line too short in SDF file: %s", "Bad
  // gender code in SDF file: %s", "No subject ID in SDF file: %s", "No
  // pedigree ID in SDF file: %s", each quoting the line; code 12).
  short input(data_file& f) override;
  // Frees the blocks held, then makes n empty blocks (none for 0); n, or 0
  // after code 12 (no text) with nloci 0.
  short alloc_loci(short n);

  short ped_num;       // number within the export's pedigree (set by the export)
  char fname[9];       // pedigree identifier, trimmed to its first word
  char tsid[5];        // subject identifier, trimmed to its first word
  char group[2];       // group code as read
  char names[49];      // names as read
  char age[7];         // age as read
  char sex[2];         // sex as read
  char tsfid[5];       // father's subject identifier, trimmed; empty = none
  char tsmid[5];       // mother's subject identifier, trimmed; empty = none
  locphen_t* locphen;  // the locus blocks (new[]); null when none
  short nloci;         // locus blocks in locphen
};

#endif  // KINLOOM_PEDIGREE_FORMATS_PEDLINK_H
