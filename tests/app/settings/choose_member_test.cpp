// Member choice: interactive (a typed ID, the list, Cancel) and from a
// command file in batch mode (switch lines, blank lines, "EXIT", member IDs,
// the end of the file, errors).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../jtkit_gui/toolkit_dialogs.h"
#include "../../model/model_support.h"
#include "../app_fixture.h"
#include "choose.h"
#include "error_capture.h"
#include "settings_support.h"

namespace {

// The tests expect choose_member to return a member's index in the pedigree, here A1 = 0, A2 = 1
// and B1 = 2, or -1 when no member was chosen. Batch mode is on while the global input_file is not
// null.
class choose_member_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    reset_settings();
    // The order of the rows fixes the indices that the tests expect, so a new member belongs at
    // the end.
    fill(family, {{"A1", 'M', "", ""}, {"A2", 'F', "", ""}, {"B1", 'X', "A1", "A2"}});
  }
  void TearDown() override {
    app_test::TearDown();
  }
  // Opens a command file holding text.
  void command_file(const std::string& text) {
    // A temporary file vanishes when it is closed, so it needs no clean-up by name. It is opened
    // in binary mode, which keeps CR and LF as the cases spell them.
    input_file = std::tmpfile();
    // A failed ASSERT in a helper leaves the helper and not the test that called it.
    ASSERT_NE(input_file, nullptr);
    std::fwrite(text.data(), 1, text.size(), input_file);
    // A stream needs a repositioning between writing and reading; this one also takes the reader
    // back to the first line.
    std::rewind(input_file);
  }

  settings_guard guard_;
  tab_pedigree family{20};
  tab_pedigree empty{20};
};

TEST_F(choose_member_test, empty_pedigree_is_reported_without_a_dialog) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "interactive");
    if (batch) command_file("A1\n");
    error_capture cap;
    EXPECT_EQ(choose_member(empty, 0), -1);
    ASSERT_EQ(cap.count(), 1u);
    EXPECT_EQ(cap.messages()[0], "Pedigree is empty");
    EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
    if (batch) {
      EXPECT_NE(input_file, nullptr);  // closed by the next call, which finds the error
      // The family has an A1 and the file names it, yet the answer is -1: the error left by the
      // call before is found first, ends the run, closes the file and is cleared.
      EXPECT_EQ(choose_member(family, 0), -1);
      EXPECT_EQ(input_file, nullptr);
      EXPECT_EQ(jterror.stat(), 0);
    }
  }
}

TEST_F(choose_member_test, interactive_typed_id_ignoring_case) {
  error_capture cap;
  // Starts at a value the call isn't expected to return, so that a call that never assigned it
  // can't pass for a cancel (-1) or a member.
  int got = -2;
  wxTEST_DIALOG(got = choose_member(family, 0), expect_text("b1"));
  EXPECT_EQ(got, 2);
  EXPECT_EQ(cap.count(), 0u);
}

TEST_F(choose_member_test, interactive_unknown_id_is_reported_and_asked_again) {
  error_capture cap;
  int got = -2;
  // wxTEST_DIALOG answers the dialogs in the order given and fails if one is missing or
  // unexpected, so this also proves that the question is put a second time after the wrong ID.
  wxTEST_DIALOG(got = choose_member(family, 0), expect_text("Z9"), expect_text("A2"));
  EXPECT_EQ(got, 1);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Z9 not found");
}

TEST_F(choose_member_test, interactive_blank_answer_opens_the_list) {
  seen_choice seen;
  int got = -2;
  // The list shows the members in pedigree order, so the picked position 2 is also the index
  // returned.
  wxTEST_DIALOG(got = choose_member(family, 0), expect_text(""), expect_pick(2, &seen));
  EXPECT_EQ(got, 2);
  EXPECT_EQ(seen.items, (std::vector<std::string>{"A1", "A2", "B1"}));
  EXPECT_EQ(seen.preselected, wxNOT_FOUND);
}

TEST_F(choose_member_test, interactive_cancel_chooses_none) {
  int got = -2;
  wxTEST_DIALOG(got = choose_member(family, 0), expect_text_cancel());
  EXPECT_EQ(got, -1);
  // Cancel in the list gives up the whole choice; it doesn't lead back to the question for an ID,
  // since a third dialog would fail the test.
  wxTEST_DIALOG(got = choose_member(family, 0), expect_text(""), expect_pick_cancel());
  EXPECT_EQ(got, -1);
}

// A command file read by repeated calls, as the batch loop makes them.
struct batch_case {
  const char* name;
  std::string file;
  // A value of -1 has two meanings here: a blank line, after which the file stays open, and the
  // end of the run, after which it is closed. The caller tells them apart by input_file. "A1\n\n
  // \t\nA2\n" gives 0, -1, -1, 1 and a last -1 at the end of the file.
  std::vector<int> results;     // what the calls return, in order, until the file is closed
  bool exits;                   // I_want_to_exit afterwards
  std::vector<std::string> messages;
  // Changes a default pedparms into the settings expected after the last call; it isn't applied to
  // the program's own settings.
  std::function<void(pedparms&)> settings;  // the defaults as the file leaves them
};

// Without this googletest would print a failing case as raw bytes; the name identifies the row.
void PrintTo(const batch_case& c, std::ostream* os) { *os << c.name; }

// For files that must leave the settings at their defaults.
auto same = [](pedparms&) {};

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, and a char of a path may be negative.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A long file name with its path (more than 30 characters, a "-u" after the
// 30th), as -f and -m give it in a command file.
std::string long_name(const char* name) { return testing::TempDir() + "kl_long_names_in_commands/" + name; }

// Built by a function because the long names depend on the temporary directory and are known only
// at run time.
std::vector<batch_case> batch_cases() {
  const std::string long_ps = long_name("drawing_of_the_whole_family-u.ps");
  const std::string long_inp = long_name("commands_for_the_whole_family-u.inp");
  const std::string missing_cfg = long_name("settings_of_the_whole_family-u.cfg");
  return {
      {"three_ids", "A1\nA2\nB1\n", {0, 1, 2, -1}, false, {}, same},
      {"ids_ignore_case", "b1\na1", {2, 0, -1}, false, {}, same},
      {"blank_line_draws_nothing_and_goes_on", "A1\n\n  \t\nA2\n", {0, -1, -1, 1, -1}, false, {}, same},
      {"switch_lines_are_applied_on_the_way",
       "-sh30 -sw31\n-b\nA2\n",
       {1, -1},
       false,
       {},
       [](pedparms& p) {
         // One call reads both switch lines and goes on to the member, so they add no result of
         // their own: the first result is already A2's index.
         p.sym_h = 30;
         p.sym_w = 31;
         p.no_diag = 1;
       }},
      {"exit_ends_and_asks_to_end_the_program", "A1\nEXIT\nA2\n", {0, -1}, true, {}, same},
      {"exit_with_more_words", "EXIT now\n", {-1}, true, {}, same},
      {"exit_in_small_letters_is_an_id", "exit\nA1\n", {-1}, false, {"exit not found in pedigree"}, same},
      {"unknown_id_ends_the_run", "A1\nZZ\nA2\n", {0, -1}, false, {"ZZ not found in pedigree"}, same},
      {"trailing_words_ignored", "A2 the mother\n", {1, -1}, false, {}, same},
      {"word_cut_to_20",
       "A123456789012345678901\n",
       {-1},
       false,
       {"A1234567890123456789 not found in pedigree"},
       same},
      {"m_ends_the_batch", "-m\nA1\n", {-1}, false, {}, same},
      {"rejected_switch_ends_the_run_at_the_next_line",
       "-ox\nA1\n",
       {-1},
       false,
       {"Bad output type X (must be one of PBIS)"},
       same},
      {"long_line_read_whole", "A1" + std::string(100, ' ') + "A2\nB1\n", {0, 2, -1}, false, {}, same},
      {"long_switch_line_read_whole",
       "-b" + std::string(100, ' ') + "-u\nA1\n",
       {0, -1},
       false,
       {},
       [](pedparms& p) {
         // Both switches stand on one line with a hundred blanks between them. If the line were
         // read in pieces or cut short, the second one would be lost.
         p.no_diag = 1;
         p.unsex = 1;
       }},
      {"lines_ended_by_cr_lf",
       "-mnext.inp\r\nA2\r\n",
       {1, -1},
       false,
       {},
       [](pedparms& p) { p.input_file_name = "next.inp"; }},
      {"long_file_names_taken_whole",
       "-f" + long_ps + " -b\n-m" + long_inp + "\nA1\n",
       {0, -1},
       false,
       {},
       [long_ps, long_inp](pedparms& p) {
         // The lambda captures copies of both names, and the case keeps the lambda, so the c_str()
         // pointers stay valid until the settings are compared, after this function has returned.
         p.save_file = long_ps.c_str();
         p.input_file_name = long_inp.c_str();
         p.no_diag = 1;
       }},
      {"long_configuration_name_taken_whole",
       "-c" + missing_cfg + "\nA1\n",
       {-1},
       false,
       {"Could not open file " + missing_cfg + "\n",
        "Problem with C" + upper(missing_cfg) + " - could not load configuration file " + missing_cfg + "\n"},
       same},
      {"long_token_of_another_switch_cut_at_30",
       "-" + std::string(30, 'A') + "-u\nA1\n",
       {0, -1},
       false,
       {},
       [](pedparms& p) {
         // The switch sets extend, and reading begins afresh after the cut, so the "-u" behind the
         // thirty letters counts as a switch. Within a file name the same "-u" stays part of the
         // name.
         p.extend = 1;
         p.unsex = 1;
       }},
      {"values_that_break_the_page_change_nothing",
       "-psx0 -psx-1 -psxnan -psyinf -ptx1e308 -psx1e308\n-sh1001 -gw1001 -h1001 -bh1001 -r16384 -c16384\nA2\n",
       {1, -1},
       false,
       {},
       same},
      {"last_line_without_newline", "A1\nB1", {0, 2, -1}, false, {}, same},
      // Line ends as editors save them: CR alone, CRCRLF; two CRs before
      // anything else end a line and an empty one.
      {"lines_ended_by_cr_alone", "-b\rA2\rB1\r", {1, 2, -1}, false, {}, [](pedparms& p) { p.no_diag = 1; }},
      {"lines_ended_by_cr_cr_lf",
       "-fout.ps\r\r\nA2\r\r\nB1",
       {1, 2, -1},
       false,
       {},
       [](pedparms& p) { p.save_file = "out.ps"; }},
      {"two_crs_end_a_line_and_an_empty_one", "A1\r\rA2\r\r", {0, -1, 1, -1, -1}, false, {}, same},
      {"cr_then_lf_after_an_empty_line", "A1\r\n\r\nA2", {0, -1, 1, -1}, false, {}, same},
      // A tab is a blank between switches and after a file name.
      {"tab_between_switches",
       "-oP\t-fout.ps\nA2\n",
       {1, -1},
       false,
       {},
       [](pedparms& p) {
         // The tab must end the "P" for the next switch to be seen; with both fields checked, a
         // switch swallowed by the other would show.
         p.default_output_type = 'P';
         p.save_file = "out.ps";
       }},
      {"tab_after_a_file_name", "-fout.ps\t\nA2\n", {1, -1}, false, {}, [](pedparms& p) { p.save_file = "out.ps"; }},
      {"tabs_around_an_id", "\tA2\tthe mother\n", {1, -1}, false, {}, same},
      {"utf8_id_cut_to_whole_characters",
       std::string(19, 'A') + "\xC3\xA9\n",
       {-1},
       false,
       {std::string(19, 'A') + " not found in pedigree"},
       same},
      {"empty_file", "", {-1}, false, {}, same},
  };
}

// The fixture isn't itself parameterised, so the parameter interface is added beside it.
class batch_choice : public choose_member_test, public testing::WithParamInterface<batch_case> {};

TEST_P(batch_choice, lines_of_the_command_file) {
  const batch_case& c = GetParam();
  command_file(c.file);
  error_capture cap;
  std::vector<int> got;
  // The run is over when choose_member closes the file. The limit of 10 stops a file that is never
  // closed from looping for ever; the longest row needs 5 calls. Raise it before adding a longer
  // one.
  for (int i = 0; i < 10 && input_file; ++i) got.push_back(choose_member(family, 0));
  EXPECT_EQ(got, c.results);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(I_want_to_exit, c.exits ? 1 : 0);
  EXPECT_EQ(cap.messages(), c.messages);
  // The whole settings are compared with the defaults plus the row's changes, so a switch that
  // alters something more is caught too.
  pedparms want;
  c.settings(want);
  expect_same_settings(pparms, want);
  // The banner of batch mode stands in the input console.
  ASSERT_NE(input_window.get_textwin(), nullptr);
  EXPECT_EQ(from_wx(input_window.get_textwin()->GetValue()), "*** In batch mode:  Reading input from file ***\n");
}

INSTANTIATE_TEST_SUITE_P(files, batch_choice, testing::ValuesIn(batch_cases()),
                         [](const testing::TestParamInfo<batch_case>& i) { return std::string(i.param.name); });

TEST_F(choose_member_test, error_pending_before_a_line_ends_the_run) {
  command_file("A1\nA2\n");
  error_capture cap;
  // Raised after the capture starts, so it is the one message counted below. A1 would be a valid
  // answer, but the pending error is looked at before the line is used.
  jterror(ERR_DATA, "The data may be incomplete");
  EXPECT_EQ(choose_member(family, 0), -1);
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_EQ(cap.count(), 1u);  // nothing more is reported
}

TEST_F(choose_member_test, end_of_file_iconises_both_consoles_for_screen_output) {
  for (char type : {'S', 'P'}) {
    SCOPED_TRACE(type);
    pparms.default_output_type = type;
    command_file("A1\n");
    // The counts run on from one pass to the next, so the test compares the difference and not the
    // total.
    int in_before = input_window.iconise_count();
    int prompt_before = prompt_window.iconise_count();
    EXPECT_EQ(choose_member(family, 0), 0);
    // The first call stops at the member; it takes this second one to meet the end of the file.
    EXPECT_EQ(choose_member(family, 0), -1);
    int more = type == 'S' ? 1 : 0;
    EXPECT_EQ(input_window.iconise_count(), in_before + more);
    EXPECT_EQ(prompt_window.iconise_count(), prompt_before + more);
  }
}

TEST_F(choose_member_test, switch_line_sets_screen_output_then_the_member) {
  command_file("-oS\nA2\n");
  // A switch line yields no answer of its own, so a single call applies it and returns the member
  // of the next line.
  EXPECT_EQ(choose_member(family, 0), 1);
  EXPECT_EQ(pparms.default_output_type, 'S');
}

}  // namespace

namespace {

// The command file as editors save it: a UTF-8 byte-order mark is passed
// over; UTF-16 and UTF-32, with a mark or without, are refused as the
// pedigree loader refuses them (code 2), and nothing is opened.
TEST_F(choose_member_test, command_file_text_forms) {
  // Widens ASCII text to units of 2 or 4 bytes with the character in the first byte
  // (little-endian) or the last (big-endian): 'A' in two bytes is 41 00 or 00 41. Used for ASCII
  // only, as each byte becomes one unit.
  auto wide = [](const std::string& ascii, int bytes, bool big_endian, bool marked) {
    std::string out;
    for (size_t i = 0; i < ascii.size(); i++) {
      std::string unit(bytes, '\0');
      unit[big_endian ? bytes - 1 : 0] = ascii[i];
      out += unit;
    }
    // The mark is U+FEFF in the same unit size and byte order: FE FF at the end for big-endian, so
    // 00 00 FE FF in four bytes, and FF FE at the start for little-endian. The UTF-32 form FF FE
    // 00 00 begins with the whole UTF-16 mark, so a reader must look at four bytes to name the
    // kind rightly.
    if (marked) {
      std::string mark(bytes, '\0');
      if (big_endian) {
        mark[bytes - 2] = '\xFE';
        mark[bytes - 1] = '\xFF';
      } else {
        mark[0] = '\xFF';
        mark[1] = '\xFE';
      }
      out = mark + out;
    }
    return out;
  };
  const std::string commands = "-oP\nA2\n";
  struct {
    const char* name;
    std::string bytes;
    const char* kind;  // null: read
  } cases[] = {
      {"utf8_mark.inp", "\xEF\xBB\xBF" + commands, nullptr},
      {"utf16le.inp", wide(commands, 2, false, true), "UTF-16"},
      {"utf16be.inp", wide(commands, 2, true, true), "UTF-16"},
      {"utf16le_unmarked.inp", wide(commands, 2, false, false), "UTF-16"},
      {"utf16be_unmarked.inp", wide(commands, 2, true, false), "UTF-16"},
      {"utf32le.inp", wide(commands, 4, false, true), "UTF-32"},
      {"utf32be_unmarked.inp", wide(commands, 4, true, false), "UTF-32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case sets the output type to 'P'; the reset keeps that from reaching the next
    // pass.
    reset_settings();
    std::string path = testing::TempDir() + "kl_forms_" + c.name;
    // Binary mode, and a length taken from the string, keep the zero bytes and line ends exact.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    error_capture cap;
    input_file = open_command_stream(path.c_str());
    if (!c.kind) {
      ASSERT_NE(input_file, nullptr);
      // Returning A2 shows that the mark was skipped: left in place, it would stand before the "-"
      // of the first line, which would then no longer start as a switch.
      EXPECT_EQ(choose_member(family, 0), 1);
      EXPECT_EQ(pparms.default_output_type, 'P');
      EXPECT_EQ(cap.count(), 0u) << cap.all();
    } else {
      EXPECT_EQ(input_file, nullptr);
      EXPECT_EQ(cap.messages(), std::vector<std::string>{path + " is " + c.kind + " text; save it as UTF-8"});
      EXPECT_EQ(cap.codes(), std::vector<short>{ERR_DATA});
    }
    // After a member the stream is still open, as the end of the file hasn't been met, so the test
    // closes it. The null pointer then leaves batch mode.
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    // A refused file leaves its error pending, which would end the next case's run before its
    // first line.
    jterror.clear();
    std::remove(path.c_str());
  }
}

TEST_F(choose_member_test, command_file_that_cannot_be_opened) {
  std::string path = testing::TempDir() + "kl_no_such_commands.inp";
  // Removes a file that an earlier run may have left; the result doesn't matter, since the file is
  // normally absent.
  std::remove(path.c_str());
  error_capture cap;
  EXPECT_EQ(open_command_stream(path.c_str()), nullptr);
  EXPECT_EQ(cap.messages(), std::vector<std::string>{"Could not open input file " + path});
  // A file that can't be opened is reported with ERR_LIMIT, while one refused for its encoding has
  // ERR_DATA.
  EXPECT_EQ(cap.codes(), std::vector<short>{ERR_LIMIT});
}

}  // namespace
