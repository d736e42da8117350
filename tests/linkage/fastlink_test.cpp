// A real client reads the parameter files we write: Debian's fastlink runs
// its unknown and mlink programs on an exported parameter file with a
// matching hand-made pedigree file, and its LOD scores are those the family
// gives when the file is read as meant.
//
// The family (tests/data/linkage/family.sdf; the pedigree files are its
// post-MAKEPED form): an affected father, heterozygous at the marker, an
// unaffected mother, an affected child that got the father's first marker
// allele and an unaffected child that got his second. With the dominant,
// fully penetrant trait of AFF1 the likelihood ratio is
// ((1 - t)^2 + t^2) / 0.5 at recombination fraction t.
//
// The sex-linked case (fastlink_x.ppd) asks for AFF1 with the X marker DXS1,
// which makes the whole file sex-linked, so AFF1 is read as an X-linked
// dominant trait through the male lines written for it: an unaffected father,
// an affected mother heterozygous at the marker, and two sons, the affected
// one with her first marker allele and the unaffected one with her second.
// Sons get only their mother's X, so the ratio is the same as above; read
// without its male lines, or as autosomal, the file would give other scores.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "error_capture.h"
#include "export_support.h"
#include "tessera_pedigree.h"

namespace {

// The directory holding program, or "" when it is not on the search path.
std::string find_program(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = std::string(path ? path : "") + ":/usr/bin:/usr/local/bin";
  std::stringstream s(dirs);
  std::string dir;
  while (std::getline(s, dir, ':'))
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return dir;
  return "";
}

// (theta, LOD score) of every "THETAS" block of mlink's output.
std::vector<std::pair<double, double>> lod_scores(const std::string& out) {
  std::vector<std::pair<double, double>> scores;
  std::stringstream s(out);
  std::string line;
  double theta = -1;
  while (std::getline(s, line)) {
    if (line.rfind("THETAS", 0) == 0) theta = std::atof(line.c_str() + 6);
    size_t at = line.find("LOD SCORE =");
    if (at != std::string::npos && theta >= 0) scores.emplace_back(theta, std::atof(line.c_str() + at + 11));
  }
  return scores;
}

struct client_case {
  const char* label;
  std::vector<const char*> loci;
  bool strip;
  const char* pedigree;  // hand-made post-MAKEPED file under tests/data/linkage
};

void PrintTo(const client_case& c, std::ostream* os) { *os << c.label; }

class Fastlink : public ::testing::TestWithParam<client_case> {};

TEST_P(Fastlink, ReadsTheParameterFileAsMeant) {
  if (find_program("unknown").empty() || find_program("mlink").empty())
    GTEST_SKIP() << "fastlink's unknown and mlink are not installed (Debian package fastlink, "
                    "installed by scripts/setup): the real-client check cannot run here";
  const client_case& c = GetParam();
  error_capture errors;
  tessera_pedigree tp("FAM1", 10);
  ASSERT_TRUE(load_sdf(tp, linkage_data("family.sdf")));
  locus* loci = nullptr;
  name_buffer lib(linkage_data("locusdat.dat"));
  ASSERT_EQ(tp.sort_markers(lib.text, &loci), 8);
  ASSERT_EQ(tp.do_pointers(), 1);

  std::string dir = fresh_dir(std::string("fastlink_") + c.label);
  name_buffer fn(dir + "/analysis");
  request req(c.loci);
  ts4parms lp;
  lp.strip_labels = c.strip;
  short chromosome = tp.output_par(fn.text, req.size(), req.names(), lp);
  delete[] loci;
  ASSERT_NE(chromosome, 0) << errors.all();
  EXPECT_EQ(errors.count(), 0u) << errors.all();

  // What the programs' set-up step adds after the locus blocks before a run:
  // no sex difference and no interference, the recombination fraction
  // between the two loci, and MLINK's closing line (the fraction varied, its
  // step and its last value).
  write_text(dir + "/datafile.dat", slurp(fn.text) + "0 0\n0.1\n1 0.1 0.45\n");
  write_text(dir + "/pedfile.dat", slurp(linkage_data(c.pedigree)));
  std::string run = "cd '" + dir + "' && unknown < /dev/null > unknown.log 2>&1 && mlink < /dev/null > mlink.log 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << slurp(dir + "/unknown.log") << slurp(dir + "/mlink.log");

  std::vector<std::pair<double, double>> scores = lod_scores(slurp(dir + "/mlink.log"));
  ASSERT_EQ(scores.size(), 5u) << slurp(dir + "/mlink.log");
  std::vector<double> thetas;
  for (const auto& s : scores) {
    thetas.push_back(s.first);
    double t = s.first;
    double expect = std::log10(((1 - t) * (1 - t) + t * t) / 0.5);
    EXPECT_NEAR(s.second, expect, 1e-3) << "theta " << t;
  }
  EXPECT_EQ(thetas, (std::vector<double>{0.5, 0.1, 0.2, 0.3, 0.4}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fastlink,
    ::testing::Values(client_case{"AffectionAndNumberedAlleles", {"AFF1", "D1S8"}, false, "fastlink_d1s8.ppd"},
                      client_case{"AffectionAndBinaryFactorsStripped", {"AFF1", "ABO"}, true, "fastlink_abo.ppd"},
                      client_case{"SexLinked", {"AFF1", "DXS1"}, false, "fastlink_x.ppd"}),
    [](const testing::TestParamInfo<client_case>& i) { return std::string(i.param.label); });

}  // namespace
