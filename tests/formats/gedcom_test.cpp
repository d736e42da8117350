// The GEDCOM reader: individuals in the first pass, families in the second.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "load_support.h"

namespace {

typedef std::vector<std::pair<short, std::string>> reports;

struct ged_case {
  const char* file;
  short result;
  std::vector<std::string> persons;
  reports messages;
};

void PrintTo(const ged_case& c, std::ostream* os) { *os << c.file; }

class GedFixture : public ::testing::TestWithParam<ged_case> {};

TEST_P(GedFixture, ReadsAsTheLoaderDoes) {
  const ged_case& c = GetParam();
  load_result r = load(data_path(std::string("ged/") + c.file), fmt::ged);
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(r.persons, c.persons);
  reports got;
  for (size_t i = 0; i < r.messages.size(); i++) got.emplace_back(r.codes[i], r.messages[i]);
  EXPECT_EQ(got, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GedFixture,
    ::testing::Values(
        ged_case{"basic.ged", 1,
                 {"I1|M|0||||John;Smith", "I2|F|0||||Mary;Smith", "I3|F|0|I1|I2||Ann", "I4|M|0|I1|I2||Bob"}, {}},
        ged_case{"empty.ged", 1, {}, {}},
        ged_case{"sex_letters.ged", 1, {"A1|M|0||||", "A2|F|0||||", "A3|X|0||||"}, {}},
        // One report for the bad letter, however many lines follow.
        ged_case{"sex_bad.ged", 0, {"B1|M|0||||"}, {{23, "Bad gender : Q in B2"}}},
        // The standard's unknown sex is the unspecified sex: no report.
        ged_case{"sex_unknown.ged", 1, {"U1|X|0||||Pat", "U2|F|0||||", "U3|X|0||||"}, {}},
        ged_case{"no_sex_name.ged", 1, {"N1|X|0||||"}, {}},
        // Each family starts without husband and wife.
        ged_case{"wife_only.ged", 1,
                 {"H1|M|0||||", "W1|F|0||||", "W2|F|0||||", "C1|X|0|H1|W1||", "C2|X|0||W2||"}, {}},
        // HUSB and WIFE act only on the CHIL lines after them.
        ged_case{"chil_first.ged", 1, {"H1|M|0||||", "W1|F|0||||", "C1|X|0||W1||", "C2|X|0|H1|W1||"}, {}},
        ged_case{"trlr.ged", 1, {"T1|F|0||||Last"}, {}},
        ged_case{"long_word.ged", 1, {"L1|F|0||||Maximiliana-Theodora-Wilhelmina;Vandersteenhoven"}, {}},
        // A child the file does not hold is skipped; the family goes on.
        ged_case{"missing_child.ged", 1, {"H1|M|0||||", "W1|F|0||||", "C1|X|0|H1|W1||"}, {}},
        // Words after the tenth are ignored.
        ged_case{"many_words.ged", 1, {"M1|F|0||||one;two;three;four;five;six;seven;eight;nine;ten"}, {}},
        // References of any length, in individuals and families alike.
        ged_case{"long_xref.ged", 1,
                 {"AN_INDIVIDUAL_XREF_OF_35_CHARACTERS|M|0||||", "ANOTHER_INDIVIDUAL_XREF_OF_36_CHARS|F|0||||",
                  "THE_CHILD_WITH_A_XREF_OF_32_CHARS|X|0|AN_INDIVIDUAL_XREF_OF_35_CHARACTERS|"
                  "ANOTHER_INDIVIDUAL_XREF_OF_36_CHARS||"},
                 {}},
        // A long line is one line: its rest never starts a record.
        ged_case{"long_line.ged", 1, {"P1|F|0||||Word;Word;Word;Word;Word;Word;Word;Word;Word;Word", "P2|M|0||||"}, {}},
        ged_case{"crlf.ged", 1, {"R1|F|0||||Ruth;Crlf", "R2|M|0||||", "R3|X|0|R2|R1||"}, {}},
        // Deeper levels, lines without a value and other tags are skipped.
        ged_case{"levels.ged", 1, {"V1|X|0||||"}, {}},
        // References without at-signs; children found ignoring case.
        ged_case{"plain_xref.ged", 1, {"I1|M|0||||", "I2|F|0||||", "I3|X|0|I1|I2||"}, {}},
        // A child of two families takes the parents of the later one.
        ged_case{"two_families.ged", 1,
                 {"H1|M|0||||", "W1|F|0||||", "H2|M|0||||", "W2|F|0||||", "C1|X|0|H2|W2||"}, {}},
        // A further NAME line starts again at the first text line.
        ged_case{"two_names.ged", 1, {"N1|F|0||||Eva;Braun;Louisa"}, {}}));

TEST(GedReader, IndividualRecordsOneByOne) {
  error_capture cap;
  data_file f;
  ASSERT_EQ(f.open(data_path("ged/sex_bad.ged").c_str(), "r"), 1);
  tab_person a, b, c, end;
  ASSERT_EQ(a.ged_input(f), 1);
  ASSERT_EQ(b.ged_input(f), 1);
  // The letter stays after its report, and the record is read to its end.
  EXPECT_EQ(describe(b), "B2|Q|0||||Second;Name");
  EXPECT_EQ(cap.count(), 1u);
  ASSERT_EQ(c.ged_input(f), 1);
  EXPECT_EQ(describe(c), "B3|F|0||||");
  EXPECT_EQ(end.ged_input(f), 0);
}

TEST(GedReader, FamiliesResetTheChildsDrawingState) {
  error_capture cap;
  tab_pedigree ped(4);
  std::string path = data_path("ged/basic.ged");
  data_file f;
  ASSERT_EQ(f.open(path.c_str(), "r"), 1);
  for (;;) {
    tab_person* p = new tab_person;
    if (!p->ged_input(f)) {
      delete p;
      break;
    }
    p->posy = 6;
    p->draw_stat = REP;
    ped.add_member(p);
  }
  ASSERT_EQ(ped.size(), 4);
  ASSERT_EQ(f.fseek(0, SEEK_SET), 0);
  EXPECT_EQ(ped.read_ged_fams(f), 1);
  EXPECT_EQ(ped.member(2)->posy, -1);
  EXPECT_EQ(ped.member(2)->draw_stat, NOTDONE);
  EXPECT_EQ(ped.member(0)->posy, 6);  // a parent is not fetched
  EXPECT_EQ(cap.count(), 0u);
}

}  // namespace
