// "Adjust pedigree": the menu and its six items, driven through the modal
// hook, with the flags they set and the relinking they leave to the next
// display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../../jtkit_gui/toolkit_dialogs.h"
#include "../app_fixture.h"
#include "adjust.h"
#include "error_capture.h"
#include "person_form.h"

namespace {

// The adjust menu's lines, 0-based.
enum { ADD = 0, REMOVE = 1, EDIT = 2, PROMOTE = 3, DEMOTE = 4, CLEAR = 5 };

class adjust_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    empty_pedigree();
  }
  void TearDown() override {
    empty_pedigree();
    app_test::TearDown();
  }
  static void empty_pedigree() {
    ped.clear_pointers();
    ped.clear();
  }
  // A family: founders A (M) and B (F), their children C and D.
  static void family() {
    error_capture cap;
    std::string path = testing::TempDir() + "kinloom_adjust_family.dat";
    auto record = [](const char* id, const char* sex_diag, const char* parents) {
      return std::string(id) + "\n" + sex_diag + "\n" + parents + "\n" + std::string(11, '\n');
    };
    write_file(path, record("A", "M,0", ",") + record("B", "F,0", ",") + record("C", "F,1", "A,B") +
                         record("D", "M,0", "A,B"));
    ASSERT_EQ(load_into(path, fmt::dat, ped), 1);
    std::remove(path.c_str());
    ASSERT_EQ(ped.size(), 4);
  }
  static std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (short i = 0; i < ped.size(); i++) out.push_back(ped.get_name(i) ? ped.get_name(i) : "");
    return out;
  }
  static std::string console_text() {
    wxTextCtrl* t = prompt_window.get_textwin();
    return t ? from_wx(t->GetValue()) : std::string();
  }
};

// The page of the person form: the form object belongs to do_revising, so
// the page is recognised by its title.
expect_dialog<modal_panel> expect_person_page(std::function<int(modal_panel*)> fn) {
  return expect_dialog<modal_panel>([fn](modal_panel* dlg) {
    EXPECT_EQ(from_wx(dlg->GetTitle()), "Edit subject record (page 1 of 2)");
    return fn(dlg);
  });
}

// The text control placed right after the label `prompt` on a page.
wxTextCtrl* field_after(modal_panel* page, const std::string& prompt) {
  bool next = false;
  for (wxWindow* child : page->GetChildren()) {
    if (next)
      if (auto* t = dynamic_cast<wxTextCtrl*>(child)) return t;
    if (auto* l = dynamic_cast<wxStaticText*>(child)) next = from_wx(l->GetLabel()) == prompt;
  }
  ADD_FAILURE() << "no field after " << prompt;
  return nullptr;
}

void set_field(modal_panel* page, const std::string& prompt, const std::string& text) {
  if (wxTextCtrl* t = field_after(page, prompt)) t->SetValue(to_wx(text));
}

std::string field_text(modal_panel* page, const std::string& prompt) {
  wxTextCtrl* t = field_after(page, prompt);
  return t ? from_wx(t->GetValue()) : std::string();
}

// The member choice: an ID typed into its text-entry dialog, or Cancel.
expect_text choose_id(const std::string& id) { return expect_text(id); }
expect_text no_more_members() { return expect_text_cancel(); }

TEST_F(adjust_test, menu_items_and_closing_at_once) {
  family();
  ASSERT_EQ(ped.do_pointers(), 1);
  ASSERT_EQ(ped.pointers_done, 1);
  changed = 0;
  seen_choice seen;
  int iconised = input_window.iconise_count();
  short result = 0;
  wxTEST_DIALOG(result = do_revising(ped), expect_pick_cancel(&seen));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(seen.items, (std::vector<std::string>{"Add member", "Remove member", "Edit member", "Promote member",
                                                  "Demote member", "Clear data"}));
  EXPECT_EQ(seen.preselected, wxNOT_FOUND);
  EXPECT_EQ(input_window.iconise_count(), iconised + 1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);  // relinked at the next display
  EXPECT_EQ(ped.pointers_done, 0);
  EXPECT_EQ(ped.member(2)->get_father(), nullptr);
}

TEST_F(adjust_test, menu_command_runs_it_with_the_common_steps) {
  family();
  error_capture cap;
  jterror(ERR_DATA, "left from before");
  int iconised = prompt_window.iconise_count();
  wxTEST_DIALOG(menu(ID_ADJUST), expect_pick_cancel());
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_EQ(cap.count(), 1u);
  EXPECT_EQ(prompt_window.iconise_count(), iconised + 1);
  EXPECT_EQ(im_busy, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(frame_closed());
}

TEST_F(adjust_test, add_one_member_then_cancel_the_next_form) {
  family();
  std::string second_id = "?";
  auto first = expect_person_page([](modal_panel* page) {
    set_field(page, "ID         : ", "E");
    set_field(page, "Gender: ", "f");
    set_field(page, "Diagnosis: ", "2");
    set_field(page, "Father's ID: ", "A");
    set_field(page, "Mother's ID: ", "B");
    return db_editor_ok_id;
  });
  auto second = expect_person_page([&](modal_panel* page) {
    second_id = field_text(page, "ID         : ");  // a fresh empty person
    set_field(page, "ID         : ", "NOT_ADDED");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), first, second, expect_pick_cancel());
  EXPECT_EQ(second_id, "");
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(describe(*ped.member(4)), "E|F|2|A|B||");
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(ped.which("E"), 4);
}

TEST_F(adjust_test, add_cancelled_at_once_adds_nothing) {
  auto cancel = expect_person_page([](modal_panel*) { return db_editor_cancel_id; });
  wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), cancel, expect_pick_cancel());
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(saved, 1);
}

// A person the pedigree has no room for is freed (the leak checker of the
// sanitizer build would see it otherwise), and the menu comes back.
TEST_F(adjust_test, add_to_a_full_pedigree) {
  for (short i = 0; i < JTARRAY_MAX_MEMBERS; i++) {
    tab_person* p = new tab_person;
    p->id = ("P" + std::to_string(i)).c_str();
    ASSERT_EQ(ped.add_member(p), 1);
  }
  error_capture cap;
  auto ok = expect_person_page([](modal_panel* page) {
    set_field(page, "ID         : ", "ONE_TOO_MANY");
    set_field(page, "Gender: ", "M");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), ok, expect_pick_cancel());
  EXPECT_EQ(ped.size(), JTARRAY_MAX_MEMBERS);
  ASSERT_GE(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], ERR_NO_MEMORY);
  EXPECT_EQ(saved, 1);
}

TEST_F(adjust_test, edit_with_cancel_changes_nothing) {
  family();
  const std::string before = describe(*ped.member(2));
  auto cancel = expect_person_page([](modal_panel* page) {
    set_field(page, "ID         : ", "Z");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("C"), cancel, no_more_members(),
                expect_pick_cancel());
  EXPECT_EQ(describe(*ped.member(2)), before);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ped.which("C"), 2);
}

// A new ID takes effect at once: the member is found by it in the same
// command and no longer by the old one, and the relinking of the next
// display links a child that names it.
TEST_F(adjust_test, edited_id_is_found_by_its_new_value) {
  family();
  ped.member(3)->fid = "A2";  // D names a father A2 that does not exist yet
  std::string shown_id;
  auto edit = expect_person_page([&](modal_panel* page) {
    shown_id = field_text(page, "ID         : ");
    set_field(page, "ID         : ", " A2 ");
    return db_editor_ok_id;
  });
  error_capture cap;
  // Edit A to A2, then ask to edit A again (not found, asked again), cancel;
  // then remove nothing but look A2 up through the choice.
  auto look = expect_person_page([&](modal_panel* page) {
    EXPECT_EQ(field_text(page, "ID         : "), "A2");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("A"), edit, choose_id("A"), choose_id("a2"), look,
                no_more_members(), expect_pick_cancel());
  EXPECT_EQ(shown_id, "A");
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.messages()[0], "A not found");
  EXPECT_EQ(ped.which("A2"), 0);
  EXPECT_EQ(ped.which("A"), -1);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(changed, 1);

  // The next display relinks (changed is set): D's father is the edited member.
  cap.reset();
  ped.clear_pointers();
  ped.member(2)->fid = "A2";  // C named A; now both children name A2
  EXPECT_EQ(ped.do_pointers(), 1) << cap.all();
  EXPECT_EQ(ped.is_valid(), 1);
  EXPECT_EQ(ped.size(), 4);  // no father added
  EXPECT_EQ(ped.member(3)->get_father(), ped.member(0));
  EXPECT_EQ(ped.member(2)->get_father(), ped.member(0));
}

TEST_F(adjust_test, remove_members_until_none_is_chosen) {
  family();
  wxTEST_DIALOG(do_revising(ped), expect_pick(REMOVE), choose_id("b"), choose_id("D"), no_more_members(),
                expect_pick_cancel());
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(console_text(), "Select an individual to remove (ESC when finished)");
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(ped.which("C"), 1);
}

TEST_F(adjust_test, remove_from_an_empty_pedigree) {
  error_capture cap;
  wxTEST_DIALOG(do_revising(ped), expect_pick(REMOVE), expect_pick_cancel());
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Pedigree is empty");
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(saved, 1);
}

TEST_F(adjust_test, promote_the_last_member) {
  family();
  wxTEST_DIALOG(do_revising(ped), expect_pick(PROMOTE), choose_id("D"), no_more_members(), expect_pick_cancel());
  EXPECT_EQ(ids(), (std::vector<std::string>{"D", "A", "B", "C"}));
  EXPECT_EQ(console_text(), "Select an individual to move to start of list (ESC when finished)");
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ped.which("D"), 0);
  EXPECT_EQ(ped.which("C"), 3);
}

TEST_F(adjust_test, demote_the_first_member) {
  family();
  wxTEST_DIALOG(do_revising(ped), expect_pick(DEMOTE), choose_id("A"), choose_id("B"), no_more_members(),
                expect_pick_cancel());
  EXPECT_EQ(ids(), (std::vector<std::string>{"C", "D", "A", "B"}));
  EXPECT_EQ(console_text(), "Select an individual to move to end of list (ESC when finished)");
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ped.which("A"), 2);
}

TEST_F(adjust_test, clear_with_nothing_unsaved_asks_nothing) {
  family();
  wxTEST_DIALOG(do_revising(ped), expect_pick(CLEAR), expect_pick_cancel());
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
}

struct clear_case {
  const char* name;
  int answer;
  bool clears;
};

void PrintTo(const clear_case& c, std::ostream* os) { *os << c.name; }

class clear_question_test : public adjust_test, public testing::WithParamInterface<clear_case> {};

TEST_P(clear_question_test, after_an_edit) {
  const clear_case& c = GetParam();
  family();
  seen_dialog seen;
  wxTEST_DIALOG(do_revising(ped), expect_pick(PROMOTE), choose_id("C"), no_more_members(), expect_pick(CLEAR),
                expect_message(c.answer, &seen), expect_pick_cancel());
  EXPECT_EQ(seen.message, "Really clear current data without saving?");
  EXPECT_EQ(seen.caption, "KINLOOMW message");
  EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO);
  if (c.clears) {
    EXPECT_EQ(ped.size(), 0);
    EXPECT_EQ(saved, 1);
  } else {
    EXPECT_EQ(ids(), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_EQ(saved, 0);
  }
  EXPECT_EQ(changed, 1);
}

INSTANTIATE_TEST_SUITE_P(answers, clear_question_test,
                         testing::Values(clear_case{"yes", wxYES, true}, clear_case{"no", wxNO, false}),
                         [](const testing::TestParamInfo<clear_case>& i) { return std::string(i.param.name); });

// Several items in one command share one form: what Edit showed does not
// leak into the next Add.
TEST_F(adjust_test, one_form_for_edit_then_add) {
  family();
  auto edit = expect_person_page([](modal_panel* page) {
    set_field(page, " 2 ", "note");
    return db_editor_ok_id;
  });
  std::string add_id = "?", add_line = "?";
  auto add = expect_person_page([&](modal_panel* page) {
    add_id = field_text(page, "ID         : ");
    add_line = field_text(page, " 2 ");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("B"), edit, no_more_members(), expect_pick(ADD), add,
                expect_pick_cancel());
  EXPECT_STREQ(ped.member(1)->lines[0], "note");
  EXPECT_EQ(add_id, "");
  EXPECT_EQ(add_line, "");
  EXPECT_EQ(ped.size(), 4);
}

}  // namespace
