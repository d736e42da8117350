// The printer: its page, drawn in points on the print dialog's paper,
// handed to the print command (its words and options as arguments, no
// shell), a command that cannot run, fails or does not end reported, the
// job's temporary file removed; the print dialog's setup and copies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/textctrl.h>

#include "output_support.h"
#include "print_command.h"
#include "print_setup_dialog.h"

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
    printer_data().SetPaperId(wxPAPER_A4);
    set_print_time_limit(60, 5);
    if (!old_path_.empty()) setenv("PATH", old_path_.c_str(), 1);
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
  // its last argument's file as job.ps (with a tag: args-tag.txt and
  // job-tag.ps).
  std::string capture_command(const std::string& tag = "") {
    std::string suffix = tag.empty() ? "" : "-" + tag;
    return script("capture" + suffix + ".sh", "for a; do printf '%s\\n' \"$a\" >> '" + path("args" + suffix + ".txt") +
                                                  "'; last=$a; done\ncp \"$last\" '" + path("job" + suffix + ".ps") +
                                                  "'\n");
  }

  // The lines of a file.
  std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Puts scripts named lpstat and lpr, as the printing system's client
  // tools would be, first on PATH for the rest of the test.
  void install_client_tools() {
    std::string bin = path("bin");
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/lpstat") << "#!/bin/sh\necho 'device for office: ipp://print.example/ipp/office'\n"
                                      "echo 'device for lab: socket://10.0.0.7'\n";
    std::ofstream(bin + "/lpr") << "#!/bin/sh\nexit 0\n";
    for (const char* tool : {"/lpstat", "/lpr"})
      std::filesystem::permissions(bin + tool, std::filesystem::perms::owner_all);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin + ":" + old_path_).c_str(), 1);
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
  std::string old_path_;
};

// Presses the print dialog's Setup... button as a click on it does.
void press_setup(wxGenericPrintDialog* dlg) {
  wxWindow* button = dlg->FindWindow(wxPRINTID_SETUP);
  if (!button) {
    ADD_FAILURE() << "the print dialog has no Setup... button";
    return;
  }
  wxCommandEvent click(wxEVT_BUTTON, wxPRINTID_SETUP);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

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

// ------------------------------------------------------------ setup

struct setup_case {
  const char* name;
  bool client_tools;  // lpstat and lpr on PATH
  int setup_answer;   // how the setup dialog ends
  int print_answer;   // how the print dialog ends afterwards
};

void PrintTo(const setup_case& c, std::ostream* os) { *os << c.name; }

class printer_setup : public printer_test, public testing::WithParamInterface<setup_case> {};

// Setup... in the print dialog opens the printer's setup (any assertion of
// the library fails the test); what its OK takes prints this job, if the
// print dialog goes on, and every later one, also when the print dialog
// was cancelled; what its Cancel drops is not used.
TEST_P(printer_setup, ok_keeps_and_cancel_drops_the_changes) {
  const setup_case& c = GetParam();
  if (c.client_tools) install_client_tools();
  std::string before = capture_command("before");
  std::string after = capture_command("after");
  set_printer_command(before);
  set_printer_options("-o before");
  int shown = 0;
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 6), expect_text("F1"),
                expect_dialog<wxGenericPrintDialog>([&](wxGenericPrintDialog* d) {
                  press_setup(d);
                  return c.print_answer;
                }),
                expect_dialog<print_setup_dialog>([&](print_setup_dialog* d) {
                  ++shown;
                  EXPECT_EQ(from_wx(d->command->GetValue()), before);
                  EXPECT_EQ(from_wx(d->options->GetValue()), "-o before");
                  EXPECT_EQ(d->values().paper_id, wxPAPER_A4);
                  d->command->ChangeValue(to_wx(after));
                  d->options->ChangeValue(wxASCII_STR("-o media=Letter"));
                  EXPECT_TRUE(d->choose_paper(wxPAPER_LETTER));
                  return c.setup_answer;
                }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(jterror.stat(), 0);
  const bool kept = c.setup_answer == wxID_OK;
  const std::string tag = kept ? "after" : "before";
  const std::string paper = kept ? "%%DocumentPaperSizes: Letter\n" : "%%DocumentPaperSizes: A4\n";
  if (c.print_answer == wxID_OK) {
    EXPECT_FALSE(file_exists(path(kept ? "job-before.ps" : "job-after.ps")));
    ASSERT_TRUE(file_exists(path("job-" + tag + ".ps")));
    EXPECT_NE(read_file(path("job-" + tag + ".ps")).find(paper), std::string::npos);
    std::vector<std::string> args = lines_of(path("args-" + tag + ".txt"));
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0] + " " + args[1], kept ? "-o media=Letter" : "-o before");
    std::filesystem::remove(path("job-" + tag + ".ps"));
    std::filesystem::remove(path("args-" + tag + ".txt"));
  } else {
    EXPECT_FALSE(file_exists(path("job-before.ps")));
    EXPECT_FALSE(file_exists(path("job-after.ps")));
  }
  // The next job, in batch mode.
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  ASSERT_TRUE(file_exists(path("job-" + tag + ".ps")));
  EXPECT_NE(read_file(path("job-" + tag + ".ps")).find(paper), std::string::npos);
  std::vector<std::string> args = lines_of(path("args-" + tag + ".txt"));
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[1], kept ? "media=Letter" : "before");
  EXPECT_EQ(jobs_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    answers, printer_setup,
    testing::Values(setup_case{"ok_then_print", false, wxID_OK, wxID_OK},
                    setup_case{"ok_then_print_with_client_tools", true, wxID_OK, wxID_OK},
                    setup_case{"ok_then_cancel_printing", false, wxID_OK, wxID_CANCEL},
                    setup_case{"cancel_then_print", false, wxID_CANCEL, wxID_OK},
                    setup_case{"cancel_then_print_with_client_tools", true, wxID_CANCEL, wxID_OK},
                    setup_case{"cancel_then_cancel_printing", false, wxID_CANCEL, wxID_CANCEL}),
    [](const testing::TestParamInfo<setup_case>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ copies

struct copies_case {
  const char* name;
  int chosen;             // the print dialog's copies
  const char* asked;      // what the page asks for ("" nothing)
  int pages;              // pages Ghostscript prints of it
};

void PrintTo(const copies_case& c, std::ostream* os) { *os << c.name; }

class printer_copies : public printer_test, public testing::WithParamInterface<copies_case> {};

// The copies chosen in the print dialog are asked for by the page the
// command receives, and printed so by Ghostscript; one copy is the page as
// it is. The next job, in batch mode, is one copy.
TEST_P(printer_copies, the_page_asks_for_the_copies) {
  const copies_case& c = GetParam();
  set_printer_command(capture_command());
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 6), expect_text("F1"), expect_dialog<wxGenericPrintDialog>([&](wxGenericPrintDialog* d) {
                  d->GetPrintDialogData().SetNoCopies(c.chosen);
                  return wxID_OK;
                }));
  EXPECT_EQ(r, 1);
  ASSERT_TRUE(file_exists(path("job.ps")));
  std::string job = read_file(path("job.ps"));
  std::size_t at = job.find("#copies");
  if (*c.asked) {
    EXPECT_NE(job.find(c.asked), std::string::npos);
    EXPECT_LT(at, job.find("%%Page: 1 1"));
    // Ghostscript prints the page that many times.
    command_result gs = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pngmono -r20 -sOutputFile='" +
                                         path("copy-%d.png") + "' '" + path("job.ps") + "'");
    EXPECT_EQ(gs.status, 0) << gs.out;
    for (int i = 1; i <= c.pages; ++i) EXPECT_TRUE(file_exists(path("copy-" + std::to_string(i) + ".png"))) << i;
    EXPECT_FALSE(file_exists(path("copy-" + std::to_string(c.pages + 1) + ".png")));
  } else {
    EXPECT_EQ(at, std::string::npos);
  }
  std::filesystem::remove(path("job.ps"));
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  std::string next = read_file(path("job.ps"));
  EXPECT_EQ(next.find("#copies"), std::string::npos);
  if (!*c.asked) EXPECT_EQ(job, next);  // one copy: the page as it is
}

INSTANTIATE_TEST_SUITE_P(
    counts, printer_copies,
    testing::Values(copies_case{"one", 1, "", 1}, copies_case{"three", 3, "\n/#copies 3 def\n", 3},
                    copies_case{"none_typed", 0, "", 1}, copies_case{"negative", -2, "", 1}),
    [](const testing::TestParamInfo<copies_case>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ a command that does not end

// Whether process pid has ended (gone, or a zombie nobody has reaped).
bool process_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t paren = text.rfind(')');
  return text.empty() || paren == std::string::npos || text.compare(paren + 1, 3, " Z ") == 0 ||
         text.compare(paren + 1, 3, " X ") == 0;
}

// Polls (about five seconds at most) until done() holds.
template <class F>
bool eventually(F done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    usleep(10 * 1000);
  }
  return done();
}

// The pid in a file, 0 when there is none (yet).
pid_t pid_in(const std::string& file) {
  std::ifstream in(file);
  long pid = 0;
  in >> pid;
  return static_cast<pid_t>(pid);
}

struct hang_case {
  const char* name;
  const char* body;  // the command's script (DIR the test's directory): child.pid gets
                     // the pid of what it starts, finished is made when it ends by itself
};

void PrintTo(const hang_case& c, std::ostream* os) { *os << c.name; }

class printer_hang : public printer_test, public testing::WithParamInterface<hang_case> {};

// A command that has not ended within the time limit is ended with the
// whole of its process group (TERM, KILL a grace time later for one that
// ignores TERM), reported with its own line, and its page removed.
TEST_P(printer_hang, ended_after_the_time_limit) {
  const hang_case& c = GetParam();
  std::string body = c.body;
  for (std::size_t at; (at = body.find("DIR")) != std::string::npos;) body.replace(at, 3, dir_.string());
  set_printer_command(script("hanging.sh", body));
  set_print_time_limit(0.5, 0.5);
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = batch_draw("F1", 'I'), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jterror.stat(), ERR_GENERAL);
  EXPECT_EQ(seen.message, "Could not start the print job\nThe print command did not finish within 0.5 seconds");
  EXPECT_EQ(jobs_left(), 0);
  pid_t child = pid_in(path("child.pid"));
  ASSERT_GT(child, 0);
  EXPECT_TRUE(eventually([&] { return process_ended(child); })) << "what the command started still runs";
  EXPECT_FALSE(file_exists(path("finished"))) << "the command was not ended: it finished";
}

INSTANTIATE_TEST_SUITE_P(
    commands, printer_hang,
    testing::Values(
        hang_case{"ends_on_term", "(sleep 30; touch DIR/finished) & echo $! > DIR/child.pid\ntrap 'exit 0' TERM\nwait\n"
                                  "touch DIR/finished\n"},
        hang_case{"ignores_term", "trap '' TERM\n(sleep 30; touch DIR/finished) & echo $! > DIR/child.pid\nwait\nwait\n"
                                  "touch DIR/finished\n"},
        hang_case{"closes_standard_error",
                  "exec 2>&-\n(sleep 30; touch DIR/finished) & echo $! > DIR/child.pid\nwait\ntouch DIR/finished\n"},
        hang_case{"stopped",
                  "(sleep 30; touch DIR/finished) & echo $! > DIR/child.pid\nkill -STOP $$\nwait\ntouch DIR/finished\n"}),
    [](const testing::TestParamInfo<hang_case>& i) { return std::string(i.param.name); });

// The text area of the console titled title, read without bringing it up
// to date; "" when there is none.
std::string console_text_as_shown(const char* title) {
  for (wxWindow* w : wxTopLevelWindows) {
    if (w->GetLabel() != wxASCII_STR(title)) continue;
    for (wxWindow* child : w->GetChildren())
      if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return from_wx(text->GetValue());
  }
  return std::string();
}

// The windows are painted while the command runs, the consoles showing
// their latest text.
TEST_F(printer_test, windows_paint_while_the_command_runs) {
  wxFrame* window = new wxFrame(nullptr, wxID_ANY, wxASCII_STR("painted"), wxDefaultPosition, wxSize(200, 100));
  int paints = 0;
  window->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(window);
    ++paints;
  });
  window->Show();
  EXPECT_TRUE(pump_events_until([&] { return paints > 0; }, 10));
  set_printer_command(script("slow.sh", "sleep 1\n"));
  paints = 0;
  window->Refresh();
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  EXPECT_GT(paints, 0);
  EXPECT_NE(console_text_as_shown("KINLOOM input").find("*** In batch mode:  Reading input from file ***"),
            std::string::npos);
  window->Destroy();
  pump_events();
}

// ------------------------------------------------------------ the program ended meanwhile

struct signal_case {
  const char* name;
  int sig;
};

void PrintTo(const signal_case& c, std::ostream* os) { *os << c.name; }

class print_command_signal : public printer_test, public testing::WithParamInterface<signal_case> {};

// A process printing a page is ended by a signal while the command runs:
// the page's file is removed, the command (and what it started) ended, and
// the process ends by that signal.
TEST_P(print_command_signal, page_removed_and_command_ended) {
  const signal_case& c = GetParam();
  std::string command = script("waiting.sh", "sleep 30 & echo $! > '" + path("child.pid") + "'\necho \"$1\" > '" +
                                                 path("page.tmp") + "'\nmv '" + path("page.tmp") + "' '" +
                                                 path("page.txt") + "'\nwait\n");
  pid_t printing = fork();
  ASSERT_GE(printing, 0);
  if (printing == 0) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
    std::string message;
    bool ok = print_page(command, "%!PS\nshowpage\n", &message);
    _exit(ok ? 0 : 1);
  }
  ASSERT_TRUE(eventually([&] { return file_exists(path("page.txt")) && pid_in(path("child.pid")) > 0; }));
  std::string page = lines_of(path("page.txt")).at(0);
  pid_t child = pid_in(path("child.pid"));
  EXPECT_TRUE(file_exists(page));
  kill(printing, c.sig);
  int status = 0;
  ASSERT_EQ(waitpid(printing, &status, 0), printing);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << "status " << status;
  EXPECT_FALSE(file_exists(page));
  EXPECT_EQ(jobs_left(), 0);
  EXPECT_TRUE(eventually([&] { return process_ended(child); })) << "the command still runs";
}

INSTANTIATE_TEST_SUITE_P(signals, print_command_signal,
                         testing::Values(signal_case{"term", SIGTERM}, signal_case{"int", SIGINT},
                                         signal_case{"hup", SIGHUP}),
                         [](const testing::TestParamInfo<signal_case>& i) { return std::string(i.param.name); });

// An ignored signal stays ignored while a page prints: the job goes on.
TEST_F(printer_test, an_ignored_signal_stays_ignored) {
  std::string command = script("brief.sh", "touch '" + path("started") + "'\nsleep 1\n");
  pid_t printing = fork();
  ASSERT_GE(printing, 0);
  if (printing == 0) {
    signal(SIGHUP, SIG_IGN);
    std::string message;
    bool ok = print_page(command, "%!PS\nshowpage\n", &message);
    _exit(ok ? 0 : 1);
  }
  ASSERT_TRUE(eventually([&] { return file_exists(path("started")); }));
  kill(printing, SIGHUP);
  int status = 0;
  ASSERT_EQ(waitpid(printing, &status, 0), printing);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(jobs_left(), 0);
}

}  // namespace
