// The locus library: its reader (header keywords, chromosome, alleles, the
// kind parts, limits), its writer read back, and the lookup of the export
// pedigree's loci with its messages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "error_capture.h"
#include "export_support.h"
#include "locus.h"
#include "tessera_pedigree.h"

namespace {

// Reads library text record by record with locus::input until it returns 0.
struct library_read {
  std::vector<std::unique_ptr<locus>> loci;  // every record read with result 1
  short last = 0;                            // result of the last call (0)
};

// Every call of input gets a fresh locus, so nothing left from one record can show up in the next.
// A result of 0 ends the loop at the end of the library and at a refused record alike, so callers
// tell the two apart by the captured errors and by how many records came back.
library_read read_library(const std::string& text, const std::string& file = "lib.dat") {
  std::string path = own_temp_file(file);
  write_text(path, text);
  library_read r;
  data_file f;
  EXPECT_TRUE(f.open(path.c_str(), "r"));
  // The bound keeps the test finite if the reader went on returning 1 without moving forward. It
  // also caps what is kept at 100 records.
  for (int guard = 0; guard < 100; guard++) {
    std::unique_ptr<locus> l(new locus);
    if (!l->input(f)) break;
    r.loci.push_back(std::move(l));
  }
  return r;
}

// The one record of text (fails the test when there is not exactly one).
std::unique_ptr<locus> one_record(const std::string& text) {
  library_read r = read_library(text);
  // EXPECT_EQ records the failure but lets the function go on, so an empty result still has to be
  // answered below. The callers dereference the pointer without a null check, which is why a
  // default locus is returned in that case.
  EXPECT_EQ(r.loci.size(), 1u) << text;
  if (r.loci.empty()) return std::unique_ptr<locus>(new locus);
  return std::move(r.loci[0]);
}

// One header line and what the reader must make of it. A chromosome of 0 means that the comment
// names none, and -1 stands for X, so the numbered chromosomes keep their own values.
struct header_case {
  const char* label;
  const char* line;
  const char* name;
  const char* comment;
  locus_type type;
  char tocondense;
  short chromosome;
};

// GoogleTest finds this overload through the namespace of the parameter type, so it must stay
// beside header_case. Without it a failing case would be shown as raw bytes instead of its header
// line.
void PrintTo(const header_case& c, std::ostream* os) { *os << c.line; }

class LibraryHeader : public ::testing::TestWithParam<header_case> {};

TEST_P(LibraryHeader, GivesNameCommentKeywordAndChromosome) {
  const header_case& c = GetParam();
  // The capture has to exist before the library is read, because the count checked at the end
  // covers the messages of that read.
  error_capture errors;
  // A quantitative record goes on with its means line (here the empty one)
  // and its variance line.
  std::unique_ptr<locus> l =
      one_record(std::string(c.line) + "\n0.5 1\n0.5 2\n\n" + (c.type == QUAN ? "0.25\n" : ""));
  EXPECT_STREQ(l->name, c.name);
  EXPECT_STREQ(l->comment, c.comment);
  EXPECT_EQ(l->type, c.type);
  EXPECT_EQ(l->tocondense, c.tocondense);
  EXPECT_EQ(l->chromosome, c.chromosome);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

// The name takes at most four characters, so "D1S80 VNTR" splits into "D1S8" and "0 VNTR". One
// keyword at most is taken after it: in "ABO Q CONDENSE C9" the Q is used up and "CONDENSE C9"
// stays comment. The chromosome counts only where the comment starts with it, so that case and
// "near C5" both give 0. The labels become parts of test names and must stay unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryHeader,
    ::testing::Values(
        header_case{"LongNameSpillsIntoComment", "D1S80 VNTR", "D1S8", "0 VNTR", MARKER, 0, 0},
        header_case{"QuantitativeKeyword", "ABO Q C9q34", "ABO", "C9q34", QUAN, 0, 9},
        header_case{"CondenseOnTheX", "ABO CONDENSE CX", "ABO", "CX", MARKER, 1, -1},
        header_case{"OnlyOneKeyword", "ABO Q CONDENSE C9", "ABO", "CONDENSE C9", QUAN, 0, 0},
        header_case{"KeywordsIgnoreCase", "ABO condense c12q21 more", "ABO", "c12q21 more", MARKER, 1, 12},
        header_case{"NameOnly", "ABO", "ABO", "", MARKER, 0, 0},
        header_case{"NameThenBlanks", "ABO   \t ", "ABO", "", MARKER, 0, 0},
        header_case{"NameOnlyQIsTheComment", "Q", "Q", "", MARKER, 0, 0},
        header_case{"CWithoutDigits", "ABO Cen", "ABO", "Cen", MARKER, 0, 0},
        header_case{"LowerCaseX", "ABO cx", "ABO", "cx", MARKER, 0, -1},
        header_case{"NotAChromosomeWord", "ABO near C5", "ABO", "near C5", MARKER, 0, 0}),
    [](const testing::TestParamInfo<header_case>& i) { return std::string(i.param.label); });

TEST(LibraryAlleles, PatternMakesBinaryAndTheRestIsTheComment) {
  error_capture errors;
  // Three alleles go with patterns of three factors. Allele B has nothing after its pattern, and
  // its comment is then a null pointer, not an empty string.
  std::unique_ptr<locus> l = one_record("ABO\n0.3 A 101 note\n0.3 B 010\n0.4 O 001 o allele\n\n");
  EXPECT_EQ(l->type, BINARY);
  // The assertion stops the test here when the count is wrong, before the lines below index the
  // alleles.
  ASSERT_EQ(l->nalleles, 3);
  EXPECT_STREQ(l->allele[0].marker, "A");
  EXPECT_STREQ(l->allele[0].bin, "101");
  EXPECT_STREQ(l->allele[0].all_comment, "note");
  EXPECT_EQ(l->allele[1].all_comment, nullptr);
  EXPECT_STREQ(l->allele[2].all_comment, "o allele");
  EXPECT_DOUBLE_EQ(l->allele[2].freq, 0.4);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST(LibraryAlleles, AWordOfOtherDigitsIsPartOfTheComment) {
  error_capture errors;
  // The word 12 holds a digit other than 0 and 1, so it cannot be a factor pattern and the whole
  // "12 note" stays comment. The pattern of such an allele is an empty string, unlike a missing
  // comment, which is null.
  std::unique_ptr<locus> l = one_record("D2\n0.3 A 12 note\n0.7 Bb\n\n");
  EXPECT_EQ(l->type, MARKER);
  EXPECT_STREQ(l->allele[0].all_comment, "12 note");
  EXPECT_STREQ(l->allele[0].bin, "");
  EXPECT_STREQ(l->allele[1].marker, "Bb");
}

TEST(LibraryAlleles, APatternWordBeforeMoreTextMakesBinary) {
  error_capture errors;
  // Any first word made of 0 and 1 alone is taken as a pattern, even where the text reads like a
  // distance. The second allele needs its own pattern of two factors, since a record with patterns
  // on only some alleles is refused.
  std::unique_ptr<locus> l = one_record("D3\n0.3 A 10 cM away\n0.7 B 01\n\n");
  EXPECT_EQ(l->type, BINARY);
  EXPECT_STREQ(l->allele[0].bin, "10");
  EXPECT_STREQ(l->allele[0].all_comment, "cM away");
}

TEST(LibraryAlleles, EndInPlaceOfAnAlleleOnlyEndsTheList) {
  error_capture errors;
  // Here the word closes the allele list of D4 just as an empty line would, and reading goes on
  // with D5. Its other meaning, the end of the whole library, applies only where a header is due.
  library_read r = read_library("D4\n0.5 1\nend\nD5\n0.5 1\n0.5 2\n\n");
  ASSERT_EQ(r.loci.size(), 2u);
  EXPECT_EQ(r.loci[0]->nalleles, 1);
  EXPECT_STREQ(r.loci[1]->name, "D5");
}

TEST(LibraryAlleles, EndWhereAHeaderIsExpectedEndsTheLibrary) {
  error_capture errors;
  // The empty lines and the line of blanks after D4 produce neither a record nor a message. The
  // end word is matched in any mix of cases, and D5 behind it is not read.
  library_read r = read_library("D4\n0.5 1\n\n\n   \nEnD\nD5\n0.5 1\n\n");
  ASSERT_EQ(r.loci.size(), 1u);
  EXPECT_EQ(errors.count(), 0u);
}

TEST(LibraryAlleles, TwentyMarkerAllelesNeedNoEndLine) {
  std::string text = "M20\n";
  for (int i = 0; i < 20; i++) text += "0.05 " + std::string(1, static_cast<char>('a' + i)) + "\n";
  // The header follows the twentieth allele directly. A reader that fetched one more line to look
  // for the end of the list would swallow NEXT, and the second record would be lost.
  text += "NEXT\n0.5 1\n\n";
  error_capture errors;
  library_read r = read_library(text);
  ASSERT_EQ(r.loci.size(), 2u);
  EXPECT_EQ(r.loci[0]->nalleles, 20);
  EXPECT_STREQ(r.loci[1]->name, "NEXT");
}

TEST(LibraryAlleles, TwentyAffectionAllelesKeepTheirPenetrances) {
  // The list ends at its limit without reading on: the kind part starts on
  // the next line, not on the last allele's.
  std::string text = "A20\n";
  for (int i = 0; i < 20; i++) text += "0.05\n";
  text += "0.1 0.5 0.9\n\nNEXT\n0.5 1\n\n";
  error_capture errors;
  library_read r = read_library(text);
  ASSERT_EQ(r.loci.size(), 2u) << errors.all();
  // The allele lines hold a frequency and no marker name, which is what makes this record an
  // affection locus without any keyword in its header.
  EXPECT_EQ(r.loci[0]->type, AFF);
  EXPECT_EQ(r.loci[0]->nalleles, 20);
  ASSERT_EQ(r.loci[0]->nliab, 1);
  EXPECT_DOUBLE_EQ(r.loci[0]->pen[0][1], 0.5);
  EXPECT_STREQ(r.loci[1]->name, "NEXT");
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST(LibraryKinds, AffectionWithTwoClassesAndOneMaleLine) {
  error_capture errors;
  // The number of values tells the lines apart: three values give a liability class, two give a
  // male line. The single male line belongs to the first class.
  library_read r = read_library("AFF\n0.99\n0.01\n0.1 0.5 0.9\n0.2 0.6 0.8\n0.05 0.7\n\nNEXT\n0.5 1\n\n");
  ASSERT_EQ(r.loci.size(), 2u);
  EXPECT_STREQ(r.loci[1]->name, "NEXT");
  const std::unique_ptr<locus>& l = r.loci[0];
  EXPECT_EQ(l->type, AFF);
  EXPECT_EQ(l->nalleles, 2);
  ASSERT_EQ(l->nliab, 2);
  // The male count is filled up to the number of classes. The second class has no male line, so it
  // takes the outer two values of its own line: "0.2 0.6 0.8" gives 0.2 and 0.8.
  EXPECT_EQ(l->male_nliab, 2);
  EXPECT_DOUBLE_EQ(l->pen[1][1], 0.6);
  EXPECT_DOUBLE_EQ(l->male_pen[0][0], 0.05);
  EXPECT_DOUBLE_EQ(l->male_pen[0][1], 0.7);
  EXPECT_DOUBLE_EQ(l->male_pen[1][0], 0.2);
  EXPECT_DOUBLE_EQ(l->male_pen[1][1], 0.8);
}

TEST(LibraryKinds, QuantitativeMeansVarianceAndDefaultMultiplier) {
  error_capture errors;
  library_read r = read_library("HGT Q C2\n0.4\n0.6\n1 2 3\n0.5\nNEXT\n0.5 1\n\n");
  ASSERT_EQ(r.loci.size(), 2u);
  const locus& l = *r.loci[0];
  EXPECT_EQ(l.type, QUAN);
  EXPECT_EQ(l.nalleles, 2);
  EXPECT_DOUBLE_EQ(l.q_AA, 1);
  EXPECT_DOUBLE_EQ(l.q_Aa, 2);
  EXPECT_DOUBLE_EQ(l.q_aa, 3);
  EXPECT_DOUBLE_EQ(l.q_var, 0.5);
  // The variance line holds only 0.5, so the multiplier that may follow the variance keeps its
  // default of 1.
  EXPECT_DOUBLE_EQ(l.het_ratio, 1.0);
  EXPECT_STREQ(r.loci[1]->name, "NEXT");  // a quantitative record needs no end line
}

TEST(LibraryKinds, ReadRecordsGetNoMoreRoomThanTheyNeed) {
  error_capture errors;
  std::unique_ptr<locus> l = one_record("AFF\n0.99\n0.01\n0.1 0.5 0.9\n\n");
  // A default locus has room for 20 alleles and 20 classes. The values 2 and 1 match the two
  // allele lines and the one penetrance line, so the record handed back is cut down to its counts.
  EXPECT_EQ(l->maxall, 2);
  EXPECT_EQ(l->maxpen, 1);
}

// Records refused by the reader: the message, and the index pass stops.
struct refusal_case {
  const char* label;
  // This is a string and not a pointer because some cases build their text with lines_of; a
  // pointer into such a temporary would dangle by the time the test runs.
  std::string text;
  short code;
  // The message is compared as a whole, including its line end.
  const char* message;
};

void PrintTo(const refusal_case& c, std::ostream* os) { *os << c.label; }

// Appends line n times to first, and returns first unchanged when n is 0. The result can be passed
// in again through c_str() to stack two kinds of lines, because the text is copied before the
// inner temporary goes away.
std::string lines_of(const char* first, int n, const char* line) {
  std::string s = first;
  for (int i = 0; i < n; i++) s += line;
  return s;
}

class LibraryRefusal : public ::testing::TestWithParam<refusal_case> {};

TEST_P(LibraryRefusal, ReportsAndEndsTheRead) {
  const refusal_case& c = GetParam();
  error_capture errors;
  // The refused record stands between two good ones. GOOD shows that earlier records survive, and
  // LATE shows that the reader does not pick up again behind the fault.
  library_read r = read_library("GOOD\n0.5 1\n0.5 2\n\n" + c.text + "\nLATE\n0.5 1\n\n");
  ASSERT_EQ(r.loci.size(), 1u);  // the record after the refused one is never reached
  // One message per refused record is the rule: the reader stops at the first fault and does not
  // report follow-on errors from the remaining lines.
  ASSERT_EQ(errors.count(), 1u) << errors.all();
  EXPECT_EQ(errors.codes()[0], c.code);
  EXPECT_EQ(errors.messages()[0], c.message);
}

// Patterns must be given on all alleles or on none, and each must have as many factors as there
// are alleles: "10" fails with three alleles, "100" with two. Marker names end at 10 characters,
// so 11 letters are refused. Of the 26-letter name the message shows only the first 20, which is
// as much as the scan takes in. Penetrance lines and male lines are counted separately, each up to
// 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryRefusal,
    ::testing::Values(
        refusal_case{"PatternsOnSomeAllelesOnly", "ABO\n0.3 A 100\n0.1 B\n0.6 O 001\n", 3,
                     "Only 2 binary markers supplied for locus ABO\n"},
        refusal_case{"PatternOnOneAlleleOnly", "ABO\n0.3 A 1\n0.1 B\n", 3,
                     "Only 1 binary marker supplied for locus ABO\n"},
        refusal_case{"PatternShorterThanTheAlleles", "ABO\n0.3 A 10\n0.1 B 01\n0.6 O 00\n", 3,
                     "Binary factor pattern 10 of locus ABO does not have 3 factors\n"},
        refusal_case{"PatternLongerThanTheAlleles", "ABO\n0.3 A 100\n0.7 B 010\n", 3,
                     "Binary factor pattern 100 of locus ABO does not have 2 factors\n"},
        refusal_case{"MarkerNameTooLong", "LONG\n0.5 abcdefghijk\n0.5 2\n", 3,
                     "Marker name abcdefghijk is longer than 10 characters in locus LONG\n"},
        refusal_case{"MarkerNameAtTheScanLimit", "LONG\n0.5 abcdefghijklmnopqrstuvwxyz\n0.5 2\n", 3,
                     "Marker name abcdefghijklmnopqrst is longer than 10 characters in locus LONG\n"},
        refusal_case{"TwentyOnePenetranceLines", lines_of("AFF\n0.5\n0.5\n", 21, "0.1 0.5 0.9\n"), 3,
                     "More than 20 penetrance lines for locus AFF\n"},
        refusal_case{"TwentyOneMaleLines",
                     lines_of(lines_of("AFF\n0.5\n0.5\n", 2, "0.1 0.5 0.9\n").c_str(), 21, "0.1 0.9\n"),
                     3, "More than 20 male penetrance lines for locus AFF\n"}),
    [](const testing::TestParamInfo<refusal_case>& i) { return std::string(i.param.label); });

TEST(LibraryKinds, QuantitativeRecordCutShortAtTheEndIsRefused) {
  // The file ends before the variance line, or before the means line too.
  for (const char* cut : {"HGT Q\n0.5\n0.5\n1 1.5 2\n", "HGT Q\n0.5\n0.5\n"}) {
    // Names the cut text in a failure message, since both rounds of the loop run the same checks.
    SCOPED_TRACE(cut);
    error_capture errors;
    library_read r = read_library(std::string("GOOD\n0.5 1\n0.5 2\n\n") + cut);
    ASSERT_EQ(r.loci.size(), 1u);
    ASSERT_EQ(errors.count(), 1u) << errors.all();
    // Running out of text gives code 2, the code also used for a library that cannot be opened,
    // while faults in the content of a record give 3. Both cuts end in the same message about the
    // variance.
    EXPECT_EQ(errors.codes()[0], 2);
    EXPECT_EQ(errors.messages()[0], "The library ends before the variance of locus HGT\n");
  }
}

TEST(LibraryLimits, TenCharacterMarkerAndTwentyClassesAreKept) {
  error_capture errors;
  // These are the largest values that pass: a name of exactly 10 characters, 20 penetrance lines
  // and 20 male lines. One more of any of them is a case of LibraryRefusal, so a changed limit has
  // to be changed in both places.
  std::string text = "OK10\n0.5 abcdefghij\n0.5 2\n\nAFF\n0.5\n0.5\n";
  for (int i = 0; i < 20; i++) text += "0.1 0.5 0.9\n";
  for (int i = 0; i < 20; i++) text += "0.1 0.9\n";
  library_read r = read_library(text + "\n");
  ASSERT_EQ(r.loci.size(), 2u) << errors.all();
  EXPECT_STREQ(r.loci[0]->allele[0].marker, "abcdefghij");
  EXPECT_EQ(r.loci[1]->nliab, 20);
  EXPECT_EQ(errors.count(), 0u);
}

// The writer's record reads back to the same locus.
void expect_same(const locus& a, const locus& b) {
  EXPECT_STREQ(a.name, b.name);
  EXPECT_STREQ(a.comment, b.comment);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.tocondense, b.tocondense);
  EXPECT_EQ(a.chromosome, b.chromosome);
  // A failed ASSERT leaves this function at once, so the loop below cannot index past the alleles
  // of the shorter locus. It does not end the calling test, which goes on with the next pair.
  ASSERT_EQ(a.nalleles, b.nalleles);
  for (short i = 0; i < a.nalleles; i++) {
    EXPECT_DOUBLE_EQ(a.allele[i].freq, b.allele[i].freq);
    EXPECT_STREQ(a.allele[i].marker, b.allele[i].marker);
    EXPECT_STREQ(a.allele[i].bin, b.allele[i].bin);
    // A null comment and an empty one count as equal here. The conditional also keeps a null
    // pointer away from the string comparison when only one side has a comment.
    EXPECT_STREQ(a.allele[i].all_comment ? a.allele[i].all_comment : "",
                 b.allele[i].all_comment ? b.allele[i].all_comment : "");
  }
  // The class count bounds the loop over both tables, so it is asserted, while the male count is
  // only compared.
  ASSERT_EQ(a.nliab, b.nliab);
  EXPECT_EQ(a.male_nliab, b.male_nliab);
  for (short i = 0; i < a.nliab; i++) {
    for (int k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(a.pen[i][k], b.pen[i][k]);
    for (int k = 0; k < 2; k++) EXPECT_DOUBLE_EQ(a.male_pen[i][k], b.male_pen[i][k]);
  }
  EXPECT_DOUBLE_EQ(a.q_AA, b.q_AA);
  EXPECT_DOUBLE_EQ(a.q_Aa, b.q_Aa);
  EXPECT_DOUBLE_EQ(a.q_aa, b.q_aa);
  EXPECT_DOUBLE_EQ(a.q_var, b.q_var);
  EXPECT_DOUBLE_EQ(a.het_ratio, b.het_ratio);
}

TEST(LibraryWriter, EveryKindOfTheFixtureReadsBackTheSame) {
  error_capture errors;
  library_read first = read_library(slurp(linkage_data("locusdat.dat")));
  ASSERT_EQ(first.loci.size(), 8u) << errors.all();
  std::string path = own_temp_file("written.dat");
  {
    // The inner block destroys the output file before the path is read back. Text still waiting in
    // the buffer of an open file would be missing from that read.
    data_file out;
    ASSERT_TRUE(out.open(path.c_str(), "w"));
    for (auto& l : first.loci) EXPECT_EQ(l->output(out), 1);
  }
  library_read again = read_library(slurp(path), "again.dat");
  ASSERT_EQ(again.loci.size(), first.loci.size());
  for (size_t i = 0; i < first.loci.size(); i++) {
    // Adds the locus name to every failure from expect_same, which otherwise gives no hint which
    // of the records differed.
    SCOPED_TRACE(first.loci[i]->name);
    expect_same(*first.loci[i], *again.loci[i]);
  }
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST(LibraryWriter, WritesTheRecordFormat) {
  error_capture errors;
  library_read r = read_library(
      "ABO C9q34 blood\n0.3 A 100 the A\n0.1 B 010\n0.6 O 001\n\nAFF CONDENSE C1\n0.99\n0.01\n"
      "0 0.5 1\n0.25 1\n\nHGT Q C2\n0.5\n0.5\n1 1.5 2\n0.25 1.5\n");
  ASSERT_EQ(r.loci.size(), 3u);
  captured_output out;
  for (auto& l : r.loci) l->output(out.file);
  // The written text is not the input byte for byte. A pattern without a comment is followed by
  // one blank, as in "0.1 B 010 ", and every record ends with an empty line, even the quantitative
  // one, which was read without it.
  EXPECT_EQ(out.text(),
            "ABO C9q34 blood\n0.3 A 100 the A\n0.1 B 010 \n0.6 O 001 \n\n"
            "AFF CONDENSE C1\n0.99\n0.01\n0 0.5 1\n0.25 1\n\n"
            "HGT Q C2\n0.5\n0.5\n1 1.5 2\n0.25 1.5\n\n");
}

TEST(LibraryWriter, CondensedQuantitativeLocusReadsBackAsAffection) {
  error_capture errors;
  std::unique_ptr<locus> l = one_record("HGT Q C2\n0.5\n0.5\n1 1.5 2\n0.25 1.5\n");
  // The flag is set by hand because a header carries one keyword only, so no library text can give
  // a locus that is both quantitative and condensed.
  l->tocondense = 1;
  std::string path = own_temp_file("condensed.dat");
  {
    data_file out;
    ASSERT_TRUE(out.open(path.c_str(), "w"));
    l->output(out);
  }
  // The 18 characters are the header line with its line end, 16 in all, and the first two of the
  // allele line. They show CONDENSE standing in the place of Q, which is why the record reads back
  // as an affection locus.
  EXPECT_EQ(slurp(path).substr(0, 18), "HGT CONDENSE C2\n0.");
  std::unique_ptr<locus> back = one_record(slurp(path));
  EXPECT_EQ(back->type, AFF);
  EXPECT_EQ(back->tocondense, 1);
}

// ---- The lookup ----

class LocusLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // A string must not be built from a null pointer, so an unset variable is saved as empty text,
    // and had_ keeps unset apart from set but empty. The value is copied because a later setenv
    // may invalidate the pointer from getenv.
    saved_ = std::getenv("LOCUSLIB") ? std::getenv("LOCUSLIB") : "";
    had_ = std::getenv("LOCUSLIB") != nullptr;
  }
  void TearDown() override {
    if (had_) setenv("LOCUSLIB", saved_.c_str(), 1); else unsetenv("LOCUSLIB");
    // The fixture frees the array that sort_markers hands out through the pointer. Tests that end
    // with a null pointer need no special case, because delete[] accepts null.
    delete[] loci_;
  }
  // The family fixture in tp.
  void load_family() { ASSERT_TRUE(load_sdf(tp_, linkage_data("family.sdf"))); }

  tessera_pedigree tp_{"FAM1", 10};
  locus* loci_ = nullptr;
  std::string saved_;
  bool had_ = false;
};

TEST_F(LocusLookup, FindsEveryLocusOfTheFirstMemberInOrder) {
  error_capture errors;
  load_family();
  name_buffer fn(linkage_data("locusdat.dat"));
  ASSERT_EQ(tp_.sort_markers(fn.text, &loci_), 8);
  // The pedigree and the caller hold the same array, not two copies, so it must be freed once
  // only.
  EXPECT_EQ(tp_.loci, loci_);
  EXPECT_EQ(tp_.numloci, 8);
  const char* names[] = {"AFF1", "D1S8", "ABO", "HGT", "AFF2", "DXS1", "XAF", "CND"};
  for (int i = 0; i < 8; i++) EXPECT_STREQ(loci_[i].name, names[i]);
  EXPECT_EQ(loci_[3].type, QUAN);
  EXPECT_EQ(loci_[7].tocondense, 1);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST_F(LocusLookup, EmptyNameTakesLocuslibThenTheDefaultFile) {
  error_capture errors;
  load_family();
  // A long path: the name is not limited to 64 characters.
  std::string dir = fresh_dir(std::string(70, 'd'));
  std::string lib = dir + "/library.dat";
  write_text(lib, slurp(linkage_data("locusdat.dat")));
  setenv("LOCUSLIB", lib.c_str(), 1);
  char empty[1] = "";
  EXPECT_EQ(tp_.sort_markers(empty, &loci_), 8);
  EXPECT_STREQ(loci_[0].name, "AFF1");
  EXPECT_EQ(errors.count(), 0u) << errors.all();

  // With the variable gone, the empty name falls through to LOCUSDAT.DAT in the working directory.
  // The test moves to a directory that holds only library.dat, so the open has to fail.
  unsetenv("LOCUSLIB");
  char* here = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(tp_.sort_markers(empty, &loci_), 8);  // no LOCUSDAT.DAT here
  // The working directory belongs to the whole process, so it is restored before the checks that
  // could end the test early.
  ASSERT_EQ(chdir(here), 0);
  std::free(here);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 2);
  EXPECT_EQ(errors.messages()[0], "Could not open file LOCUSDAT.DAT\n");
  // The failed second call still replaced the array: AFF1 from the first call is gone and a
  // default locus stands in its place.
  EXPECT_STREQ(loci_[0].name, "");
}

TEST_F(LocusLookup, MissingLibraryLeavesDefaultLociAndTheCount) {
  error_capture errors;
  load_family();
  std::string missing = own_temp_file("no_such_library.dat");
  name_buffer fn(missing);
  // The result counts the loci of the first member, not the records found, so it is 8 even without
  // a library. Only the message shows that nothing was read.
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 8);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 2);
  EXPECT_EQ(errors.messages()[0], "Could not open file " + missing + "\n");
  for (int i = 0; i < 8; i++) {
    EXPECT_STREQ(loci_[i].name, "");
    EXPECT_EQ(loci_[i].type, MARKER);
    EXPECT_EQ(loci_[i].nalleles, 0);
  }
}

TEST_F(LocusLookup, MissingLocusIsSilentUntilTheParameterFile) {
  error_capture errors;
  load_family();
  std::string lib = own_temp_file("partial.dat");
  write_text(lib, "AFF1 C1\n0.9\n0.1\n0 1 1\n\n");
  name_buffer fn(lib);
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 8);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  EXPECT_STREQ(loci_[0].name, "AFF1");
  // A locus without a record keeps an empty name in its place, so the positions of the others do
  // not shift. The message comes only when output_par is asked for D1S8, and that call then
  // returns 0.
  EXPECT_STREQ(loci_[1].name, "");

  std::string dir = fresh_dir("missing_locus");
  name_buffer par(dir + "/out.par");
  request req{"AFF1", "D1S8"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(par.text, req.size(), req.names(), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 1);
  EXPECT_EQ(errors.messages()[0], "Unknown locus D1S8");
}

TEST_F(LocusLookup, BadRecordIsReportedAndHidesTheRecordsAfterIt) {
  error_capture errors;
  load_family();
  std::string lib = own_temp_file("bad.dat");
  // The D1S8 record is well formed, but it stands behind the refused ABO record, and the pass over
  // the library stops there. AFF1 was read earlier and remains usable.
  write_text(lib, "AFF1 C1\n0.9\n0.1\n0 1 1\n\nABO\n0.3 A 100\n0.1 B\n0.6 O 001\n\nD1S8\n0.5 1\n0.5 2\n\n");
  name_buffer fn(lib);
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 8);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 3);
  EXPECT_EQ(errors.messages()[0], "Only 2 binary markers supplied for locus ABO\n");
  EXPECT_STREQ(loci_[0].name, "AFF1");
  EXPECT_STREQ(loci_[1].name, "");  // D1S8 stands after the bad record
  EXPECT_STREQ(loci_[2].name, "");
}

TEST_F(LocusLookup, DuplicateNameIsReportedAndTheFirstIsUsed) {
  error_capture errors;
  load_family();
  std::string lib = own_temp_file("dup.dat");
  write_text(lib, "D1S8 first\n0.5 1\n0.5 2\n\nD1S8 second\n0.5 1\n\n");
  name_buffer fn(lib);
  tp_.sort_markers(fn.text, &loci_);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 1);
  EXPECT_EQ(errors.messages()[0], "hasher error - D1S8 is duplicated)");
  // D1S8 is the second locus of the first member, hence index 1. Both records carry the same name,
  // so the comment is what tells which of them was used.
  EXPECT_STREQ(loci_[1].comment, "first");
}

TEST_F(LocusLookup, NamesAreUpperCasedInTheMemberAndComparedExactly) {
  error_capture errors;
  tessera_person* p = new tessera_person;
  p->id = "X1";
  // The two blocks must exist before the names can be copied into them.
  p->alloc_loci(2);
  std::strcpy(p->locphen[0].loc, "d1s8");
  std::strcpy(p->locphen[1].loc, "abo");
  tp_.add_member(p);
  std::string lib = own_temp_file("case.dat");
  write_text(lib, "D1S8\n0.5 1\n0.5 2\n\nabo\n0.5 1\n\n");
  name_buffer fn(lib);
  // The call changes the member itself: its names are put into upper case and then compared as
  // they stand. So "d1s8" becomes "D1S8" and matches, while "abo" becomes "ABO" and misses the
  // library's "abo".
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 2);
  EXPECT_STREQ(p->locphen[0].loc, "D1S8");
  EXPECT_STREQ(p->locphen[1].loc, "ABO");
  EXPECT_STREQ(loci_[0].name, "D1S8");
  EXPECT_STREQ(loci_[1].name, "");  // the library's lower-case name is never found
}

TEST_F(LocusLookup, AnOlderArrayIsReplacedAndNoBlocksGiveNoArray) {
  error_capture errors;
  load_family();
  name_buffer fn(linkage_data("locusdat.dat"));
  tp_.sort_markers(fn.text, &loci_);
  tessera_pedigree other("F2", 2);
  other.add_member(new tessera_person);
  // The member of this pedigree has no locus blocks, which is a valid state: the result is 0 with
  // a null array and no message. The pointer comes in holding the array of the first call and must
  // not keep it.
  EXPECT_EQ(other.sort_markers(fn.text, &loci_), 0);
  EXPECT_EQ(loci_, nullptr);
  EXPECT_EQ(other.loci, nullptr);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
}

TEST_F(LocusLookup, EmptyPedigreeIsRefused) {
  error_capture errors;
  name_buffer fn(linkage_data("locusdat.dat"));
  // No family is loaded, so there is no first member to take the loci from. Unlike a member
  // without blocks, this is reported as an error.
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 3);
  EXPECT_EQ(errors.messages()[0], "The export pedigree has no members: no loci to look up\n");
  EXPECT_EQ(loci_, nullptr);
  EXPECT_EQ(tp_.numloci, 0);
}

TEST_F(LocusLookup, MoreThanAHundredLociAreRefused) {
  error_capture errors;
  tessera_person* p = new tessera_person;
  p->id = "X1";
  // One block more than the limit of 100 is the smallest count that must be refused.
  p->alloc_loci(101);
  tp_.add_member(p);
  name_buffer fn(linkage_data("locusdat.dat"));
  EXPECT_EQ(tp_.sort_markers(fn.text, &loci_), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 3);
  EXPECT_EQ(errors.messages()[0], "Too many loci (101) for the export: at most 100\n");
  EXPECT_EQ(loci_, nullptr);
}

}  // namespace
