// SDF person records: reading fixtures, the fixed columns and locus blocks,
// and the conversion into drawable persons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "load_support.h"

namespace {

// Code and text of each report, in the order they were made.
typedef std::vector<std::pair<short, std::string>> reports;

// One fixture and its expected outcome. The messages hold just their fixed beginning; the test
// adds the offending line from the file itself, so long lines need not be repeated in the table.
struct sdf_case {
  const char* file;
  short result;
  std::vector<std::string> persons;
  std::vector<std::pair<short, std::string>> messages;  // message without the quoted line
  int quoted_line;  // 1-based line of the file each message quotes; 0 none
};

// Names the case by its file in GoogleTest's output; it is found through the namespace of
// sdf_case.
void PrintTo(const sdf_case& c, std::ostream* os) { *os << c.file; }

// Splits a file the way the reader is expected to: at each newline, less one carriage return.
// "a\r\n\nb" gives "a", "" and "b". A newline at the very end adds no further empty line, so line
// numbers match those in the table.
std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::string text = read_file(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then moves past the size
    // and the loop ends.
    if (nl == std::string::npos) nl = text.size();
    std::string l = text.substr(start, nl - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
    start = nl + 1;
  }
  return out;
}

class SdfFixture : public ::testing::TestWithParam<sdf_case> {};

// Loads the fixture through load(), then completes the expected messages with the quoted line
// before comparing codes and texts together.
TEST_P(SdfFixture, ReadsAsTheLoaderDoes) {
  const sdf_case& c = GetParam();
  std::string path = data_path(std::string("sdf/") + c.file);
  load_result r = load(path, fmt::sdf);
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(r.persons, c.persons);
  reports want = c.messages;
  if (c.quoted_line) {
    std::vector<std::string> lines = lines_of(path);
    // quoted_line counts from 1 and the vector from 0. A number past the end of the file adds an
    // empty text instead of reading out of bounds.
    for (auto& m : want) m.second += c.quoted_line <= static_cast<int>(lines.size()) ? lines[c.quoted_line - 1] : "";
  }
  reports got;
  for (size_t i = 0; i < r.messages.size(); i++) got.emplace_back(r.codes[i], r.messages[i]);
  EXPECT_EQ(got, want);
}

// The father's and mother's fields are the last two of four columns each, ending at column 76. A
// line of 74 therefore leaves two characters of the mother, "00", which become FAM100; a line of
// 72 leaves none and is too short. IDs are the pedigree word followed by the subject, and an empty
// phenotype between others keeps its place, as in "1/2;;A1 B8".
INSTANTIATE_TEST_SUITE_P(
    Files, SdfFixture,
    ::testing::Values(
        sdf_case{"basic.sdf", 1,
                 {"FAM10001|M|0||||", "FAM10002|F|0||||", "FAM10003|F|2|FAM10001|FAM10002||A-3;1/2;;A1 B8"}, {}, 0},
        sdf_case{"exact76.sdf", 1, {"FAM10001|M|0||||"}, {}, 0},
        sdf_case{"exact77.sdf", 1, {"FAM10001|M|0||||"}, {}, 0},
        sdf_case{"plus13.sdf", 1, {"FAM10001|M|0||||12345678"}, {}, 0},
        // A line may end inside the mother's field.
        sdf_case{"len74.sdf", 1, {"FAM10003|F|0|FAM10001|FAM100||"}, {}, 0},
        sdf_case{"len72.sdf", 0, {"FAM10002|F|0||||"}, {{2, "Line too short in SDF file: "}}, 2},
        sdf_case{"sex_lower.sdf", 1, {"F1|M|0||||"}, {}, 0},
        sdf_case{"sex_x.sdf", 0, {}, {{2, "Bad gender code in SDF file: "}}, 1},
        // The pedigree field is trimmed to its first word.
        sdf_case{"inner_blank.sdf", 1, {"F0007|F|0||||"}, {}, 0},
        sdf_case{"mother_only.sdf", 1, {"P0001|F|0||P0003||"}, {}, 0},
        sdf_case{"no_subject.sdf", 0, {}, {{2, "No subject ID in SDF file: "}}, 1},
        sdf_case{"no_pedigree.sdf", 0, {}, {{2, "No pedigree ID in SDF file: "}}, 1},
        // The sex is checked before the subject and the pedigree.
        sdf_case{"check_order.sdf", 0, {}, {{2, "Bad gender code in SDF file: "}}, 1},
        sdf_case{"empty_last_line.sdf", 0, {"FAM10001|M|0||||", "FAM10002|F|0||||"},
                 {{2, "Line too short in SDF file: "}}, 3},
        // A long line is one record with all of its blocks.
        sdf_case{"long_line.sdf", 1,
                 {"BIG0001|M|0||||0/1;1/2;2/3;3/4;4/5;5/6;6/7;7/8;8/9;9/10", "BIG0002|F|0||||"}, {}, 0},
        // A message quotes the whole line, however long.
        sdf_case{"long_bad_gender.sdf", 0, {}, {{2, "Bad gender code in SDF file: "}}, 1},
        sdf_case{"crlf.sdf", 1, {"FAM10001|M|0||||", "FAM10003|F|2|FAM10001|FAM10002||A-3;1/2;;A1 B8"}, {}, 0},
        sdf_case{"diag_first.sdf", 1, {"D1|M|0||||1", "D2|M|0||||X", "D3|M|8||||9", "D4|M|0||||;5"}, {}, 0}));

// Reads every record of a file straight into tessera_person objects.
std::vector<std::unique_ptr<tessera_person>> records(const std::string& file) {
  // Records are held by pointer, so a tessera_person is not copied or moved when the vector grows.
  std::vector<std::unique_ptr<tessera_person>> out;
  data_file f;
  if (!f.open(data_path(std::string("sdf/") + file).c_str(), "r")) return out;
  for (;;) {
    std::unique_ptr<tessera_person> r(new tessera_person);
    // input() returns 0 at the end of the file and at a bad record alike. A caller has to check
    // the size of the list or an error_capture to tell the two apart.
    if (!r->input(f)) break;
    out.push_back(std::move(r));
  }
  return out;
}

// Looks at the third record before conversion, where the parents are still bare subject numbers;
// the pedigree word is put in front of them in the drawable person's IDs. The blank third block
// counts too, which is why nloci is 4.
TEST(SdfRecord, FieldsAsRead) {
  error_capture cap;
  auto r = records("basic.sdf");
  ASSERT_EQ(r.size(), 3u);
  tessera_person& c = *r[2];
  EXPECT_STREQ(c.fname, "FAM1");
  EXPECT_STREQ(c.tsid, "0003");
  EXPECT_STREQ(c.group, "1");
  // The names field keeps its full width of 48: 9 characters of text and 39 blanks. The age below
  // keeps its 6 columns in the same way.
  EXPECT_EQ(std::string(c.names), std::string("SMITH ANN") + std::string(39, ' '));
  EXPECT_STREQ(c.age, "20    ");
  EXPECT_EQ(c.gender, 'F');
  EXPECT_STREQ(c.tsfid, "0001");
  EXPECT_STREQ(c.tsmid, "0002");
  ASSERT_EQ(c.nloci, 4);
  EXPECT_STREQ(c.locphen[0].loc, "AFF");
  EXPECT_STREQ(c.locphen[0].phen, "A-3");
  EXPECT_STREQ(c.locphen[1].loc, "D1");  // cut at its first blank
  EXPECT_STREQ(c.locphen[1].phen, "1/2");  // trailing blanks removed
  EXPECT_STREQ(c.locphen[2].loc, "");
  EXPECT_STREQ(c.locphen[2].phen, "");
  EXPECT_STREQ(c.locphen[3].phen, "A1 B8");
  EXPECT_EQ(cap.count(), 0u);
}

// Blocks of 12 columns start after the first 76, and a partial block counts as one. 76 columns
// give none, 77 give one, and 89 leave 13, which is one full block and one of a single column.
TEST(SdfRecord, BlocksCountedFromTheLineLength) {
  struct block_case {
    const char* file;
    short nloci;
    const char* last_loc;
    const char* last_phen;
  };
  for (block_case c : {block_case{"exact76.sdf", 0, nullptr, nullptr}, block_case{"exact77.sdf", 1, "Z", ""},
                       block_case{"plus13.sdf", 2, "Q", ""}, block_case{"len74.sdf", 0, nullptr, nullptr},
                       block_case{"long_line.sdf", 300, "L299", "299/300"},
                       // The carriage return of a CRLF line is not a block.
                       block_case{"crlf.sdf", 0, nullptr, nullptr}}) {
    error_capture cap;
    auto r = records(c.file);
    ASSERT_FALSE(r.empty()) << c.file;
    EXPECT_EQ(r[0]->nloci, c.nloci) << c.file;
    if (c.last_loc) {
      EXPECT_STREQ(r[0]->locphen[c.nloci - 1].loc, c.last_loc) << c.file;
      EXPECT_STREQ(r[0]->locphen[c.nloci - 1].phen, c.last_phen) << c.file;
    } else {
      // Without blocks no array is allocated, so code that walks locphen must go by nloci.
      EXPECT_EQ(r[0]->locphen, nullptr) << c.file;
    }
  }
  // The second CRLF record does have blocks. Its count of 4 and the clean last phenotype show that
  // the carriage return was removed before the line was measured and cut.
  auto crlf = records("crlf.sdf");
  ASSERT_EQ(crlf.size(), 2u);
  EXPECT_EQ(crlf[1]->nloci, 4);
  EXPECT_STREQ(crlf[1]->locphen[3].phen, "A1 B8");
}

// New blocks start with empty texts, and the result is the count allocated. A second call replaces
// the first allocation, and 0 leaves the array null.
TEST(SdfRecord, AllocLoci) {
  tessera_person p;
  EXPECT_EQ(p.alloc_loci(3), 3);
  EXPECT_EQ(p.nloci, 3);
  EXPECT_STREQ(p.locphen[2].loc, "");
  EXPECT_EQ(p.alloc_loci(0), 0);
  EXPECT_EQ(p.nloci, 0);
  EXPECT_EQ(p.locphen, nullptr);
}

// A leading digit counts less one, but a dash in second place makes the character after it decide:
// "0-9" gives 8, not 0, and "5-" gives 0 because nothing follows the dash. The record starts with
// diagnosis 5, so the cases that give 0 show that it is overwritten even when no digit is found.
TEST(FromTs, DiagnosisFromTheFirstPhenotype) {
  struct diag_case {
    const char* phen;
    short diag;
  };
  for (diag_case c : {diag_case{"A-3", 2}, diag_case{"1", 0}, diag_case{"X", 0}, diag_case{"2", 1},
                      diag_case{"9", 8}, diag_case{"0-9", 8}, diag_case{"5-", 0}, diag_case{"-1", 0}}) {
    tessera_person r;
    r.id = "T1";
    r.diag = 5;
    r.alloc_loci(1);
    std::strcpy(r.locphen[0].phen, c.phen);
    tab_person t;
    t.from_ts(r);
    EXPECT_EQ(t.diag, c.diag) << c.phen;
    EXPECT_STREQ(t.lines[0], c.phen);
  }
  // An empty first phenotype leaves line 1 null and the record's diagnosis.
  tessera_person r;
  r.diag = 5;
  r.alloc_loci(2);
  std::strcpy(r.locphen[1].phen, "7");
  tab_person t;
  t.from_ts(r);
  EXPECT_EQ(t.lines[0], nullptr);
  EXPECT_STREQ(t.lines[1], "7");
  EXPECT_EQ(t.diag, 5);
}

}  // namespace

namespace {

// Blocks past the most a record holds are ignored, however long the line.
TEST(SdfRecord, BlocksPastTheLimitAreIgnored) {
  error_capture cap;
  std::string line = "BIG     0001 " + std::string(48, ' ') + "      M        ";
  // 13 columns of pedigree, subject and group, 48 of names, and 15 of age, sex and parents. If the
  // sum were off, the blocks added below would be cut at the wrong columns.
  ASSERT_EQ(line.size(), 76u);
  for (int i = 0; i < MAX_SDF_LOCI + 100; i++) line += "LOC 1/2     ";
  std::string path = temp_path(std::to_string(getpid()) + "_many.sdf");
  write_file(path, line + "\n");
  data_file f;
  ASSERT_EQ(f.open(path.c_str(), "r"), 1);
  tessera_person r;
  ASSERT_EQ(r.input(f), 1);
  // The count stops at the limit, the last block kept is whole, and the excess causes no report.
  EXPECT_EQ(r.nloci, MAX_SDF_LOCI);
  EXPECT_STREQ(r.locphen[MAX_SDF_LOCI - 1].loc, "LOC");
  EXPECT_STREQ(r.locphen[MAX_SDF_LOCI - 1].phen, "1/2");
  EXPECT_EQ(cap.count(), 0u);
  std::remove(path.c_str());
}

}  // namespace

namespace {

// The sex column is kept as read; only the gender takes the raised letter.
TEST(SdfRecord, SexColumnKeptAsRead) {
  // record is the 0-based position in the file. The third record of basic.sdf has a small "f",
  // which stays in sex while gender becomes 'F'.
  struct sex_case {
    const char* file;
    size_t record;
    const char* sex;
    char gender;
  };
  for (sex_case c : {sex_case{"sex_lower.sdf", 0, "m", 'M'}, sex_case{"basic.sdf", 0, "M", 'M'},
                     sex_case{"basic.sdf", 1, "F", 'F'}, sex_case{"basic.sdf", 2, "f", 'F'}}) {
    error_capture cap;
    auto r = records(c.file);
    // Must stop the test here: the lines below index the list.
    ASSERT_GT(r.size(), c.record) << c.file;
    EXPECT_STREQ(r[c.record]->sex, c.sex) << c.file << " " << c.record;
    EXPECT_EQ(r[c.record]->gender, c.gender) << c.file << " " << c.record;
    EXPECT_EQ(cap.count(), 0u);
  }
}

}  // namespace
