// The export pedigree and the options of a linkage export.
//
// `tessera_pedigree` is the pedigree of SDF person records (tessera_person)
// on which the whole linkage export works, with the state an export needs:
// the family name, the proband, whether loops are broken, the loci chosen
// from the locus library and, per locus, whether its alleles have been
// condensed. Every export operation is a member of it. No command of the
// application drives it; a caller does, in this order:
//   1. construct it and add the SDF records of one family (add_member);
//   2. look the loci up in the library (sort_markers; needs a member);
//   3. optionally break loops (break_loops; leaves the members unlinked);
//   4. link and number the members (do_pointers) after their last change;
//   5. write the parameter files (output_par, output_mossel_par), the PED or
//      PPD lines (output_ped) and the run scripts (output_bat, ...);
//   6. optionally rejoin the loops (join_loops).
// The operations test the error status as a whole: clear it (jterror.clear)
// before each.
//
// Locus index l means loci[l] and, in every member, the locus block
// locphen[l]; a member whose nloci is not above l has no data for it.
//
// `ts4parms` holds the export's options, filled by the caller; only do_ppd,
// condkey and strip_labels are read by the export's operations.
//
// Folder linkage: the linkage export. Stands on pedigree and jtkit; no wx.
// Of the application only app/linkage, the locus listing's console form,
// includes it.
#ifndef KINLOOM_LINKAGE_TESSERA_PEDIGREE_H
#define KINLOOM_LINKAGE_TESSERA_PEDIGREE_H

#include <string>
#include <vector>

#include "datafile.h"
#include "jtstr.h"
#include "locus.h"
#include "pedigree.h"
#include "pedlink.h"

class jtwindow;

// Loci an export handles (requested loci, loci of the pedigree, condensing
// flags).
const short MAX_EXPORT_LOCI = 100;

// The options of one export, filled by its caller.
class ts4parms : public data_object {
 public:
  char do_makeped = 0;        // (not read)
  char do_ppd = 0;            // non-zero: PPD lines, zero: PED lines
  char target_unix = 0;       // (not read)
  char use_mlink = 0;         // (not read: the run scripts take it as an argument)
  char use_crimap = 0;        // (not read)
  char use_kin = 0;           // (not read)
  char use_tsp = 0;           // (not read)
  char mlink_diff_ratio = 0;  // (not read)
  char avoid_tsp = 0;         // (not read)
  char condkey = 0;           // non-zero: append each condensed locus's recoding to CONDENSE.KEY
  char use_mossel = 0;        // (not read)
  char strip_labels = 0;      // non-zero: lines without their trailing labels
  char use_vitesse = 0;       // (not read)
  char estimate_freqs = 0;    // (not read)
  short use_ilink = 0;        // (not read)
  short mlink_rf_todo = 0;    // (not read)
  short linkmap_evals = 0;    // (not read)
  float mlink_rf[20] = {};    // (not read)
  char loc_file[65] = {};     // (not read)
  jtstring input_file_name;   // (not read)
  char linkage_path[65] = {}; // (not read: the run scripts take it as an argument)
  double sexratio = 1.0;      // (not read: the run scripts take it as an argument)
  char keep_fname = 0;        // (not read)
};

// The console form of show_loci: clears w, then shows the lines in order
// (each already ends with "\n" but the last). Installed by the GUI half.
typedef void (*loci_console_func)(jtwindow* w, const std::vector<std::string>& lines);
// Installs the console form; null removes it (show_loci then lists every
// window request on standard output in the window's format).
void set_loci_console(loci_console_func f);

// The export pedigree: SDF records of one family with the export's state.
class tessera_pedigree : public pedigree {
 public:
  // Room for size members before the array grows; unlinked, loops joined,
  // no proband, name (at most 8 bytes kept) as fam_name, no loci, nothing
  // condensed.
  tessera_pedigree(const char* name, short size);
  // Deletes the members; loci belongs to whoever holds the array.
  ~tessera_pedigree() override;

  // Links the members (pedigree::do_pointers) and numbers them by position
  // (ped_num = i + 1), parents added by linking included. 1 at once when
  // already linked; else 1 when the error status is 0 afterwards, 0 when
  // anything was reported (the numbering is done either way).
  short do_pointers() override;
  // Member i; no range check.
  tessera_person* member(short i) { return static_cast<tessera_person*>(mem[i]); }

  // ---- The locus library ----

  // Fills the pedigree's loci from the library fn (empty: LOCUSLIB, else
  // "LOCUSDAT.DAT"): one locus per locus block of the first member, in order,
  // each the library record of that (upper-cased) name, or a default locus
  // when there is none. *gl receives the array (an older one there is
  // deleted); the pedigree refers to it. The number of loci; 0 also for an
  // empty pedigree or more than 100 loci (code 3) and when the array cannot
  // be made (code 12).
  short sort_markers(char* fn, locus** gl);

  // ---- Parameter files ----

  // Writes the LINKAGE parameter file fn cut at the '.' of its file name,
  // with ".par" (fn is changed in place: room for four more bytes): header,
  // order line and one block per requested locus, in the request's order.
  // Each name is the first locus of that exact name ("Unknown locus %s",
  // code 1). 0 on any failure: an unknown name or a pending error status
  // leaves the file empty; too many loci (code 3) are refused before it is
  // created; a file that cannot be created (code 2 "Could not open file
  // %s\n") or written (code 2 "Could not write file %s\n") leaves none.
  // Otherwise the chromosome of the second requested locus.
  short output_par(char* fn, short loc_to_do, char (*locname)[5], ts4parms& lp);
  // Writes the two parameter files of a MOSSEL analysis, fn cut as above
  // with ".uda" (affection locus moved to the front, unlinked) and ".lda"
  // (requested order), each with its trailer of recombination fractions rf
  // (rf[j] between requested loci j and j+1). Exactly one requested locus is
  // an affection locus. fn ends as the ".lda" name. 1 written; 0 on failure:
  // both files empty after a refused request, the ".uda" file empty when the
  // ".lda" file cannot be created, neither file left after a write error.
  short output_mossel_par(char* fn, short loc_to_do, char (*locname)[5], float* rf, ts4parms& lp);

  // ---- Listing ----

  // Lists the loci, one line each: on the console w through the installed
  // console form ("%2s %-4s %s": kind Q, A or the allele count, name,
  // comment; no line end after the last), or on standard output when w is
  // null ("%2d %4s %s\n": allele count, name, comment).
  void show_loci(jtwindow* w);
  // The console form's lines, as show_loci(w) shows them.
  std::vector<std::string> loci_window_lines() const;

  // ---- PED and PPD lines ----

  // Appends one PED (lp.do_ppd zero) or PPD line per member to file, with
  // the phenotypes of the requested loci; fnum is the pedigree column (-1:
  // each member's own pedigree ID; members without one, parents added by
  // linking, take the first member's). Condenses the marker and binary
  // loci marked for it first, each to the library's number of alleles (their
  // key records appended whole to "CONDENSE.KEY" when lp.condkey is set);
  // the mark of an affection or quantitative locus is ignored. 1 written; 0
  // after a report ("The pedigree must be linked before it is written" code
  // 1 and "Unkown locus %s" code 1, more than 100 loci code 3 and a refused
  // condensing, each before any line; an allele unknown to its locus or a
  // third allele; a write error); 12 (no report) when a record cannot be
  // made. Needs the members linked and numbered (do_pointers) after their
  // last change.
  short output_ped(short fnum, data_file& file, short loc_to_do, char (*locname)[5], ts4parms& lp);

  // ---- Allele condensing ----

  // Reduces the alleles of locus l in this pedigree to towhat (those it
  // shows when they are fewer), recoding the members' phenotypes (the codes
  // "1", "2", ... of their first two allele characters at positions 6 and 7)
  // and appending the recoding to fkey when not null. 1 done or already
  // condensed; 0, with nothing changed, for towhat below 1 or more than nine
  // alleles to code (code 3 "Cannot condense locus %s to %d alleles (1 to
  // 9)"), more than 19 distinct alleles (code 3) or a fifth allele in one
  // mating's family (code 1). Needs the links.
  short condense(short l, short towhat, data_file* fkey);

  // ---- Loops and proband ----

  // Chooses the proband when none is set and duplicates every loop breaker
  // (group code 2 to 8, or 9): the breaker's ID becomes "XX" + its ID, a
  // copy without parents takes its ID. Leaves the members unlinked. 1 done
  // or already broken; 0 on failure, with every change undone: two
  // breakers with one code (9 counts as 2), an automatic proband in a loop
  // (the proband stays unset), linking, memory, a pending status.
  short break_loops();
  // Joins each member named "XX" + ID with its copy named ID (a split 9
  // gets its 9 back) and gives an automatically chosen proband its former
  // code; leaves the members unlinked. Always 1 (a breaker without its copy
  // is reported with code 3 and keeps its changed ID).
  short join_loops();

  // ---- Run scripts (use only their arguments) ----
  // Each writes the script fn (cut in place at the first '.' of its file
  // name: the analysis's base name), running one MLINK analysis (two loci,
  // or use_mlink) or LINKMAP runs with the trait locus locname[0] at each
  // position among the markers; rf holds loc_to_do - 2 fractions between
  // markers. 1 written; 0 after a report: a base name, locus name or
  // program path with a character other than letters, digits, '_', '.',
  // '-' and the form's path separator, or a leading '-' (code 2 "Name not
  // allowed in a run script: %s"), 1 to 100 loci (code 3), a script that
  // cannot be created or written (code 2). Nothing is written then.

  // DOS batch file (CR LF line ends, '\' separator, a drive allowed).
  short output_bat(char* fn, short loc_to_do, char (*locname)[5], float* rf, float sexratio,
                   char* linkpath, short use_mlink);
  // Unix shell script (LF line ends, '/' separator).
  short output_script(char* fn, short loc_to_do, char (*locname)[5], float* rf, float sexratio,
                      char* linkpath, short use_mlink, short sex_linked);
  // Unix shell script running the programs through the tsp wrapper.
  short output_tsp_script(char* fn, short loc_to_do, char (*locname)[5], float* rf,
                          float sexratio, char* linkpath, short use_mlink, short sex_linked);

  char loops_broken;        // non-zero while loops are broken
  char users_proband;       // non-zero: the proband was marked in the data (group 1 or 9)
  char fam_name[9];         // the family name (condensing key file)
  tessera_person* proband;  // the proband, a member; null while none is chosen
  short numloci;            // loci in loci
  locus* loci;              // the export's loci (set by sort_markers); not owned
  char have_condensed[MAX_EXPORT_LOCI];  // per locus: alleles condensed in this pedigree
  // The group code an automatically chosen proband had before the choice
  // marked it; join_loops gives it back.
  char auto_proband_group[2] = {0, 0};

 protected:
  // Clears every have_condensed flag.
  void set_none_condensed();
  // A new empty SDF record (parents added by linking); null without memory.
  tessera_person* new_own_type() override;
  // The index in loci of the first locus named exactly name; -1 none.
  short find_locus(const char* name) const;
  // Resolves the requested names into loci ("Unknown locus %s" for each
  // name that matches none); false when any was unknown.
  bool resolve_loci(short loc_to_do, char (*locname)[5], std::vector<locus*>& out) const;
};

#endif  // KINLOOM_LINKAGE_TESSERA_PEDIGREE_H
