// The DAT pedigree file: reading fixtures, writing, round trips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "load_support.h"
#include "tree_data_file.h"

namespace {

typedef std::vector<std::pair<short, std::string>> reports;

struct dat_case {
  const char* file;
  short result;
  std::vector<std::string> persons;
  reports messages;
};

void PrintTo(const dat_case& c, std::ostream* os) { *os << c.file; }

reports reports_of(const load_result& r) {
  reports out;
  for (size_t i = 0; i < r.messages.size(); i++) out.emplace_back(r.codes[i], r.messages[i]);
  return out;
}

class DatFixture : public ::testing::TestWithParam<dat_case> {};

TEST_P(DatFixture, ReadsAsTheLoaderDoes) {
  const dat_case& c = GetParam();
  load_result r = load(data_path(std::string("dat/") + c.file), fmt::dat);
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(r.persons, c.persons);
  EXPECT_EQ(reports_of(r), c.messages);
}

const std::string L250(250, 'L');

INSTANTIATE_TEST_SUITE_P(
    Files, DatFixture,
    ::testing::Values(
        dat_case{"basic.dat", 1,
                 {"F1|M|0||||John;Smith", "M1|F|101|||dec|", "C1|F|1|F1|M1||Ann;;born 1960"}, {}},
        dat_case{"empty.dat", 1, {}, {}},
        // Blank lines before and between records are skipped.
        dat_case{"blank_lines.dat", 1, {"A1|M|0||||", "A2|F|0||||"}, {}},
        // END and end end the data even with records after them; End does not.
        dat_case{"end_marker.dat", 1, {"A1|M|0||||"}, {}},
        dat_case{"end_lower.dat", 1, {"End|M|0||||"}, {}},
        // A file ending after an ID line gives a person with the ID only.
        dat_case{"id_only.dat", 1, {"LONELY|X|0||||"}, {}},
        dat_case{"gender_letters.dat", 1, {"G1|F|0||||", "G2|X|0||||", "G3|M|7||||"}, {}},
        // A bad letter is reported (the loader then drops that record).
        dat_case{"bad_gender.dat", 0, {"C1|M|0||||", "C2|F|0||||"}, {{23, "Bad gender : Q in C3"}}},
        dat_case{"open_quote.dat", 1, {"Q1|M|3|||inside text|"}, {}},
        // A lone comma, an empty line or blanks and a comma: a founder.
        dat_case{"founders.dat", 1, {"P1|M|0||||", "P2|F|0||||", "P3|F|0||||"}, {}},
        dat_case{"father_only.dat", 0, {}, {{22, "Father but no mother in K1"}}},
        dat_case{"mother_only.dat", 1, {"K1|M|0||||", "K2|M|0||||"}, {}},
        // Text lines keep their first 20 bytes, blanks included.
        dat_case{"text_limits.dat", 1, {"T1|M|0||||abcdefghijklmnopqrst;     ;exactly twenty chars"}, {}},
        dat_case{"blanks_around.dat", 1, {"B1|M|12|F1|M1|in set|"}, {}},
        // The inset keeps its first 20 bytes.
        dat_case{"long_inset.dat", 1, {"I1|F|0|||an inset of 25 lette|"}, {}},
        // IDs and parents' IDs are read at any length.
        dat_case{"long_ids.dat", 1,
                 {"ID_OF_THIRTY_CHARACTERS_ABCDEF|M|0|FATHER_ID_OF_THIRTY_CHARACTERS|"
                  "MOTHER_ID_OF_THIRTY_CHARACTERS||"},
                 {}},
        // A long line is one line: its rest is never a further line.
        dat_case{"long_line.dat", 1,
                 {L250 + "|M|0||||", "L2|M|0||||xxxxxxxxxxxxxxxxxxxx;second", "L3|M|0||||"}, {}},
        // CRLF line ends read as LF ones.
        dat_case{"crlf.dat", 1, {"R1|F|5|F1|M1|ins|text one;two", "R2|M|0||||"}, {}},
        // An ID may begin with a byte from 0x80 up.
        dat_case{"high_byte_id.dat", 1, {"\xc3\x89lise|M|0||||", "\xe9t\xe9|M|0||||"}, {}},
        // Lines beginning with a control byte are not ID lines.
        dat_case{"control_char.dat", 1, {"C1|M|0||||"}, {}},
        // A diagnosis beyond 16 bits is reported, not wrapped.
        dat_case{"diag_range.dat", 0, {"D1|M|-32768||||", "D2|F|32767||||"},
                 {{2, "Bad diagnosis : 40000 in D3"}}},
        dat_case{"diag_range_neg.dat", 0, {}, {{2, "Bad diagnosis : -99999999999999999999 in D5"}}},
        // One record, several reports: the gender first, then the diagnosis,
        // then the parents.
        dat_case{"gender_then_father.dat", 0, {},
                 {{23, "Bad gender : Q in Z1"}, {22, "Father but no mother in Z1"}}},
        dat_case{"gender_then_diag.dat", 0, {},
                 {{23, "Bad gender : Q in Z2"}, {2, "Bad diagnosis : 40000 in Z2"}}}));

// A unique file name for this process.
std::string scratch(const std::string& name) {
  return temp_path(std::to_string(getpid()) + "_" + name);
}

tab_person* make(const char* id, char g, short diag, const char* fid, const char* mid,
                 const char* inset, std::vector<const char*> lines) {
  tab_person* p = new tab_person;
  p->id = id;
  p->gender = g;
  p->diag = diag;
  p->fid = fid;
  p->mid = mid;
  if (inset) p->inset_str = strdup(inset);
  for (size_t i = 0; i < lines.size(); i++) p->lines[i] = lines[i] ? strdup(lines[i]) : nullptr;
  return p;
}

short save_to(tab_pedigree& ped, const std::string& path) {
  data_file f;
  if (!f.open(path.c_str(), "w")) return 0;
  short ok = ped.save(f);
  if (!f.close_checked()) ok = 0;
  return ok;
}

TEST(DatWriter, WritesFourteenLineRecords) {
  error_capture cap;
  tab_pedigree ped(4);
  ped.add_member(make("F1", 'M', 0, nullptr, nullptr, nullptr, {"John", "Smith"}));
  ped.add_member(make("C1", 'F', 101, "F1", "M1", "dec", {nullptr, "two"}));
  std::string path = scratch("golden.dat");
  ASSERT_EQ(save_to(ped, path), 1);
  EXPECT_EQ(read_file(path),
            "F1\nM,0\n,\nJohn\nSmith\n\n\n\n\n\n\n\n\n\n"
            "C1\nF,101\"dec\"\nF1,M1\n\ntwo\n\n\n\n\n\n\n\n\n\n");
  EXPECT_EQ(cap.count(), 0u);
  std::remove(path.c_str());
}

TEST(DatWriter, RoundTripKeepsEveryField) {
  std::vector<tab_person*> people = {
      make("F1", 'M', 0, nullptr, nullptr, nullptr, {}),
      make("M1", 'F', 120, nullptr, nullptr, "deceased", {"Mary", "Jones"}),
      make("C1", 'X', -5, "F1", "M1", "exactly twenty chars", {"a", nullptr, "   blanks  ", nullptr,
                                                             "x", "y", "z", "8", "nine", "twenty characters!!"}),
      make("C2", 'F', 32767, "F1", "M1", nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, "last"}),
      make("\xc3\x89LISE", 'M', 3, "F\t1", "M1", "tab\there", {"caf\xc3\xa9"}),
      make("A_VERY_LONG_IDENTIFIER_OF_40_CHARACTERS__", 'F', 1, "ANOTHER_LONG_FATHER_IDENTIFIER_XYZ",
           "AND_A_LONG_MOTHER_IDENTIFIER_XYZ", nullptr, {}),
  };
  tab_pedigree ped(4);
  std::vector<std::string> want;
  for (tab_person* p : people) {
    want.push_back(describe(*p));
    ped.add_member(p);
  }
  std::string path = scratch("round.dat");
  {
    error_capture cap;
    ASSERT_EQ(save_to(ped, path), 1);
    EXPECT_EQ(cap.count(), 0u);
  }
  load_result r = load(path, fmt::dat);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.persons, want);
  EXPECT_TRUE(r.messages.empty());
  std::remove(path.c_str());
}

TEST(DatWriter, RoundTripLimits) {
  struct limit_case {
    tab_person* p;
    short result;
    std::vector<std::string> persons;
    reports messages;
  };
  std::vector<limit_case> cases;
  // A father's ID only: read back without parents, after a code-22 report.
  cases.push_back({make("K1", 'M', 0, "F1", nullptr, nullptr, {}), 0, {}, {{22, "Father but no mother in K1"}}});
  // A mother's ID only: read back without parents, silently.
  cases.push_back({make("K2", 'M', 0, nullptr, "M1", nullptr, {}), 1, {"K2|M|0||||"}, {}});
  // The ID END is written but read back as the end of the data.
  cases.push_back({make("END", 'M', 0, nullptr, nullptr, nullptr, {}), 1, {}, {}});
  // Texts over 20 bytes come back as their first 20.
  cases.push_back({make("T1", 'F', 0, nullptr, nullptr, "an inset of 25 letters.", {"abcdefghijklmnopqrstuvwxyz"}),
                   1, {"T1|F|0|||an inset of 25 lette|abcdefghijklmnopqrst"}, {}});
  for (limit_case& c : cases) {
    tab_pedigree ped(2);
    ped.add_member(c.p);
    std::string path = scratch("limit.dat");
    ASSERT_EQ(save_to(ped, path), 1);
    load_result r = load(path, fmt::dat);
    EXPECT_EQ(r.result, c.result) << describe(*c.p);
    EXPECT_EQ(r.persons, c.persons) << describe(*c.p);
    EXPECT_EQ(reports_of(r), c.messages) << describe(*c.p);
    std::remove(path.c_str());
  }
}

// IDs longer than 20 characters from GEDCOM and PED files survive a save
// and a reload.
TEST(DatWriter, LongIdsFromOtherFormatsSurvive) {
  struct src {
    const char* file;
    fmt f;
  };
  for (src s : {src{"ged/long_xref.ged", fmt::ged}, src{"ped/long_ids.ped", fmt::ped}}) {
    error_capture cap;
    tab_pedigree ped(4);
    ASSERT_EQ(load_into(data_path(s.file), s.f, ped), 1) << s.file;
    std::vector<std::string> want;
    for (short i = 0; i < ped.size(); i++) want.push_back(describe(*ped.member(i)));
    std::string path = scratch("from_other.dat");
    ASSERT_EQ(save_to(ped, path), 1);
    tab_pedigree back(4);
    ASSERT_EQ(load_into(path, fmt::dat, back), 1) << s.file;
    std::vector<std::string> got;
    for (short i = 0; i < back.size(); i++) got.push_back(describe(*back.member(i)));
    EXPECT_EQ(got, want) << s.file;
    std::remove(path.c_str());
  }
}

TEST(DatWriter, FullDiskIsReported) {
  error_capture cap;
  tab_pedigree ped(2);
  ped.add_member(make("F1", 'M', 0, nullptr, nullptr, nullptr, {"John"}));
  data_file f;
  ASSERT_EQ(f.open("/dev/full", "w"), 1);
  EXPECT_EQ(ped.save(f), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], 3);
  EXPECT_EQ(cap.messages()[0], "Error writing file");
  f.close();
}

TEST(DatWriter, RecordLargerThanTheBufferFailsAtOnce) {
  error_capture cap;
  std::string big(20000, 'b');
  std::unique_ptr<tab_person> p(make("B1", 'M', 0, nullptr, nullptr, nullptr, {big.c_str()}));
  data_file f;
  ASSERT_EQ(f.open("/dev/full", "w"), 1);
  EXPECT_EQ(p->output(f), 0);
  ASSERT_GE(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], 3);
  EXPECT_EQ(cap.messages()[0], "Error writing file");
  f.close();
}

TEST(DatWriter, SaveOnAClosedFileIsAnError) {
  error_capture cap;
  tab_pedigree ped(2);
  ped.add_member(make("F1", 'M', 0, nullptr, nullptr, nullptr, {}));
  data_file f;
  EXPECT_EQ(ped.save(f), 0);
  EXPECT_EQ(cap.all(), "Error writing file");
}

TEST(TreeDataFile, WritesABlankBeforeTheInset) {
  error_capture cap;
  std::unique_ptr<tab_person> p(make("C1", 'F', 1, "F1", "M1", "dec", {"one"}));
  std::string path = scratch("tree.dat");
  {
    tree_data_file t;
    ASSERT_EQ(t.open(path.c_str(), "w"), 1);
    EXPECT_EQ(t.output(*p), 1);
    EXPECT_EQ(t.close_checked(), 1);
  }
  EXPECT_EQ(read_file(path), "C1\nF,1 \"dec\"\nF1,M1\none\n\n\n\n\n\n\n\n\n\n\n");
  // Both readers accept both forms.
  load_result r = load(path, fmt::dat);
  EXPECT_EQ(r.persons, std::vector<std::string>{describe(*p)});
  {
    tree_data_file t;
    ASSERT_EQ(t.open(path.c_str(), "r"), 1);
    tab_person q;
    EXPECT_EQ(t.input(q), 1);
    EXPECT_EQ(describe(q), describe(*p));
    tab_person end;
    EXPECT_EQ(t.input(end), 0);
  }
  {
    tree_data_file t;
    ASSERT_EQ(t.open(data_path("dat/basic.dat").c_str(), "r"), 1);
    std::vector<std::string> got;
    for (;;) {
      tab_person q;
      if (!t.input(q)) break;
      got.push_back(describe(q));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"F1|M|0||||John;Smith", "M1|F|101|||dec|",
                                             "C1|F|1|F1|M1||Ann;;born 1960"}));
  }
  EXPECT_EQ(cap.count(), 0u);
  std::remove(path.c_str());
}

TEST(TreeDataFile, FullDiskIsReported) {
  error_capture cap;
  std::string big(20000, 'b');
  std::unique_ptr<tab_person> p(make("B1", 'M', 0, nullptr, nullptr, nullptr, {big.c_str()}));
  tree_data_file t;
  ASSERT_EQ(t.open("/dev/full", "w"), 1);
  EXPECT_EQ(t.output(*p), 0);
  EXPECT_EQ(cap.codes().at(0), 3);
}

// Reading straight through a person: the reader itself, not the loader.
TEST(DatReader, KeepsTheLetterAfterABadGender) {
  error_capture cap;
  data_file f;
  ASSERT_EQ(f.open(data_path("dat/bad_gender.dat").c_str(), "r"), 1);
  tab_person a, b, c;
  ASSERT_EQ(a.input(f), 1);
  ASSERT_EQ(b.input(f), 1);
  ASSERT_EQ(c.input(f), 1);
  EXPECT_EQ(describe(c), "C3|Q|2||||after");
  EXPECT_EQ(jterror.stat(), 23);
}

TEST(DatReader, FatherWithoutMotherStoresNeither) {
  error_capture cap;
  data_file f;
  ASSERT_EQ(f.open(data_path("dat/father_only.dat").c_str(), "r"), 1);
  tab_person a, b;
  ASSERT_EQ(a.input(f), 1);
  EXPECT_EQ(describe(a), "K1|M|0||||");
  ASSERT_EQ(b.input(f), 1);
  EXPECT_EQ(describe(b), "K2|M|0||||");
  EXPECT_EQ(cap.count(), 1u);
}

}  // namespace
