// Run scripts: the three forms for an MLINK run and for LINKMAP runs with a
// skipped inner position, compared with reviewed files line for line; the
// Unix forms checked by the shell; the names a script refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "export_support.h"

namespace {

// Exercises the three run script writers of tessera_pedigree through write_script and reads their
// output back as text. A test sets up an error_capture and a scratch_dir, calls a writer, then
// checks the return value (1 written, 0 refused), the file and the captured reports. The file name
// travels in a writable buffer, because a successful writer leaves it there without its extension;
// the tests therefore keep the original name for opening the file. Two parameter tables hold
// accepted and refused input, and single tests cover naming, separators and limits.
enum class form { dos, unix_sh, tsp };

struct script_case {
  const char* name;
  form kind;
  const char* file;      // the script written (in a scratch directory)
  const char* expected;  // the reviewed script under tests/data/linkage/scripts
  std::vector<std::string> loci;
  // Two values fewer than there are loci: one for three loci, two for four. An empty vector
  // reaches the writer as a null pointer.
  std::vector<float> rf;
  float sexratio;
  const char* linkpath;
  short use_mlink;
  // Has no effect for form::dos, since output_bat takes no such argument.
  short sex_linked;
};

// GoogleTest picks this up by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const script_case& c, std::ostream* os) { *os << c.name; }

// Passes one set of arguments to the writer of the chosen form and returns that writer's result.
// fn must be a writable buffer, as the writer shortens it in place.
short write_script(form kind, char* fn, std::vector<std::array<char, 5>>& n, std::vector<float>& rf, float sexratio,
                   const char* linkpath, short use_mlink, short sex_linked) {
  tessera_pedigree tp("X", 2);
  char path[128];
  std::snprintf(path, sizeof path, "%s", linkpath);
  short count = static_cast<short>(n.size());
  // data() of an empty vector need not be null, so the case without values is turned into a null
  // pointer here.
  float* r = rf.empty() ? nullptr : rf.data();
  switch (kind) {
    case form::dos:
      return tp.output_bat(fn, count, name_ptr(n), r, sexratio, path, use_mlink);
    case form::unix_sh:
      return tp.output_script(fn, count, name_ptr(n), r, sexratio, path, use_mlink, sex_linked);
    default:
      return tp.output_tsp_script(fn, count, name_ptr(n), r, sexratio, path, use_mlink, sex_linked);
  }
}

class RunScript : public testing::TestWithParam<script_case> {};

TEST_P(RunScript, MatchesTheReviewedScript) {
  const script_case& c = GetParam();
  error_capture errors;
  scratch_dir dir;
  auto n = names(c.loci);
  std::vector<float> rf = c.rf;
  char fn[64];
  std::snprintf(fn, sizeof fn, "%s", c.file);
  // ASSERT, because the checks below read the file that this call writes.
  ASSERT_EQ(write_script(c.kind, fn, n, rf, c.sexratio, c.linkpath, c.use_mlink, c.sex_linked), 1);
  // On success the buffer holds the name up to its first dot: mlinktsp2.tsp comes back as
  // mlinktsp2. That is why the file is opened through c.file from here on.
  EXPECT_EQ(std::string(fn), std::string(c.file).substr(0, std::string(c.file).find('.')));
  const std::string got = file_text(c.file);
  const std::string want = file_text(std::string(KINLOOM_TEST_DATA) + "/linkage/scripts/" + c.expected);
  // An empty reference text would match an empty script, so the comparison must not go ahead with
  // one.
  ASSERT_FALSE(want.empty());
  // Line by line, so that a difference names its line.
  std::vector<std::string> gl, wl;
  // Each piece keeps its newline, so a CR LF against a bare LF shows up as a difference. Text
  // after the last newline becomes a piece of its own: "a\r\nb" gives "a\r\n" and "b".
  auto split = [](const std::string& s, std::vector<std::string>& out) {
    size_t at = 0;
    while (at < s.size()) {
      size_t nl = s.find('\n', at);
      out.push_back(s.substr(at, nl == std::string::npos ? std::string::npos : nl + 1 - at));
      at = nl == std::string::npos ? s.size() : nl + 1;
    }
  };
  split(got, gl);
  split(want, wl);
  // Stops at the shorter text; extra or absent lines are caught by the size check that follows.
  for (size_t i = 0; i < gl.size() && i < wl.size(); i++) EXPECT_EQ(gl[i], wl[i]) << "line " << i + 1;
  EXPECT_EQ(gl.size(), wl.size());
  EXPECT_EQ(got, want);
  if (c.kind == form::dos) {
    // CR LF after every line; the last line, a label, ends the file.
    for (size_t i = 0; i + 1 < gl.size(); i++)
      EXPECT_TRUE(gl[i].size() >= 2 && gl[i].compare(gl[i].size() - 2, 2, "\r\n") == 0) << "line " << i + 1;
  } else {
    EXPECT_EQ(got.find('\r'), std::string::npos);
    // back() on an empty string is undefined, so an empty script has to end the test here.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), '\n');
    // sh -n parses the script without running its commands, so neither the linkage programs nor
    // their input files are needed. The tsp form goes through the same check.
    std::string cmd = std::string("sh -n ") + c.file;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  EXPECT_EQ(errors.count(), 0u);
}

const std::vector<std::string> THREE = {"DIS", "M1", "M2"};
const std::vector<std::string> FOUR = {"DIS", "M1", "M2", "M3"};

// The MLINK rows use three loci and one value, the LINKMAP rows four loci and two values. The
// string in front doubles as the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, RunScript,
    testing::Values(
        script_case{"dos_mlink", form::dos, "mlink.bat", "mlink.bat", THREE, {0.05f}, 1.0f, "C:\\LINKAGE", 1, 0},
        script_case{"unix_mlink", form::unix_sh, "mlink.sh", "mlink.sh", THREE, {0.05f}, 1.0f, "/usr/bin", 1, 0},
        script_case{"tsp_mlink", form::tsp, "mlink.tsp", "mlink.tsp", THREE, {0.05f}, 1.0f, "/usr/bin", 1, 0},
        script_case{"tsp_mlink_sexratio", form::tsp, "mlinktsp2.tsp", "mlink_sexratio.tsp", THREE, {0.05f}, 2.0f, "", 1,
                    0},
        script_case{"dos_linkmap", form::dos, "linkmap.bat", "linkmap.bat", FOUR, {0.1f, 0.001f}, 1.5f, "", 0, 0},
        script_case{"unix_linkmap", form::unix_sh, "linkmap.sh", "linkmap.sh", FOUR, {0.1f, 0.001f}, 1.5f, "", 0, 1},
        script_case{"tsp_linkmap", form::tsp, "linkmap.tsp", "linkmap.tsp", FOUR, {0.1f, 0.001f}, 1.5f, "", 0, 1}),
    [](const testing::TestParamInfo<script_case>& i) { return std::string(i.param.name); });

// Writes a script of the form into the scratch directory and returns it.
std::string script_of(form kind, std::vector<std::string> loci, std::vector<float> rf, const char* linkpath,
                      short use_mlink, const char* file = "run.x") {
  auto n = names(loci);
  // The writer shortens fn, so the text is read back through file, which stays untouched.
  char fn[128];
  std::snprintf(fn, sizeof fn, "%s", file);
  // A refused script gives an empty string. A test for absent text would pass on that, so callers
  // should also look for text that must be present.
  if (!write_script(kind, fn, n, rf, 1.0f, linkpath, use_mlink, 0)) return "";
  return file_text(file);
}

// use_mlink is 0 in both calls, yet with two loci no LINKMAP command may appear. The search for
// the echo line comes first and proves that a script was written at all.
TEST(RunScripts, TwoLociRunMlinkWhateverIsAsked) {
  error_capture errors;
  scratch_dir dir;
  std::string s = script_of(form::dos, {"DIS", "M1"}, {}, "", 0);
  EXPECT_NE(s.find("ECHO 0 >> $$$SETUP.TMP\r\n"), std::string::npos);
  EXPECT_EQ(s.find("LINKMAP"), std::string::npos);
  s = script_of(form::unix_sh, {"DIS", "M1"}, {}, "", 0);
  EXPECT_NE(s.find("echo 0 >> setup.tmp\n"), std::string::npos);
  EXPECT_EQ(s.find("linkmap"), std::string::npos);
}

TEST(RunScripts, ProgramDirectoryGetsOneSeparator) {
  error_capture errors;
  scratch_dir dir;
  EXPECT_NE(script_of(form::unix_sh, {"A", "B"}, {}, "/opt/link", 1).find("if /opt/link/setup @setup.tmp\n"),
            std::string::npos);
  EXPECT_NE(script_of(form::unix_sh, {"A", "B"}, {}, "/opt/link/", 1).find("if /opt/link/setup @setup.tmp\n"),
            std::string::npos);
  // The line ends around the command pin it to a whole line, so a doubled backslash or a stray
  // prefix would not match. With an empty path the bare program name is expected.
  EXPECT_NE(script_of(form::dos, {"A", "B"}, {}, "LINK\\", 1).find("\r\nLINK\\MLINK\r\n"), std::string::npos);
  EXPECT_NE(script_of(form::dos, {"A", "B"}, {}, "", 1).find("\r\nMLINK\r\n"), std::string::npos);
}

// The name has a dot in its directory and two in its last part. Cutting at the first dot of the
// whole path would give "a", cutting at the last dot "a.b/run.one"; the right base is "a.b/run".
TEST(RunScripts, BaseIsCutAtTheFirstDotOfTheFileName) {
  error_capture errors;
  scratch_dir dir;
  // The directory must exist first, as a script in an absent directory cannot be created.
  ASSERT_EQ(system("mkdir a.b"), 0);
  auto n = names({"A", "B"});
  std::vector<float> rf;
  char fn[128] = "a.b/run.one.sh";
  ASSERT_EQ(write_script(form::unix_sh, fn, n, rf, 1.0f, "", 1, 0), 1);
  EXPECT_STREQ(fn, "a.b/run");
  std::string s = file_text("a.b/run.one.sh");
  EXPECT_NE(s.find("cp a.b/run.ppd pppedin \n"), std::string::npos);
  EXPECT_NE(s.find("cat outfile.dat >> a.b/run.res\n"), std::string::npos);
}

TEST(RunScripts, NameEntryWithoutItsZeroIsCutAtFourBytes) {
  error_capture errors;
  scratch_dir dir;
  // The last entry fills all five bytes of its slot, and the array ends
  // there.
  std::unique_ptr<char[][5]> entries(new char[2][5]);
  std::memcpy(entries[0], "DIS\0\0", 5);
  // Five characters and no terminating zero: reading this entry as an ordinary string would run
  // past the end of the allocation. Four characters are used, so M1234 appears as M123.
  std::memcpy(entries[1], "M1234", 5);
  tessera_pedigree tp("X", 2);
  char fn[32] = "cut.sh";
  char path[4] = "";
  ASSERT_EQ(tp.output_script(fn, 2, entries.get(), nullptr, 1.0f, path, 1, 0), 1);
  EXPECT_NE(file_text("cut.sh").find("echo Run   1 - MLINK : DIS M123 \n"), std::string::npos);
  EXPECT_EQ(errors.count(), 0u);
}

struct refused_name {
  const char* name;
  form kind;
  const char* file;
  const char* locus;
  const char* linkpath;
  // For a file name this is the base without its extension, "x;rm" for "x;rm.sh"; a locus or a
  // path is shown whole.
  const char* shown;  // the name in the message
};

void PrintTo(const refused_name& c, std::ostream* os) { *os << c.name; }

class RunScriptRefusal : public testing::TestWithParam<refused_name> {};

TEST_P(RunScriptRefusal, WritesNothing) {
  const refused_name& c = GetParam();
  error_capture errors;
  scratch_dir dir;
  auto n = names({"DIS", c.locus});
  std::vector<float> rf;
  char fn[128];
  std::snprintf(fn, sizeof fn, "%s", c.file);
  EXPECT_EQ(write_script(c.kind, fn, n, rf, 1.0f, c.linkpath, 1, 0), 0);
  // ASSERT, since the next two lines index the first report.
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  EXPECT_EQ(errors.messages()[0], std::string("Name not allowed in a run script: ") + c.shown);
  EXPECT_FALSE(file_exists(c.file));
}

// Some characters depend on the form: a slash is refused in a DOS path, a backslash or colon in a
// Unix one, while C:\LINKAGE is accepted for DOS in the table above. A leading dash matters
// because the base starts file arguments of commands such as cp, which would take it for an
// option. The last two rows use bytes above 127, one as a single byte and one as a two-byte
// sequence.
INSTANTIATE_TEST_SUITE_P(
    Names, RunScriptRefusal,
    testing::Values(refused_name{"base_with_semicolon", form::unix_sh, "x;rm.sh", "M1", "", "x;rm"},
                    refused_name{"base_with_blank", form::unix_sh, "my run.sh", "M1", "", "my run"},
                    refused_name{"base_with_dollar", form::tsp, "$(id).sh", "M1", "", "$(id)"},
                    refused_name{"base_with_backquote", form::dos, "`x`.bat", "M1", "", "`x`"},
                    refused_name{"base_starting_with_dash", form::unix_sh, "-rf.sh", "M1", "", "-rf"},
                    refused_name{"locus_with_semicolon", form::unix_sh, "run.sh", "a;b", "", "a;b"},
                    refused_name{"locus_with_redirect", form::dos, "run.bat", "a>b", "", "a>b"},
                    refused_name{"locus_with_pipe", form::tsp, "run.sh", "a|b", "", "a|b"},
                    refused_name{"path_with_blank", form::unix_sh, "run.sh", "M1", "/opt/my link", "/opt/my link"},
                    refused_name{"path_with_ampersand", form::dos, "run.bat", "M1", "C:\\A&B", "C:\\A&B"},
                    refused_name{"dos_path_with_slash", form::dos, "run.bat", "M1", "/bin", "/bin"},
                    refused_name{"unix_path_with_backslash", form::unix_sh, "run.sh", "M1", "a\\b", "a\\b"},
                    refused_name{"unix_path_with_colon", form::unix_sh, "run.sh", "M1", "C:/x", "C:/x"},
                    refused_name{"locus_with_latin1_letter", form::unix_sh, "run.sh", "M\xe9", "", "M\xe9"},
                    refused_name{"base_with_utf8_letter", form::dos, "r\xc3\xa9.bat", "M1", "", "r\xc3\xa9"}),
    [](const testing::TestParamInfo<refused_name>& i) { return std::string(i.param.name); });

TEST(RunScripts, ScriptThatCannotBeCreatedIsReported) {
  error_capture errors;
  scratch_dir dir;
  auto n = names({"A", "B"});
  std::vector<float> rf;
  // No such directory exists in the scratch directory, so opening fails. The message carries the
  // full name with its extension, unlike the message for a refused name.
  char fn[128] = "missing/run.sh";
  EXPECT_EQ(write_script(form::unix_sh, fn, n, rf, 1.0f, "", 1, 0), 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_EQ(errors.codes()[0], ERR_DATA);
  EXPECT_EQ(errors.messages()[0], "Could not open file missing/run.sh\n");
}

TEST(RunScripts, LociOutsideOneToAHundredAreRefused) {
  error_capture errors;
  scratch_dir dir;
  // One locus above the limit of 100, with 99 values to match, so that the count is what gets
  // refused.
  std::vector<std::string> many(101, "M");
  std::vector<float> rf(99, 0.1f);
  auto n = names(many);
  char fn[64] = "run.sh";
  EXPECT_EQ(write_script(form::unix_sh, fn, n, rf, 1.0f, "", 0, 0), 0);
  EXPECT_EQ(errors.codes()[0], ERR_LIMIT);
  EXPECT_FALSE(file_exists("run.sh"));
}

}  // namespace
