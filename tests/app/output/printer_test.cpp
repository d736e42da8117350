// The printer: its page, drawn in points on the print dialog's paper,
// handed to the print command (its words and options as arguments, no
// shell), a command that cannot run or fails reported, the job's temporary
// file removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>

#include "output_support.h"
#include "print_command.h"

namespace {

class printer_test : public output_test {
 protected:
  void SetUp() override {
    output_test::SetUp();
    const char* t = std::getenv("TMPDIR");
    had_tmpdir_ = t != nullptr;
    if (t) old_tmpdir_ = t;
    tmp_ = path("tmp");
    std::filesystem::create_directories(tmp_);
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (had_tmpdir_)
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    set_printer_command("lpr");
    set_printer_options("");
    printer_data().SetPrintMode(wxPRINT_MODE_PRINTER);
    output_test::TearDown();
  }

  void set_printer_options(const std::string& options) {
    if (auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(printer_data().GetNativeData()))
      native->SetPrinterOptions(wxString::FromUTF8(options.c_str()));
  }

  // A script in the test's directory running body (sh).
  std::string script(const std::string& name, const std::string& body) {
    std::string p = path(name);
    std::ofstream(p) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }

  // A print command that keeps its arguments, one a line, in args.txt and
  // its last argument's file as job.ps.
  std::string capture_command() {
    return script("capture.sh", "for a; do printf '%s\\n' \"$a\" >> '" + path("args.txt") +
                                    "'; last=$a; done\ncp \"$last\" '" + path("job.ps") + "'\n");
  }

  // The job files left in the temporary folder.
  int jobs_left() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp_)) n += e.path().filename().string().rfind("kinloom-print-", 0) == 0;
    return n;
  }

  std::string tmp_;

 private:
  bool had_tmpdir_ = false;
  std::string old_tmpdir_;
};

// The printer's page is drawn in points, as its mapping mode counts: with
// the text lines off, its ink is 4/3 of the PostScript file's at scale 1
// (a 96th of an inch a unit), measured from the paper's top-left corner.
TEST_F(printer_test, page_is_drawn_in_points) {
  if (!have_tool("gs")) GTEST_SKIP() << "Ghostscript is not installed";
  for (short& t : pparms.t_lines) t = 0;
  pparms.inset = 0;
  set_printer_command(capture_command());
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  EXPECT_EQ(jterror.stat(), 0);
  ASSERT_TRUE(file_exists(path("job.ps")));
  EXPECT_EQ(jobs_left(), 0);
  pparms.ps_landscape = 0;
  ASSERT_EQ(batch_draw("F1", 'P'), 1);
  ps_box file = postscript_bbox(path("F1.ps")), printed = postscript_bbox(path("job.ps"));
  ASSERT_TRUE(file.ok) << file.gs_output;
  ASSERT_TRUE(printed.ok) << printed.gs_output;
  // Left, right, top and bottom from the top-left corner of A4 (841 high).
  double f[4] = {file.x0, file.x1, 841 - file.y1, 841 - file.y0};
  double p[4] = {printed.x0, printed.x1, 841 - printed.y1, 841 - printed.y0};
  EXPECT_GT(f[1] - f[0], 50);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k], f[k] * 4 / 3, 0.3) << "side " << k;
}

// Its text is 12 points on that page, and the characters that fit under a
// symbol follow from the sizes in points: 40 units hold four characters of
// "Frank" there, two in the file. Portrait and unscaled whatever the
// PostScript settings, on the print dialog's paper.
TEST_F(printer_test, page_text_and_paper) {
  pparms.ps_landscape = 1;
  pparms.ps_x_scale = 0.5;
  pparms.ps_y_scale = 2;
  pparms.ps_x_trans = 40;
  set_printer_command(capture_command());
  printer_data().SetPaperId(wxPAPER_LETTER);
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  printer_data().SetPaperId(wxPAPER_A4);
  std::string job = read_file(path("job.ps"));
  EXPECT_NE(job.find("\n%%Orientation: Portrait\n"), std::string::npos);
  EXPECT_NE(job.find("\n%%DocumentPaperSizes: Letter\n"), std::string::npos);
  EXPECT_NE(job.find("\n0 792 translate 0.12 0.12 scale\n"), std::string::npos);
  EXPECT_NE(job.find(" 100 scalefont setfont\n"), std::string::npos);  // 12 points
  EXPECT_NE(job.find("(Fran) "), std::string::npos);
  pparms.ps_landscape = 0;
  pparms.ps_x_scale = pparms.ps_y_scale = 1;
  pparms.ps_x_trans = 0;
  ASSERT_EQ(batch_draw("F1", 'P'), 1);
  std::string file = read_file(path("F1.ps"));
  EXPECT_NE(file.find(" 100 scalefont setfont\n"), std::string::npos);
  EXPECT_NE(file.find("(Fr) "), std::string::npos);
  EXPECT_EQ(file.find("(Fran) "), std::string::npos);
}

// The command's own words and the options, split as a shell would split
// them but run without one, then the job's file.
TEST_F(printer_test, command_words_and_options_are_arguments) {
  set_printer_command(capture_command() + " 'first arg' \"x\\\"y\" $HOME;");
  set_printer_options("-o media=A4 -#2");
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  std::vector<std::string> args;
  std::ifstream in(path("args.txt"));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  ASSERT_EQ(args.size(), 7u);
  EXPECT_EQ(args[0], "first arg");
  EXPECT_EQ(args[1], "x\"y");
  EXPECT_EQ(args[2], "$HOME;");
  EXPECT_EQ(args[3], "-o");
  EXPECT_EQ(args[4], "media=A4");
  EXPECT_EQ(args[5], "-#2");
  EXPECT_EQ(std::filesystem::path(args[6]).parent_path(), std::filesystem::path(tmp_));
  EXPECT_EQ(jobs_left(), 0);
}

enum command_kind { MISSING, NOT_EXECUTABLE, SCRIPT };

struct failure_case {
  const char* name;
  command_kind kind;
  const char* body;     // the script's body
  const char* message;  // what the error box shows (for the first two kinds
                        // followed by the command and the system's reason)
};

void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

class printer_failure : public printer_test, public testing::WithParamInterface<failure_case> {};

// A command that cannot be started or does not end well is reported, with
// its own message when it gave one; display gives 0 and the job's file is
// gone.
TEST_P(printer_failure, reported_and_cleaned_up) {
  const failure_case& c = GetParam();
  std::string command = path("print-command");
  std::string expected = c.message;
  if (c.kind == SCRIPT) {
    script("print-command", c.body);
  } else if (c.kind == NOT_EXECUTABLE) {
    std::ofstream(command) << c.body;
    expected += command + ": Permission denied";
  } else {
    expected += command + ": No such file or directory";
  }
  set_printer_command(command);
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = batch_draw("F1", 'I'), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jterror.stat(), ERR_GENERAL);
  EXPECT_EQ(seen.message, expected);
  EXPECT_EQ(jobs_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    commands, printer_failure,
    testing::Values(failure_case{"missing", MISSING, "", "Could not start the print job\n"},
                    failure_case{"not_executable", NOT_EXECUTABLE, "lpr\n", "Could not start the print job\n"},
                    failure_case{"exits_1_saying_why", SCRIPT,
                                 "echo >&2\necho 'lpr: The printer is on fire' >&2\necho more >&2\nexit 1\n",
                                 "Could not start the print job\nlpr: The printer is on fire"},
                    failure_case{"exits_1_silently", SCRIPT, "exit 1\n", "Could not start the print job"},
                    failure_case{"killed", SCRIPT, "kill -9 $$\n", "Could not start the print job"}),
    [](const testing::TestParamInfo<failure_case>& i) { return std::string(i.param.name); });

// An empty command prints nothing and says so.
TEST_F(printer_test, empty_command_is_reported) {
  set_printer_command("  ");
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = batch_draw("F1", 'I'), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "Could not start the print job");
  EXPECT_EQ(jobs_left(), 0);
}

// Printing to a file (as the print dialog may choose) writes the page that
// the command is handed there.
TEST_F(printer_test, print_to_file_writes_the_page) {
  set_printer_command(capture_command());
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  ASSERT_TRUE(file_exists(path("job.ps")));
  std::filesystem::remove(path("job.ps"));
  printer_data().SetPrintMode(wxPRINT_MODE_FILE);
  printer_data().SetFilename(wxString::FromUTF8(path("printed.ps").c_str()));
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  EXPECT_FALSE(file_exists(path("job.ps")));
  std::string printed = read_file(path("printed.ps"));
  EXPECT_NE(printed.find("showpage"), std::string::npos);
  set_printer_command(capture_command());
  printer_data().SetPrintMode(wxPRINT_MODE_PRINTER);
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  EXPECT_EQ(read_file(path("job.ps")), printed);
}

TEST(print_command, words_of_a_command_line) {
  struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"lpr", {"lpr"}},
      {"  lpr  -P office\t-o x ", {"lpr", "-P", "office", "-o", "x"}},
      {"", {}},
      {" \t ", {}},
      {"a 'b c' d", {"a", "b c", "d"}},
      {"a \"b \\\" \\\\ c\" d", {"a", "b \" \\ c", "d"}},
      {"a\\ b c", {"a b", "c"}},
      {"'' x", {"", "x"}},
      {"it's", {"its"}},          // an open quote runs to the end
      {"x'y z'w", {"xy zw"}},
      {"\"a \\n\"", {"a \\n"}},   // within double quotes only \" and \\ are escapes
  };
  for (const auto& c : cases) EXPECT_EQ(command_words(c.line), c.words) << c.line;
}

}  // namespace
