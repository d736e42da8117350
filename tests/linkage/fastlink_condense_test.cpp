// Condensing as a real client sees it: families exported as PPD lines with
// their parameter file run through Debian's fastlink (unknown, then mlink).
// A library locus of ten alleles marked CONDENSE is condensed to the nine a
// family shows (the parameter file keeps the library's ten, the lines carry
// the codes 1 to 9 that CONDENSE.KEY lists); a family that shows ten is
// refused. An affection or quantitative locus marked for condensing is
// written as if it were not marked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "export_support.h"

namespace {

const char* const LIBRARY =
    "DIS C1 dominant disease\n"
    "0.99\n"
    "0.01\n"
    "0.0 1.0 1.0\n"
    "\n"
    "CON CONDENSE C1q21 ten alleles, recoded per family\n"
    "0.1 1\n0.1 2\n0.1 3\n0.1 4\n0.1 5\n0.1 6\n0.1 7\n0.1 8\n0.1 9\n0.1 X\n"
    "\n"
    "DSC CONDENSE C1 disease marked for condensing\n"
    "0.99\n"
    "0.01\n"
    "0.0 1.0 1.0\n"
    "\n"
    "HGT Q C1q11 height\n"
    "0.5\n"
    "0.5\n"
    "1.0 1.5 2.0\n"
    "0.25\n"
    "MRK C1q21 three numbered alleles\n"
    "0.3 1\n"
    "0.3 2\n"
    "0.4 3\n"
    "\n";



// Runs a fastlink program in the working directory; its exit status.
int run(const char* program) {
  std::string cmd = std::string("timeout 120 ") + program + " > " + program + ".log 2>&1 < /dev/null";
  return std::system(cmd.c_str());
}

// The LOD scores of mlink's outfile.dat, one per theta.
std::vector<double> lod_scores(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  std::vector<double> lods;
  while (std::getline(in, line)) {
    size_t at = line.find("LOD=");
    if (at != std::string::npos) lods.push_back(std::strtod(line.c_str() + at + 4, nullptr));
  }
  return lods;
}

// Runs unknown and mlink on par and ppd in the working directory; a
// failure (the programs' refusal of the files included) is a test failure.
void expect_fastlink_reads(const std::string& par, const std::string& ppd) {
  write_text("datafile.dat", par + MLINK_TRAILER);
  write_text("pedfile.dat", ppd);
  ASSERT_EQ(run("unknown"), 0) << file_text("unknown.log") << ppd;
  ASSERT_EQ(run("mlink"), 0) << file_text("mlink.log") << ppd;
  for (const char* log : {"unknown.log", "mlink.log"})
    EXPECT_EQ(file_text(log).find("error"), std::string::npos) << log << ":\n" << file_text(log) << ppd;
  std::vector<double> lods = lod_scores(file_text("outfile.dat"));
  ASSERT_EQ(lods.size(), 6u) << file_text("outfile.dat");
  for (double l : lods) EXPECT_TRUE(std::isfinite(l)) << file_text("outfile.dat");
}

sdf_row member(const char* id, char sex, const char* f, const char* m, const char* dis, const char* con) {
  return sdf_row{id, ' ', sex, f, m, {{"DIS", dis}, {"CON", con}}};
}

// Three generations, every mating's family within four alleles, showing
// the nine alleles A to I (first met in that order).
std::vector<sdf_row> nine_allele_family() {
  return {member("0001", 'M', "", "", "2", "A/B"),         member("0002", 'F', "", "", "1", "C/D"),
          member("0003", 'M', "0001", "0002", "2", "A/C"), member("0004", 'F', "", "", "1", "E/F"),
          member("0005", 'F', "0003", "0004", "2", "C/E"), member("0006", 'M', "", "", "1", "G/H"),
          member("0007", 'M', "0006", "0005", "2", "E/G"), member("0008", 'F', "", "", "1", "I/I"),
          member("0009", 'F', "0007", "0008", "2", "G/I")};
}

// The export of a linked family: the parameter file family.par and the
// PPD lines of the request; the writer's result.
struct exported {
  short result = -1;
  std::string par;
  std::string ppd;
};

exported export_family(tessera_pedigree& tp, const std::vector<std::string>& request) {
  exported e;
  auto n = names(request);
  ts4parms lp;
  lp.do_ppd = 1;
  lp.condkey = 1;
  char par[64] = "family";
  if (!tp.output_par(par, static_cast<short>(n.size()), name_ptr(n), lp)) return e;
  e.par = file_text("family.par");
  data_file ppd;
  if (!ppd.open("family.ppd", "w")) return e;
  e.result = tp.output_ped(1, ppd, static_cast<short>(n.size()), name_ptr(n), lp);
  ppd.close();
  e.ppd = file_text("family.ppd");
  return e;
}

// A family of the rows with its loci from LIBRARY, linked.
struct library_family {
  explicit library_family(const std::vector<sdf_row>& rows) : tp(sdf_family("F1", rows)) {
    write_text("LIB.DAT", LIBRARY);
    char lib[] = "LIB.DAT";
    count = tp->sort_markers(lib, &loci);
    own.reset(loci);
    linked = tp->do_pointers();
  }
  std::unique_ptr<tessera_pedigree> tp;
  locus* loci = nullptr;
  std::unique_ptr<locus[]> own;
  short count = 0;
  short linked = 0;
};

class FastlinkCondense : public testing::Test {
 protected:
  void SetUp() override {
    if (!installed("unknown") || !installed("mlink"))
      GTEST_SKIP() << "Debian's fastlink is not installed (scripts/setup installs it)";
  }
  error_capture errors;
  scratch_dir dir;
};

TEST_F(FastlinkCondense, TenAlleleLocusShowingNineIsCondensedToThem) {
  library_family f(nine_allele_family());
  ASSERT_EQ(f.count, 2);
  ASSERT_EQ(f.loci[1].nalleles, 10);
  ASSERT_EQ(f.loci[1].tocondense, 1);
  ASSERT_EQ(f.linked, 1);
  exported e = export_family(*f.tp, {"DIS", "CON"});
  ASSERT_EQ(e.result, 1) << errors.all();
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  // The parameter file keeps the library's ten alleles; the lines use the
  // codes of the nine the family shows, in the order first met.
  EXPECT_NE(e.par.find(" 3 10  << numbered alleles, #alleles [ CON]"), std::string::npos) << e.par;
  EXPECT_EQ(file_text("CONDENSE.KEY"),
            "CON, ped F1\nA -> 1\nB -> 2\nC -> 3\nD -> 4\nE -> 5\nF -> 6\nG -> 7\nH -> 8\nI -> 9\n\n");
  std::istringstream lines(e.ppd);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 9u) << e.ppd;
  EXPECT_EQ(got[0], "001    1   0   0   3   0   0  1  0  2    1 2    <<- F10001");
  EXPECT_EQ(got[8], "001    9   7   8   0   0   0  2  0  2    7 9    <<- F10009");
  expect_fastlink_reads(e.par, e.ppd);
}

TEST_F(FastlinkCondense, FamilyShowingTenAllelesIsRefused) {
  auto rows = nine_allele_family();
  rows[7].blocks[1].second = "I/J";
  library_family f(rows);
  ASSERT_EQ(f.linked, 1);
  exported e = export_family(*f.tp, {"DIS", "CON"});
  EXPECT_EQ(e.result, 0);
  ASSERT_EQ(errors.count(), 1u) << errors.all();
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  EXPECT_EQ(errors.messages()[0], "Cannot condense locus CON to 10 alleles (1 to 9)");
  EXPECT_EQ(e.ppd, "");
  EXPECT_FALSE(file_exists("CONDENSE.KEY"));
  EXPECT_EQ(f.tp->have_condensed[1], 0);
  EXPECT_EQ(f.tp->member(7)->locphen[1].phen, std::string("I/J"));
}

// An affection or quantitative locus marked for condensing: the lines are
// those of the same locus unmarked, and fastlink reads them.
struct marked_case {
  const char* label;
  const char* trait;  // the locus marked for condensing, with MRK requested
  std::vector<const char*> values;  // its phenotype per member
};

void PrintTo(const marked_case& c, std::ostream* os) { *os << c.label; }

class FastlinkMarkedTrait : public FastlinkCondense, public testing::WithParamInterface<marked_case> {};

TEST_P(FastlinkMarkedTrait, IsWrittenUncondensed) {
  const marked_case& c = GetParam();
  const char* mrk[] = {"1/2", "3/3", "1/3", "2/3", "2/3"};
  const char* ids[] = {"0001", "0002", "0003", "0004", "0005"};
  auto rows_of = [&](const char* trait) {
    std::vector<sdf_row> rows;
    for (int i = 0; i < 5; i++)
      rows.push_back(sdf_row{ids[i], ' ', i == 0 || i == 2 ? 'M' : 'F', i < 2 ? "" : "0001", i < 2 ? "" : "0002",
                             {{trait, c.values[i]}, {"MRK", mrk[i]}}});
    return rows;
  };
  library_family marked(rows_of(c.trait));
  ASSERT_EQ(marked.linked, 1);
  // The library's header takes one keyword ("Q" or "CONDENSE"): a
  // quantitative locus is marked by hand.
  marked.loci[0].tocondense = 1;
  exported e = export_family(*marked.tp, {c.trait, "MRK"});
  ASSERT_EQ(e.result, 1) << errors.all();
  EXPECT_EQ(marked.tp->have_condensed[0], 0);
  EXPECT_FALSE(file_exists("CONDENSE.KEY"));
  EXPECT_STREQ(marked.tp->member(0)->locphen[0].phen, c.values[0]);

  library_family plain(rows_of(c.trait));
  plain.loci[0].tocondense = 0;
  ASSERT_EQ(std::rename("family.ppd", "marked.ppd"), 0);
  exported p = export_family(*plain.tp, {c.trait, "MRK"});
  ASSERT_EQ(p.result, 1);
  EXPECT_EQ(e.ppd, p.ppd);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  expect_fastlink_reads(e.par, e.ppd);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FastlinkMarkedTrait,
    testing::Values(marked_case{"Affection", "DSC", {"2", "1", "2", "1", "1"}},
                    marked_case{"Quantitative", "HGT", {"1.25", "1.5", "1.75", "2.25", "1.5"}}),
    [](const testing::TestParamInfo<marked_case>& i) { return std::string(i.param.label); });

}  // namespace
