// LINKAGE parameter files: the one-file and the two-file form compared byte
// for byte with expected files, the locus block of each kind, file names,
// and every refusal (no file that claims success is left behind).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "error_capture.h"
#include "export_support.h"
#include "tessera_pedigree.h"

namespace {

// The family fixture with its loci looked up and its members linked.
class ExportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // This capture ends with SetUp, so messages from loading cannot be counted by a test that
    // makes its own. The order matters: the members are loaded first, then their loci looked up,
    // then the members linked.
    error_capture quiet;
    ASSERT_TRUE(load_sdf(tp_, linkage_data("family.sdf")));
    name_buffer lib(linkage_data("locusdat.dat"));
    ASSERT_EQ(tp_.sort_markers(lib.text, &loci_), 8);
    ASSERT_EQ(tp_.do_pointers(), 1);
    ASSERT_EQ(quiet.count(), 0u) << quiet.all();
  }
  // GoogleTest calls this even when an assertion in SetUp failed. loci_ starts as null, so
  // deleting it is harmless if the lookup never ran.
  void TearDown() override { delete[] loci_; }

  tessera_pedigree tp_{"FAM1", 10};
  locus* loci_ = nullptr;
};

// One expected parameter file.
struct par_case {
  const char* expected;  // file under expected/ (".uda" / ".lda" for the two-file form)
  std::vector<const char*> loci;
  bool strip;
  // A result of 0 means refusal, so an expected result is a nonzero chromosome number, with -1 for
  // a locus such as DXS1.
  short result;
};

void PrintTo(const par_case& c, std::ostream* os) { *os << c.expected; }

class ParameterFile : public ExportFixture, public ::testing::WithParamInterface<par_case> {};

TEST_P(ParameterFile, MatchesTheExpectedFileByteForByte) {
  const par_case& c = GetParam();
  error_capture errors;
  std::string dir = fresh_dir(c.expected);
  // The name is passed in a writable buffer because the writer replaces its extension in place.
  // These names already end in ".par", so the buffer must come back unchanged.
  name_buffer fn(dir + "/" + c.expected);
  request req(c.loci);
  ts4parms lp;
  lp.strip_labels = c.strip;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), c.result);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  EXPECT_STREQ(fn.text, (dir + "/" + c.expected).c_str());
  EXPECT_EQ(slurp(fn.text), slurp(linkage_data(std::string("expected/") + c.expected)));
}

// In each case the result agrees with the chromosome of the second locus asked for: D1S8 gives 1,
// DXS1 gives -1 and AFF2 gives 3. The last list holds an X locus too, but in first place, and its
// result is 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterFile,
    ::testing::Values(
        // affection, numbered alleles, binary factors, quantitative; result:
        // the second locus's chromosome
        par_case{"autosomal.par", {"AFF1", "D1S8", "ABO", "HGT"}, false, 1},
        par_case{"autosomal_stripped.par", {"AFF1", "D1S8", "ABO", "HGT"}, true, 1},
        // an X locus makes the file sex-linked: male lines for every
        // affection locus (AFF2, two liability classes, from its
        // penetrances), result -1
        par_case{"sexlinked.par", {"AFF2", "DXS1", "XAF", "D1S8"}, false, -1},
        // an affection locus of the X writes the library's male rows
        par_case{"xaffection_stripped.par", {"XAF", "AFF2"}, true, 3}),
    [](const testing::TestParamInfo<par_case>& i) {
      std::string n = i.param.expected;
      return n.substr(0, n.find('.'));
    });

TEST_F(ExportFixture, LineEndIsNlStr) {
  error_capture errors;
  set_nl_str("\r\n");
  std::string dir = fresh_dir("crlf");
  name_buffer fn(dir + "/crlf.par");
  request req{"AFF1", "D1S8", "ABO", "HGT"};
  ts4parms lp;
  short r = tp_.output_par(fn.text, req.size(), req.names(), lp);
  // The line end is a global setting. It is put back before the checks, so a failing check cannot
  // leave "\r\n" in force for later tests.
  set_nl_str(nullptr);
  EXPECT_EQ(r, 1);
  std::string want;
  // The expected text is the ordinary file with '\r' put before each '\n', so the line end must be
  // the only difference between the two files.
  for (char ch : slurp(linkage_data("expected/autosomal.par"))) {
    if (ch == '\n') want += '\r';
    want += ch;
  }
  EXPECT_EQ(slurp(fn.text), want);
  EXPECT_STREQ(NL_STR, "\n");
}

TEST_F(ExportFixture, StrippedHeaderLinesAsGiven) {
  error_capture errors;
  std::string dir = fresh_dir("two_autosomal");
  name_buffer fn(dir + "/two.par");
  request req{"D1S8", "ABO"};
  ts4parms lp;
  lp.strip_labels = 1;
  // The result is 9, the chromosome of ABO, because ABO stands second; D1S8 in first place would
  // have given 1.
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 9);
  std::string want = " 2   0   0   5 \n 0  0.0  0.0  0 \n 1 2 \n\n";
  // Only the header is compared: the number of loci, 2, opens the first line and their order, 1 2,
  // is the third. The empty line closes the header before the first locus block.
  EXPECT_EQ(slurp(fn.text).substr(0, want.size()), want);
}

TEST_F(ExportFixture, LocusAskedForTwiceIsWrittenTwice) {
  error_capture errors;
  std::string dir = fresh_dir("twice");
  name_buffer fn(dir + "/twice.par");
  request req{"D1S8", "D1S8"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 1);
  std::string text = slurp(fn.text);
  // The label is part of the text searched for, so this relies on labels being written when
  // strip_labels is left at its default.
  std::string block = " 3 4  << numbered alleles, #alleles [D1S8]\n";
  size_t first = text.find(block);
  ASSERT_NE(first, std::string::npos);
  // Searching from one past the first hit finds a second block and not the same one again.
  EXPECT_NE(text.find(block, first + 1), std::string::npos);
}

TEST_F(ExportFixture, OneLocusGivesItsOwnChromosome) {
  error_capture errors;
  std::string dir = fresh_dir("one");
  name_buffer fn(dir + "/one.par");
  request req{"DXS1"};
  ts4parms lp;
  // There is no second locus to take the chromosome from, so the only one decides.
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), -1);
}

// The file name: cut at the first '.' of its last component.
struct name_case {
  const char* label;
  const char* dir;   // made inside the scratch directory
  const char* name;  // given, inside dir
  const char* written;
};

void PrintTo(const name_case& c, std::ostream* os) { *os << c.label; }

class ParameterFileName : public ExportFixture, public ::testing::WithParamInterface<name_case> {};

TEST_P(ParameterFileName, IsCutAtTheFileNamesFirstDot) {
  const name_case& c = GetParam();
  error_capture errors;
  std::string root = fresh_dir(c.label);
  std::string dir = root + "/" + c.dir;
  // mkdir needs -p because the case "a.b/c.d" makes two levels at once.
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  name_buffer fn(dir + "/" + c.name);
  request req{"AFF1", "D1S8"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 1) << errors.all();
  EXPECT_EQ(std::string(fn.text), dir + "/" + c.written);
  EXPECT_TRUE(file_exists(dir + "/" + c.written));
  // The root must hold one entry, the first part of dir. If the name were cut at a directory's
  // dot, "run.1/study" would become "run.par" beside "run.1", and the count would be 2.
  EXPECT_EQ(std::system(("test $(ls -A '" + root + "' | wc -l) -eq 1").c_str()), 0)
      << "something was written outside " << dir;
}

// The cut is at the first dot of the last component, not at the last dot: "study.v2.final" gives
// "study.par" and not "study.v2.par". Dots in the directories do not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterFileName,
    ::testing::Values(name_case{"NoDot", "plain", "study", "study.par"},
                      name_case{"Extension", "plain", "study.txt", "study.par"},
                      name_case{"SeveralDots", "plain", "study.v2.final", "study.par"},
                      name_case{"DotInDirectory", "run.1", "study", "study.par"},
                      name_case{"DotsEverywhere", "a.b/c.d", "study.x", "study.par"}),
    [](const testing::TestParamInfo<name_case>& i) { return std::string(i.param.label); });

// Refusals: code and message, result 0, and the file as the refusal leaves it.
TEST_F(ExportFixture, EveryUnknownNameIsReportedAndTheFileStaysEmpty) {
  error_capture errors;
  std::string dir = fresh_dir("unknown");
  name_buffer fn(dir + "/unknown.par");
  request req{"AFF1", "d1s8", "NONE", "ABO"};
  ts4parms lp;
  // The lookup goes on after a failure, so one call names both bad loci. AFF1 and ABO are known,
  // yet nothing is written for them either.
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 0);
  ASSERT_EQ(errors.count(), 2u);
  EXPECT_EQ(errors.codes()[0], 1);
  EXPECT_EQ(errors.messages()[0], "Unknown locus d1s8");  // case counts
  EXPECT_EQ(errors.messages()[1], "Unknown locus NONE");
  EXPECT_EQ(slurp(fn.text), "");
}

TEST_F(ExportFixture, PendingStatusGivesZeroAndAnEmptyFileWithoutAMessage) {
  error_capture errors;
  jterror(ERR_DATA, "earlier");
  errors.reset();
  // Raising the error while messages are hidden leaves a pending status that the capture did not
  // record. A count of 0 at the end therefore shows that the writer itself stayed silent.
  jterror.hide();
  jterror(ERR_DATA, "earlier");
  jterror.show();
  std::string dir = fresh_dir("pending");
  name_buffer fn(dir + "/pending.par");
  request req{"AFF1", "D1S8"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 0);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  EXPECT_EQ(slurp(fn.text), "");
}

TEST_F(ExportFixture, FileThatCannotBeCreatedIsReported) {
  error_capture errors;
  std::string dir = fresh_dir("nodir");
  // The directory "missing" is never made, so creating a file in it has to fail.
  name_buffer fn(dir + "/missing/out.par");
  request req{"AFF1", "D1S8"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 2);
  EXPECT_EQ(errors.messages()[0], "Could not open file " + dir + "/missing/out.par\n");
}

TEST_F(ExportFixture, SecondFileThatCannotBeCreatedLeavesTheFirstEmpty) {
  error_capture errors;
  std::string dir = fresh_dir("no_lda");
  ASSERT_EQ(mkdir((dir + "/m.lda").c_str(), 0700), 0);  // a directory cannot be created as a file
  name_buffer fn(dir + "/m");
  request req{"D1S8", "AFF1"};
  float rf[] = {0.1f};
  ts4parms lp;
  // The ".uda" file is created before the ".lda" file, so it already exists when the second one
  // fails. It must be left empty, not half of a valid pair.
  EXPECT_EQ(tp_.output_mossel_par(fn.text, req.size(), req.names(), rf, lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 2);
  EXPECT_EQ(errors.messages()[0], "Could not open file " + dir + "/m.lda\n");
  EXPECT_EQ(slurp(dir + "/m.uda"), "");
}

TEST_F(ExportFixture, MoreThanAHundredLociAreRefusedBeforeAnyFile) {
  error_capture errors;
  std::string dir = fresh_dir("too_many");
  name_buffer fn(dir + "/many.par");
  // Each row has five characters, just enough for "D1S8" and its terminating null. The same name
  // can fill all the rows because a locus may be asked for more than once.
  std::unique_ptr<char[][5]> names(new char[101][5]);
  for (int i = 0; i < 101; i++) std::strcpy(names[i], "D1S8");
  ts4parms lp;
  float rf[101] = {};
  EXPECT_EQ(tp_.output_par(fn.text, 101, names.get(), lp), 0);
  EXPECT_EQ(tp_.output_mossel_par(fn.text, 101, names.get(), rf, lp), 0);
  ASSERT_EQ(errors.count(), 2u);
  EXPECT_EQ(errors.codes()[0], 3);
  EXPECT_EQ(errors.messages()[0], "Cannot write 101 loci into a parameter file: at most 100\n");
  // The count is checked before any file is created, unlike the unknown names above, which leave
  // an empty file.
  EXPECT_FALSE(file_exists(dir + "/many.par"));
  EXPECT_FALSE(file_exists(dir + "/many.uda"));
  EXPECT_FALSE(file_exists(dir + "/many.lda"));
  // The reset is needed before the next call: with the earlier refusal still pending, the writer
  // would return 0 for 100 loci as well.
  errors.reset();
  EXPECT_EQ(tp_.output_par(fn.text, 100, names.get(), lp), 1) << errors.all();  // the limit itself
}

// Runs in a death-test child: a file-size limit makes the writes fail part
// way. 0 when the writer returned 0, reported code 2 "Could not write file
// %s\n" and left none of the files; else which check failed.
int write_under_size_limit(tessera_pedigree& tp, const std::string& fn_text,
                           const std::vector<std::string>& files, bool two_files) {
  error_capture errors;
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error, which is what the writer has to notice.
  signal(SIGXFSZ, SIG_IGN);
  // Both the soft and the hard limit are 100 bytes. An ordinary process cannot raise its hard
  // limit again, so this must run in a child and not in the test process.
  struct rlimit lim = {100, 100};
  setrlimit(RLIMIT_FSIZE, &lim);
  name_buffer fn(fn_text);
  request req{"D1S8", "AFF1", "ABO", "HGT"};
  float rf[] = {0.1f, 0.2f, 0.3f};
  ts4parms lp;
  short r = two_files ? tp.output_mossel_par(fn.text, req.size(), req.names(), rf, lp)
                      : tp.output_par(fn.text, req.size(), req.names(), lp);
  if (r != 0) return 1;
  if (errors.count() < 1 || errors.codes()[0] != 2) return 2;
  // The message names the first file of the list, the ".uda" file in the two-file form, so the
  // order of files matters to the caller.
  if (errors.messages()[0] != "Could not write file " + files[0] + "\n") return 3;
  for (const std::string& f : files)
    if (file_exists(f)) return 4;
  return 0;
}

TEST_F(ExportFixture, WriteErrorIsReportedAndLeavesNoFile) {
  std::string dir = fresh_dir("write_error");
  std::vector<std::string> files = {dir + "/full.par"};
  // The child's exit code is the number of the check that failed, 0 for none. _Exit ends it
  // without running exit handlers inherited from the test program, and the empty pattern accepts
  // whatever it printed.
  EXPECT_EXIT(std::_Exit(write_under_size_limit(tp_, dir + "/full", files, false)),
              ::testing::ExitedWithCode(0), "");
}

TEST_F(ExportFixture, TwoFileWriteErrorLeavesNeitherFile) {
  std::string dir = fresh_dir("write_error2");
  // Both names are checked in the child: when writing fails, the partner file must be removed as
  // well, since one without the other is no usable result.
  std::vector<std::string> files = {dir + "/full.uda", dir + "/full.lda"};
  EXPECT_EXIT(std::_Exit(write_under_size_limit(tp_, dir + "/full", files, true)),
              ::testing::ExitedWithCode(0), "");
}

// Loci built by hand: blocks the library never yields.
TEST(LocusBlock, BinaryWithoutPatternsWritesAnIdentityMatrix) {
  locus l;
  std::strcpy(l.name, "BIN");
  l.type = BINARY;
  l.nalleles = 3;
  // No pattern is set for any allele, so the writer makes its own: allele i has factor i alone,
  // which gives three factors and the rows 1 0 0, 0 1 0 and 0 0 1. The frequencies need not add up
  // to 1; they are written as they are.
  for (int i = 0; i < 3; i++) l.allele[i].freq = 0.25 * (i + 1);
  captured_output out;
  EXPECT_EQ(l.to_datafile(out.file.fp, 0, 1), 1);
  EXPECT_EQ(out.text(), " 2 3\n 2.500000E-01   5.000000E-01   7.500000E-01  \n 3  \n1 0 0\n0 1 0\n0 0 1\n\n");
}

TEST(LocusBlock, AffectionMaleLinesFallBackToThePenetrancesWhenCountsDiffer) {
  locus l;
  std::strcpy(l.name, "A");
  l.type = AFF;
  l.nalleles = 2;
  l.allele[0].freq = 0.5;
  l.allele[1].freq = 0.5;
  l.nliab = 1;
  // One class against zero male classes is the mismatch that makes the writer ignore male_pen. The
  // male line then takes the first and third penetrances, 0.1 and 0.3, leaving out the
  // heterozygote's 0.2, as a man has one X.
  l.male_nliab = 0;
  l.pen[0][0] = 0.1;
  l.pen[0][1] = 0.2;
  l.pen[0][2] = 0.3;
  // These values differ from all the penetrances above, so the output would show it if the male
  // rows were used after all.
  l.male_pen[0][0] = 0.7;
  l.male_pen[0][1] = 0.8;
  captured_output out;
  l.to_datafile(out.file.fp, 1, 1);
  EXPECT_EQ(out.text(), " 1 2\n 5.000000E-01   5.000000E-01  \n 1 \n 0.10000 0.20000 0.30000\n 0.10000 0.30000\n\n");
}

TEST_F(ExportFixture, PatternsOfTheWrongLengthAreRefused) {
  error_capture errors;
  // ABO as a library would give it with two factors for three alleles.
  for (short i = 0; i < loci_[2].nalleles; i++) loci_[2].allele[i].bin[2] = 0;
  std::string dir = fresh_dir("patterns");
  name_buffer fn(dir + "/abo.par");
  request req{"AFF1", "ABO"};
  ts4parms lp;
  EXPECT_EQ(tp_.output_par(fn.text, req.size(), req.names(), lp), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], 3);
  EXPECT_EQ(errors.messages()[0], "Binary factor pattern 10 of locus ABO does not have 3 factors\n");
  // AFF1 comes first and is valid, but its block must not remain in the file when the locus after
  // it is refused.
  EXPECT_EQ(slurp(fn.text), "");
}

// ---- The two-file form ----

struct mossel_case {
  const char* base;
  std::vector<const char*> loci;
  // Recombination fractions between neighbouring loci, so one fewer than there are loci.
  std::vector<float> rf;
  bool strip;
};

void PrintTo(const mossel_case& c, std::ostream* os) { *os << c.base; }

class TwoFileParameters : public ExportFixture, public ::testing::WithParamInterface<mossel_case> {};

TEST_P(TwoFileParameters, MatchTheExpectedFilesByteForByte) {
  const mossel_case& c = GetParam();
  error_capture errors;
  std::string dir = fresh_dir(c.base);
  // The ".ext" is there to be replaced. Two files are made from this one name, and the buffer is
  // left holding that of the second, ".lda".
  name_buffer fn(dir + "/" + c.base + ".ext");
  request req(c.loci);
  // The case is const and the writer takes a plain float pointer, so it gets a copy.
  std::vector<float> rf = c.rf;
  ts4parms lp;
  lp.strip_labels = c.strip;
  EXPECT_EQ(tp_.output_mossel_par(fn.text, req.size(), req.names(), rf.data(), lp), 1);
  EXPECT_EQ(errors.count(), 0u) << errors.all();
  EXPECT_EQ(std::string(fn.text), dir + "/" + c.base + ".lda");
  for (const char* ext : {".uda", ".lda"}) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(slurp(dir + "/" + c.base + ext), slurp(linkage_data(std::string("expected/") + c.base + ext)));
  }
}

// Each list has exactly one affection locus, in second, first and last place, because its place
// decides which fractions are joined or dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoFileParameters,
    ::testing::Values(
        // the affection locus second: ".uda" order 2, 1 3 and the fractions
        // on both sides of it joined (0.1 + 0.2); labels stripped from the
        // blocks only
        mossel_case{"mossel_middle", {"D1S8", "AFF1", "ABO"}, {0.1f, 0.2f}, true},
        // first: 0.5 then the fractions after the first interval
        mossel_case{"mossel_first", {"AFF1", "D1S8", "ABO", "HGT"}, {0.1f, 0.2f, 0.05f}, false},
        // last: the interval before it is dropped; nothing past the
        // fractions given is read
        mossel_case{"mossel_last", {"D1S8", "ABO", "AFF1"}, {0.1f, 0.2f}, false}),
    [](const testing::TestParamInfo<mossel_case>& i) { return std::string(i.param.base); });

TEST_F(ExportFixture, TwoFileRefusalsReportEveryProblemAndLeaveBothEmpty) {
  struct refusal {
    std::vector<const char*> loci;
    std::vector<std::string> messages;
  };
  // The first affection locus is accepted and each later one reported, so AFF1 is not named in the
  // first case. In the last case the unknown NONE also leaves the list without an affection locus,
  // and both problems are reported.
  std::vector<refusal> cases = {
      {{"AFF1", "D1S8", "AFF2", "XAF"},
       {"More than one affection locus: AFF2", "More than one affection locus: XAF"}},
      {{"D1S8", "ABO"}, {"No affection locus for MOSSEL analysis"}},
      {{"D1S8", "NONE", "AFF1"}, {"Unknown locus NONE"}},
      {{"NONE"}, {"Unknown locus NONE", "No affection locus for MOSSEL analysis"}},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.messages[0]);
    // A capture made anew in each pass keeps one case's messages out of the next comparison.
    error_capture errors;
    std::string dir = fresh_dir("mossel_refused");
    name_buffer fn(dir + "/m");
    request req(c.loci);
    float rf[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    ts4parms lp;
    EXPECT_EQ(tp_.output_mossel_par(fn.text, req.size(), req.names(), rf, lp), 0);
    EXPECT_EQ(errors.messages(), c.messages);
    for (short code : errors.codes()) EXPECT_EQ(code, 1);
    EXPECT_EQ(slurp(dir + "/m.uda"), "");
    EXPECT_EQ(slurp(dir + "/m.lda"), "");
  }
}

}  // namespace
