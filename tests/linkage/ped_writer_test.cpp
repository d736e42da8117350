// The PED and PPD writer: lines byte for byte for each locus kind, with and
// without labels, the pedigree column, and each refusal.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "export_support.h"
#include "linkage_records.h"

namespace {

// A couple with two children; loci AFF (2 liability classes), MRK (codes
// 1 2 3), QTL (quantitative) and BIN (binary factors A = 10, B = 01). The
// children have data for the first two loci only.
class WriterTest : public testing::Test {
 protected:
  // The loci are attached before the pedigree is linked, and linking must succeed here, because
  // the writer refuses a pedigree that is not linked.
  void SetUp() override {
    tp = sdf_family("FAM1", {
                                {"0001", ' ', 'M', "", "", {{"AFF", "2"}, {"MRK", "1/2"}, {"QTL", "1.25"}, {"BIN", "A"}}},
                                {"0002", ' ', 'F', "", "", {{"AFF", "1"}, {"MRK", "2"}, {"QTL", ""}, {"BIN", "AB"}}},
                                {"0003", '1', 'M', "0001", "0002", {{"AFF", "21"}, {"MRK", "2/1"}}},
                                {"0004", ' ', 'F', "0001", "0002", {{"AFF", ""}, {"MRK", "0/0"}}},
                            });
    ASSERT_EQ(tp->size(), 4);
    affection(loci[0], "AFF", 2);
    marker(loci[1], "MRK", {"1", "2", "3"});
    quantitative(loci[2], "QTL");
    binary(loci[3], "BIN", {{"A", "10"}, {"B", "01"}});
    tp->loci = loci;
    tp->numloci = 4;
    ASSERT_EQ(tp->do_pointers(), 1);
  }

  // Writes to the fixture's own output and returns the writer's result. A fnum of -1 puts the
  // family name in the pedigree column instead of a number. The names are kept in a local variable
  // because name_ptr(n) has to stay valid during the call.
  short write(short fnum, std::vector<std::string> request, bool ppd, bool strip) {
    ts4parms lp;
    lp.do_ppd = ppd;
    lp.strip_labels = strip;
    auto n = names(request);
    return tp->output_ped(fnum, out.file, static_cast<short>(n.size()), name_ptr(n), lp);
  }

  error_capture errors;
  // The pedigree holds a pointer to this array. Members are destroyed in reverse order of
  // declaration, so tp goes before the loci it points to.
  locus loci[4];
  std::unique_ptr<tessera_pedigree> tp;
  captured_output out;
};

const std::vector<std::string> ALL = {"AFF", "MRK", "QTL", "BIN"};

TEST_F(WriterTest, PedLinesWithLabels) {
  EXPECT_EQ(write(1, ALL, false, false), 1);
  // The single code "2" is written as the homozygote 2 2. An empty QTL becomes 0.0, and the
  // factors of a phenotype are merged: A gives 1 0 and AB gives 1 1. Affection "21" is split into
  // status 2 and class 1, and an empty one becomes 0 1.
  EXPECT_EQ(out.text(),
            "001    1   0   0  1  2    1 2   1.25  1 0   <<- FAM10001\n"
            "001    2   0   0  2  1    2 2   0.0  1 1   <<- FAM10002\n"
            "001    3   1   2  1  2 1   2 1   0.0  0 0   <<- FAM10003\n"
            "001    4   1   2  2  0 1   0 0   0.0  0 0   <<- FAM10004\n");
  EXPECT_EQ(errors.count(), 0u);
}

TEST_F(WriterTest, PpdLinesWithoutLabels) {
  EXPECT_EQ(write(1, ALL, true, true), 1);
  // This form adds the first offspring and the next paternal and maternal siblings before the sex,
  // and the proband column after it. Number 3 has sibling 4 on both sides and the proband's 1 from
  // its group code.
  EXPECT_EQ(out.text(),
            "001    1   0   0   3   0   0  1  0  2    1 2   1.25  1 0  \n"
            "001    2   0   0   3   0   0  2  0  1    2 2   0.0  1 1  \n"
            "001    3   1   2   0   4   4  1  1  2 1   2 1   0.0  0 0  \n"
            "001    4   1   2   0   0   0  2  0  0 1   0 0   0.0  0 0  \n");
}

TEST_F(WriterTest, PpdLinesWithLabels) {
  EXPECT_EQ(write(1, {"BIN", "AFF"}, true, false), 1);
  EXPECT_EQ(out.text(),
            "001    1   0   0   3   0   0  1  0  1 0  2    <<- FAM10001\n"
            "001    2   0   0   3   0   0  2  0  1 1  1    <<- FAM10002\n"
            "001    3   1   2   0   4   4  1  1  0 0  2 1   <<- FAM10003\n"
            "001    4   1   2   0   0   0  2  0  0 0  0 1   <<- FAM10004\n");
}

TEST_F(WriterTest, OwnPedigreeColumnAndRequestOrder) {
  EXPECT_EQ(write(-1, {"MRK", "AFF"}, false, true), 1);
  // The columns follow the request, MRK before AFF, although the pedigree holds AFF first.
  EXPECT_EQ(out.text(),
            "FAM1    1   0   0  1   1 2   2   \n"
            "FAM1    2   0   0  2   2 2   1   \n"
            "FAM1    3   1   2  1   2 1   2 1  \n"
            "FAM1    4   1   2  2   0 0   0 1  \n");
}

TEST_F(WriterTest, PedigreeNumberIsZeroFilled) {
  EXPECT_EQ(write(7, {"QTL"}, false, true), 1);
  EXPECT_EQ(out.text().substr(0, 5), "007  ");
}

TEST_F(WriterTest, NoLociGivesTheHeadOnly) {
  // An empty request is valid and must not be taken for a refusal, whose result is 0.
  EXPECT_EQ(write(1, {}, false, false), 1);
  EXPECT_EQ(out.text().substr(0, out.text().find('\n') + 1), "001    1   0   0  1    <<- FAM10001\n");
}

TEST_F(WriterTest, LineEndIsNlStr) {
  set_nl_str("\r\n");
  // A failed EXPECT lets the test go on, so the line end is put back in any case. An ASSERT could
  // leave "\r\n" set for the tests that follow.
  EXPECT_EQ(write(1, {"QTL"}, false, false), 1);
  set_nl_str(nullptr);
  std::string t = out.text();
  EXPECT_EQ(t.substr(0, t.find('\n') + 1), "001    1   0   0  1  1.25   <<- FAM10001\r\n");
}

TEST_F(WriterTest, AffectionWithOneClassDefaultsToZero) {
  loci[0].nliab = 1;
  EXPECT_EQ(write(1, {"AFF"}, false, true), 1);
  std::string t = out.text();
  // Member 4 has no affection data. With two classes the same member is written as 0 1; with one
  // class there is no class column, so the status 0 stands alone.
  EXPECT_NE(t.find("001    4   1   2  2  0   \n"), std::string::npos) << t;
}

TEST_F(WriterTest, SynonymCodesNameOneAllele) {
  // Each character of the marker text is a code for the same allele, so 1 and A both name allele
  // 1. "A/2" is therefore written as 1 2, the allele's number and not the code used in the data.
  std::strcpy(loci[1].allele[0].marker, "1A");
  std::strcpy(tp->member(3)->locphen[1].phen, "A/2");
  EXPECT_EQ(write(1, {"MRK"}, false, true), 1);
  EXPECT_NE(out.text().find("001    4   1   2  2   1 2   \n"), std::string::npos) << out.text();
}

struct refusal_case {
  const char* name;
  int member;         // member whose phenotype is changed
  int block;          // its locus block
  const char* phen;   // the new phenotype
  const char* locus;  // the locus requested
  short code;
  const char* message;
  int lines_before;   // lines written before the refusal
};

void PrintTo(const refusal_case& c, std::ostream* os) { *os << c.name; }

class WriterRefusal : public WriterTest, public testing::WithParamInterface<refusal_case> {};

TEST_P(WriterRefusal, StopsAtTheMemberWithAMessage) {
  const refusal_case& c = GetParam();
  // The phenotype is changed after linking, so the bad value is met only when that member's line
  // is being made.
  std::strcpy(tp->member(c.member)->locphen[c.block].phen, c.phen);
  EXPECT_EQ(write(1, {c.locus}, false, true), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], c.code);
  EXPECT_EQ(errors.messages()[0], c.message);
  std::string t = out.text();
  // Members are written in order, and the lines before the bad one stay in the output. The count
  // therefore equals the index of the changed member, and no part of a line may follow with its
  // own line end.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), c.lines_before);
}

// "4/1" fails on its first code, as MRK knows only 1, 2 and 3. "1/2/3" uses known codes but one
// more than a person can have. In "AC" the A is known, so the message names the C.
INSTANTIATE_TEST_SUITE_P(
    Phenotypes, WriterRefusal,
    testing::Values(refusal_case{"marker_allele_unknown", 1, 1, "4/1", "MRK", 2,
                                 "4 is not in list of markers for locus MRK\n", 1},
                    refusal_case{"third_allele", 0, 1, "1/2/3", "MRK", 3, "Too many alleles in FAM10001 - 1/2/3", 0},
                    refusal_case{"binary_allele_unknown", 1, 3, "AC", "BIN", 2,
                                 "FAM10002: C is not in list of markers for locus BIN\n", 1}),
    [](const testing::TestParamInfo<refusal_case>& i) { return std::string(i.param.name); });

TEST_F(WriterTest, UnknownLociAreEachReportedAndNothingIsWritten) {
  // The case of a name counts, so "mrk" is not MRK. All names are looked up before the first line
  // is written, which is why the valid MRK leaves no output.
  EXPECT_EQ(write(1, {"MRK", "mrk", "XYZ"}, false, false), 0);
  ASSERT_EQ(errors.count(), 2u);
  EXPECT_EQ(errors.messages()[0], "Unkown locus mrk");
  EXPECT_EQ(errors.messages()[1], "Unkown locus XYZ");
  EXPECT_EQ(errors.codes()[0], ERR_GENERAL);
  EXPECT_EQ(out.text(), "");
}

TEST_F(WriterTest, MoreThanAHundredLociAreRefused) {
  std::vector<std::string> many(101, "MRK");
  EXPECT_EQ(write(1, many, false, false), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  EXPECT_EQ(out.text(), "");
  // The refusal leaves an error pending, and that alone would make the next call return 0. After
  // the reset, 100 loci show that the limit itself is allowed.
  errors.reset();
  std::vector<std::string> hundred(100, "MRK");
  EXPECT_EQ(write(1, hundred, false, false), 1);
}

TEST_F(WriterTest, PendingStatusWritesNothing) {
  jterror(ERR_DATA, "earlier");
  EXPECT_EQ(write(1, ALL, false, false), 0);
  EXPECT_EQ(out.text(), "");
}

TEST_F(WriterTest, ChildMissingFromItsFathersMatingIsReported) {
  // Unlist the last child from the couple's mating.
  mating* m = tp->member(0)->get_mating(0);
  ASSERT_NE(m, nullptr);
  // The mating now counts only FAM10003, while FAM10004 still names FAM10001 as father. The next
  // sibling is looked up in that mating, so the PPD form is the one asked for here.
  m->numch = 1;
  EXPECT_EQ(write(1, {"MRK"}, true, true), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.messages()[0], "Could not match child with father (FAM10004 with FAM10001)");
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  // The count is put back so that the mating matches its list of children again before the fixture
  // is destroyed.
  m->numch = 2;
}

TEST_F(WriterTest, WriteErrorIsReported) {
  data_file full;
  // On Linux every write to /dev/full fails as if the disk were full.
  full.fp = std::fopen("/dev/full", "w");
  ASSERT_NE(full.fp, nullptr);
  // Without buffering the failure comes at the write itself. With a buffer these few short lines
  // might be accepted and the error appear only when the file is flushed or closed.
  std::setvbuf(full.fp, nullptr, _IONBF, 0);
  ts4parms lp;
  auto n = names({"MRK"});
  EXPECT_EQ(tp->output_ped(1, full, 1, name_ptr(n), lp), 0);
  ASSERT_GE(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  EXPECT_NE(errors.messages()[0].find("Could not write"), std::string::npos);
}

// The sex column: 1 for a man, 0 for the unknown sex (LINKAGE's 0), 2 for
// a woman and for any other gender letter; in both line forms.
struct sex_case {
  const char* name;
  bool ppd;
  // Counted from 0. The short form has the pedigree, the number and the two parents before the
  // sex, so 4; the PPD form has the three pointers as well, so 7.
  size_t column;  // the sex column among the line's words
};

class WriterSex : public WriterTest, public testing::WithParamInterface<sex_case> {};

TEST_P(WriterSex, UnknownSexIsWrittenAsZero) {
  const sex_case& c = GetParam();
  // Only the two children are changed, so the couple keeps a man and a woman. The X must become 0
  // and the Q, which is no known letter, must become 2.
  tp->member(2)->gender = 'X';
  tp->member(3)->gender = 'Q';
  ASSERT_EQ(write(1, {"MRK"}, c.ppd, true), 1);
  std::vector<std::string> sexes;
  std::istringstream lines(out.text());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // This stops the test on a line that is too short, before the sex column is read past the end
    // of the words.
    ASSERT_GT(w.size(), c.column) << line;
    sexes.push_back(w[c.column]);
  }
  EXPECT_EQ(sexes, (std::vector<std::string>{"1", "2", "0", "2"}));
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

INSTANTIATE_TEST_SUITE_P(Forms, WriterSex,
                         testing::Values(sex_case{"ped", false, 4}, sex_case{"ppd", true, 7}),
                         [](const testing::TestParamInfo<sex_case>& i) { return std::string(i.param.name); });

TEST(WriterAddedParents, TakeThePedigreesFamilyName) {
  error_capture errors;
  auto tp = sdf_family("FAM2", {{"0003", ' ', 'M', "0001", "0002", {{"MRK", "1/2"}}}});
  locus loci[1];
  marker(loci[0], "MRK", {"1", "2"});
  tp->loci = loci;
  tp->numloci = 1;
  // The result is 0 because the missing parents are reported, but they are added and linked all
  // the same, as the size of 3 and the lines below show.
  EXPECT_EQ(tp->do_pointers(), 0);  // the added parents are reported
  ASSERT_EQ(tp->size(), 3);
  // Without the reset the report from linking would still be pending, and the writer would return
  // 0 with no output.
  errors.reset();
  captured_output out;
  ts4parms lp;
  lp.strip_labels = 1;
  auto n = names({"MRK"});
  EXPECT_EQ(tp->output_ped(-1, out.file, 1, name_ptr(n), lp), 1);
  // The added parents follow the child as numbers 2 and 3. Their sexes come from their roles as
  // father and mother, and having no phenotype they get 0 0.
  EXPECT_EQ(out.text(),
            "FAM2    1   2   3  1   1 2   \n"
            "FAM2    2   0   0  1   0 0   \n"
            "FAM2    3   0   0  2   0 0   \n");
}

// The PPD pointers of a father with two wives, the second of whom has a
// second husband: after the last child of a mating the next sibling is the
// first child of the parent's next mating.
struct sibling_case {
  const char* id;  // the member's SDF subject identifier
  short psnum;     // next paternal sibling
  short msnum;     // next maternal sibling
  short offnum;    // first offspring
};

void PrintTo(const sibling_case& c, std::ostream* os) { *os << c.id; }

class WriterSiblings : public testing::TestWithParam<sibling_case> {
 protected:
  void SetUp() override {
    // The rows have no loci, since these tests read only the pointers.
    auto r = [](const char* id, char sex, const char* f, const char* m) {
      return sdf_row{id, ' ', sex, f, m, {}};
    };
    // Numbers are positions: 0001 is 1, ..., 0009 is 9.
    tp = sdf_family("FAM3", {r("0001", 'M', "", ""), r("0002", 'F', "", ""), r("0003", 'F', "", ""),
                             r("0004", 'M', "0001", "0002"), r("0005", 'F', "0001", "0002"),
                             r("0006", 'M', "0001", "0003"), r("0007", 'F', "0001", "0003"),
                             r("0008", 'M', "", ""), r("0009", 'F', "0008", "0003")});
    ASSERT_EQ(tp->size(), 9);
    ASSERT_EQ(tp->do_pointers(), 1);
  }
  error_capture errors;
  std::unique_ptr<tessera_pedigree> tp;
};

TEST_P(WriterSiblings, NextSiblingCrossesIntoTheParentsNextMating) {
  const sibling_case& c = GetParam();
  // The index holds full IDs, so the family name is put in front: 0005 is looked up as FAM30005.
  short at = tp->which(("FAM3" + std::string(c.id)).c_str());
  ASSERT_GE(at, 0);
  linkage_ppd_person r;
  // The record is filled straight from the member, without a file or a locus request, so the three
  // pointers can be read as numbers.
  r.from_tessera(*tp->member(at));
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  EXPECT_EQ(r.psnum, c.psnum);
  EXPECT_EQ(r.msnum, c.msnum);
  EXPECT_EQ(r.offnum, c.offnum);
}

// Father 1 has children 4 and 5 with wife 2, then 6 and 7 with wife 3. After 5 his next child is
// 6, but mother 2 has no other mating, so the pair is 6 and 0. After 7 he has none left, while
// mother 3 goes on to 9, her child with 8: 0 and 9.
INSTANTIATE_TEST_SUITE_P(
    HalfSiblings, WriterSiblings,
    testing::Values(sibling_case{"0001", 0, 0, 4}, sibling_case{"0003", 0, 0, 6},
                    sibling_case{"0004", 5, 5, 0},
                    // last child of the father's first mating, the mother's only one
                    sibling_case{"0005", 6, 0, 0},
                    sibling_case{"0006", 7, 7, 0},
                    // last child of the father's last mating, of the mother's first
                    sibling_case{"0007", 0, 9, 0},
                    // last child of the mother's last mating
                    sibling_case{"0009", 0, 0, 0}),
    [](const testing::TestParamInfo<sibling_case>& i) { return std::string("member_") + i.param.id; });

// Unlinked, every member would be written as a founder: the writer refuses,
// before condensing and before any line.
TEST_F(WriterTest, UnlinkedPedigreeIsRefused) {
  // CONDENSE.KEY is looked for under a relative name, so a scratch directory keeps a file from
  // elsewhere out of the check.
  scratch_dir dir;
  // Together with condkey below this asks for condensing and for its key file. If the link check
  // came later, the file would exist and have_condensed would be set in spite of the refusal.
  loci[1].tocondense = 1;
  tp->clear_pointers();
  ts4parms lp;
  lp.condkey = 1;
  auto n = names(ALL);
  EXPECT_EQ(tp->output_ped(1, out.file, 4, name_ptr(n), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_GENERAL);
  EXPECT_EQ(errors.messages()[0], "The pedigree must be linked before it is written");
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(file_exists("CONDENSE.KEY"));
  EXPECT_EQ(tp->have_condensed[1], 0);

  // A pedigree never linked.
  errors.reset();
  auto fresh = sdf_family("FAM1", {{"0001", ' ', 'M', "", "", {{"MRK", "1/2"}}}});
  fresh->loci = loci;
  // Only the first two loci of the fixture's array, AFF and MRK, are used for this pedigree.
  fresh->numloci = 2;
  auto one = names({"MRK"});
  captured_output none;
  EXPECT_EQ(fresh->output_ped(-1, none.file, 1, name_ptr(one), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.messages()[0], "The pedigree must be linked before it is written");
  EXPECT_EQ(none.text(), "");

  // Linked again, the same request is written.
  errors.reset();
  // Condensing is switched off again, so the line can be compared with the one from the labelled
  // PED test.
  loci[1].tocondense = 0;
  ASSERT_EQ(tp->do_pointers(), 1);
  EXPECT_EQ(write(1, ALL, false, false), 1);
  EXPECT_EQ(out.text().substr(0, out.text().find('\n')), "001    1   0   0  1  2    1 2   1.25  1 0   <<- FAM10001");
}

TEST(LinkageRecords, SetFamnumAndNumloci) {
  linkage_ped_person r;
  r.set_famnum(5);
  EXPECT_STREQ(r.famnum, "005");
  // Three digits are the least width, not a limit: 5 is filled up to "005", and 1234 is kept
  // whole.
  r.set_famnum(1234);
  EXPECT_STREQ(r.famnum, "1234");
  // A count above the maximum is lowered to it, whereas an index out of range is refused: set_bin
  // returns 0 for 100 and 1 for 2.
  r.set_numloci(150);
  EXPECT_EQ(r.numloci, MAX_PED_VALUES);
  EXPECT_EQ(r.set_bin(100, "x", MARKER), 0);
  EXPECT_EQ(r.set_bin(2, "x", QUAN), 1);
  EXPECT_EQ(r.bin[2].type, QUAN);
}

}  // namespace
