// Ordering loci by kind, chromosome and map position, and listing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "locus.h"
#include "tessera_pedigree.h"

namespace {

// A locus of kind t whose comment is c, with the chromosome the library
// reader would give it.
std::unique_ptr<locus> make(const char* name, const char* c, locus_type t = MARKER) {
  // The comparison reads the stored chromosome and does not work it out from the comment. Without
  // the call to chromosome_of every locus would keep 0, and all loci of a kind would sort by name
  // alone. The copies check no length, so names and comments must fit their fields.
  std::unique_ptr<locus> l(new locus);
  std::strcpy(l->name, name);
  std::strcpy(l->comment, c);
  l->type = t;
  l->chromosome = locus::chromosome_of(c);
  return l;
}

// The names of loci after a sort with qsort, from every start order tried.
std::vector<std::string> sorted(std::vector<std::unique_ptr<locus>>& loci, unsigned seed) {
  // Plain pointers are sorted because qsort moves raw bytes, which is not allowed for unique_ptr
  // or locus objects. Ownership stays with the vector passed in, whose order does not change, so
  // it can be sorted again with another seed.
  std::vector<locus*> p;
  for (auto& l : loci) p.push_back(l.get());
  std::mt19937 gen(seed);
  std::shuffle(p.begin(), p.end(), gen);
  std::qsort(p.data(), p.size(), sizeof(locus*), locus_qsort_compare);
  std::vector<std::string> names;
  for (locus* l : p) names.push_back(l->name);
  return names;
}

// Each case: loci given in the order they must come out.
struct order_case {
  const char* label;
  std::vector<std::vector<const char*>> loci;  // name, comment[, "AFF" / "QUAN" / "BIN"]
};

void PrintTo(const order_case& c, std::ostream* os) { *os << c.label; }

class LocusOrder : public ::testing::TestWithParam<order_case> {};

TEST_P(LocusOrder, SortsIntoTheGivenOrder) {
  std::vector<std::unique_ptr<locus>> loci;
  std::vector<std::string> want;
  for (const auto& d : GetParam().loci) {
    locus_type t = MARKER;
    // A case with only a name and a comment is a marker; a third word other than AFF or QUAN makes
    // it binary.
    if (d.size() > 2) t = std::string(d[2]) == "AFF" ? AFF : std::string(d[2]) == "QUAN" ? QUAN : BINARY;
    loci.push_back(make(d[0], d[1], t));
    want.push_back(d[0]);
  }
  for (unsigned seed = 0; seed < 20; seed++) EXPECT_EQ(sorted(loci, seed), want) << "seed " << seed;
  // Every pair compares as -1 or 1 in both directions, the one way round.
  for (size_t i = 0; i < loci.size(); i++)
    for (size_t j = i + 1; j < loci.size(); j++) {
      // The comparison takes the addresses of locus pointers, as qsort would pass them, so each
      // side needs a pointer variable of its own.
      locus* a = loci[i].get();
      locus* b = loci[j].get();
      EXPECT_EQ(locus_compare(&a, &b), -1) << want[i] << " " << want[j];
      EXPECT_EQ(locus_compare(&b, &a), 1) << want[j] << " " << want[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocusOrder,
    ::testing::Values(
        order_case{"KindFirst",
                   {{"HGT", "CX", "QUAN"}, {"AFF", "C22q11", "AFF"}, {"ABO", "C1", "BIN"}, {"D1", "C1p36"}}},
        order_case{"ChromosomesUnknownFirstXLast",
                   {{"ZZ", "no map"}, {"D2", "C2"}, {"D10", "C10"}, {"DX", "CX"}}},
        order_case{"ShortArmFromItsTipThenLongArmToItsTip",
                   {{"PTER", "C7pter"},
                    {"P22", "C7p22"},
                    {"P21", "C7p21"},
                    {"P11", "C7p11"},
                    {"Q11", "C7q11"},
                    {"Q21", "c7Q21"},
                    {"Q31", "C7q31"},
                    {"QTER", "C7qTER"},
                    {"NOAA", "C7"},
                    {"NOAB", "C7 q21"}}},
        order_case{"LongArmWithoutBandAfterTheTelomere",
                   {{"Q2", "C9q2"}, {"QT", "C9qter"}, {"QB", "C9q"}}},
        order_case{"TerInOtherCaseIsABandZero", {{"Q5", "C9q5"}, {"QTT", "C9qTER"}, {"QTE", "C9qTer"}}},
        order_case{"ShortArmTelomeresByName", {{"PA", "C3pter"}, {"PB", "C3pTER"}, {"P9", "C3p9"}}},
        order_case{"XChromosomePositions", {{"XP", "CXp22"}, {"XQ", "CXq28"}, {"XN", "CX"}}},
        order_case{"SubBandsDoNotCount", {{"A121", "C12q21.3"}, {"B121", "C12q21.1"}, {"C122", "C12q22"}}}),
    [](const testing::TestParamInfo<order_case>& i) { return std::string(i.param.label); });

// Neither comment starts with a chromosome, so both loci have chromosome 0 and the arms are
// ignored. By position p22 would precede qter, yet AAA comes first. With equal names the result is
// 0, even though the comments differ.
TEST(LocusCompare, UnknownChromosomeComparesByNameWhateverTheComment) {
  std::unique_ptr<locus> a = make("AAA", "qter");
  std::unique_ptr<locus> b = make("BBB", "p22");
  locus* pa = a.get();
  locus* pb = b.get();
  EXPECT_LT(locus_compare(&pa, &pb), 0);
  EXPECT_GT(locus_compare(&pb, &pa), 0);
  std::unique_ptr<locus> a2 = make("AAA", "other");
  locus* pa2 = a2.get();
  EXPECT_EQ(locus_compare(&pa, &pa2), 0);
}

// ---- The listing ----

class LociListing : public ::testing::Test {
 protected:
  void SetUp() override {
    loci_ = new locus[3];
    std::strcpy(loci_[0].name, "HGT");
    std::strcpy(loci_[0].comment, "C2q11 height");
    loci_[0].type = QUAN;
    loci_[0].nalleles = 2;
    std::strcpy(loci_[1].name, "AFF");
    loci_[1].type = AFF;
    loci_[1].nalleles = 2;
    std::strcpy(loci_[2].name, "D12");
    std::strcpy(loci_[2].comment, "C12 twelve alleles");
    loci_[2].nalleles = 12;
    // The pedigree only gets a pointer to the array here, and TearDown frees it through loci_.
    tp_.loci = loci_;
    tp_.numloci = 3;
  }
  void TearDown() override {
    // The console is a setting outside the fixture, so it is taken back after each test. Otherwise
    // a later window request would reach record_console instead of standard output.
    set_loci_console(nullptr);
    delete[] loci_;
  }
  tessera_pedigree tp_{"F", 2};
  locus* loci_ = nullptr;
};

TEST_F(LociListing, StandardOutputShowsAlleleCountsNamesAndComments) {
  testing::internal::CaptureStdout();
  // A null window selects the plain form, which shows the allele count for every kind, so the
  // quantitative and the affection locus both appear with 2.
  tp_.show_loci(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " 2  HGT C2q11 height\n 2  AFF \n12  D12 C12 twelve alleles\n");
}

// The callback has no other way to hand its arguments to the test, so it leaves them in these two
// variables.
std::vector<std::string> shown;
jtwindow* shown_on = nullptr;

void record_console(jtwindow* w, const std::vector<std::string>& lines) {
  shown_on = w;
  shown = lines;
}

TEST_F(LociListing, WindowFormShowsKindsAndNoLineEndAfterTheLast) {
  set_loci_console(&record_console);
  jtwindow* w = reinterpret_cast<jtwindow*>(&shown);  // only passed through
  tp_.show_loci(w);
  EXPECT_EQ(shown_on, w);
  // The window form puts Q or A in place of the count, while the marker keeps its 12. Names are
  // padded to four characters and followed by a blank, which gives two blanks after "HGT".
  EXPECT_EQ(shown, (std::vector<std::string>{" Q HGT  C2q11 height\n", " A AFF  \n", "12 D12  C12 twelve alleles"}));
}

// No console is set here, so the window lines go to standard output unchanged, again without a
// line end after the last one.
TEST_F(LociListing, WindowRequestWithoutAConsoleGoesToStandardOutput) {
  testing::internal::CaptureStdout();
  tp_.show_loci(reinterpret_cast<jtwindow*>(&shown));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " Q HGT  C2q11 height\n A AFF  \n12 D12  C12 twelve alleles");
}

TEST_F(LociListing, NoLociListNothing) {
  tessera_pedigree empty("E", 2);
  testing::internal::CaptureStdout();
  empty.show_loci(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The list itself must be empty too, not hold one blank line.
  EXPECT_TRUE(empty.loci_window_lines().empty());
}

}  // namespace
