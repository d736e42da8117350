// Texts that a reader cuts at a byte count keep whole UTF-8 characters, and
// Latin-1 texts stay Latin-1 (a byte such as é, 0xE9, at the cut or at the
// line's end included); a UTF-8 byte-order mark before the first record is
// no part of it, in every format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "load_support.h"

namespace {

// "Marie-Hélène Lemaître" in UTF-8 (24 bytes) and in Latin-1 (21 bytes).
const std::string MARIE_UTF8 = "Marie-H\xC3\xA9l\xC3\xA8ne Lema\xC3\xAEtre";
const std::string MARIE_LATIN1 = "Marie-H\xE9l\xE8ne Lema\xEEtre";
// A Latin-1 name whose 20th byte is é.
const std::string MARIA_LATIN1 = "Maria dos Carmo Jos\xE9 Silva";
const std::string JOSE_LATIN1 = "Jos\xE9";

std::string dat_record(const std::string& line2, const std::string& line4) {
  return "A1\n" + line2 + "\n,\n" + line4 + "\n\n";
}

// A PED line with the phenotypes given (the reader keeps 100 bytes of them).
std::string ped_line(const std::string& phenotypes) { return "1 1 0 0 1  " + phenotypes + "\n"; }
std::string ppd_line(const std::string& phenotypes) { return "1 1 0 0 0 0 0 1 0  " + phenotypes + "\n"; }

// An SDF line of pedigree F, subject 1, male, founder, then the blocks.
std::string sdf_line(const std::string& blocks) {
  std::string fixed = "F       " "1   " " " + std::string(48, ' ') + std::string(6, ' ') + "M" + "    " "    ";
  return fixed + blocks + "\n";
}

struct cut_case {
  const char* name;
  fmt format;
  std::string file;
  std::string person;  // describe() of the one member read
};

void PrintTo(const cut_case& c, std::ostream* os) { *os << c.name; }

std::vector<cut_case> cut_cases() {
  const std::string a96(96, 'a');
  return {
      // DAT text lines and inset texts keep 20 bytes.
      {"dat_line_utf8_cut_before_a_split_character", fmt::dat, dat_record("M,0", MARIE_UTF8),
       "A1|M|0|||" "|Marie-H\xC3\xA9l\xC3\xA8ne Lema"},
      {"dat_line_latin1_cut_at_20_bytes", fmt::dat, dat_record("M,0", MARIE_LATIN1),
       "A1|M|0|||" "|Marie-H\xE9l\xE8ne Lema\xEEtr"},
      {"dat_line_latin1_e_acute_at_the_cut", fmt::dat, dat_record("M,0", MARIA_LATIN1),
       "A1|M|0|||" "|Maria dos Carmo Jos\xE9"},
      {"dat_line_latin1_e_acute_at_the_line_end", fmt::dat, dat_record("M,0", JOSE_LATIN1),
       "A1|M|0|||" "|Jos\xE9"},
      {"dat_inset_utf8_cut_before_a_split_character", fmt::dat, dat_record("M,0\"" + MARIE_UTF8 + "\"", ""),
       "A1|M|0|||Marie-H\xC3\xA9l\xC3\xA8ne Lema|"},
      {"dat_inset_latin1_e_acute_at_the_cut", fmt::dat, dat_record("M,0\"" + MARIA_LATIN1 + "\"", ""),
       "A1|M|0|||Maria dos Carmo Jos\xE9|"},
      {"dat_inset_latin1_e_acute_at_the_end", fmt::dat, dat_record("M,0\"" + JOSE_LATIN1, ""),
       "A1|M|0|||Jos\xE9|"},
      // PED and PPD phenotypes keep 100 bytes: "2", two blanks, 96 letters
      // and then é, split at the 100th byte in UTF-8.
      {"ped_phenotypes_utf8_cut_before_a_split_character", fmt::ped, ped_line("2  " + a96 + "\xC3\xA9z"),
       "001001|M|1|||" "|2;" + a96},
      {"ped_phenotypes_latin1_e_acute_at_the_cut", fmt::ped, ped_line("2  " + a96 + "\xE9z"),
       "001001|M|1|||" "|2;" + a96 + "\xE9"},
      {"ped_phenotypes_latin1_e_acute_at_the_end", fmt::ped, ped_line("2  " + JOSE_LATIN1),
       "001001|M|1|||" "|2;Jos\xE9"},
      {"ppd_phenotypes_utf8_cut_before_a_split_character", fmt::ppd, ppd_line("2  " + a96 + "\xC3\xA9z"),
       "001001|M|1|||" "|2;" + a96},
      {"ppd_phenotypes_latin1_e_acute_at_the_cut", fmt::ppd, ppd_line("2  " + a96 + "\xE9z"),
       "001001|M|1|||" "|2;" + a96 + "\xE9"},
      // SDF phenotypes are 8 columns: a character across a column's edge
      // belongs to neither field.
      {"sdf_phenotype_utf8_whole_in_its_columns", fmt::sdf, sdf_line("D1  H\xC3\xA9l\xC3\xA8ne"),
       "F1|M|0|||" "|H\xC3\xA9l\xC3\xA8ne"},
      {"sdf_phenotype_utf8_across_the_column_edge", fmt::sdf,
       sdf_line("D1  AAAAAAA\xC3" "\xA9" "D2 x"), "F1|M|0|||" "|AAAAAAA;x"},
      {"sdf_phenotype_after_a_character_across_its_start", fmt::sdf, sdf_line("D1 \xC3\xA9" "BBBBBBB"),
       "F1|M|0|||" "|BBBBBBB"},
      {"sdf_phenotype_latin1_e_acute_at_the_edge", fmt::sdf, sdf_line("D1  AAAAAAA\xE9" "D2  x"),
       "F1|M|0|||" "|AAAAAAA\xE9;x"},
      {"sdf_phenotype_latin1_e_acute_at_the_end", fmt::sdf, sdf_line("D1  Jos\xE9"), "F1|M|0|||" "|Jos\xE9"},
      // GEDCOM keeps every word whole, however long.
      {"gedcom_utf8_words_whole", fmt::ged,
       "0 @I1@ INDI\n1 NAME " + MARIE_UTF8 + " " + a96 + "\xC3\xA9 /Lema\xC3\xAEtre/\n1 SEX M\n",
       "I1|M|0|||" "|Marie-H\xC3\xA9l\xC3\xA8ne;Lema\xC3\xAEtre;" + a96 + "\xC3\xA9;Lema\xC3\xAEtre"},
      {"gedcom_latin1_words_whole", fmt::ged, "0 @I1@ INDI\n1 NAME " + MARIA_LATIN1 + " /" + JOSE_LATIN1 + "/\n",
       "I1|X|0|||" "|Maria;dos;Carmo;Jos\xE9;Silva;Jos\xE9"},
  };
}

class ReaderCut : public testing::TestWithParam<cut_case> {};

TEST_P(ReaderCut, KeepsWholeCharacters) {
  const cut_case& c = GetParam();
  std::string path = temp_path(std::string(c.name));
  write_file(path, c.file);
  load_result r = load(path, c.format);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.messages, std::vector<std::string>());
  EXPECT_EQ(r.persons, std::vector<std::string>{c.person});
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderCut, testing::ValuesIn(cut_cases()),
                         [](const testing::TestParamInfo<cut_case>& i) { return std::string(i.param.name); });

// Each format's basic fixture, saved with a UTF-8 byte-order mark, reads as
// it does without one.
struct mark_case {
  const char* fixture;
  fmt format;
};

void PrintTo(const mark_case& c, std::ostream* os) { *os << c.fixture; }

class ByteOrderMark : public testing::TestWithParam<mark_case> {};

TEST_P(ByteOrderMark, IsNoPartOfTheFirstRecord) {
  const mark_case& c = GetParam();
  load_result plain = load(data_path(c.fixture), c.format);
  ASSERT_EQ(plain.result, 1);
  ASSERT_EQ(plain.messages, std::vector<std::string>());
  std::string path = temp_path(std::string("bom_") + std::to_string(static_cast<int>(c.format)));
  write_file(path, "\xEF\xBB\xBF" + read_file(data_path(c.fixture)));
  load_result marked = load(path, c.format);
  EXPECT_EQ(marked.result, 1);
  EXPECT_EQ(marked.messages, std::vector<std::string>());
  EXPECT_EQ(marked.persons, plain.persons);
}

INSTANTIATE_TEST_SUITE_P(Formats, ByteOrderMark,
                         testing::Values(mark_case{"dat/basic.dat", fmt::dat}, mark_case{"sdf/basic.sdf", fmt::sdf},
                                         mark_case{"ped/basic.ped", fmt::ped}, mark_case{"ppd/basic.ppd", fmt::ppd},
                                         mark_case{"ged/basic.ged", fmt::ged}),
                         [](const testing::TestParamInfo<mark_case>& i) {
                           std::string n = i.param.fixture;
                           return n.substr(0, n.find('/'));
                         });

// A GEDCOM file that starts with a family record: the family pass passes
// over the mark too.
TEST(ByteOrderMark, GedcomFamilyPassAfterTheMark) {
  std::string path = temp_path("bom_family_first.ged");
  write_file(path, "\xEF\xBB\xBF" "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                   "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 SEX M\n0 TRLR\n");
  load_result r = load(path, fmt::ged);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.persons, (std::vector<std::string>{"I1|M|0||||", "I2|F|0||||", "I3|M|0|I1|I2||"}));
}

}  // namespace
