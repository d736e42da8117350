// Switch texts against the settings they leave, the messages they report
// and do_switch's result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "error_capture.h"
#include "kinloom.h"
#include "settings_support.h"
#include "startup.h"
#include "switches.h"
#include "temp_files.h"

namespace {

// A configuration file with a short mixed-case name holding sym_h 99.
std::string mixed_case_config() {
  // The static path makes the file get saved on the first call; later calls hand back the same
  // name.
  static std::string path;
  if (path.empty()) {
    // The path is kept short on purpose: with a seven-digit process id, "-c" and the path make 2 +
    // 7 + 7 + 6 = 22 characters, below the cut at 30. The process id keeps test processes running
    // side by side apart, and the mixed case makes the upper-case form a different file name.
    path = "/tmp/kl" + std::to_string(getpid()) + "My.cfg";
    pedparms p;
    p.sym_h = 99;
    error_capture cap;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns a string.
    EXPECT_EQ(p.save(path.c_str(), "1.8"), 1);
  }
  return path;
}

// A directory for the long file names of -c, -f and -m, so that each name
// with its path holds more than 30 characters (the rule for other tokens).
std::string long_names_dir() {
  // Made once per process; the callers append a bare file name, so the trailing slash set below
  // has to stay.
  static std::string dir;
  if (dir.empty()) {
    dir = testing::TempDir() + "kl_long_names_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
  }
  return dir;
}

// A configuration file with a long, mixed-case name, holding sym_h 77; a
// "-u" stands after the 30th character of its switch.
std::string long_config() {
  static std::string path;
  if (path.empty()) {
    // The "-u" near the end is a probe: if the switch were cut at 30 characters, the rest of the
    // name could be read as a further switch and unsex would differ from the expected record.
    path = long_names_dir() + "Settings_Of_The_Whole-Family-u.cfg";
    pedparms p;
    p.sym_h = 77;
    error_capture cap;
    EXPECT_EQ(p.save(path.c_str(), "1.8"), 1);
  }
  return path;
}

// Gives the form in which reports echo a switch, for building the expected messages. The cast to
// unsigned char is needed because toupper is undefined for negative values, which bytes above 127
// are where char is signed.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Expected report of an unknown switch. The token comes without its dash and already in capitals,
// as do_switch echoes it: "-xq" is reported as "XQ". The whole help text follows it.
const std::string bad_switch_text(const std::string& token) {
  return "\nBad switch: -" + token + "\n" + flag_help_str + "\n";
}

// One row of the table: a text for do_switch and what it should leave behind. The expected
// settings are given as a change to a default record, so a row names just the fields that should
// differ and the comparison still covers the others.
struct switch_case {
  const char* name;
  std::string text;
  std::function<void(pedparms&)> expect;  // the defaults changed as the text should change them
  // 1 also for a number out of range, which is passed over without a report; 0 when a switch is
  // refused with a message, as for "-x", "-ox" or a configuration file that does not load.
  short result;
  std::vector<std::string> messages;      // every report, in order
  // Runs parallel to messages: codes[i] belongs to messages[i]. A configuration file that cannot
  // be opened gives two entries, ERR_DATA from the file and then ERR_GENERAL from the switch.
  std::vector<short> codes;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of
// switch_case. Failures then show the row's name in place of a dump of its bytes.
void PrintTo(const switch_case& c, std::ostream* os) { *os << c.name; }

// For rows that should end at the defaults, be it that the text is ignored, refused or undone by a
// later switch, as in "-b -b0".
auto none = [](pedparms&) {};

// Called when gtest evaluates the parameter generator, before the tests run, so the configuration
// files exist by then. Many rows stand in pairs around a limit: -sh1000 is taken, -sh1001 leaves
// the default. -c70000 probes 16-bit wrapping: 70000 - 65536 = 4464 would lie inside the limit of
// 16383 and show up in max_wid.
std::vector<switch_case> switch_cases() {
  std::string cfg = mixed_case_config();
  // The cut counts the characters after the dash: the 30 A's fill the first token exactly, and
  // "-u" is then read as a switch of its own.
  std::string long_token = "-" + std::string(30, 'A') + "-u";
  // Six characters more than the 64 a title holds.
  std::string long_title(70, 'q');
  // This name and the next one are just stored in the settings by -f and -m, so no file is created
  // for them. Their "-u" would switch unsex on if the path were cut at 30 characters.
  std::string long_ps = long_names_dir() + "kinloom_drawing_of_the_whole_family-u.ps";
  std::string long_inp = long_names_dir() + "Commands_For_The_Whole_Family-u.inp";
  std::string long_cfg = long_config();
  // No file may exist under this name, since its row expects the load to fail.
  std::string missing_cfg = long_names_dir() + "no_such_settings_of_the_family-u.cfg";
  // sym_h 40 in the first 30 characters, then -u.
  std::string long_size_token = "-sh" + std::string(26, '0') + "40-u";
  // Rows may be added in any order: the fixture resets the settings before each one. The names
  // must be unique, because they become test names.
  return {
      {"a0", "-a0", [](pedparms& p) { p.extend = 0; }, 1, {}, {}},
      {"a", "-a", [](pedparms& p) { p.extend = 1; }, 1, {}, {}},
      {"a1", "-a1", [](pedparms& p) { p.extend = 1; }, 1, {}, {}},
      {"a_anything", "-ax", [](pedparms& p) { p.extend = 1; }, 1, {}, {}},
      {"a_small_and_capital", "-A", [](pedparms& p) { p.extend = 1; }, 1, {}, {}},
      {"b0_after_b", "-b -b0", none, 1, {}, {}},
      {"b", "-b", [](pedparms& p) { p.no_diag = 1; }, 1, {}, {}},
      {"b1", "-B1", [](pedparms& p) { p.no_diag = 1; }, 1, {}, {}},
      {"b12_nothing", "-b12", none, 1, {}, {}},
      {"bh_negative", "-bh-5", [](pedparms& p) { p.border_h = -5; }, 1, {}, {}},
      {"bw", "-bw300", [](pedparms& p) { p.border_w = 300; }, 1, {}, {}},
      {"bh_beyond_16_bits", "-bh70000", none, 1, {}, {}},
      {"bh1000", "-bh1000", [](pedparms& p) { p.border_h = 1000; }, 1, {}, {}},
      {"bh1001_refused", "-bh1001", none, 1, {}, {}},
      {"bw_minus_1000", "-bw-1000", [](pedparms& p) { p.border_w = -1000; }, 1, {}, {}},
      {"bw_minus_1001_refused", "-bw-1001", none, 1, {}, {}},
      {"b_other_nothing", "-bx", none, 1, {}, {}},
      {"c120", "-c120", [](pedparms& p) { p.max_wid = 120; }, 1, {}, {}},
      {"c16383", "-c16383", [](pedparms& p) { p.max_wid = 16383; }, 1, {}, {}},
      {"c16384_refused", "-c16384", none, 1, {}, {}},
      {"c_beyond_16_bits_refused", "-c70000", none, 1, {}, {}},
      {"c_file_keeps_its_case", "-c" + cfg, [](pedparms& p) { p.sym_h = 99; }, 1, {}, {}},
      {"c0_loads_a_file_named_0",
       "-c0",
       none,
       0,
       {"Could not open file 0\n", "Problem with C0 - could not load configuration file 0\n"},
       {ERR_DATA, ERR_GENERAL}},
      {"c_file_in_capitals_is_another_file",
       "-c" + upper(cfg),
       none,
       0,
       {"Could not open file " + upper(cfg) + "\n",
        "Problem with C" + upper(cfg) + " - could not load configuration file " + upper(cfg) + "\n"},
       {ERR_DATA, ERR_GENERAL}},
      {"f_keeps_case", "-fPic.ps", [](pedparms& p) { p.save_file = "Pic.ps"; }, 1, {}, {}},
      {"f_alone_nothing", "-f", none, 1, {}, {}},
      {"gh30", "-gh30", [](pedparms& p) { p.gap_h = 30; }, 1, {}, {}},
      {"gh3_nothing", "-gh3", none, 1, {}, {}},
      {"gw4", "-gw4", [](pedparms& p) { p.gap_w = 4; }, 1, {}, {}},
      {"gh1000", "-gh1000", [](pedparms& p) { p.gap_h = 1000; }, 1, {}, {}},
      {"gh1001_refused", "-gh1001", none, 1, {}, {}},
      {"gw1001_refused", "-gw1001", none, 1, {}, {}},
      {"g200", "-g200", [](pedparms& p) { p.gen_to_print = 200; }, 1, {}, {}},
      {"g201_refused", "-g201", none, 1, {}, {}},
      {"g32767_refused", "-g32767", none, 1, {}, {}},
      {"g1_nothing", "-g1", none, 1, {}, {}},
      {"g2", "-g2", [](pedparms& p) { p.gen_to_print = 2; }, 1, {}, {}},
      {"h4", "-h4", [](pedparms& p) { p.extra_line_h = 4; }, 1, {}, {}},
      {"h3_nothing", "-h3", none, 1, {}, {}},
      {"h1000", "-h1000", [](pedparms& p) { p.extra_line_h = 1000; }, 1, {}, {}},
      {"h1001_refused", "-h1001", none, 1, {}, {}},
      {"l7",
       "-l7",
       [](pedparms& p) {
         p.t_lines[6] = 1;
         std::strcpy(p.t_line_str, "1,2,3,4,5,7");
       },
       1, {}, {}},
      {"l_minus_1",
       "-l-1",
       [](pedparms& p) {
         // A minus before the number turns the line off: -l-1 clears element 0 and drops the 1
         // from the list.
         p.t_lines[0] = 0;
         std::strcpy(p.t_line_str, "2,3,4,5");
       },
       1, {}, {}},
      {"l11",
       "-l11",
       [](pedparms& p) {
         // 11 is the highest line number taken; -l12 and -l-12 in the rows below change nothing.
         p.t_lines[10] = 1;
         std::strcpy(p.t_line_str, "1,2,3,4,5,11");
       },
       1, {}, {}},
      {"l12_nothing", "-l12", none, 1, {}, {}},
      {"l_minus_12_nothing", "-l-12", none, 1, {}, {}},
      {"l_minus_0", "-l-0", [](pedparms& p) { p.inset = 0; }, 1, {}, {}},
      {"l0_after_l_minus_0", "-l-0 -l0", none, 1, {}, {}},
      {"lx_nothing", "-lx", none, 1, {}, {}},
      {"m_name_keeps_case", "-mRun.inp", [](pedparms& p) { p.input_file_name = "Run.inp"; }, 1, {}, {}},
      {"m12_is_a_name", "-m12", [](pedparms& p) { p.input_file_name = "12"; }, 1, {}, {}},
      {"m_releases_the_name", "-mrun.inp -m", none, 1, {}, {}},
      {"m1_releases_the_name", "-mrun.inp -m1", none, 1, {}, {}},
      {"oP", "-oP", none, 1, {}, {}},
      {"o_small_b", "-ob", [](pedparms& p) { p.default_output_type = 'B'; }, 1, {}, {}},
      {"oI", "-oI", [](pedparms& p) { p.default_output_type = 'I'; }, 1, {}, {}},
      {"os", "-os", [](pedparms& p) { p.default_output_type = 'S'; }, 1, {}, {}},
      {"o_alone_text", "-o", [](pedparms& p) { p.default_output_type = 0; }, 1, {}, {}},
      {"ox_refused",
       "-ox",
       none,
       0,
       {"Bad output type X (must be one of PBIS)"},
       {ERR_GENERAL}},
      {"pl0", "-pl0", [](pedparms& p) { p.ps_landscape = 0; }, 1, {}, {}},
      {"pl_after_pl0", "-pl0 -pl", none, 1, {}, {}},
      {"pl1_after_pl0", "-pl0 -pl1", none, 1, {}, {}},
      {"psx", "-psx0.8", [](pedparms& p) { p.ps_x_scale = 0.8; }, 1, {}, {}},
      {"psy", "-psy2", [](pedparms& p) { p.ps_y_scale = 2; }, 1, {}, {}},
      {"ptx", "-ptx-1.5", [](pedparms& p) { p.ps_x_trans = -1.5; }, 1, {}, {}},
      {"pty", "-PTY3e1", [](pedparms& p) { p.ps_y_trans = 30; }, 1, {}, {}},
      {"psx_without_number", "-psx", none, 1, {}, {}},
      {"psz_nothing", "-psz1", none, 1, {}, {}},
      {"psx0_refused", "-psx0", none, 1, {}, {}},
      {"psx_negative_refused", "-psx-1", none, 1, {}, {}},
      {"psx_nan_refused", "-psxnan", none, 1, {}, {}},
      {"psy_inf_refused", "-psyinf", none, 1, {}, {}},
      {"psy_minus_inf_refused", "-psy-inf", none, 1, {}, {}},
      {"psx_1e308_refused", "-psx1e308", none, 1, {}, {}},
      {"psx_below_0_001_refused", "-psx0.0009", none, 1, {}, {}},
      {"psx_0_001", "-psx0.001", [](pedparms& p) { p.ps_x_scale = 0.001; }, 1, {}, {}},
      {"psy_100", "-psy100", [](pedparms& p) { p.ps_y_scale = 100; }, 1, {}, {}},
      {"psy_above_100_refused", "-psy100.001", none, 1, {}, {}},
      {"ptx_1e308_refused", "-ptx1e308", none, 1, {}, {}},
      {"ptx_nan_refused", "-ptxnan", none, 1, {}, {}},
      {"pty_inf_refused", "-ptyinf", none, 1, {}, {}},
      {"ptx_100000", "-ptx100000", [](pedparms& p) { p.ps_x_trans = 100000; }, 1, {}, {}},
      {"pty_minus_100000", "-pty-100000", [](pedparms& p) { p.ps_y_trans = -100000; }, 1, {}, {}},
      {"ptx_above_100000_refused", "-ptx100000.5", none, 1, {}, {}},
      {"pty_below_minus_100000_refused", "-pty-100001", none, 1, {}, {}},
      {"bad_values_leave_the_good_ones_after_them", "-psx0 -sh1001 -u", [](pedparms& p) { p.unsex = 1; }, 1, {},
       {}},
      {"p_nothing", "-p", none, 1, {}, {}},
      {"r5", "-r5", [](pedparms& p) { p.max_gen = 5; }, 1, {}, {}},
      {"r0_nothing", "-r0", none, 1, {}, {}},
      {"r16383", "-r16383", [](pedparms& p) { p.max_gen = 16383; }, 1, {}, {}},
      {"r16384_refused", "-r16384", none, 1, {}, {}},
      {"sh_and_sw",
       "-sh30 -sw30",
       [](pedparms& p) {
         // Two switches in one text both take effect.
         p.sym_h = 30;
         p.sym_w = 30;
       },
       1, {}, {}},
      {"sh3_nothing", "-sh3", none, 1, {}, {}},
      {"sh1000", "-sh1000", [](pedparms& p) { p.sym_h = 1000; }, 1, {}, {}},
      {"sh1001_refused", "-sh1001", none, 1, {}, {}},
      {"sw1000", "-sw1000", [](pedparms& p) { p.sym_w = 1000; }, 1, {}, {}},
      {"sw1001_refused", "-sw1001", none, 1, {}, {}},
      {"sw_beyond_16_bits_refused", "-sw70000", none, 1, {}, {}},
      {"s_other_nothing", "-sx9", none, 1, {}, {}},
      {"title_keeps_blanks_and_ends_the_text",
       "-t two words /more -b",
       [](pedparms& p) { std::strcpy(p.title_str, " two words "); },
       1, {}, {}},
      {"title_in_its_own_case", "-b -TMy Title", [](pedparms& p) {
         // The -b has to stand before the title, since a title takes the blanks and dashes after
         // it as its own text up to a slash or line end. The switch letter may be a capital, while
         // the title keeps its case.
         p.no_diag = 1;
         std::strcpy(p.title_str, "My Title");
       }, 1, {}, {}},
      {"title_ends_at_newline", "-tFirst\nsecond", [](pedparms& p) { std::strcpy(p.title_str, "First"); }, 1, {}, {}},
      {"title_empty_leaves_it", "-t/x", none, 1, {}, {}},
      {"title_at_most_64", "-t" + long_title, [long_title](pedparms& p) {
         // 70 characters go in and the first 64 stay; the 6 left over are dropped without a
         // report.
         std::strcpy(p.title_str, long_title.substr(0, 64).c_str());
       }, 1, {}, {}},
      {"u0_after_u", "-u -u0", none, 1, {}, {}},
      {"u", "-u", [](pedparms& p) { p.unsex = 1; }, 1, {}, {}},
      {"u1", "-u1", [](pedparms& p) { p.unsex = 1; }, 1, {}, {}},
      {"x_refused_with_help", "-x", none, 0, {bad_switch_text("X")}, {ERR_DATA}},
      {"question_mark_refused_with_help", "-?", none, 0, {bad_switch_text("?")}, {ERR_DATA}},
      {"digit_refused", "-5", none, 0, {bad_switch_text("5")}, {ERR_DATA}},
      {"switches_before_a_bad_one_stay",
       "-b -xq -u",
       [](pedparms& p) { p.no_diag = 1; },
       0,
       {bad_switch_text("XQ")},
       {ERR_DATA}},
      {"long_token_cut_at_30", long_token, [](pedparms& p) {
         // An -a followed by anything but 0 turns extend on, so the run of A's counts as a plain
         // -a. The unsex below comes from the "-u" left after the cut.
         p.extend = 1;
         p.unsex = 1;
       }, 1, {}, {}},
      {"sh_token_cut_at_30", long_size_token, [](pedparms& p) {
         // "sh", 26 zeros and "40" make 2 + 26 + 2 = 30 characters, so the number is read whole,
         // as 40. One character less in the cut would give 4.
         p.sym_h = 40;
         p.unsex = 1;
       }, 1, {}, {}},
      {"f_long_path_taken_whole", "-f" + long_ps, [long_ps](pedparms& p) { p.save_file = long_ps.c_str(); }, 1,
       {}, {}},
      {"f_long_path_then_a_switch", "-f" + long_ps + " -u", [long_ps](pedparms& p) {
         // The blank ends the file name. The "-u" inside the path stays part of the name; the one
         // after the blank is what sets unsex.
         p.save_file = long_ps.c_str();
         p.unsex = 1;
       }, 1, {}, {}},
      {"m_long_path_taken_whole", "-m" + long_inp, [long_inp](pedparms& p) {
         p.input_file_name = long_inp.c_str();
       }, 1, {}, {}},
      {"c_long_path_loads", "-c" + long_cfg + " -b", [](pedparms& p) {
         // 77 comes from the file and shows that the long path reached the loader whole; no_diag
         // shows that reading goes on after the file name.
         p.sym_h = 77;
         p.no_diag = 1;
       }, 1, {}, {}},
      {"c_long_missing_path_reported_whole",
       "-c" + missing_cfg + " -b",
       none,
       0,
       {"Could not open file " + missing_cfg + "\n",
        "Problem with C" + upper(missing_cfg) + " - could not load configuration file " + missing_cfg + "\n"},
       {ERR_DATA, ERR_GENERAL}},
      {"bare_dash_passed_over", "- -b -", [](pedparms& p) { p.no_diag = 1; }, 1, {}, {}},
      {"dash_before_newline", "-\n-u", [](pedparms& p) { p.unsex = 1; }, 1, {}, {}},
      {"no_switch", "plain words", none, 1, {}, {}},
      {"empty", "", none, 1, {}, {}},
      {"dash_inside_a_word", "word-u", [](pedparms& p) { p.unsex = 1; }, 1, {}, {}},
      {"percent_in_a_bad_switch", "-%s%n", none, 0, {bad_switch_text("%S%N")}, {ERR_DATA}},
      // A tab is a blank, a CR a line end: both end a token.
      {"tab_between_switches", "-oP\t-fout.ps", [](pedparms& p) {
         // Without the tab as an end, the output type's token would run on into "-fout.ps" and
         // save_file would stay unset.
         p.default_output_type = 'P';
         p.save_file = "out.ps";
       }, 1, {}, {}},
      {"tab_after_a_file_name", "-fout.ps\t", [](pedparms& p) { p.save_file = "out.ps"; }, 1, {}, {}},
      {"cr_after_a_file_name", "-mnext.inp\r", [](pedparms& p) { p.input_file_name = "next.inp"; }, 1, {}, {}},
      {"tab_before_a_number", "-sh40\t-u", [](pedparms& p) {
         p.sym_h = 40;
         p.unsex = 1;
       }, 1, {}, {}},
      // Cuts at a byte count keep whole UTF-8 characters.
      {"title_cut_before_a_split_character", "-t" + std::string(63, 'T') + "\xC3\xA9", [](pedparms& p) {
         // 63 letters and a two-byte character make 65 bytes. A cut at 64 would leave half of that
         // character, so the title ends at 63.
         std::strcpy(p.title_str, std::string(63, 'T').c_str());
       }, 1, {}, {}},
      {"title_latin1_e_acute_at_the_cut", "-t" + std::string(63, 'T') + "\xE9" "x", [](pedparms& p) {
         // Here the byte E9 is followed by "x" and so starts no UTF-8 character. It counts as one
         // character by itself and stays as the 64th byte; just the "x" is cut.
         std::strcpy(p.title_str, (std::string(63, 'T') + "\xE9").c_str());
       }, 1, {}, {}},
      {"title_ends_at_cr", "-tFirst\rsecond", [](pedparms& p) { std::strcpy(p.title_str, "First"); }, 1, {}, {}},
      {"bad_token_cut_before_a_split_character", "-x" + std::string(28, 'a') + "\xC3\xA9", none, 0,
       {bad_switch_text("X" + std::string(28, 'A'))}, {ERR_DATA}},
  };
}

// Runs a row against default settings and puts the earlier ones back. The guard is built with the
// fixture, before SetUp, so it keeps the settings as they were before the reset.
class switch_table : public testing::TestWithParam<switch_case> {
 protected:
  void SetUp() override { reset_settings(); }
  settings_guard guard_;
};

// Applies the row's change to a default record and the row's text to the settings in force, then
// compares the two. A switch that touches a field it should not is caught as well.
TEST_P(switch_table, leaves_the_settings) {
  const switch_case& c = GetParam();
  pedparms want;
  c.expect(want);
  // Has to be in place before do_switch runs, since the messages and codes compared below are read
  // from it.
  error_capture cap;
  EXPECT_EQ(do_switch(c.text.c_str()), c.result);
  // The whole lists are compared, so a missing report, an extra one or a changed order fails the
  // row.
  EXPECT_EQ(cap.messages(), c.messages);
  EXPECT_EQ(cap.codes(), c.codes);
  expect_same_settings(pparms, want);
}

// The row's name becomes part of the test name, so it may hold letters, digits and underscores but
// no blanks or dashes.
INSTANTIATE_TEST_SUITE_P(texts, switch_table, testing::ValuesIn(switch_cases()),
                         [](const testing::TestParamInfo<switch_case>& i) { return std::string(i.param.name); });

// Pins the shape of the help text and three of its lines. The text is part of the bad-switch
// report, so a change to it also changes what the table expects.
TEST(switches, help_text_has_21_lines_and_no_percent) {
  std::string help = flag_help_str;
  // Counting line breaks gives the number of lines because the text also ends with one, as the
  // next check demands.
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 21);
  EXPECT_EQ(help.back(), '\n');
  EXPECT_EQ(help.find('%'), std::string::npos);
  EXPECT_EQ(help.substr(0, help.find('\n')), "-b or -b1       Blank out diagnoses (no shading)");
  // The line breaks at both ends of the searched text make it match a whole line, not a part of a
  // longer one.
  EXPECT_NE(help.find("\n-gh#  -gw# -h#  Gap Height, Gap Width, extra line Height\n"), std::string::npos);
  EXPECT_NE(help.find("\n-mfilename      don't use Menus (i.e. batch mode)\n"), std::string::npos);
}

// -m ends batch mode: the open command file is closed.
TEST(switches, m_closes_the_open_command_file) {
  settings_guard guard;
  // A temporary file stands in for an open command file; the system deletes it when it is closed.
  input_file = std::tmpfile();
  ASSERT_NE(input_file, nullptr);
  // Set so that the release of the name can be seen as well: a bare -m has to drop both the open
  // file and the name.
  pparms.input_file_name = "next.inp";
  EXPECT_EQ(do_switch("-m"), 1);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_TRUE(pparms.input_file_name.is_null());
}

// -c alone loads kinloom.cfg of the current directory.
TEST(switches, c_alone_loads_kinloom_cfg_of_the_current_directory) {
  settings_guard guard;
  reset_settings();
  std::string dir = testing::TempDir() + "kl_cwd_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  // Taken before the directory changes, as it is the way back at the end.
  std::string here = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  pedparms p;
  // A value other than the default of 16 style fields would not do here unless it differs from
  // gap_w's own default; 44 shows that the file was read.
  p.gap_w = 44;
  error_capture cap;
  ASSERT_EQ(p.save("kinloom.cfg", "1.8"), 1);
  EXPECT_EQ(do_switch("-c"), 1);
  EXPECT_EQ(pparms.gap_w, 44);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  // Back to the old directory before the temporary one is removed, so that the process does not
  // stand in a deleted directory and later relative paths still work.
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}

TEST(switches, numbers_read_in_the_c_locale_after_start_up) {
  settings_guard guard;
  // Gives the numeric locale another name than "C" first, so that the check below can tell that
  // use_c_numbers set it.
  std::setlocale(LC_NUMERIC, "C.UTF-8");
  use_c_numbers();
  // With a null second argument setlocale changes nothing and returns the name in force.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(do_switch("-psx0.75"), 1);
  // 0.75 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(pparms.ps_x_scale, 0.75);
}

}  // namespace
