// PED and PPD lines read by locus definitions: one phenotype per locus of
// every kind, good and bad lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_support.h"
#include "linkage_records.h"

namespace {

// Builds a definition by zeroing the whole struct and then setting the type, so that a field which
// is not set here reads as 0. The count goes to the member that the type uses: classes for
// affection, factors for binary. For other types it is ignored, and def_of(7) gives a type the
// reader must refuse.
jt_locus_def_t def_of(short type, short count = 0) {
  jt_locus_def_t d;
  std::memset(&d, 0, sizeof d);
  d.type = type;
  if (type == LOCDEF_AFFECTION) d.info.aff.nliab = count;
  if (type == LOCDEF_BINARY) d.info.bin.nfact = count;
  return d;
}

const jt_locus_def_t AFF1 = def_of(LOCDEF_AFFECTION, 1);
const jt_locus_def_t AFF2 = def_of(LOCDEF_AFFECTION, 2);
const jt_locus_def_t BIN3 = def_of(LOCDEF_BINARY, 3);
const jt_locus_def_t ALLELES = def_of(LOCDEF_ALLELES);
const jt_locus_def_t WORD = def_of(LOCDEF_WORD);

// One call of locus_string_input. left is compared in every case and stored only when result is 1.
// In the refused rows left equals text, because a failed read must not move the caller's position.
struct phenotype_case {
  const char* name;
  jt_locus_def_t def;
  const char* text;
  short result;
  const char* stored;  // the phenotype read
  const char* left;    // what stays for the next locus
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of dumping the
// struct's bytes.
void PrintTo(const phenotype_case& c, std::ostream* os) { *os << c.name; }

class LocusString : public testing::TestWithParam<phenotype_case> {};

TEST_P(LocusString, ReadsOnePhenotype) {
  const phenotype_case& c = GetParam();
  // The reader takes a char**, so the literal is copied, with its terminating zero, into a buffer
  // that may be written to.
  std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
  char* line = text.data();
  char str[LOCDEF_PHEN_MAX + 1] = "untouched";
  // The parameter is const, so a copy supplies the address that is passed.
  jt_locus_def_t def = c.def;
  EXPECT_EQ(locus_string_input(str, &def, &line), c.result);
  // After a refusal the contents of str are left open: only the result and the position count.
  if (c.result) {
    EXPECT_STREQ(str, c.stored);
  }
  EXPECT_STREQ(line, c.left);
}

// Allele numbers become one character each: 1 to 9 stay digits, 10 is a, 12 is c and 35 is z, so
// "12 3" is stored as "c3" and 36 has no character. Factors may stand without blanks between them,
// as in "101". A word may have 29 characters; with 30 it is refused, not cut. What is left begins
// right after the phenotype, with its blanks still there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LocusString,
    testing::Values(phenotype_case{"affection_two_classes", AFF2, " 2 1  3", 1, "21", "  3"},
                    phenotype_case{"affection_one_class", AFF1, " 2 1", 1, "2", " 1"},
                    phenotype_case{"affection_missing_class", AFF2, " 2", 0, "", " 2"},
                    phenotype_case{"binary_three", BIN3, " 1 0 1 9", 1, "101", " 9"},
                    phenotype_case{"binary_packed", BIN3, "101", 1, "101", ""},
                    phenotype_case{"binary_short", BIN3, " 1 0", 0, "", " 1 0"},
                    phenotype_case{"alleles_numbers", ALLELES, " 12 3 x", 1, "c3", " x"},
                    phenotype_case{"alleles_zero", ALLELES, "0 0", 1, "00", ""},
                    phenotype_case{"alleles_highest", ALLELES, "35 9", 1, "z9", ""},
                    phenotype_case{"alleles_above_35", ALLELES, "36 1", 0, "", "36 1"},
                    phenotype_case{"alleles_negative", ALLELES, "-1 1", 0, "", "-1 1"},
                    phenotype_case{"alleles_huge", ALLELES, "99999999999999999999 1", 0, "", "99999999999999999999 1"},
                    phenotype_case{"alleles_one_number", ALLELES, " 1", 0, "", " 1"},
                    phenotype_case{"alleles_not_numbers", ALLELES, "A B", 0, "", "A B"},
                    phenotype_case{"word", WORD, "  1.5  2", 1, "1.5", "  2"},
                    phenotype_case{"word_missing", WORD, "   ", 0, "", "   "},
                    phenotype_case{"word_too_long", WORD, "123456789012345678901234567890", 0, "",
                                   "123456789012345678901234567890"},
                    phenotype_case{"word_longest", WORD, "12345678901234567890123456789", 1,
                                   "12345678901234567890123456789", ""},
                    phenotype_case{"unknown_type", def_of(7), "1 2", 0, "", "1 2"},
                    phenotype_case{"binary_too_many_factors", def_of(LOCDEF_BINARY, 30), "1", 0, "", "1"}),
    [](const testing::TestParamInfo<phenotype_case>& i) { return std::string(i.param.name); });

// Reads the lines with the definitions; the records read.
template <class R>
std::vector<std::string> read_all(const std::string& text, std::vector<jt_locus_def_t> defs, short& last) {
  // The stream reads straight from the bytes of text, so text must outlive f. Mode "r" never
  // writes, which is why casting away const does no harm.
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  std::vector<std::string> out;
  for (;;) {
    // A new record for every line, so that no value of the line before can show up in the next
    // one.
    R r;
    last = r.input(f, static_cast<short>(defs.size()), defs.data());
    // 0 means end of input as well as a refused line; callers tell them apart by the errors
    // captured.
    if (!last) break;
    // A null string prints as "(null)", which keeps a parent that was not given distinct from an
    // empty id.
    auto s = [](const jtstring& t) { return std::string(t ? static_cast<const char*>(t) : "(null)"); };
    std::string d = s(r.id) + "|" + s(r.fid) + "|" + s(r.mid) + "|" + r.gender;
    for (short i = 0; i < r.numloci; i++) d += "|" + s(r.bin[i].value);
    out.push_back(d);
  }
  f.close();
  return out;
}

// The empty line and the line of blanks are skipped without a record. In the first person, "2 1  1
// 0 1  12 3  1.5" is split by the definitions alone into 21, 101, c3 and 1.5. Parent number 0
// gives a null id.
TEST(DefinitionReader, PedLinesOfEveryKind) {
  error_capture errors;
  short last;
  auto got = read_all<linkage_ped_person>("\n  \n1 1 0 0 1  2 1  1 0 1  12 3  1.5\n"
                                          "1 2 0 0 2  1 2  0 0 0  0 0  x\n"
                                          "1 3 1 2 1  2 1  1 1 0  1 2  -2\n",
                                          {AFF2, BIN3, ALLELES, WORD}, last);
  EXPECT_EQ(got, (std::vector<std::string>{"001001|(null)|(null)|M|21|101|c3|1.5", "001002|(null)|(null)|F|12|000|00|x",
                                           "001003|001001|001002|M|21|110|12|-2"}));
  EXPECT_EQ(last, 0);
  EXPECT_EQ(errors.count(), 0u);
}

// The sex characters as the plain reader takes them: 0 the unknown sex, 1
// male, 2 and any other female.
TEST(DefinitionReader, SexZeroIsTheUnknownSex) {
  error_capture errors;
  short last;
  EXPECT_EQ(read_all<linkage_ped_person>("1 1 0 0 0  a\n1 2 0 0 1  b\n1 3 0 0 2  c\n1 4 0 0 x  d\n", {WORD}, last),
            (std::vector<std::string>{"001001|(null)|(null)|X|a", "001002|(null)|(null)|M|b",
                                      "001003|(null)|(null)|F|c", "001004|(null)|(null)|F|d"}));
  // In a PPD line the sex is the eighth of nine fixed fields, after the offspring and sibling
  // numbers; 9 counts as female here.
  EXPECT_EQ(read_all<linkage_ppd_person>("1 1 0 0 0 0 0 0 0  a\n1 2 0 0 0 0 0 9 0  b\n", {WORD}, last),
            (std::vector<std::string>{"001001|(null)|(null)|X|a", "001002|(null)|(null)|F|b"}));
  EXPECT_EQ(errors.count(), 0u);
}

// The nine fixed fields are FAM 3 1 2 0 4 4 1 1. Person numbers are padded to three digits behind
// the pedigree word, so 3 becomes FAM003, while the sibling numbers stay plain numbers. "2" then
// goes to the affection locus and "5 6" to the alleles.
TEST(DefinitionReader, PpdLineKeepsItsNumbers) {
  error_capture errors;
  std::string text = "FAM 3 1 2 0 4 4 1 1  2  5 6\n";
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  linkage_ppd_person r;
  std::vector<jt_locus_def_t> defs = {AFF1, ALLELES};
  // ASSERT, because the checks below index bin, which is filled only by a successful read.
  ASSERT_EQ(r.input(f, 2, defs.data()), 1);
  EXPECT_STREQ(r.id, "FAM003");
  EXPECT_STREQ(r.fid, "FAM001");
  EXPECT_EQ(r.offnum, 0);
  EXPECT_EQ(r.psnum, 4);
  EXPECT_EQ(r.msnum, 4);
  EXPECT_EQ(r.probnum, 1);
  EXPECT_EQ(r.numloci, 2);
  EXPECT_STREQ(r.bin[0].value, "2");
  EXPECT_STREQ(r.bin[1].value, "56");
  f.close();
}

// A line that must be refused with exactly one error, read as PPD or PED according to ppd.
struct bad_line {
  const char* name;
  bool ppd;
  const char* line;
  short code;
  const char* message;
  short numloci;  // phenotypes read before the failure
};

void PrintTo(const bad_line& c, std::ostream* os) { *os << c.name; }

class DefinitionReaderRefusal : public testing::TestWithParam<bad_line> {};

TEST_P(DefinitionReaderRefusal, ReportsAndStops) {
  const bad_line& c = GetParam();
  error_capture errors;
  std::string text = c.line;
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  std::vector<jt_locus_def_t> defs = {AFF2, ALLELES};
  // Held by the base type, so the PPD rows rely on virtual dispatch to get their own field count
  // and message.
  std::unique_ptr<linkage_ped_person> r(c.ppd ? new linkage_ppd_person : new linkage_ped_person);
  EXPECT_EQ(r->input(f, 2, defs.data()), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], c.code);
  EXPECT_EQ(errors.messages()[0], c.message);
  // Loci read before the failure stay counted: in "2 1  40 1" the affection locus is stored, then
  // 40 is above 35, which leaves 1.
  EXPECT_EQ(r->numloci, c.numloci);
  f.close();
}

// Too few fixed fields, or a number such as 70000 that does not fit a 16-bit short, give the
// format message. Once the fixed fields are complete the fault lies in the phenotypes, and the
// message quotes that whole part of the line, including loci already read.
INSTANTIATE_TEST_SUITE_P(
    Lines, DefinitionReaderRefusal,
    testing::Values(bad_line{"fixed_fields_only", false, "1 1 0 0 1\n", ERR_DATA, "Bad pedigree file data:  ", 0},
                    bad_line{"too_few_fields", false, "1 1 0 0\n", ERR_DATA, "Bad PED file format", 0},
                    bad_line{"ppd_too_few_fields", true, "1 1 0 0 1 0 0 1\n", ERR_DATA, "Bad PPD file format", 0},
                    bad_line{"allele_out_of_range", false, "1 1 0 0 1  2 1  40 1\n", ERR_DATA,
                             "Bad pedigree file data:  2 1  40 1", 1},
                    bad_line{"second_locus_missing", true, "1 1 0 0 0 0 0 1 0  2 1\n", ERR_DATA,
                             "Bad pedigree file data:  2 1", 1},
                    bad_line{"number_out_of_range", false, "1 70000 0 0 1  2 1  1 1\n", ERR_DATA, "Bad PED file format",
                             0}),
    [](const testing::TestParamInfo<bad_line>& i) { return std::string(i.param.name); });

TEST(DefinitionReader, LongLinesNeverOverrun) {
  error_capture errors;
  // A long pedigree word, a long phenotype part and a very long line.
  std::string text = std::string(40, 'F') + " 1 0 0 1 " + std::string(600, 'x') + "\n" + "1 1 0 0 1  " +
                     std::string(1000, '7') + "\n" + "1 2 0 0 1  2 1  1 2\n";
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  std::vector<jt_locus_def_t> defs = {AFF2, ALLELES};
  for (int i = 0; i < 3; i++) {
    linkage_ped_person r;
    // Cleared for each line, so that codes()[0] belongs to the line just read.
    errors.reset();
    short got = r.input(f, 2, defs.data());
    if (i < 2) {
      EXPECT_EQ(got, 0) << i;
      // The fallback to 0 avoids indexing an empty list when nothing was reported.
      EXPECT_EQ(errors.codes().empty() ? 0 : errors.codes()[0], ERR_DATA) << i;
    } else {
      // The third line is read correctly only if each long line was consumed to its end; a
      // remainder would have been taken for the next record.
      EXPECT_EQ(got, 1);
      EXPECT_STREQ(r.id, "001002");
    }
  }
  f.close();
}

// 101 is the first count above the limit. The line holds a single word, yet the code is ERR_LIMIT
// and not the ERR_DATA of a line that runs out of phenotypes, so the count is what gets refused.
TEST(DefinitionReader, MoreThanAHundredLociAreRefused) {
  error_capture errors;
  std::string text = "1 1 0 0 1  x\n";
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  std::vector<jt_locus_def_t> defs(101, WORD);
  linkage_ped_person r;
  EXPECT_EQ(r.input(f, 101, defs.data()), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  f.close();
}

// Without definitions the reader has only the line to go by. Here two blanks stand between loci
// and one between the two alleles, and the result is two loci, the second being "12".
TEST(DefinitionReader, PlainReaderOfTheRecordsStillReadsLines) {
  error_capture errors;
  std::string text = "1 3 1 2 0 4 4 1 1  2  1 2\n";
  data_file f;
  f.fp = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  linkage_ppd_person r;
  ASSERT_EQ(r.input(f), 1);
  EXPECT_EQ(r.psnum, 4);
  EXPECT_EQ(r.numloci, 2);
  EXPECT_STREQ(r.bin[1].value, "12");
  f.close();
}

}  // namespace
