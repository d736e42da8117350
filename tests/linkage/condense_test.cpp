// Allele condensing: merging, the code characters, the recoded phenotypes,
// the key file, and the refusals that leave everything unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_support.h"

namespace {

// The phenotypes of every member at locus 0, in array order.
std::vector<std::string> phenotypes(tessera_pedigree& tp) {
  std::vector<std::string> out;
  for (short i = 0; i < tp.size(); i++)
    out.push_back(tp.member(i)->nloci > 0 ? tp.member(i)->locphen[0].phen : "-");
  return out;
}

// A pedigree of the rows at one locus "MRK", marked for condensing into
// library alleles "1" to "n", linked.
struct condense_family {
  condense_family(const std::vector<sdf_row>& rows, int library_alleles) {
    tp = sdf_family("FAM1", rows);
    std::vector<std::string> codes;
    for (int i = 0; i < library_alleles; i++) codes.push_back(std::string(1, static_cast<char>('1' + i)));
    marker(loci[0], "MRK", codes);
    loci[0].tocondense = 1;
    tp->loci = loci;
    tp->numloci = 1;
    jterror.clear();
    tp->do_pointers();
    jterror.clear();
  }
  locus loci[1];
  std::unique_ptr<tessera_pedigree> tp;
};

sdf_row row(const char* id, char sex, const char* f, const char* m, const char* phen) {
  return sdf_row{id, ' ', sex, f, m, {{"MRK", phen}}};
}

// One family showing four alleles, every pair together once.
std::vector<sdf_row> four_alleles() {
  return {row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/D"), row("0003", 'M', "0001", "0002", "A/C"),
          row("0004", 'F', "0001", "0002", "B/D")};
}

TEST(Condense, MergesTheLeastSeenPairsAndRecodes) {
  error_capture errors;
  scratch_dir dir;
  condense_family f(four_alleles(), 2);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 2, &key.file), 1);
  // A and B meet as often as every pair: the first pair is merged (B into
  // A); then C and D meet least and C joins D.
  EXPECT_EQ(phenotypes(*f.tp), (std::vector<std::string>{"A/B   11", "C/D   22", "A/C   12", "B/D   12"}));
  EXPECT_EQ(key.text(), "ped FAM1\nA -> 1\nB -> 1\nC -> 2\nD -> 2\n\n");
  EXPECT_EQ(f.tp->have_condensed[0], 1);
  EXPECT_EQ(errors.count(), 0u);
}

TEST(Condense, FewAllelesAreCodedInTheOrderFirstMet) {
  error_capture errors;
  condense_family f({row("0001", 'M', "", "", "X"), row("0002", 'F', "", "", "Q/X"), row("0003", 'M', "0001", "0002", "X/Q")},
                    3);
  EXPECT_EQ(f.tp->condense(0, 3, nullptr), 1);
  // A single allele gets its code at position 6 and a blank after it.
  EXPECT_EQ(phenotypes(*f.tp), (std::vector<std::string>{"X     1 ", "Q/X   21", "X/Q   12"}));
}

TEST(Condense, PairNeverSeenTogetherIsMergedFirst) {
  error_capture errors;
  // Families: {A,B,C}, {A,B,C}, {A,C} ... B and C always together with A;
  // A and D never meet.
  condense_family f({row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/C"), row("0003", 'M', "0001", "0002", "B/C"),
                     row("0004", 'M', "", "", "B/D"), row("0005", 'F', "", "", "C/D"),
                     row("0006", 'F', "0004", "0005", "B/C")},
                    3);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 3, &key.file), 1);
  // A (0) and D (3) never meet: D is absorbed into A.
  EXPECT_EQ(key.text(), "ped FAM1\nA -> 1\nB -> 2\nC -> 3\nD -> 1\n\n");
}

// Once merged, an allele meets every allele the absorbed one met: its
// counts, above and below the diagonal of the table, decide the next pairs.
struct merge_case {
  const char* name;
  std::vector<sdf_row> rows;
  const char* key;
};

void PrintTo(const merge_case& c, std::ostream* os) { *os << c.name; }

class CondenseMerge : public testing::TestWithParam<merge_case> {};

TEST_P(CondenseMerge, KeptAlleleTakesTheAbsorbedOnesCounts) {
  const merge_case& c = GetParam();
  error_capture errors;
  condense_family f(c.rows, 2);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 2, &key.file), 1);
  EXPECT_EQ(key.text(), c.key);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CondenseMerge,
    testing::Values(
        // Families {A,B,C} and {D,E}. D joins A (A-D never meet), then E
        // joins B (B-E never meet), so A-B have met twice: C, met once by
        // A and by B, joins A.
        merge_case{"second_merge_adds_the_first_ones_column",
                   {row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/C"), row("0003", 'M', "0001", "0002", "A/C"),
                    row("0004", 'M', "", "", "D/E"), row("0005", 'F', "", "", "D/D"), row("0006", 'F', "0004", "0005", "D/E")},
                   "ped FAM1\nA -> 1\nB -> 2\nC -> 1\nD -> 1\nE -> 2\n\n"},
        // Families {A,B} and {C,D,E}. C joins A; B, which has met D less
        // often than D has met the others, joins D; then A-D have met twice,
        // A-E and D-E once each, and E joins A.
        merge_case{"kept_alleles_meet_as_their_absorbed_ones",
                   {row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "A/A"), row("0003", 'M', "0001", "0002", "A/B"),
                    row("0004", 'M', "", "", "C/D"), row("0005", 'F', "", "", "E/E"), row("0006", 'F', "0004", "0005", "C/E")},
                   "ped FAM1\nA -> 1\nB -> 2\nC -> 1\nD -> 2\nE -> 1\n\n"}),
    [](const testing::TestParamInfo<merge_case>& i) { return std::string(i.param.name); });

TEST(Condense, SlashedPhenotypeIsAHeterozygote) {
  error_capture errors;
  condense_family f({row("0001", 'M', "", "", "1/2"), row("0002", 'F', "", "", "3/3"), row("0003", 'M', "0001", "0002", "2/3")},
                    3);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 3, &key.file), 1);
  EXPECT_EQ(key.text(), "ped FAM1\n1 -> 1\n2 -> 2\n3 -> 3\n\n");
  EXPECT_EQ(phenotypes(*f.tp)[0], "1/2   12");
}

TEST(Condense, AllelesOutsideEveryFamilyGetACode) {
  error_capture errors;
  condense_family f({row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "A/A"), row("0003", 'M', "0001", "0002", "A/B"),
                     row("0009", 'F', "", "", "Z/B")},
                    3);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 3, &key.file), 1);
  EXPECT_EQ(key.text(), "ped FAM1\nA -> 1\nB -> 2\nZ -> 3\n\n");
  EXPECT_EQ(phenotypes(*f.tp)[3], "Z/B   32");
}

TEST(Condense, MemberWithoutDataIsNeitherCountedNorRecoded) {
  error_capture errors;
  condense_family f({row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/C"),
                     sdf_row{"0003", ' ', 'M', "0001", "0002", {}}},
                    3);
  EXPECT_EQ(f.tp->condense(0, 3, nullptr), 1);
  EXPECT_EQ(phenotypes(*f.tp), (std::vector<std::string>{"A/B   12", "C/C   33", "-"}));
}

TEST(Condense, SecondCallChangesNothingAndWritesNoKey) {
  error_capture errors;
  condense_family f(four_alleles(), 2);
  ASSERT_EQ(f.tp->condense(0, 2, nullptr), 1);
  auto before = phenotypes(*f.tp);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 1, &key.file), 1);
  EXPECT_EQ(phenotypes(*f.tp), before);
  EXPECT_EQ(key.text(), "");
}

TEST(Condense, EightCharacterPhenotypeCountsAsRecoded) {
  error_capture errors;
  condense_family f({row("0001", 'M', "", "", "A/B   12"), row("0002", 'F', "", "", "A/A"),
                     row("0003", 'M', "0001", "0002", "A/B")},
                    2);
  EXPECT_EQ(f.tp->condense(0, 2, nullptr), 1);
  EXPECT_EQ(phenotypes(*f.tp), (std::vector<std::string>{"A/B   12", "A/A   11", "A/B   12"}));
}

TEST(Condense, PairsSeenInAThousandFamiliesAreStillMerged) {
  error_capture errors;
  // A thousand couples, each with a child: every pair of A, B and C meets
  // in every family.
  std::vector<std::string> ids;
  for (int i = 0; i < 3000; i++) ids.push_back(jt_format("%04d", i));
  std::vector<sdf_row> rows;
  for (int i = 0; i < 1000; i++) {
    const char* fa = ids[3 * i].c_str();
    const char* mo = ids[3 * i + 1].c_str();
    rows.push_back(row(fa, 'M', "", "", "A/B"));
    rows.push_back(row(mo, 'F', "", "", "C/C"));
    rows.push_back(row(ids[3 * i + 2].c_str(), 'F', fa, mo, "A/C"));
  }
  condense_family f(rows, 2);
  ASSERT_EQ(f.tp->size(), 3000);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, 2, &key.file), 1);
  EXPECT_EQ(key.text(), "ped FAM1\nA -> 1\nB -> 1\nC -> 2\n\n");
  EXPECT_EQ(f.tp->member(2)->locphen[0].phen, std::string("A/C   12"));
  EXPECT_EQ(errors.count(), 0u);
}

struct condense_refusal {
  const char* name;
  std::vector<sdf_row> rows;
  short towhat;
  short code;
  const char* message;
};

void PrintTo(const condense_refusal& c, std::ostream* os) { *os << c.name; }

class CondenseRefusal : public testing::TestWithParam<condense_refusal> {};

TEST_P(CondenseRefusal, ChangesNothing) {
  const condense_refusal& c = GetParam();
  error_capture errors;
  condense_family f(c.rows, 3);
  auto before = phenotypes(*f.tp);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, c.towhat, &key.file), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], c.code);
  EXPECT_EQ(errors.messages()[0], c.message);
  EXPECT_EQ(phenotypes(*f.tp), before);
  EXPECT_EQ(f.tp->have_condensed[0], 0);
  EXPECT_EQ(key.text(), "");
}

// Unrelated women showing 2 * women alleles, A, B, C, ... (at most 10 women).
std::vector<sdf_row> unrelated_alleles(int women) {
  std::vector<sdf_row> rows;
  const char* letters = "ABCDEFGHIJKLMNOPQRST";
  static char ids[10][5];
  static char phens[10][4];
  for (int i = 0; i < women && i < 10; i++) {
    std::snprintf(ids[i], sizeof ids[i], "%04d", i + 1);
    std::snprintf(phens[i], sizeof phens[i], "%c/%c", letters[2 * i], letters[2 * i + 1]);
    rows.push_back(row(ids[i], 'F', "", "", phens[i]));
  }
  return rows;
}

std::vector<sdf_row> twenty_alleles() { return unrelated_alleles(10); }

INSTANTIATE_TEST_SUITE_P(
    Limits, CondenseRefusal,
    testing::Values(
        condense_refusal{"fifth_allele_in_a_family",
                         {row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/D"),
                          row("0003", 'M', "0001", "0002", "A/E")},
                         2, ERR_GENERAL, "Too many alleles in marriage between FAM10001 and FAM10002"},
        condense_refusal{"twenty_alleles", twenty_alleles(), 2, ERR_LIMIT, "Too many alleles at locus MRK: 20 (at most 19)"},
        condense_refusal{"towhat_zero", four_alleles(), 0, ERR_LIMIT, "Cannot condense locus MRK to 0 alleles (1 to 9)"},
        // More than nine to code: the pedigree shows more than nine and the
        // target is above nine.
        condense_refusal{"ten_alleles_to_ten", unrelated_alleles(5), 10, ERR_LIMIT,
                         "Cannot condense locus MRK to 10 alleles (1 to 9)"},
        condense_refusal{"ten_alleles_to_twelve", unrelated_alleles(5), 12, ERR_LIMIT,
                         "Cannot condense locus MRK to 10 alleles (1 to 9)"},
        condense_refusal{"twelve_alleles_to_eleven", unrelated_alleles(6), 11, ERR_LIMIT,
                         "Cannot condense locus MRK to 11 alleles (1 to 9)"}),
    [](const testing::TestParamInfo<condense_refusal>& i) { return std::string(i.param.name); });

TEST(Condense, NineteenAllelesAreAccepted) {
  error_capture errors;
  auto rows = twenty_alleles();
  rows[9].blocks[0].second = "S";
  condense_family f(rows, 3);
  EXPECT_EQ(f.tp->condense(0, 3, nullptr), 1);
  EXPECT_EQ(errors.count(), 0u);
}

// The writer condenses marked loci and keeps the key file.
TEST(CondenseByWriter, KeyFileAndRecodedLines) {
  error_capture errors;
  scratch_dir dir;
  condense_family f(four_alleles(), 2);
  ts4parms lp;
  lp.condkey = 1;
  lp.strip_labels = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 1);
  EXPECT_EQ(out.text(),
            "001    1   0   0  1   1 1   \n"
            "001    2   0   0  2   2 2   \n"
            "001    3   1   2  1   1 2   \n"
            "001    4   1   2  2   1 2   \n");
  EXPECT_EQ(file_text("CONDENSE.KEY"), "MRK, ped FAM1\nA -> 1\nB -> 1\nC -> 2\nD -> 2\n\n");
  // A second export of the same pedigree leaves the key file as it is.
  captured_output again;
  EXPECT_EQ(f.tp->output_ped(1, again.file, 1, name_ptr(n), lp), 1);
  EXPECT_EQ(again.text(), out.text());
  EXPECT_EQ(file_text("CONDENSE.KEY"), "MRK, ped FAM1\nA -> 1\nB -> 1\nC -> 2\nD -> 2\n\n");
  EXPECT_EQ(errors.count(), 0u);
}

TEST(CondenseByWriter, KeyRecordsAreAppended) {
  error_capture errors;
  scratch_dir dir;
  FILE* k = std::fopen("CONDENSE.KEY", "w");
  std::fputs("OLD, ped X\n\n", k);
  std::fclose(k);
  condense_family f(four_alleles(), 2);
  ts4parms lp;
  lp.condkey = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 1);
  EXPECT_EQ(file_text("CONDENSE.KEY"), "OLD, ped X\n\nMRK, ped FAM1\nA -> 1\nB -> 1\nC -> 2\nD -> 2\n\n");
}

TEST(CondenseByWriter, FailedCondensingWritesNoKeyAndNoLines) {
  error_capture errors;
  scratch_dir dir;
  condense_family f({row("0001", 'M', "", "", "A/B"), row("0002", 'F', "", "", "C/D"), row("0003", 'M', "0001", "0002", "A/E")},
                    2);
  ts4parms lp;
  lp.condkey = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 0);
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(file_exists("CONDENSE.KEY"));
}

TEST(CondenseByWriter, KeyFileThatCannotBeOpenedIsReported) {
  error_capture errors;
  scratch_dir dir;
  ASSERT_EQ(system("mkdir CONDENSE.KEY"), 0);
  condense_family f(four_alleles(), 2);
  ts4parms lp;
  lp.condkey = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  EXPECT_EQ(errors.messages()[0], "Could not open file CONDENSE.KEY\n");
  EXPECT_EQ(out.text(), "");
  // The locus is condensed all the same.
  EXPECT_EQ(f.tp->have_condensed[0], 1);
}

TEST(CondenseByWriter, KeyFileWriteErrorIsReported) {
  error_capture errors;
  scratch_dir dir;
  ASSERT_EQ(symlink("/dev/full", "CONDENSE.KEY"), 0);
  condense_family f(four_alleles(), 2);
  ts4parms lp;
  lp.condkey = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  EXPECT_EQ(errors.messages()[0], "Could not write file CONDENSE.KEY");
  EXPECT_EQ(out.text(), "");
}

// A target above nine: the pedigree's own alleles are coded when they fit
// in nine, the target's number merged to otherwise.
struct large_target {
  const char* name;
  std::vector<sdf_row> rows;
  short towhat;
  const char* key;
};

void PrintTo(const large_target& c, std::ostream* os) { *os << c.name; }

class CondenseLargeTarget : public testing::TestWithParam<large_target> {};

TEST_P(CondenseLargeTarget, CodesThePedigreesOwnAlleles) {
  const large_target& c = GetParam();
  error_capture errors;
  condense_family f(c.rows, 3);
  captured_output key;
  EXPECT_EQ(f.tp->condense(0, c.towhat, &key.file), 1) << errors.all();
  EXPECT_EQ(key.text(), c.key);
  EXPECT_EQ(f.tp->have_condensed[0], 1);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CondenseLargeTarget,
    testing::Values(large_target{"four_alleles_to_ten", four_alleles(), 10, "ped FAM1\nA -> 1\nB -> 2\nC -> 3\nD -> 4\n\n"},
                    large_target{"eight_alleles_to_twelve", unrelated_alleles(4), 12,
                                 "ped FAM1\nA -> 1\nB -> 2\nC -> 3\nD -> 4\nE -> 5\nF -> 6\nG -> 7\nH -> 8\n\n"},
                    large_target{"ten_alleles_to_nine", unrelated_alleles(5), 9,
                                 "ped FAM1\nA -> 1\nB -> 1\nC -> 2\nD -> 3\nE -> 4\nF -> 5\nG -> 6\nH -> 7\nI -> 8\nJ -> 9\n\n"}),
    [](const testing::TestParamInfo<large_target>& i) { return std::string(i.param.name); });

TEST(CondenseByWriter, LibraryOfTenAllelesCodesThePedigreesFour) {
  error_capture errors;
  scratch_dir dir;
  condense_family f(four_alleles(), 10);
  ts4parms lp;
  lp.condkey = 1;
  lp.strip_labels = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 1) << errors.all();
  EXPECT_EQ(out.text(),
            "001    1   0   0  1   1 2   \n"
            "001    2   0   0  2   3 4   \n"
            "001    3   1   2  1   1 3   \n"
            "001    4   1   2  2   2 4   \n");
  EXPECT_EQ(file_text("CONDENSE.KEY"), "MRK, ped FAM1\nA -> 1\nB -> 2\nC -> 3\nD -> 4\n\n");
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST(CondenseByWriter, PedigreeShowingTenAllelesOfTenIsRefused) {
  error_capture errors;
  scratch_dir dir;
  condense_family f(unrelated_alleles(5), 10);
  ts4parms lp;
  lp.condkey = 1;
  auto n = names({"MRK"});
  captured_output out;
  EXPECT_EQ(f.tp->output_ped(1, out.file, 1, name_ptr(n), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  EXPECT_EQ(errors.messages()[0], "Cannot condense locus MRK to 10 alleles (1 to 9)");
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(file_exists("CONDENSE.KEY"));
}

}  // namespace
