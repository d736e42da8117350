// Loading a pedigree file: the format from the name or the chooser, the
// five load items of the File menu, the unsaved-data question, the record
// loop's end and failures, the running count and the start-up argument.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../jtkit_gui/toolkit_dialogs.h"
#include "error_capture.h"
#include "loader_fixture.h"
#include "temp_files.h"

namespace {

// --------------------------------------------------------------- the name

struct name_case {
  const char* name;
  // FORMAT_ASK here means that the name does not settle the format.
  int format;
};

// GoogleTest calls this to show the parameter when a test fails. The quotes keep an empty name
// visible.
void PrintTo(const name_case& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class format_name_test : public testing::TestWithParam<name_case> {};

// Each name goes straight to format_from_name, without a file on disk. For "/x.ged/f" the last
// component is "f", which has no extension, so the answer is FORMAT_ASK although the directory
// ends in ".ged".
TEST_P(format_name_test, final_extension_decides) {
  EXPECT_EQ(format_from_name(GetParam().name), GetParam().format);
}

// No name generator is given, so GoogleTest numbers these cases, and PrintTo tells which name
// failed.
INSTANTIATE_TEST_SUITE_P(
    names, format_name_test,
    testing::Values(name_case{"f.dat", FORMAT_DAT}, name_case{"F.DAT", FORMAT_DAT}, name_case{"f.sdf", FORMAT_SDF},
                    name_case{"F.SDF", FORMAT_SDF}, name_case{"f.ped", FORMAT_PED}, name_case{"F.PED", FORMAT_PED},
                    name_case{"f.ppd", FORMAT_PPD}, name_case{"F.PPD", FORMAT_PPD},
                    name_case{"f.ged", FORMAT_GEDCOM}, name_case{"F.GED", FORMAT_GEDCOM},
                    // only the final extension counts, never a directory or an earlier dot
                    name_case{"/data/my.dat.d/f.ped", FORMAT_PED}, name_case{"f.ped.dat", FORMAT_DAT},
                    name_case{"f.dat.ped", FORMAT_PED}, name_case{"/x.ged/f", FORMAT_ASK},
                    name_case{"dir.dat/", FORMAT_ASK}, name_case{"/a/b.sdf/c.PPD", FORMAT_PPD},
                    // no known extension in one of the two cases
                    name_case{"f.Ped", FORMAT_ASK}, name_case{"f.pED", FORMAT_ASK}, name_case{"f.txt", FORMAT_ASK},
                    name_case{"f", FORMAT_ASK}, name_case{"f.", FORMAT_ASK}, name_case{"f.datx", FORMAT_ASK},
                    name_case{"f.dat~", FORMAT_ASK}, name_case{"f.da", FORMAT_ASK}, name_case{"", FORMAT_ASK},
                    name_case{".dat", FORMAT_DAT}));

// Null has a test of its own because PrintTo streams the name, and a null char pointer must not be
// streamed. The suite name differs because GoogleTest does not let TEST and TEST_P share one.
TEST(format_name_test_null, null_name_asks) { EXPECT_EQ(format_from_name(nullptr), FORMAT_ASK); }

// ------------------------------------------------------ the five menu items

struct menu_case {
  const char* name;
  int id;
  const char* fixture;
  // Picks the reader as_read uses to work out the expected members.
  fmt f;
  const char* prompt;
  const char* wildcard;
  short count;
  // Parts are divided by '|': the ID comes first, then the sex, with the father's and mother's IDs
  // fourth and fifth, as in "I3|F|0|I1|I2||Ann".
  const char* first;  // the first member, described
};

void PrintTo(const menu_case& c, std::ostream* os) { *os << c.name; }

class menu_load_test : public loader_test, public testing::WithParamInterface<menu_case> {};

// The result is checked twice: against as_read on the same file, and against a count and first
// member written out in the case. The written values still catch a mistake that the loader and
// as_read would share.
TEST_P(menu_load_test, loads_every_member_in_order) {
  const menu_case& c = GetParam();
  fill_from(data_path("dat/founders.dat"), fmt::dat);  // replaced by the load
  // Zeroed so that the 1 checked at the end can come only from the load.
  changed = 0;
  std::string path = data_path(c.fixture);
  error_capture cap;
  seen_dialog seen;
  // The macro runs the command and answers its modal dialogs from the list of expectations. A
  // dialog that is missing, or one more than listed, fails the test, so this also shows that the
  // unsaved-data question stays away.
  wxTEST_DIALOG(menu(c.id), expect_file(path, wxID_OK, &seen));
  EXPECT_EQ(seen.message, c.prompt);
  EXPECT_EQ(seen.wildcard, c.wildcard);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  ASSERT_EQ(ped.size(), c.count);
  EXPECT_EQ(members(), as_read(path, c.f));
  EXPECT_EQ(describe(*ped.member(0)), c.first);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(console_text(), std::to_string(c.count) + " read OK");
  // The busy state must be given back once the load is over.
  EXPECT_EQ(im_busy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    formats, menu_load_test,
    testing::Values(
        menu_case{"ped", ID_LOAD_PED, "ped/basic.ped", fmt::ped, "Select the pre-MAKEPED pedigree file to load in",
                  "*.ped", 3, "001002|M|0||||1;11"},
        menu_case{"ppd", ID_LOAD_PPD, "ppd/basic.ppd", fmt::ppd, "Select the post-MAKEPED pedigree file to load in",
                  "*.ppd", 3, "001002|M|0||||1;11"},
        menu_case{"sdf", ID_LOAD_SDF, "sdf/basic.sdf", fmt::sdf, "Select the VESTRA SDF file to load in", "*.sdf", 3,
                  "FAM10001|M|0||||"},
        menu_case{"dat", ID_LOAD_DAT, "dat/basic.dat", fmt::dat, "Select the KINLOOM DAT to load in", "*.dat", 3,
                  "F1|M|0||||John;Smith"},
        menu_case{"ged", ID_LOAD_GED, "ged/basic.ged", fmt::ged, "Select the GEDCOM to load in", "*.ged", 4,
                  "I1|M|0||||John;Smith"}),
    [](const testing::TestParamInfo<menu_case>& i) { return std::string(i.param.name); });

// The format of a menu item is the item's, whatever the name says.
TEST_F(loader_test, menu_item_format_wins_over_the_name) {
  // The name says PED and the content is DAT. If the name had a say, the text would go to the PED
  // reader and the members would not match those of the DAT fixture.
  std::string path = in_dir("family.ped");
  write_file(path, read_file(data_path("dat/basic.dat")));
  error_capture cap;
  wxTEST_DIALOG(menu(ID_LOAD_DAT), expect_file(path));
  EXPECT_EQ(members(), as_read(data_path("dat/basic.dat"), fmt::dat));
}

TEST_F(loader_test, menu_file_dialog_cancelled_changes_nothing) {
  fill_from(data_path("dat/basic.dat"), fmt::dat);
  // Marked unsaved on purpose: going on to load would raise the question, and the single expected
  // dialog leaves no room for it. Cancelling must therefore end the command without asking.
  saved = 0;
  changed = 0;
  auto before = members();
  for (int id : {ID_LOAD_PED, ID_LOAD_PPD, ID_LOAD_SDF, ID_LOAD_DAT, ID_LOAD_GED}) {
    SCOPED_TRACE(id);
    error_capture cap;
    // This planted error is the one that cap counts, so a count of 1 after the command leaves none
    // for the command itself.
    jterror(ERR_DATA, "left from before");
    // The count keeps growing over the five passes, so each pass compares with its own starting
    // value.
    int iconised = prompt_window.iconise_count();
    wxTEST_DIALOG(menu(id), expect_file_cancel());
    EXPECT_EQ(jterror.stat(), 0);  // cleared by the command
    EXPECT_EQ(cap.count(), 1u);    // nothing reported by it
    EXPECT_EQ(prompt_window.iconise_count(), iconised + 1);
    EXPECT_EQ(im_busy, 0);
    EXPECT_FALSE(frame_closed());
    EXPECT_EQ(members(), before);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(changed, 0);
  }
}

// ------------------------------------------------ the unsaved-data question

struct question_case {
  const char* name;
  int answer;
  // Whether this answer lets the new file replace the pedigree.
  bool loads;
};

void PrintTo(const question_case& c, std::ostream* os) { *os << c.name; }

class unsaved_question_test : public loader_test, public testing::WithParamInterface<question_case> {};

// Starts from unsaved data and a file whose name settles the format, so the question is the one
// dialog to answer. Both flags start at 0: a load turns both to 1, and a refusal must leave both
// alone.
TEST_P(unsaved_question_test, answer_decides) {
  const question_case& c = GetParam();
  fill_from(data_path("dat/founders.dat"), fmt::dat);
  auto before = members();
  saved = 0;
  changed = 0;
  seen_dialog seen;
  // Starts at -1, which is neither of the two results checked, so a call that never returned a
  // value cannot pass for a refusal.
  short result = -1;
  error_capture cap;
  wxTEST_DIALOG(result = loadfile(data_path("ped/basic.ped").c_str(), ped, FORMAT_ASK),
                expect_message(c.answer, &seen));
  EXPECT_EQ(seen.message, "Really load new file without saving pedigree data?");
  EXPECT_EQ(seen.caption, "KINLOOMW message");
  // The mask leaves just the button flags, so an icon flag in the style does not matter. Equality
  // with wxYES_NO means Yes and No are there and neither Cancel nor OK is.
  EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO);
  if (c.loads) {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(members(), as_read(data_path("ped/basic.ped"), fmt::ped));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(changed, 1);
  } else {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(members(), before);
    // After a refusal the old data still counts as unsaved, so the question can come again at the
    // next load.
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(changed, 0);
  }
  EXPECT_EQ(cap.count(), 0u);
}

// Cancel is tried although the box has no such button: an answer other than yes must keep the old
// pedigree.
INSTANTIATE_TEST_SUITE_P(answers, unsaved_question_test,
                         testing::Values(question_case{"yes", wxYES, true}, question_case{"no", wxNO, false},
                                         question_case{"cancel", wxCANCEL, false}),
                         [](const testing::TestParamInfo<question_case>& i) { return std::string(i.param.name); });

TEST_F(loader_test, nothing_unsaved_asks_nothing) {
  saved = 1;
  error_capture cap;
  EXPECT_EQ(loadfile(data_path("dat/basic.dat").c_str(), ped, FORMAT_ASK), 1);  // a box would fail the test
  EXPECT_EQ(ped.size(), 3);
}

// ------------------------------------------------------------ the chooser

struct chooser_case {
  const char* name;
  const char* file;  // a copy of this fixture ...
  const char* as;    // ... under this name
  // Must fit the order of the lines checked in the test: 0 is DAT, 1 SDF, 2 PED, 3 PPD and 4 GED.
  int line;          // the chooser's line picked (0-based)
  fmt f;
};

void PrintTo(const chooser_case& c, std::ostream* os) { *os << c.name; }

class chooser_test : public loader_test, public testing::WithParamInterface<chooser_case> {};

// Copies a fixture to a name that does not settle the format, picks a line and expects the members
// that the matching reader gives for the original fixture. A line tied to the wrong format would
// send the text to another reader.
TEST_P(chooser_test, unknown_extension_asks_for_the_format) {
  const chooser_case& c = GetParam();
  std::string path = in_dir(c.as);
  write_file(path, read_file(data_path(c.file)));
  error_capture cap;
  seen_choice seen;
  short result = -1;
  wxTEST_DIALOG(result = loadfile(path.c_str(), ped, FORMAT_ASK), expect_pick(c.line, &seen));
  // The order matters as much as the wording, since the answer is a line position. A line added in
  // the middle would shift the formats after it, and the cases' line numbers with them.
  EXPECT_EQ(seen.items, (std::vector<std::string>{"DAT file (KINLOOM)", "SDF file (TESSERA)",
                                                  "PED file (before MAKEPED)", "PPD file (after MAKEPED)",
                                                  "GED file (GEDCOM)"}));
  // No line is chosen beforehand, so the user has to pick one.
  EXPECT_EQ(seen.preselected, wxNOT_FOUND);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(members(), as_read(data_path(c.file), c.f));
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  // The count has replaced the request to indicate the format, which stays on the console when the
  // chooser is cancelled.
  EXPECT_EQ(console_text(), std::to_string(ped.size()) + " read OK");
}

// "family.Ped" and "family.GeD" reach the chooser because an extension counts in all lower or all
// upper case, not in a mixture.
INSTANTIATE_TEST_SUITE_P(
    picks, chooser_test,
    testing::Values(chooser_case{"dat_as_txt", "dat/basic.dat", "family.txt", 0, fmt::dat},
                    chooser_case{"sdf_no_extension", "sdf/basic.sdf", "family", 1, fmt::sdf},
                    chooser_case{"ped_mixed_case", "ped/basic.ped", "family.Ped", 2, fmt::ped},
                    chooser_case{"ppd_in_dotted_dir", "ppd/basic.ppd", "family", 3, fmt::ppd},
                    chooser_case{"ged_mixed_case", "ged/basic.ged", "family.GeD", 4, fmt::ged}),
    [](const testing::TestParamInfo<chooser_case>& i) { return std::string(i.param.name); });

TEST_F(loader_test, chooser_cancelled_changes_nothing) {
  fill_from(data_path("dat/founders.dat"), fmt::dat);
  auto before = members();
  changed = 0;
  // The mixed-case extension is what brings up the chooser; "family.dat" would load at once.
  std::string path = in_dir("family.Dat");
  write_file(path, read_file(data_path("dat/basic.dat")));
  error_capture cap;
  short result = -1;
  wxTEST_DIALOG(result = loadfile(path.c_str(), ped, FORMAT_ASK), expect_pick_cancel());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(members(), before);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 0);
  // The request is still there because no record was read, so no count was written over it.
  EXPECT_EQ(console_text(), "Indicate format of file");
  EXPECT_EQ(cap.count(), 0u);
}

// Asking for the format ends a command file: it would not answer.
TEST_F(loader_test, chooser_closes_the_command_file) {
  std::string path = in_dir("family.txt");
  write_file(path, read_file(data_path("dat/basic.dat")));
  // What the file holds is of no matter here, as the test looks only at the pointer.
  input_file = std::fopen(data_path("dat/basic.dat").c_str(), "r");
  ASSERT_NE(input_file, nullptr);
  error_capture cap;
  wxTEST_DIALOG(loadfile(path.c_str(), ped, FORMAT_ASK), expect_pick(0));
  // The shared pointer itself must become null, so that other code sees that there is no command
  // file left to read from.
  EXPECT_EQ(input_file, nullptr);
  EXPECT_EQ(ped.size(), 3);
}

// Counterpart of the test before it: a format known from the name needs no answer from the user,
// so the command file may go on.
TEST_F(loader_test, known_extension_keeps_the_command_file) {
  input_file = std::fopen(data_path("dat/basic.dat").c_str(), "r");
  ASSERT_NE(input_file, nullptr);
  error_capture cap;
  EXPECT_EQ(loadfile(data_path("dat/basic.dat").c_str(), ped, FORMAT_ASK), 1);
  EXPECT_NE(input_file, nullptr);
}

// ----------------------------------------------------- the record loop's end

TEST_F(loader_test, empty_dat_file_empties_the_pedigree) {
  // Filled first, so that a size of 0 afterwards shows that the old members were removed.
  fill_from(data_path("dat/basic.dat"), fmt::dat);
  changed = 0;
  error_capture cap;
  // A file without records is a successful load, not a failure: the result is 1 and nothing is
  // reported.
  EXPECT_EQ(loadfile(data_path("dat/empty.dat").c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(cap.count(), 0u);
}

// A failing record: the members before it stay, it is dropped, the result
// is 0, and the console shows the final count.
struct failure_case {
  const char* name;
  const char* file;
  int format;
  // Members read before the failing record; 0 when the very first record fails.
  short kept;
  short code;
  const char* message;
  fmt as;  // the reader that gives the same members alone
};

void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

class record_failure_test : public loader_test, public testing::WithParamInterface<failure_case> {};

// In the "dat_gender_q" case the third record, C3, has the sex Q. C1 and C2's places are kept, so
// two members remain, the result is 0 and the console reads "2 read OK".
TEST_P(record_failure_test, members_before_it_stay) {
  const failure_case& c = GetParam();
  error_capture cap;
  EXPECT_EQ(loadfile(data_path(c.file).c_str(), ped, c.format), 0);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], c.code);
  EXPECT_EQ(cap.messages()[0], c.message);
  ASSERT_EQ(ped.size(), c.kept);
  std::vector<std::string> all = as_read(data_path(c.file), c.as);
  EXPECT_EQ(members(), all);  // the reader's loop keeps the same members
  // A failed record still leaves a replaced pedigree, so the flags end as they do after a full
  // load, although the result is 0.
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
  // With no member kept, the text of the console is left unchecked.
  if (c.kept) {
    EXPECT_EQ(console_text(), std::to_string(c.kept) + " read OK");
  }
}

INSTANTIATE_TEST_SUITE_P(
    records, record_failure_test,
    testing::Values(failure_case{"dat_gender_q", "dat/bad_gender.dat", FORMAT_DAT, 2, ERR_BAD_GENDER,
                                 "Bad gender : Q in C3", fmt::dat},
                    failure_case{"dat_father_only_first", "dat/father_only.dat", FORMAT_DAT, 0, ERR_NO_MOTHER,
                                 "Father but no mother in K1", fmt::dat},
                    failure_case{"sdf_empty_last_line", "sdf/empty_last_line.sdf", FORMAT_SDF, 2, ERR_DATA,
                                 "Line too short in SDF file: ", fmt::sdf},
                    failure_case{"ped_four_fields", "ped/four_fields.ped", FORMAT_PED, 1, ERR_DATA,
                                 "Bad PED file format", fmt::ped},
                    failure_case{"ppd_eight_fields", "ppd/eight_fields.ppd", FORMAT_PPD, 1, ERR_DATA,
                                 "Bad PPD file format", fmt::ppd}),
    [](const testing::TestParamInfo<failure_case>& i) { return std::string(i.param.name); });

// The file must be opened before the old pedigree is cleared; in the other order a mistyped name
// would cost the user the data in memory.
TEST_F(loader_test, file_that_cannot_be_opened_changes_nothing) {
  fill_from(data_path("dat/founders.dat"), fmt::dat);
  auto before = members();
  changed = 0;
  std::string path = in_dir("missing.dat");
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_EQ(cap.messages()[0], "Could not open file " + path + "\n");
  EXPECT_EQ(members(), before);
  EXPECT_EQ(changed, 0);
}

// A read error is not the end of the data: a directory opens for reading
// but cannot be read.
TEST_F(loader_test, read_error_is_reported) {
  // The ".dat" ending settles the format, so no chooser comes up before the read is tried.
  std::string path = in_dir("folder.dat");
  std::filesystem::create_directories(path);
  fill_from(data_path("dat/basic.dat"), fmt::dat);
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_EQ(cap.messages()[0], "Error reading file " + path);
  // Unlike a file that cannot be opened, this one fails after the old members have been cleared,
  // so the pedigree ends up empty.
  EXPECT_EQ(ped.size(), 0);
}

// An error pending before the load (a bad configuration at start-up) drops
// the first record: nothing is kept.
TEST_F(loader_test, pending_error_stops_after_the_first_record) {
  error_capture cap;
  // Raised before the load and not cleared, so the loader meets an error state that its own
  // reading did not cause.
  jterror(ERR_DATA, "pending");
  EXPECT_EQ(loadfile(data_path("dat/basic.dat").c_str(), ped, FORMAT_ASK), 0);
  EXPECT_EQ(ped.size(), 0);
  // The old pedigree had already been given up when the pending error ended the loop, so the
  // change is flagged even with nothing kept.
  EXPECT_EQ(changed, 1);
}

// ------------------------------------------------------------ GEDCOM

TEST_F(loader_test, gedcom_families_linked_by_the_second_pass) {
  error_capture cap;
  ASSERT_EQ(loadfile(data_path("ged/basic.ged").c_str(), ped, FORMAT_ASK), 1);
  ASSERT_EQ(ped.size(), 4);
  // At this point the parents are held as IDs: I3 and I4 name I1 and I2, which the family records
  // supplied.
  EXPECT_EQ(members(), (std::vector<std::string>{"I1|M|0||||John;Smith", "I2|F|0||||Mary;Smith",
                                                 "I3|F|0|I1|I2||Ann", "I4|M|0|I1|I2||Bob"}));
  EXPECT_EQ(console_text(), "4 read OK");  // the family pass shows no count
  // Linking turns those IDs into pointers. I3 is member 2 and its father I1 is member 0, which the
  // checks below compare by address.
  EXPECT_EQ(ped.do_pointers(), 1);
  EXPECT_EQ(ped.is_valid(), 1);
  EXPECT_EQ(ped.member(2)->get_father(), ped.member(0));
  EXPECT_EQ(ped.member(3)->get_mother(), ped.member(1));
  EXPECT_EQ(cap.count(), 0u);
}

// A GEDCOM individual with a bad sex ends the first pass: the families are
// not read, so the members kept have no parents.
TEST_F(loader_test, gedcom_bad_sex_skips_the_family_pass) {
  std::string path = in_dir("bad.ged");
  // Family F1 names I3 as the child of I1 and I2. Had the family pass run, I3 would read
  // "I3|F|0|I1|I2||"; the empty parent parts expected below show that it did not.
  write_file(path,
             "0 HEAD\n0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 SEX F\n"
             "0 @I4@ INDI\n1 SEX Q\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n");
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], ERR_BAD_GENDER);
  EXPECT_EQ(cap.messages()[0], "Bad gender : Q in I4");
  EXPECT_EQ(members(), (std::vector<std::string>{"I1|M|0||||", "I2|F|0||||", "I3|F|0||||"}));
}

// A family with a wife and no husband loads without a report, but its child
// has only one parent: the linking before a drawing finds the pedigree
// invalid until the child is given both parents' IDs or neither.
TEST_F(loader_test, gedcom_family_with_one_parent_loads_but_does_not_link) {
  std::string path = in_dir("one_parent.ged");
  write_file(path,
             "0 HEAD\n0 @I1@ INDI\n1 SEX F\n0 @I2@ INDI\n1 SEX M\n"
             "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n0 TRLR\n");
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  // The wife I1 fills the mother's part, the fifth, and the father's part before it stays empty.
  EXPECT_EQ(members(), (std::vector<std::string>{"I1|F|0||||", "I2|M|0||I1||"}));
  // The same capture was empty after the load, so the one report counted next comes from the
  // linking.
  EXPECT_EQ(ped.do_pointers(), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "I2 has only one parent");
  EXPECT_EQ(ped.is_valid(), 0);
}

// A linked pedigree is replaced as a whole: the new one links afresh.
TEST_F(loader_test, loading_over_a_linked_pedigree) {
  error_capture cap;
  ASSERT_EQ(loadfile(data_path("ged/basic.ged").c_str(), ped, FORMAT_ASK), 1);
  ASSERT_EQ(ped.do_pointers(), 1);
  ASSERT_EQ(loadfile(data_path("ped/basic.ped").c_str(), ped, FORMAT_ASK), 1);
  // The load must drop the mark of the earlier linking, since the new members have not been linked
  // yet.
  EXPECT_EQ(ped.pointers_done, 0);
  ped.clear_pointers();
  EXPECT_EQ(ped.do_pointers(), 1);
  // Compared with a member of the new pedigree, so a pointer kept from the GEDCOM family would not
  // pass.
  EXPECT_EQ(ped.member(2)->get_father(), ped.member(0));
}

// ------------------------------------------------------- the running count

TEST_F(loader_test, console_shows_the_final_count_of_a_long_file) {
  std::string text;
  // Each DAT record takes 14 lines: the ID, the line with sex and a 0, a line with a lone comma
  // and 11 blank ones. The 3000 records therefore make 42000 lines, with IDs from P0 to P2999.
  for (int i = 0; i < 3000; i++) text += "P" + std::to_string(i) + "\nM,0\n,\n" + std::string(11, '\n');
  std::string path = in_dir("long.dat");
  write_file(path, text);
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(ped.size(), 3000);
  // Whatever was shown along the way, the last text must give the full total.
  EXPECT_EQ(console_text(), "3000 read OK");
}

// -------------------------------------------------------- start-up step

TEST_F(loader_test, start_up_loads_the_first_argument) {
  std::string path = data_path("ped/basic.ped");
  std::vector<std::string> args{"kinloomw", path, "-b"};
  // The pointers lead into the strings of args, so args must stay unchanged and alive until the
  // call is over. The closing null copies the argv that main receives and is not part of the
  // count, hence 3 for four entries.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  error_capture cap;
  // The path comes first and "-b" after it; the option must not disturb the load.
  load_start_pedigree(3, argv.data());
  EXPECT_EQ(members(), as_read(path, fmt::ped));
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
}

TEST_F(loader_test, start_up_without_a_pedigree_argument_loads_nothing) {
  // Here the first argument is an option, which must not be taken for the name of a pedigree file.
  std::vector<std::string> args{"kinloomw", "-b"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  load_start_pedigree(2, argv.data());
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(changed, 0);
}

TEST_F(loader_test, start_up_argument_without_extension_asks) {
  std::string path = in_dir("family");
  write_file(path, read_file(data_path("ppd/basic.ppd")));
  std::vector<std::string> args{"kinloomw", path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  error_capture cap;
  wxTEST_DIALOG(load_start_pedigree(2, argv.data()), expect_pick(3));
  EXPECT_EQ(members(), as_read(data_path("ppd/basic.ppd"), fmt::ppd));
}

}  // namespace
