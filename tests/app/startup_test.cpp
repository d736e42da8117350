// The start-up steps: the argument scan, the bad-switch rule, the messages
// and prompts, the configuration path, the command-file loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include <wx/prntbase.h>

#include "app_fixture.h"
#include "error_capture.h"

namespace {

// An argument vector the way main gets it.
struct argv_holder {
  // Copies the strings first and then collects pointers into its own copies, so text must not
  // change afterwards and the holder should stay where it was built: the pointers of a copy would
  // still lead into the first holder's strings.
  explicit argv_holder(const std::vector<std::string>& args) : text(args) {
    for (std::string& a : text) ptrs.push_back(&a[0]);
    // The closing null pointer main's argv has; argc leaves it out because it counts the strings.
    ptrs.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(text.size()); }
  char** argv() { return ptrs.data(); }
  std::vector<std::string> text;
  std::vector<char*> ptrs;
};

// A command line, program name first, with what the three scanning functions should make of it.
struct scan_case {
  std::vector<std::string> args;
  // Index of the first argument after the program name and the pedigree file, if there is one.
  // Without further arguments it equals argc: 1 for the bare program, 2 for the program and
  // "a.dat".
  int first_switch;
  const char* pedigree_file;  // null: none
  short accepted;
  const char* bad;  // the argument reported as a bad switch; null: none
};

// The quotes make empty arguments visible in a failure message.
void PrintTo(const scan_case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << '"' << a << "\" ";
}

class argument_scan : public testing::TestWithParam<scan_case> {};

TEST_P(argument_scan, switches_and_pedigree_file) {
  const scan_case& c = GetParam();
  argv_holder a(c.args);
  EXPECT_EQ(first_switch_index(a.argc(), a.argv()), c.first_switch);
  const char* file = pedigree_file_argument(a.argc(), a.argv());
  // Null and an empty string are different results: an empty first argument still counts as the
  // pedigree file, so its row expects "" and not null.
  if (c.pedigree_file) {
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, c.pedigree_file);
  } else {
    EXPECT_EQ(file, nullptr);
  }
  error_capture cap;
  EXPECT_EQ(apply_switches(a.argc(), a.argv()), c.accepted);
  if (c.bad) {
    // ASSERT, so that the test ends here when nothing was reported and does not index an empty
    // list.
    ASSERT_EQ(cap.count(), 1u);  // the scan stops at the first bad argument
    // Unlike do_switch's report, this one carries no help text. Built by joining strings, it also
    // demands that "100%s%n" come through literally and not as a format.
    EXPECT_EQ(cap.messages()[0], std::string("\nBad switch: ") + c.bad + "\n");
    EXPECT_EQ(cap.codes()[0], ERR_GENERAL);
  } else {
    EXPECT_EQ(cap.count(), 0u);
  }
}

// In "a.dat -b word more" the switches start at index 2, -b is taken, "word" is reported and
// "more" is not. The pedigree file counts just as the first argument: in "-b a.dat" the file name
// is itself the bad argument.
INSTANTIATE_TEST_SUITE_P(
    args, argument_scan,
    testing::Values(scan_case{{"kinloomw"}, 1, nullptr, 1, nullptr},
                    scan_case{{"kinloomw", "a.dat"}, 2, "a.dat", 1, nullptr},
                    scan_case{{"kinloomw", "-b"}, 1, nullptr, 1, nullptr},
                    scan_case{{"kinloomw", "a.dat", "-b", "-t"}, 2, "a.dat", 1, nullptr},
                    scan_case{{"kinloomw", "a.dat", "word"}, 2, "a.dat", 0, "word"},
                    scan_case{{"kinloomw", "a.dat", "-b", "word", "more"}, 2, "a.dat", 0, "word"},
                    scan_case{{"kinloomw", "-b", "a.dat"}, 1, nullptr, 0, "a.dat"},
                    scan_case{{"kinloomw", "", "-b"}, 2, "", 1, nullptr},
                    scan_case{{"kinloomw", "a.dat", ""}, 2, "a.dat", 0, ""},
                    scan_case{{"kinloomw", "a.dat", "100%s%n"}, 2, "a.dat", 0, "100%s%n"}));

// The bad-switch report as the program shows it: through help_message, in
// an untitled message box.
TEST_F(app_test, bad_switch_shown_in_untitled_box) {
  // Makes help_message the display of the errors; the report would not reach the message box
  // without it.
  install_messages();
  argv_holder a({"kinloomw", "a.dat", "word"});
  seen_dialog seen;
  // Starts at 1, so that the 0 expected below must come from apply_switches.
  short ok = 1;
  wxTEST_DIALOG(ok = apply_switches(a.argc(), a.argv()), expect_message(wxOK, &seen));
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(seen.message, "\nBad switch: word\n");
  EXPECT_EQ(seen.caption, "");
  // The mask keeps the button bits alone, so an icon or other style bit does not matter.
  EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxOK);
  // Closing the box does not clear the error; it stays pending.
  EXPECT_EQ(jterror.stat(), ERR_GENERAL);
}

TEST_F(app_test, install_messages_sets_warning_mode_display_and_history) {
  install_messages();
  EXPECT_EQ(jterror.is_fatal(), 0);
  EXPECT_EQ(jterror.get_display(), &help_message);
  EXPECT_EQ(input_window.get_history_size(), 1000);
  EXPECT_NE(input_window.get_history(), nullptr);
}

// help_message formats a message of any length and shows bytes that are not
// UTF-8 as Latin-1.
struct help_case {
  // A format with one %s, its argument, and the text the box should show, in UTF-8.
  const char* name;
  std::string format;
  std::string arg;
  std::string shown;
};

void PrintTo(const help_case& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because app_test already brings the gtest base
// class; TestWithParam would add a second one.
class help_message_test : public app_test, public testing::WithParamInterface<help_case> {};

// 2,400 characters in forty lines of 59 and a line break.
std::string make_forty_lines() {
  std::string s;
  for (int i = 0; i < 40; ++i) s += std::string(59, 'x') + "\n";
  return s;
}
const std::string forty_lines = make_forty_lines();

TEST_P(help_message_test, shows_the_whole_text) {
  const help_case& c = GetParam();
  seen_dialog seen;
  wxTEST_DIALOG(show_help(c.format.c_str(), c.arg.c_str()), expect_message(wxOK, &seen));
  // One box even for the long text: it must not be split over several.
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.message, c.shown);
  EXPECT_EQ(seen.caption, "");
  EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxOK);
}

// In the latin1 row the byte FC is not valid UTF-8, so it is read as Latin-1 and shown as the two
// bytes C3 BC. The last row adds "!" after the 2,400 characters, so a cut anywhere would be seen.
INSTANTIATE_TEST_SUITE_P(
    texts, help_message_test,
    testing::Values(help_case{"plain", "Could not open file %s\n", "a.dat", "Could not open file a.dat\n"},
                    help_case{"utf8", "%s", "M\xc3\xbcller", "M\xc3\xbcller"},
                    help_case{"latin1", "%s", "M\xfcller", "M\xc3\xbcller"},
                    // Longer than the 2000 characters of old, and still fits the screen.
                    help_case{"longer_than_2000", "%s!", forty_lines, forty_lines + "!"}),
    [](const testing::TestParamInfo<help_case>& i) { return std::string(i.param.name); });

// Gives an empty string while the console has no text window.
std::string console_text() {
  wxTextCtrl* t = prompt_window.get_textwin();
  return t ? from_wx(t->GetValue()) : std::string();
}

TEST_F(app_test, prompt_clears_the_console_first_and_vlog_appends) {
  prompt("%d read OK", 3);
  EXPECT_EQ(console_text(), "3 read OK");
  prompt("%d read OK", 4);
  EXPECT_EQ(console_text(), "4 read OK");
  jterror.warn();
  jterror.set_display(vlog);
  jterror(ERR_DATA, "Parents added for %s\n", "A1");
  jterror(ERR_DATA, "Parents added for %s\n", "A2");
  // The prompt has no line break at its end, yet the first logged line starts on a new line;
  // between the two logged lines there is no extra break.
  EXPECT_EQ(console_text(), "4 read OK\nParents added for A1\nParents added for A2\n");
  std::string long_line(3000, 'y');
  prompt("%s", long_line.c_str());
  // Shows two things: 3,000 characters are not cut, and the prompt has cleared the logged lines.
  EXPECT_EQ(console_text(), long_line);
}

TEST(printing, library_postscript_printing_selected) {
  select_printing();
  wxPrintFactory* factory = wxPrintFactory::GetFactory();
  ASSERT_NE(factory, nullptr);
  // Compares the exact class, so a factory derived from wxNativePrintFactory would fail too.
  EXPECT_TRUE(typeid(*factory) == typeid(wxNativePrintFactory));
}

TEST(program_config, beside_the_executable) {
  // On Linux this link leads to the running binary, which gives the expected directory
  // independently of argv[0].
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string want = self.parent_path().string() + "/kinloom.cfg";
  // The given name must have no influence, whether it is a bare name, a path elsewhere, a Windows
  // path or empty.
  for (const char* argv0 : {"kinloomw", "C:\\KINLOOM\\KINLOOMW.EXE", "/elsewhere/kinloomw", "", "\\"}) {
    EXPECT_EQ(program_config_path(argv0), want) << argv0;
  }
  EXPECT_EQ(program_config_path(nullptr), want);
  EXPECT_EQ(program_directory("x"), self.parent_path().string());
}

TEST(program_config, file_readable) {
  std::string path = testing::TempDir() + "kinloom_readable.cfg";
  // Removes what an earlier run may have left, or the first check would find a file.
  std::remove(path.c_str());
  EXPECT_EQ(file_readable(path), 0);
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // The file is empty, which still counts as readable.
  EXPECT_EQ(file_readable(path), 1);
  std::remove(path.c_str());
  EXPECT_EQ(file_readable(""), 0);
}

// The batch loop always leaves the command file closed, whether it ran to
// its end or an error was pending.
TEST_F(app_test, batch_loop_closes_the_command_file) {
  for (bool error_pending : {false, true}) {
    SCOPED_TRACE(error_pending);
    error_capture cap;
    input_file = std::tmpfile();
    ASSERT_NE(input_file, nullptr);
    std::fputs("A1\nA2\n", input_file);
    // Back to the start, since the loop reads through the same stream that was just written; C
    // also requires a reposition or flush between writing and reading.
    std::rewind(input_file);
    if (error_pending) jterror(ERR_DATA, "pending");
    run_batch();
    EXPECT_EQ(input_file, nullptr);
  }
  run_batch();  // nothing open: nothing to do
  EXPECT_EQ(input_file, nullptr);
}

}  // namespace
