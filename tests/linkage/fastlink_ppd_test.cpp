// A real client end to end: a family with a marriage of first cousins,
// looked up in a locus library, its loop broken, exported as PPD lines with
// its parameter file, runs through Debian's fastlink (unknown, then mlink)
// and gives LOD score lines; the PPD lines read back by locus definitions
// give the members and phenotypes that were written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "linkage_records.h"
#include "export_support.h"

namespace {

const char* const LIBRARY =
    "DIS C1 dominant disease\n"
    "0.99\n"
    "0.01\n"
    "0.0 1.0 1.0\n"
    "\n"
    "MRK C1q21 three numbered alleles\n"
    "0.3 1\n"
    "0.3 2\n"
    "0.4 3\n"
    "\n";


// The grandfather's marker allele 1 travels with the disease through his
// son 3 and grandson 7 to the proband 9, the child of the cousins 7 and 8.
std::vector<sdf_row> family() {
  auto r = [](const char* id, char group, char sex, const char* f, const char* m, const char* dis, const char* mrk) {
    return sdf_row{id, group, sex, f, m, {{"DIS", dis}, {"MRK", mrk}}};
  };
  return {r("0001", ' ', 'M', "", "", "2", "1/2"),         r("0002", ' ', 'F', "", "", "1", "3/3"),
          r("0003", ' ', 'M', "0001", "0002", "2", "1/3"), r("0004", ' ', 'F', "", "", "1", "2/3"),
          r("0005", ' ', 'F', "0001", "0002", "1", "2/3"), r("0006", ' ', 'M', "", "", "1", "1/1"),
          r("0007", '2', 'M', "0003", "0004", "2", "1/2"), r("0008", ' ', 'F', "0006", "0005", "1", "1/3"),
          r("0009", '1', 'M', "0007", "0008", "2", "1/3"), r("0010", ' ', 'F', "0007", "0008", "1", "2/1")};
}


// Runs a fastlink program in the working directory; its exit status.
int run(const char* program) {
  std::string cmd = std::string("timeout 120 ") + program + " > " + program + ".log 2>&1 < /dev/null";
  return std::system(cmd.c_str());
}

TEST(FastlinkPpd, ExportedLoopFamilyRunsThroughUnknownAndMlink) {
  if (!installed("unknown") || !installed("mlink"))
    GTEST_SKIP() << "Debian's fastlink is not installed (scripts/setup installs it)";
  error_capture errors;
  scratch_dir dir;
  write_text("LIB.DAT", LIBRARY);

  auto tp = sdf_family("F1", family());
  ASSERT_EQ(tp->size(), 10);
  locus* loci = nullptr;
  char lib[] = "LIB.DAT";
  ASSERT_EQ(tp->sort_markers(lib, &loci), 2);
  std::unique_ptr<locus[]> own(loci);
  ASSERT_EQ(tp->break_loops(), 1);
  ASSERT_EQ(tp->do_pointers(), 1);
  ASSERT_EQ(tp->size(), 11);

  auto n = names({"DIS", "MRK"});
  ts4parms lp;
  lp.do_ppd = 1;
  char par[64] = "family";
  ASSERT_EQ(tp->output_par(par, 2, name_ptr(n), lp), 1);  // MRK lies on chromosome 1
  {
    data_file ppd;
    ASSERT_EQ(ppd.open("family.ppd", "w"), 1);
    ASSERT_EQ(tp->output_ped(1, ppd, 2, name_ptr(n), lp), 1);
    ASSERT_EQ(ppd.close_checked(), 1);
  }
  EXPECT_EQ(errors.count(), 0u) << errors.all();

  // The fixed names the programs read.
  write_text("datafile.dat", file_text("family.par") + MLINK_TRAILER);
  write_text("pedfile.dat", file_text("family.ppd"));
  ASSERT_EQ(run("unknown"), 0) << file_text("unknown.log");
  ASSERT_EQ(run("mlink"), 0) << file_text("mlink.log");

  // A LOD score line for each theta: the baseline 0.5 first, then 0.1 to
  // 0.5. Linkage shows: the score falls from a positive value at 0.1 to 0
  // at 0.5.
  std::istringstream out(file_text("outfile.dat"));
  std::string line;
  std::vector<double> thetas;
  std::vector<double> lods;
  while (std::getline(out, line)) {
    if (line.compare(0, 6, "THETAS") == 0) thetas.push_back(std::strtod(line.c_str() + 6, nullptr));
    size_t at = line.find("LOD=");
    if (at == std::string::npos) continue;
    char* end = nullptr;
    double v = std::strtod(line.c_str() + at + 4, &end);
    EXPECT_NE(end, line.c_str() + at + 4) << line;
    lods.push_back(v);
  }
  ASSERT_EQ(lods.size(), 6u) << file_text("outfile.dat");
  ASSERT_EQ(thetas.size(), 6u);
  const std::vector<double> want_thetas = {0.5, 0.1, 0.2, 0.3, 0.4, 0.5};
  for (size_t i = 0; i < 6; i++) EXPECT_NEAR(thetas[i], want_thetas[i], 1e-9);
  EXPECT_NEAR(lods[0], 0.0, 1e-6);
  EXPECT_GT(lods[1], 0.5);
  for (size_t i = 2; i < 6; i++) EXPECT_LT(lods[i], lods[i - 1]);
  EXPECT_NEAR(lods[5], 0.0, 1e-6);

  // Read back by locus definitions: the members and phenotypes written.
  jt_locus_def_t defs[2];
  std::memset(defs, 0, sizeof defs);
  defs[0].type = LOCDEF_AFFECTION;
  defs[0].info.aff.nliab = 1;
  defs[1].type = LOCDEF_ALLELES;
  data_file in;
  ASSERT_EQ(in.open("family.ppd", "r"), 1);
  for (short i = 0; i < tp->size(); i++) {
    tessera_person* t = tp->member(i);
    linkage_ppd_person r;
    ASSERT_EQ(r.input(in, 2, defs), 1) << i;
    EXPECT_EQ(r.idnum, t->ped_num);
    EXPECT_STREQ(r.id, jt_format("001%03d", t->ped_num).c_str());
    EXPECT_EQ(r.gender, t->gender);
    EXPECT_EQ(r.probnum, std::atoi(t->group));
    const person* f = t->get_father();
    EXPECT_EQ(r.fidnum, f ? static_cast<const tessera_person*>(f)->ped_num : 0);
    if (!f) {
      EXPECT_TRUE(r.fid.is_null());
    }
    ASSERT_EQ(r.numloci, 2);
    EXPECT_STREQ(r.bin[0].value, t->locphen[0].phen);
    std::string alleles = {t->locphen[1].phen[0], t->locphen[1].phen[2]};
    EXPECT_STREQ(r.bin[1].value, alleles.c_str());
  }
  linkage_ppd_person extra;
  EXPECT_EQ(extra.input(in, 2, defs), 0);
  EXPECT_EQ(errors.count(), 0u) << errors.all();

  EXPECT_EQ(tp->join_loops(), 1);
  EXPECT_EQ(tp->size(), 10);
}

}  // namespace
