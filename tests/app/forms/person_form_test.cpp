// The person form "Edit subject record": its fields, its check with the
// normalisations and objections, OK and Cancel, and the edit operations of
// the drawable person and the pedigree that run it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../../jtkit_gui/toolkit_dialogs.h"
#include "../app_fixture.h"
#include "person_form.h"

namespace {

// Every test gets a fresh form, two pages long, over the fresh main frame of app_test. The form is
// given the address of mainframeptr, and tests drive it through tab_person::revise() with scripted
// page callbacks, one for each time a page is shown.
class person_form_test : public app_test {
 protected:
  void SetUp() override {
    // The base runs first: it builds the main frame that the form is to be opened over.
    app_test::SetUp();
    form = new editable_tab_person(&mainframeptr, 5, 5, 23, 55, 2);
  }
  void TearDown() override {
    // The reverse order of SetUp: the form goes while the frame still stands. Deleting null does
    // nothing, so a test may delete the form itself as long as it then sets form to null.
    delete form;
    app_test::TearDown();
  }
  // Builds the pages by opening the form once and cancelling.
  void build() {
    // An empty person will do, since Cancel discards the edit. Tests that look at page_dialog()
    // call build() first.
    tab_person scratch;
    // The callback's return value is the id of the button that the harness presses on the page.
    auto cancel = expect_page(*form, 0, [](modal_panel*) { return db_editor_cancel_id; });
    wxTEST_DIALOG(scratch.revise(*form), cancel);
  }
  editable_tab_person* form = nullptr;
};

// A person with every field set.
void fill(tab_person& p) {
  // All values differ from those of a new person and from one another, so a field that is lost or
  // swapped shows up in describe() or in the form.
  p.id = "P7";
  p.gender = 'F';
  p.diag = 101;
  p.fid = "F7";
  p.mid = "M7";
  p.inset_str = strdup("ins");
  for (int i = 0; i < NUM_TEXT_LINES; i++) p.lines[i] = strdup(("line" + std::to_string(i + 2)).c_str());
}

// The static texts of a page, in the order they were placed.
std::vector<std::string> labels_of(wxWindow* page) {
  std::vector<std::string> out;
  // The children come in the order they were created, which is what makes the result comparable
  // with a fixed list; the cast passes over the entry fields and buttons.
  for (wxWindow* child : page->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(child)) {
      std::string s = from_wx(t->GetLabel());
      // Empty and single-blank labels are skipped, so the expected lists hold just the prompts a
      // user can read.
      if (!s.empty() && s != " ") out.push_back(s);
    }
  return out;
}

TEST_F(person_form_test, fields_rows_columns_widths_and_pages) {
  // Where a field should stand and how wide it should be; row and column are those given to the
  // form's layout, not pixels.
  struct want {
    edit_field* f;
    short row, col, len;
  };
  std::vector<want> fields = {{form->id_f, 1, 1, 20},  {form->gender_f, 2, 1, 1}, {form->diag_f, 2, 20, 3},
                              {form->fid_f, 3, 1, 20}, {form->mid_f, 4, 1, 20},   {form->inset_f, 5, 1, 20}};
  for (short i = 0; i < NUM_TEXT_LINES; i++) fields.push_back({form->line_f[i], static_cast<short>(7 + i), 1, 20});
  for (const want& w : fields) {
    // Names the row in a failure message; gender and diagnosis share row 2 and are told apart by
    // their column.
    SCOPED_TRACE(w.row);
    EXPECT_EQ(w.f->get_row(), w.row);
    EXPECT_EQ(w.f->get_col(), w.col);
    EXPECT_EQ(w.f->get_len(), w.len);
  }
  // The casts pin down the class of each field, which decides how its text is read and stored:
  // strings for the IDs, one character, a number, and strdup'ed texts for the inset and the lines.
  EXPECT_NE(dynamic_cast<jtstring_field*>(form->id_f), nullptr);
  EXPECT_NE(dynamic_cast<char_field*>(form->gender_f), nullptr);
  EXPECT_NE(dynamic_cast<int_field*>(form->diag_f), nullptr);
  EXPECT_NE(dynamic_cast<jtstring_field*>(form->fid_f), nullptr);
  EXPECT_NE(dynamic_cast<jtstring_field*>(form->mid_f), nullptr);
  EXPECT_NE(dynamic_cast<strdup_field*>(form->inset_f), nullptr);
  for (edit_field* f : form->line_f) EXPECT_NE(dynamic_cast<strdup_field*>(f), nullptr);

  // The pages must have been opened once before their dialogs, titles and labels are looked at.
  build();
  // ASSERT rather than EXPECT, since the lines below go through these pointers.
  ASSERT_NE(form->page_dialog(0), nullptr);
  ASSERT_NE(form->page_dialog(1), nullptr);
  EXPECT_EQ(from_wx(form->page_dialog(0)->GetTitle()), "Edit subject record (page 1 of 2)");
  // The numbers are two wide with a blank after them, hence " 2 " but "10 ".
  EXPECT_EQ(labels_of(form->page_dialog(0)),
            (std::vector<std::string>{"ID         : ", "Gender: ", "Diagnosis: ", "Father's ID: ", "Mother's ID: ",
                                      "Text inset in symbol: ", "Text lines (line 1 is ID):", " 2 ", " 3 ", " 4 ",
                                      " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", "10 "}));
  EXPECT_EQ(labels_of(form->page_dialog(1)), std::vector<std::string>{"11 "});
  EXPECT_EQ(form->line_f[9]->control()->GetParent(), form->page_dialog(1));
  EXPECT_EQ(form->line_f[8]->control()->GetParent(), form->page_dialog(0));
}

TEST_F(person_form_test, line_prompts_are_filled_in_by_every_form) {
  // The prompts live in one array shared by all forms, and the fixture's form has already been
  // constructed. Overwriting them first makes sure that what is found below was written by the
  // second form.
  std::memset(line_no, 'x', sizeof line_no);
  editable_tab_person second(&mainframeptr, 5, 5, 23, 55, 2);
  for (int i = 0; i < NUM_TEXT_LINES; i++) {
    // For i = 0 this gives " 2 " and for i = 9 "11 ", the same numbering as the labels on the
    // pages.
    char want[8];
    std::snprintf(want, sizeof want, "%2d ", i + 2);
    EXPECT_STREQ(line_no[i], want);
  }
}

TEST_F(person_form_test, fields_show_the_person) {
  tab_person p;
  fill(p);
  // Collected inside the callback, while the form is open, and compared after it has closed.
  std::vector<std::string> shown;
  auto look = expect_page(*form, 0, [&](modal_panel*) {
    // line_f[9] belongs to the second page but is read while the first is up, so both pages must
    // be filled when the form opens.
    for (edit_field* f : {form->id_f, form->gender_f, form->diag_f, form->fid_f, form->mid_f, form->inset_f,
                          form->line_f[0], form->line_f[9]})
      shown.push_back(control_text(f));
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(p.revise(*form), look);
  EXPECT_EQ(shown, (std::vector<std::string>{"P7", "F", "101", "F7", "M7", "ins", "line2", "line11"}));
}

// Texts typed into the fields, OK, and the person that results.
struct typed_case {
  // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  // line2 is typed into line_f[0] and line11 into line_f[9], the first and last text lines; the
  // eight between them stay empty.
  std::string id, gender, diag, fid, mid, inset, line2, line11;
  std::string result;  // describe() of the person after OK
};

// Makes a failure report show the case's name instead of the bytes of the struct.
void PrintTo(const typed_case& c, std::ostream* os) { *os << c.name; }

class typed_test : public person_form_test, public testing::WithParamInterface<typed_case> {};

// Types all the texts of a case into a new person's form, presses OK and compares the whole person
// at once through describe().
TEST_P(typed_test, ok_stores_the_normalised_person) {
  const typed_case& c = GetParam();
  tab_person p;
  auto ok = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->id_f, c.id);
    type_into(form->gender_f, c.gender);
    type_into(form->diag_f, c.diag);
    type_into(form->fid_f, c.fid);
    type_into(form->mid_f, c.mid);
    type_into(form->inset_f, c.inset);
    type_into(form->line_f[0], c.line2);
    type_into(form->line_f[9], c.line11);
    return db_editor_ok_id;
  });
  // Neither of the values the tests expect from revise(), 1 after OK and 0 after Cancel, so a call
  // that never ran cannot pass.
  short result = -1;
  wxTEST_DIALOG(result = p.revise(*form), ok);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(describe(p), c.result);
}

// A result reads ID|gender|diagnosis|father|mother|inset|lines, the lines joined by semicolons and
// empty ones at the end dropped: "two", eight empty lines and "eleven" give nine semicolons. The
// cases cover trimming of blanks and tabs around IDs, capital gender letters, an empty diagnosis
// read as 0, "12abc" read as 12, the limits of 109 and of 20 characters, and an inset of 30 that
// is longer than its field yet not cut.
INSTANTIATE_TEST_SUITE_P(
    texts, typed_test,
    testing::Values(
        typed_case{"plain", "P1", "M", "5", "F1", "M1", "in", "two", "eleven",
                   "P1|M|5|F1|M1|in|two;;;;;;;;;eleven"},
        typed_case{"blanks_around_ids", "  P1  ", "F", "0", " F1 ", "\tM1 ", "", "", "", "P1|F|0|F1|M1||"},
        typed_case{"small_gender_letters", "P1", "m", "", "", "", "", "", "", "P1|M|0||||"},
        typed_case{"small_x", "P1", "x", "109", "", "", "", "", "", "P1|X|109||||"},
        typed_case{"blank_parents_unset", "P1", "F", "2", "   ", " ", "", "", "", "P1|F|2||||"},
        typed_case{"id_of_twenty", std::string(20, 'A'), "M", "1", "", "", "", "", "",
                   std::string(20, 'A') + "|M|1||||"},
        typed_case{"parents_of_twenty", "P1", "M", "1", std::string(20, 'f'), std::string(20, 'm'), "", "", "",
                   "P1|M|1|" + std::string(20, 'f') + "|" + std::string(20, 'm') + "||"},
        typed_case{"number_then_letters", "P1", "M", "12abc", "", "", "", "", "", "P1|M|12||||"},
        typed_case{"format_characters_as_text", "%s%n%d", "F", "3", "%n", "%s", "%x%n", "%s", "", 
                   "%s%n%d|F|3|%n|%s|%x%n|%s"},
        typed_case{"long_texts_kept_whole", "P1", "M", "0", "", "", std::string(30, 'i'), std::string(25, 't'), "",
                   "P1|M|0|||" + std::string(30, 'i') + "|" + std::string(25, 't')},
        typed_case{"latin1_and_utf8_text", "P\xc3\xa9", "F", "0", "", "", "\xc3\xa9t\xc3\xa9", "", "",
                   "P\xc3\xa9|F|0|||\xc3\xa9t\xc3\xa9|"}),
    [](const testing::TestParamInfo<typed_case>& i) { return std::string(i.param.name); });

// Texts the check refuses: its explanation, the number it returns, and the
// normalised values the reopened form shows. The person edited stays as it
// was (the test then cancels).
struct objection_case {
  const char* name;
  std::string id, gender, fid, mid;
  const char* message;
  // The field's place in the form's order, not its row: 1 ID, 2 gender, 4 father, 5 mother. The
  // diagnosis would be 3, but it has its own range test.
  short field;
  std::string shown_fid, shown_mid;  // what the reopened form shows
};

void PrintTo(const objection_case& c, std::ostream* os) { *os << c.name; }

class objection_test : public person_form_test, public testing::WithParamInterface<objection_case> {};

TEST_P(objection_test, explained_and_shown_again) {
  const objection_case& c = GetParam();
  tab_person p;
  fill(p);
  // A copy of the state as text, to prove at the end that neither the refused OK nor the Cancel
  // wrote to the person.
  const std::string before = describe(p);
  // Only these four fields are typed; the diagnosis keeps the valid 101 from fill(), so the
  // objection comes from the field under test.
  auto typed = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->id_f, c.id);
    type_into(form->gender_f, c.gender);
    type_into(form->fid_f, c.fid);
    type_into(form->mid_f, c.mid);
    return db_editor_ok_id;
  });
  seen_dialog box;
  expect_message explained(wxOK, &box);
  std::string shown_fid, shown_mid;
  // After the message revise() must open the form again instead of returning; this callback reads
  // what it then shows and leaves with Cancel.
  auto again = expect_page(*form, 0, [&](modal_panel*) {
    shown_fid = control_text(form->fid_f);
    shown_mid = control_text(form->mid_f);
    return db_editor_cancel_id;
  });
  short result = -1;
  // The expectations are met in this order: the typed page, the message box, the page again.
  wxTEST_DIALOG(result = p.revise(*form), typed, explained, again);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(box.message, c.message);
  EXPECT_EQ(box.caption, "Data editor message");
  // Trimming is done before the objection and kept: "  F1 " typed as father comes back as "F1"
  // even though the mother is missing.
  EXPECT_EQ(shown_fid, c.shown_fid);
  EXPECT_EQ(shown_mid, c.shown_mid);
  EXPECT_EQ(describe(p), before);  // Cancel: the person is untouched

  // The form's person still holds what was typed: check objects the same way.
  short field = -1;
  // Called directly, check() shows its message again, so this call needs an expectation of its
  // own.
  wxTEST_DIALOG(field = form->check(), expect_message(wxOK));
  EXPECT_EQ(field, c.field);
}

// An ID of 21 characters is refused where 20 passed above. A single parent is always reported as
// field 4, the father, even when the mother is the one given, and a father of blanks counts as
// none.
INSTANTIATE_TEST_SUITE_P(
    texts, objection_test,
    testing::Values(
        objection_case{"id_two_words", "A B", "M", "F1", "M1", "Must have ID with no embedded blanks", 1, "F1", "M1"},
        objection_case{"id_of_21", std::string(21, 'A'), "M", "", "", "Must have ID with no embedded blanks", 1, "",
                       ""},
        objection_case{"id_empty", "", "M", "", "", "Must have ID with no embedded blanks", 1, "", ""},
        objection_case{"id_blank", "   ", "M", "", "", "Must have ID with no embedded blanks", 1, "", ""},
        objection_case{"gender_q", "P1", "Q", "", "", "Gender must be M, F or X", 2, "", ""},
        objection_case{"gender_empty", "P1", "", "", "", "Gender must be M, F or X", 2, "", ""},
        objection_case{"gender_percent", "P1", "%", "", "", "Gender must be M, F or X", 2, "", ""},
        objection_case{"father_two_words", "P1", "M", "F 1", "M1", "Must have no blanks in father's ID", 4, "F 1",
                       "M1"},
        objection_case{"father_of_21", "P1", "M", std::string(21, 'f'), "M1", "Must have no blanks in father's ID",
                       4, std::string(21, 'f'), "M1"},
        objection_case{"mother_two_words", "P1", "M", " F1 ", "M 1", "Must have no blanks in mother's ID", 5, "F1",
                       "M 1"},
        objection_case{"father_only", "P1", "M", "  F1 ", "", "Cannot have just one parent's ID", 4, "F1", ""},
        objection_case{"mother_only", "P1", "F", "", " M1", "Cannot have just one parent's ID", 4, "", "M1"},
        objection_case{"mother_only_father_blank", "P1", "F", "  ", "M1", "Cannot have just one parent's ID", 4, "",
                       "M1"}),
    [](const testing::TestParamInfo<objection_case>& i) { return std::string(i.param.name); });

// The diagnosis field refuses a number outside 0 to 109 itself, before the
// check runs.
struct range_case {
  const char* name;
  const char* typed;
  const char* message;
};

void PrintTo(const range_case& c, std::ostream* os) { *os << c.name; }

class diagnosis_range_test : public person_form_test, public testing::WithParamInterface<range_case> {};

// Shows that the field's own range check comes before the form's check, and that the form is
// opened again after it just as after an objection.
TEST_P(diagnosis_range_test, refused_by_the_field) {
  tab_person p;
  fill(p);
  auto typed = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->diag_f, GetParam().typed);
    type_into(form->id_f, "A B");  // the check would object too, but never runs
    return db_editor_ok_id;
  });
  seen_dialog box;
  expect_message explained(wxOK, &box);
  auto again = expect_page(*form, 0, [](modal_panel*) { return db_editor_cancel_id; });
  wxTEST_DIALOG(p.revise(*form), typed, explained, again);
  EXPECT_EQ(box.message, GetParam().message);
  // The ID "A B" would have brought up a second box had check() run as well.
  EXPECT_EQ(box.count, 1);
  // Still the value from fill(): the refused number never reached the person.
  EXPECT_EQ(p.diag, 101);
}

// 110 is the first value above the range and -1 the first below it. 40000 does not fit in a 16-bit
// short, where it would turn into -25536, so the message must be made from the number before it is
// narrowed.
INSTANTIATE_TEST_SUITE_P(values, diagnosis_range_test,
                         testing::Values(range_case{"above", "110", "Value 110 is out of range (0 - 109)"},
                                         range_case{"negative", "-1", "Value -1 is out of range (0 - 109)"},
                                         range_case{"huge", "40000", "Value 40000 is out of range (0 - 109)"}),
                         [](const testing::TestParamInfo<range_case>& i) { return std::string(i.param.name); });

TEST_F(person_form_test, cancel_leaves_the_person_unchanged) {
  tab_person p;
  fill(p);
  const std::string before = describe(p);
  // Changes a string, a number and a text line, so each of these kinds of field is shown to leave
  // the person alone on Cancel.
  auto edit_then_cancel = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->id_f, "Q9");
    type_into(form->diag_f, "3");
    type_into(form->line_f[0], "changed");
    return db_editor_cancel_id;
  });
  short result = -1;
  wxTEST_DIALOG(result = p.revise(*form), edit_then_cancel);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(describe(p), before);
}

// One form serves one person after another: each shows its own values.
TEST_F(person_form_test, reused_form_shows_each_person) {
  tab_person first;
  fill(first);
  tab_person empty;
  auto cancel = expect_page(*form, 0, [](modal_panel*) { return db_editor_cancel_id; });
  std::string id, diag, line;
  auto look = expect_page(*form, 0, [&](modal_panel*) {
    id = control_text(form->id_f);
    diag = control_text(form->diag_f);
    line = control_text(form->line_f[9]);
    return db_editor_cancel_id;
  });
  // The comma runs both edits inside one block: the first form takes cancel, the second look. Had
  // the form kept the first person's values, look would see "P7", "101" and "line11".
  wxTEST_DIALOG((first.revise(*form), empty.revise(*form)), cancel, look);
  EXPECT_EQ(id, "");
  EXPECT_EQ(diag, "0");
  EXPECT_EQ(line, "");
}

// OK copies the texts as the person's own: deleting the form leaves them.
TEST_F(person_form_test, edited_texts_belong_to_the_person) {
  tab_person p;
  fill(p);
  auto ok = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->inset_f, "new");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(p.revise(*form), ok);
  // From here on the person's texts must stand by themselves. The pointer is cleared so that
  // TearDown does not delete the form twice.
  delete form;
  form = nullptr;
  EXPECT_STREQ(p.inset_str, "new");
  // This line was not typed into, so it shows that untouched texts are stored as copies too.
  EXPECT_STREQ(p.lines[9], "line11");
}

// The form offers no OK+Previous or OK+Next; text line 11 is edited on the
// second page, and OK there stores the whole person.
TEST_F(person_form_test, second_page_and_the_buttons) {
  tab_person p;
  fill(p);
  auto down = expect_page(*form, 0, [&](modal_panel*) {
    type_into(form->diag_f, "4");
    // Page down closes the first page without ending the edit; the next dialog shown is page 1,
    // which the second expectation waits for.
    return db_editor_next_p_id;
  });
  auto second = expect_page(*form, 1, [&](modal_panel*) {
    EXPECT_EQ(control_text(form->line_f[9]), "line11");
    type_into(form->line_f[9], "eleventh");
    return db_editor_ok_id;
  });
  short result = -1;
  wxTEST_DIALOG(result = p.revise(*form), down, second);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(p.lines[9], "eleventh");
  // Typed on the first page, stored by OK on the second: moving between pages must not lose what
  // was entered.
  EXPECT_EQ(p.diag, 4);
  // Each page offers only the page button that leads somewhere: down from the first, up from the
  // last.
  EXPECT_EQ(button_labels(form->page_dialog(0)), (std::vector<std::string>{"OK", "Cancel", "Page down"}));
  EXPECT_EQ(button_labels(form->page_dialog(1)), (std::vector<std::string>{"OK", "Cancel", "Page up"}));
}

TEST_F(person_form_test, pedigree_edit_runs_the_form_on_a_member) {
  tab_pedigree family(4);
  for (const char* id : {"A", "B", "C"}) {
    tab_person* p = new tab_person;
    p->id = id;
    family.add_member(p);
  }
  auto ok = expect_page(*form, 0, [&](modal_panel*) {
    // Members count from 0 in the order they were added, so edit(1) must open on "B".
    EXPECT_EQ(control_text(form->id_f), "B");
    type_into(form->gender_f, "f");
    return db_editor_ok_id;
  });
  short result = -1;
  wxTEST_DIALOG(result = family.edit(1, *form), ok);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(family.member(1)->gender, 'F');
  // The neighbour still has the 'X' of a new person, so only the chosen member was changed.
  EXPECT_EQ(family.member(0)->gender, 'X');
  // Three members have the indexes 0 to 2. These calls stand outside any dialog block, so a form
  // that did open would be reported as an unexpected dialog.
  EXPECT_EQ(family.edit(3, *form), 0);   // no such member: no form
  EXPECT_EQ(family.edit(-1, *form), 0);
}

}  // namespace
