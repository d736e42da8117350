// The display command and the output dispatch through the menus and from
// command files, with every dialog answered through the hook.
#include <gtest/gtest.h>

#include <wx/generic/prntdlgg.h>

#include "error_capture.h"
#include "output_file.h"
#include "output_support.h"
#include "ps_setup.h"
#include "ps_setup_dialog.h"

namespace {

// The text pedigree the text device writes for root, laid out as the
// display command lays it out (the pedigree already linked).
std::string reference_text(const std::string& root, const std::string& file) {
  // The settings are read from pparms at the time of the call, so a test that changes them before
  // drawing gets a reference made with the same changes. Nothing here links the pedigree: callers
  // draw through the display command first, and the checks that changed is 0 confirm that it did.
  table t(pparms.max_gen, pparms.max_wid);
  for (short i = 0; i < NUM_T_LINES; ++i) t.set_t_line(i, pparms.t_lines[i]);
  t.set_title(pparms.title_str);
  short i = ped.which(root.c_str());
  EXPECT_GE(i, 0);
  EXPECT_EQ(t.sort_table_from(ped.get_anc(i), pparms.extend), 1);
  {
    // The inner block destroys the device before the table is cleared and the file is read back.
    tre_file out(file.c_str(), pparms.gen_to_print);
    out.output(t, 0);
    EXPECT_EQ(out.save(), 1);
  }
  t.clear();
  return read_file(file);
}

// ------------------------------------------------------------ file names

struct name_case {
  const char* name;
  // May be null, which gives a file name with an empty stem.
  const char* id;
  // Null leaves out the dot as well as the extension.
  const char* ext;
  std::string want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// name_case; without it a failing case would be printed as raw bytes.
void PrintTo(const name_case& c, std::ostream* os) { *os << c.name; }

class member_file_name_test : public testing::TestWithParam<name_case> {};

TEST_P(member_file_name_test, stays_in_the_working_directory) {
  const name_case& c = GetParam();
  EXPECT_EQ(member_file_name(c.id, c.ext), c.want);
}

// Each slash becomes an underscore while dots stay: "../x" turns into ".._x.tre", which has no
// separator left and so cannot climb out of the directory. The long case has 52 letters and shows
// that the id isn't cut.
INSTANTIATE_TEST_SUITE_P(
    ids, member_file_name_test,
    testing::Values(name_case{"plain", "A12", "tre", "A12.tre"},
                    name_case{"slash", "a/b", "ps", "a_b.ps"},
                    name_case{"leading_slash", "/etc/passwd", "bmp", "_etc_passwd.bmp"},
                    name_case{"dot_dot", "../x", "tre", ".._x.tre"},
                    name_case{"no_extension", "a/b", nullptr, "a_b"},
                    name_case{"long", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", "tre",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ.tre"},
                    name_case{"null", nullptr, "tre", ".tre"}),
    [](const testing::TestParamInfo<name_case>& i) { return std::string(i.param.name); });

struct default_case {
  char letter;
  int code;
};

TEST(default_output_code, letters) {
  for (default_case c : {default_case{'P', 2}, {'B', 3}, {'I', 6}, {'S', 7}, {'T', 1}, {0, 1}, {'p', 1}, {'X', 1}})
    EXPECT_EQ(default_output_code(c.letter), c.code) << "letter " << int(c.letter);
}

// ------------------------------------------------------------ text output

TEST_F(output_test, text_from_the_menu_equals_the_text_device) {
  seen_dialog seen;
  std::string out = path("chosen.tre");
  // The first argument is the code to run, and the expectations after it answer its dialogs in
  // order: first the member, then the file.
  wxTEST_DIALOG(menu(ID_TEXT_PEDIGREE), expect_text("F1"), expect_file(out, wxID_OK, &seen));
  EXPECT_EQ(seen.message, "Choose file to write to");
  EXPECT_EQ(seen.wildcard, "*.tre");
  EXPECT_EQ(seen.filename, "F1.tre");
  // Drawing linked the pedigree and cleared the flag, which reference_text relies on below.
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(tab, nullptr);
  ASSERT_TRUE(file_exists(out));
  // The reference goes to a second path so that it can't overwrite the file under test.
  EXPECT_EQ(read_file(out), reference_text("F1", path("reference.tre")));
  // Equality alone would also hold if both files lacked the names, so one name is looked for
  // directly.
  EXPECT_NE(read_file(out).find("Frank"), std::string::npos);
}

TEST_F(output_test, prompt_shown_before_the_choice) {
  wxTEST_DIALOG(menu(ID_TEXT_PEDIGREE), expect_text_cancel());
  // An assertion that ends the test, since the next check dereferences the window.
  ASSERT_NE(prompt_window.get_textwin(), nullptr);
  EXPECT_NE(from_wx(prompt_window.get_textwin()->GetValue()).find(
                "Select an individual whose descendants will be displayed"),
            std::string::npos);
}

TEST_F(output_test, member_choice_cancelled_draws_nothing) {
  // Starts at a value that neither success (1) nor refusal (0) gives, so the check proves that
  // display returned.
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 1), expect_text_cancel());
  EXPECT_EQ(r, 0);
  EXPECT_EQ(tab, nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(output_test, file_selector_cancelled_draws_nothing) {
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 1), expect_text("C2"), expect_file_cancel());
  EXPECT_EQ(r, 0);
  EXPECT_EQ(tab, nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  // Cancelling is a normal way out and leaves no error behind.
  EXPECT_EQ(jterror.stat(), 0);
}

TEST_F(output_test, save_file_is_offered_instead_of_the_id) {
  pparms.save_file = path("named.tre").c_str();
  seen_dialog seen;
  wxTEST_DIALOG(display(ped, 1), expect_text("C2"), expect_file(path("other.tre"), wxID_OK, &seen));
  // The setting holds a full path, but only its last part is offered. It is just a suggestion: the
  // file chosen in the dialog is the one written.
  EXPECT_EQ(seen.filename, "named.tre");
  EXPECT_TRUE(file_exists(path("other.tre")));
  EXPECT_FALSE(file_exists(path("named.tre")));
}

TEST_F(output_test, text_file_that_cannot_be_created_is_reported) {
  pparms.default_output_type = 'T';
  pparms.save_file = path("no/such/dir/x.tre").c_str();
  open_commands("C2\n");
  seen_dialog seen;
  int r = -1;
  // With 0 the type comes from the settings and the member from the command file, so the error
  // report is the only dialog expected.
  wxTEST_DIALOG(r = display(ped, 0), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_NE(seen.message.find("no/such/dir/x.tre"), std::string::npos);
  EXPECT_EQ(tab, nullptr);
}

// The settings' text lines and title reach the drawing: with every line
// switched off the names are gone and the title stands above the family.
TEST_F(output_test, text_lines_and_title_come_from_the_settings) {
  // Taken by reference so that the settings themselves are changed, not copies.
  for (short& on : pparms.t_lines) on = 0;
  std::snprintf(pparms.title_str, sizeof pparms.title_str, "%s", "Study of the F family");
  pparms.default_output_type = 'T';
  open_commands("F1\n");
  run_commands();
  std::string text = read_file(path("F1.tre"));
  EXPECT_NE(text.find("Study of the F family"), std::string::npos) << text;
  EXPECT_EQ(text.find("Frank"), std::string::npos) << text;
  // The reference uses the same altered settings, so this shows agreement with the device, while
  // the two searches above show that the settings took effect.
  EXPECT_EQ(text, reference_text("F1", path("reference.tre")));
}

// ------------------------------------------------------------ batch mode

TEST_F(output_test, batch_text_named_after_each_member) {
  pparms.default_output_type = 0;  // a lone "-o": text
  // The blank line is passed over, and only the first word of a line names the member, so the last
  // line draws C2.
  open_commands("F1\n\nC2 trailing words\n");
  run_commands();
  EXPECT_EQ(read_file(path("F1.tre")), reference_text("F1", path("ref_f1")));
  EXPECT_EQ(read_file(path("C2.tre")), reference_text("C2", path("ref_c2")));
  EXPECT_EQ(input_file, nullptr);
}

TEST_F(output_test, batch_with_save_file_replaces_each_drawing) {
  pparms.default_output_type = 'T';
  pparms.save_file = "all.tre";
  open_commands("F1\nC2\n");
  run_commands();
  EXPECT_FALSE(file_exists(path("F1.tre")));
  // Both members go to the one name; the file equals C2's drawing alone, so the second replaced
  // the first and wasn't appended.
  EXPECT_EQ(read_file(path("all.tre")), reference_text("C2", path("ref_c2")));
}

TEST_F(output_test, batch_member_id_with_a_slash_stays_in_the_directory) {
  fill_pedigree_plus({"a/b", 'M', "", "", 0, "slashed"});
  pparms.default_output_type = 'T';
  open_commands("a/b\n");
  run_commands();
  EXPECT_TRUE(file_exists(path("a_b.tre")));
  // The slash must not have been taken as a directory to create.
  EXPECT_FALSE(std::filesystem::exists(path("a")));
}

// ------------------------------------------------------------ relinking

TEST_F(output_test, second_display_does_not_relink) {
  pparms.default_output_type = 'T';
  open_commands("F1\n");
  run_commands();
  EXPECT_EQ(changed, 0);
  // Linking again now would find C1 with one parent; the second display
  // must not link again.
  tab_person* c1 = ped.member(ped.which("C1"));
  c1->mid.strfree();
  open_commands("C1\n");
  run_commands();
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_TRUE(file_exists(path("C1.tre")));
}

TEST_F(output_test, invalid_pedigree_after_an_edit) {
  pparms.default_output_type = 'T';
  open_commands("F1\n");
  run_commands();
  ASSERT_EQ(changed, 0);
  // An edit: C1 keeps only a father.
  ped.clear_pointers();
  ped.member(ped.which("C1"))->mid.strfree();
  // This flag is what makes the next display link again; while it is 0 the existing links are
  // used.
  changed = 1;
  saved = 0;
  seen_dialog seen;
  int r = -1;
  // No member prompt is expected, because the links are checked before anyone is asked.
  wxTEST_DIALOG(r = display(ped, 1), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "There are problems with the data");
  EXPECT_EQ(seen.caption, "Error");
  // The flag stays set after a failed linking, so the broken pedigree isn't taken for a linked
  // one.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(tab, nullptr);
  // The linking's own message went to the message console.
  EXPECT_NE(from_wx(prompt_window.get_textwin()->GetValue()).find("C1 has only one parent"), std::string::npos);
}

TEST_F(output_test, incomplete_data_is_reported_and_drawn) {
  std::vector<member_spec> fam = small_family();
  fam.push_back({"K1", 'F', "NEWDAD", "C2", 0, ""});  // a father the file lacks
  fill_pedigree(fam);
  seen_dialog seen;
  std::string out = path("k.tre");
  // Interactively the warning doesn't stop the drawing: once it is answered, the member and file
  // dialogs follow.
  wxTEST_DIALOG(display(ped, 1), expect_message(wxOK, &seen), expect_text("C2"),
                expect_file(out, wxID_OK));
  EXPECT_EQ(seen.message, "The data may be incomplete");
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(file_exists(out));
}

TEST_F(output_test, incomplete_data_in_batch_ends_the_command_file) {
  fill_pedigree_plus({"K1", 'F', "NEWDAD", "C2", 0, ""});
  pparms.default_output_type = 'T';
  open_commands("F1\nC2\n");
  // In batch mode the same warning stops everything: F1 is not drawn although K1 is not among its
  // parents or itself, and C2 is never reached.
  wxTEST_DIALOG(run_commands(), expect_message(wxOK));
  EXPECT_FALSE(file_exists(path("F1.tre")));
  EXPECT_FALSE(file_exists(path("C2.tre")));
  EXPECT_EQ(input_file, nullptr);
}

TEST_F(output_test, failed_layout_resets_every_member) {
  pparms.max_wid = 1;  // too few columns for F1's family
  pparms.default_output_type = 'T';
  open_commands("F1\n");
  seen_dialog seen;
  wxTEST_DIALOG(run_commands(), expect_message(wxOK, &seen));
  EXPECT_NE(seen.message.find("Too few columns in table"), std::string::npos);
  EXPECT_FALSE(file_exists(path("F1.tre")));
  EXPECT_EQ(tab, nullptr);
  // Layout state is kept in the members, which outlive the table, so a failed layout has to put
  // each one back to unplaced or the next drawing would start from leftovers.
  for (short i = 0; i < ped.size(); ++i) {
    tab_person* p = ped.member(i);
    EXPECT_EQ(p->posy, -1) << p->get_id();
    EXPECT_EQ(p->get_draw_stat(), NOTDONE) << p->get_id();
  }
}

TEST_F(output_test, table_that_cannot_be_made) {
  pparms.max_gen = 0;
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 1), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "Not enough memory for table");
  EXPECT_EQ(tab, nullptr);
  // The table is made before the linking, so this failure leaves the flag as it was.
  EXPECT_EQ(changed, 1);  // nothing was linked
}

TEST_F(output_test, empty_pedigree) {
  fill_pedigree({});
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 1), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "Pedigree is empty");
}

// ------------------------------------------------------------ printer

TEST_F(output_test, printer_dialog_cancelled_prints_nothing) {
  std::string script = path("capture.sh");
  // The loop leaves the last argument in $last, and the script copies that file to job.ps. The
  // copy therefore appears only if the print command was really run.
  std::ofstream(script) << "#!/bin/sh\nfor a; do last=$a; done\ncp \"$last\" '" << path("job.ps") << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  set_printer_command(script);
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 6), expect_text("F1"), expect_dialog<wxGenericPrintDialog>([](wxGenericPrintDialog*) { return wxID_CANCEL; }));
  // Cancelling here still returns 1, unlike cancelling the member or file dialog, which returns 0.
  EXPECT_EQ(r, 1);
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_FALSE(file_exists(path("job.ps")));
}

// ------------------------------------------------------------ the key

TEST_F(output_test, sortkey_draws_a_key_file) {
  std::string key = path("legend.key");
  // A title line comes first, then lines of a number and its label.
  std::ofstream(key) << "Legend of the study\n1 affected\n3 carrier\n";
  std::string out = path("legend.tre");
  seen_dialog first, second;
  int r = -1;
  // The first selector picks the key file to read, the second the drawing to write.
  wxTEST_DIALOG(r = sortkey(1), expect_file(key, wxID_OK, &first), expect_file(out, wxID_OK, &second));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(first.wildcard, "*.*");
  EXPECT_TRUE(file_exists(out));
  EXPECT_NE(from_wx(prompt_window.get_textwin()->GetValue()).find("Will read data from " + key), std::string::npos);
}

TEST_F(output_test, sortkey_bad_key_file_draws_nothing) {
  std::string key = path("bad.key");
  std::ofstream(key) << "Title only\n";
  int r = -1;
  seen_dialog seen;
  // The key is read before an output file is asked for, so a title with no second line leads
  // straight to the message.
  wxTEST_DIALOG(r = sortkey(1), expect_file(key), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "Could not read second line of key file");
}

TEST_F(output_test, sortkey_cancelled) {
  int r = -1;
  wxTEST_DIALOG(r = sortkey(1), expect_file_cancel());
  EXPECT_EQ(r, 0);
}

}  // namespace
