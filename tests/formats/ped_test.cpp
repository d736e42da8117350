// LINKAGE PED and PPD records: reading fixtures, the phenotype values and the
// conversion into drawable persons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "load_support.h"

namespace {

// A code and its message are one pair, so comparing two of these lists checks the texts, the codes
// and their order at once.
typedef std::vector<std::pair<short, std::string>> reports;

// For a file that fails, persons still holds the records added before the bad one. With result 0,
// an empty list means that the first record failed.
struct ped_case {
  const char* file;
  fmt format;
  short result;
  std::vector<std::string> persons;
  reports messages;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case,
// so it has to stay in the namespace of the struct.
void PrintTo(const ped_case& c, std::ostream* os) { *os << c.file; }

class PedFixture : public ::testing::TestWithParam<ped_case> {};

// Loading stops at the first record that leaves an error status, and that record is dropped.
// Result, persons and messages must therefore agree: a file that breaks at its second record gives
// 0, one person and one report.
TEST_P(PedFixture, ReadsAsTheLoaderDoes) {
  const ped_case& c = GetParam();
  load_result r = load(data_path(c.file), c.format);
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(r.persons, c.persons);
  // The loader keeps codes and messages in two parallel lists; joining them by index gives the
  // form the cases are written in.
  reports got;
  for (size_t i = 0; i < r.messages.size(); i++) got.emplace_back(r.codes[i], r.messages[i]);
  EXPECT_EQ(got, c.messages);
}

const reports bad_ped = {{2, "Bad PED file format"}};
const reports bad_ppd = {{2, "Bad PPD file format"}};

// The expected IDs join the pedigree word and the person's number, each filled with zeros to three
// characters: word 1 and number 5 give 001005, FAM and 5 give FAM005. Longer parts stay whole, so
// 00132767 is 001 and 32767. The diagnosis is one less than the first phenotype value, as in
// long_line.ped, where the value 7 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Files, PedFixture,
    ::testing::Values(
        ped_case{"ped/basic.ped", fmt::ped, 1,
                 {"001002|M|0||||1;11", "001003|F|0||||1;22", "001005|M|1|001002|001003||2;12"}, {}},
        // Sex 2 and any other character but 0 and 1 are female; 0 is the unknown sex.
        ped_case{"ped/sex.ped", fmt::ped, 1, {"007001|F|0||||", "007002|X|0||||", "007003|F|0||||", "007004|M|0||||"}, {}},
        // A father's number with a mother's 0: a father only (linking reports it).
        ped_case{"ped/father_only.ped", fmt::ped, 1, {"001005|M|1|001002|||2"}, {}},
        ped_case{"ped/family_words.ped", fmt::ped, 1, {"FAM01005|M|0||||", "012005|F|0||||", "007012|M|0||||"}, {}},
        ped_case{"ped/blank_lines.ped", fmt::ped, 1, {"001001|M|0||||", "001002|F|0||||"}, {}},
        ped_case{"ped/four_fields.ped", fmt::ped, 0, {"001001|M|0||||"}, bad_ped},
        ped_case{"ped/no_phenotypes.ped", fmt::ped, 1, {"001005|M|0||||", "001006|M|0||||"}, {}},
        // A tab joins alleles as a blank does; three blanks separate values.
        ped_case{"ped/tabs.ped", fmt::ped, 1, {"001005|M|0||||12;3;4;5"}, {}},
        // A pedigree word too long for its field, or a number beyond 16 bits,
        // is a format error, never shifted or wrapped.
        ped_case{"ped/long_family.ped", fmt::ped, 0, {"ok001|M|0||||"}, bad_ped},
        ped_case{"ped/family_19.ped", fmt::ped, 1, {"PEDIGREE_OF_19_CHAR005|M|0||||"}, {}},
        ped_case{"ped/big_number.ped", fmt::ped, 0, {"001001|M|0||||"}, bad_ped},
        ped_case{"ped/big_father.ped", fmt::ped, 0, {}, bad_ped},
        ped_case{"ped/big_negative.ped", fmt::ped, 0, {}, bad_ped},
        ped_case{"ped/big_family_number.ped", fmt::ped, 0, {}, bad_ped},
        ped_case{"ped/edge_numbers.ped", fmt::ped, 1, {"00132767|M|0|001-32768|||"}, {}},
        ped_case{"ped/long_ids.ped", fmt::ped, 1,
                 {"FAMILY_WORD_19_CHAR12000|M|0||||", "FAMILY_WORD_19_CHAR12001|F|0||||",
                  "FAMILY_WORD_19_CHAR12345|M|1|FAMILY_WORD_19_CHAR12000|FAMILY_WORD_19_CHAR12001||2;12"},
                 {}},
        // A long line is one record: phenotypes keep their first 100 bytes.
        ped_case{"ped/long_line.ped", fmt::ped, 1, {"001005|M|0||||0;1;2;3;4;5;6;7;8;9", "001006|F|6||||7"}, {}},
        ped_case{"ped/crlf.ped", fmt::ped, 1, {"001005|M|1|001002|001003||2;12", "001006|F|0||||"}, {}},
        // PPD lines give the IDs of the equivalent PED lines.
        ped_case{"ppd/basic.ppd", fmt::ppd, 1,
                 {"001002|M|0||||1;11", "001003|F|0||||1;22", "001005|M|1|001002|001003||2;12"}, {}},
        ped_case{"ppd/eight_fields.ppd", fmt::ppd, 0, {"001002|M|0||||"}, bad_ppd},
        ped_case{"ppd/big_number.ppd", fmt::ppd, 0, {}, bad_ppd},
        ped_case{"ppd/long_family.ppd", fmt::ppd, 0, {}, bad_ppd},
        ped_case{"ppd/crlf.ppd", fmt::ppd, 1, {"001002|M|1||||2"}, {}}));

// Only the first numloci entries of bin are read. A null value is shown as <null>, because
// building a std::string from a null pointer is undefined.
std::vector<std::string> values_of(const ped_person& p) {
  std::vector<std::string> v;
  for (short i = 0; i < p.numloci; i++) v.push_back(p.bin[i].value ? std::string(p.bin[i].value) : "<null>");
  return v;
}

// This reads the record itself, before from_ped. The diagnosis is still 0 here, while the loader's
// person for the same line has 1: from_ped takes it from the first value, 2.
TEST(PedRecord, KeepsTheNumbersAsRead) {
  error_capture cap;
  data_file f;
  ASSERT_EQ(f.open(data_path("ped/basic.ped").c_str(), "r"), 1);
  ped_person a, b, c;
  ASSERT_EQ(a.input(f), 1);
  ASSERT_EQ(b.input(f), 1);
  ASSERT_EQ(c.input(f), 1);
  EXPECT_STREQ(c.famnum, "001");
  EXPECT_EQ(c.idnum, 5);
  EXPECT_EQ(c.fidnum, 2);
  EXPECT_EQ(c.midnum, 3);
  EXPECT_EQ(values_of(c), (std::vector<std::string>{"2", "12"}));
  EXPECT_EQ(c.bin[0].type, MARKER);
  EXPECT_EQ(c.diag, 0);
  // The end of the file gives 0 without a report. The loading loop depends on this to tell a
  // finished file from a bad record, which also gives 0 but sets the error status.
  ped_person end;
  EXPECT_EQ(end.input(f), 0);
  EXPECT_EQ(cap.count(), 0u);
}

TEST(PpdRecord, ReadsTheExtraColumnsAndTheCopyDropsThem) {
  error_capture cap;
  std::string path = temp_path(std::to_string(getpid()) + "_cols.ppd");
  // After the word and the three ID numbers come the three extra numbers 7, 8 and 9, then the sex
  // 1 and the extra number 4. The rest is phenotype text: two blanks end the value 2, and the
  // single blank in "1 2" joins it to 12.
  write_file(path, "FAM 5 2 3 7 8 9 1 4  2  1 2\n");
  data_file f;
  ASSERT_EQ(f.open(path.c_str(), "r"), 1);
  ppd_person p;
  ASSERT_EQ(p.input(f), 1);
  EXPECT_EQ(p.offnum, 7);
  EXPECT_EQ(p.psnum, 8);
  EXPECT_EQ(p.msnum, 9);
  EXPECT_EQ(p.probnum, 4);
  EXPECT_STREQ(p.id, "FAM005");
  // Declared first and assigned afterwards, as read_one does for PPD, so that the test runs the
  // assignment from a PPD record and not a copy constructor.
  ped_person copy;
  copy = p;
  EXPECT_STREQ(copy.id, "FAM005");
  EXPECT_STREQ(copy.fid, "FAM002");
  EXPECT_STREQ(copy.mid, "FAM003");
  EXPECT_STREQ(copy.famnum, "FAM");
  EXPECT_EQ(copy.gender, 'M');
  EXPECT_EQ(values_of(copy), (std::vector<std::string>{"2", "12"}));
  EXPECT_EQ(cap.count(), 0u);
  std::remove(path.c_str());
}

// The sex character of a PED or a PPD line, as the loader reads it: 0 the
// unknown sex (drawn as a diamond), 1 male, 2 and every other character
// female.
struct sex_case {
  // Serves both as the test's name and as part of the scratch file's name, so it must be unique
  // and hold only letters, digits and underscores.
  const char* name;
  fmt format;
  char sex;
  char gender;
};

void PrintTo(const sex_case& c, std::ostream* os) { *os << c.name; }

class SexCharacter : public ::testing::TestWithParam<sex_case> {};

// Process ID and case name together keep tests that run at the same time from sharing a scratch
// file.
TEST_P(SexCharacter, GivesTheGender) {
  const sex_case& c = GetParam();
  std::string path = temp_path(std::to_string(getpid()) + "_sex_" + c.name);
  std::string sex(1, c.sex);
  // The PPD line has three more columns before the sex and one after it. Both lines give 0 for
  // father and mother, which must come out as empty parent IDs, and both end in the phenotype 2,
  // hence the diagnosis 1 expected below.
  write_file(path, c.format == fmt::ped ? "1 5 0 0 " + sex + "  2\n" : "1 5 0 0 0 0 0 " + sex + " 0  2\n");
  load_result r = load(path, c.format);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.persons, (std::vector<std::string>{"001005|" + std::string(1, c.gender) + "|1||||2"}));
  EXPECT_TRUE(r.messages.empty());
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, SexCharacter,
    ::testing::Values(sex_case{"ped_0", fmt::ped, '0', 'X'}, sex_case{"ped_1", fmt::ped, '1', 'M'},
                      sex_case{"ped_2", fmt::ped, '2', 'F'}, sex_case{"ped_9", fmt::ped, '9', 'F'},
                      sex_case{"ped_x", fmt::ped, 'x', 'F'}, sex_case{"ped_M", fmt::ped, 'M', 'F'},
                      sex_case{"ppd_0", fmt::ppd, '0', 'X'}, sex_case{"ppd_1", fmt::ppd, '1', 'M'},
                      sex_case{"ppd_2", fmt::ppd, '2', 'F'}, sex_case{"ppd_9", fmt::ppd, '9', 'F'},
                      sex_case{"ppd_x", fmt::ppd, 'x', 'F'}, sex_case{"ppd_M", fmt::ppd, 'M', 'F'}),
    [](const ::testing::TestParamInfo<sex_case>& i) { return std::string(i.param.name); });

struct marker_case {
  const char* text;
  std::vector<std::string> values;
};

void PrintTo(const marker_case& c, std::ostream* os) { *os << printable(c.text); }

class FillMarkers : public ::testing::TestWithParam<marker_case> {};

// One white-space character inside a value is dropped and two or more in a row end the value,
// whatever their kind: "a\tb" gives ab, "a \t b" gives a and b. A run of any length makes one cut,
// and white space at the end adds no empty value. An empty text succeeds with no values.
TEST_P(FillMarkers, CutsAtRunsOfWhiteSpace) {
  ped_person p;
  EXPECT_EQ(p.fill_markers(GetParam().text), 1);
  EXPECT_EQ(values_of(p), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillMarkers,
    ::testing::Values(marker_case{"2  1 2", {"2", "12"}}, marker_case{"a b c", {"abc"}},
                      marker_case{"a  b", {"a", "b"}}, marker_case{"a   b", {"a", "b"}},
                      marker_case{"a\tb", {"ab"}}, marker_case{"a \t b", {"a", "b"}},
                      marker_case{"a\r\n\v\fb", {"a", "b"}}, marker_case{"a ", {"a"}},
                      marker_case{"a  ", {"a"}}, marker_case{"", {}},
                      // A value longer than any field is kept whole.
                      marker_case{"abcdefghijklmnopqrstuvwxyz0123456789  x",
                                  {"abcdefghijklmnopqrstuvwxyz0123456789", "x"}}),
    [](const ::testing::TestParamInfo<marker_case>& i) { return case_name(i.index, i.param.text); });

// The diagnosis comes from the first value alone, less one, and does not fall below 0: 3 gives 2,
// while 1 and 0 both give 0. A first byte that is no digit gives 0 too, and its text is kept
// unchanged. Of twelve values the first ten become text lines and the rest are left out.
TEST(FromPed, TextLinesAndDiagnosis) {
  struct diag_case {
    const char* text;
    short diag;
    std::string lines;
  };
  for (diag_case c : {diag_case{"2  12  33", 1, "2;12;33"}, diag_case{"1", 0, "1"}, diag_case{"0", 0, "0"},
                      diag_case{"3", 2, "3"}, diag_case{"\xe9", 0, "\xe9"},
                      diag_case{"1  2  3  4  5  6  7  8  9  10  11  12", 0, "1;2;3;4;5;6;7;8;9;10"}}) {
    error_capture cap;
    ped_person r;
    r.id = "X1";
    r.gender = 'F';
    r.fill_markers(c.text);
    tab_person t;
    t.from_ped(r);
    EXPECT_EQ(describe(t), "X1|F|" + std::to_string(c.diag) + "||||" + c.lines) << c.text;
    EXPECT_EQ(cap.count(), 0u);
  }
}

// Without values there is nothing to derive a diagnosis from, so the record's own 7 is passed on.
TEST(FromPed, NoValuesKeepTheRecordsDiagnosis) {
  ped_person r;
  r.id = "X1";
  r.diag = 7;
  tab_person t;
  // Filled beforehand to show that from_ped also clears text lines for which the record has no
  // value; otherwise "old" would appear in the description.
  t.lines[0] = strdup("old");
  t.from_ped(r);
  EXPECT_EQ(describe(t), "X1|X|7||||");
}

}  // namespace
