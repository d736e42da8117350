// "Adjust pedigree": the menu and its six items, driven through the modal
// hook, with the flags they set and the relinking they leave to the next
// display.
#include <gtest/gtest.h>

#include <functional>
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

// Runs do_revising with its dialogs answered by the expectations, in order,
// as wxTEST_DIALOG does, for more than the eight answers it takes.
template <class... Answers>
void revise_with(const Answers&... answers) {
  kinloom_test_hook hook(__FILE__, __LINE__, "revise_with");
  (hook.AddExpectation(answers), ...);
  do_revising(ped);
  hook.CheckUnmetExpectations();
}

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

// OK counts as an edit even when nothing was changed in the form.
TEST_F(adjust_test, edit_left_with_ok_marks_the_pedigree_unsaved) {
  family();
  const std::string before = describe(*ped.member(1));
  auto ok = expect_person_page([](modal_panel*) { return db_editor_ok_id; });
  wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("B"), ok, no_more_members(), expect_pick_cancel());
  EXPECT_EQ(describe(*ped.member(1)), before);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(changed, 1);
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


// The prompt of each item that chooses members: Remove and Edit show it
// again before every choice, Promote and Demote once when the item starts.
// The console is emptied during the first choice, so the second choice sees
// whether the prompt came back.
struct prompt_case {
  const char* name;
  int item;
  const char* prompt;
  bool before_each_choice;
};

void PrintTo(const prompt_case& c, std::ostream* os) { *os << c.name; }

class item_prompt_test : public adjust_test, public testing::WithParamInterface<prompt_case> {};

TEST_P(item_prompt_test, shown_in_the_message_console) {
  const prompt_case& c = GetParam();
  family();
  std::string at_first = "?", at_second = "?";
  auto first = expect_dialog<wxTextEntryDialog>([&](wxTextEntryDialog* dlg) {
    at_first = console_text();
    prompt_window.clear();
    dlg->SetValue(to_wx("C"));
    return wxID_OK;
  });
  auto second = expect_dialog<wxTextEntryDialog>([&](wxTextEntryDialog*) {
    at_second = console_text();
    return wxID_CANCEL;
  });
  if (c.item == EDIT) {
    auto cancel = expect_person_page([](modal_panel*) { return db_editor_cancel_id; });
    wxTEST_DIALOG(do_revising(ped), expect_pick(c.item), first, cancel, second, expect_pick_cancel());
  } else {
    wxTEST_DIALOG(do_revising(ped), expect_pick(c.item), first, second, expect_pick_cancel());
  }
  EXPECT_EQ(at_first, c.prompt);
  EXPECT_EQ(at_second, c.before_each_choice ? c.prompt : "");
}

INSTANTIATE_TEST_SUITE_P(
    items, item_prompt_test,
    testing::Values(prompt_case{"remove", REMOVE, "Select an individual to remove (ESC when finished)", true},
                    prompt_case{"edit", EDIT, "Select an individual to edit (ESC when finished)", true},
                    prompt_case{"promote", PROMOTE,
                                "Select an individual to move to start of list (ESC when finished)", false},
                    prompt_case{"demote", DEMOTE, "Select an individual to move to end of list (ESC when finished)",
                                false}),
    [](const testing::TestParamInfo<prompt_case>& i) { return std::string(i.param.name); });

// "Add member" shows no prompt: the console keeps what it held.
TEST_F(adjust_test, add_shows_no_prompt) {
  prompt("%s", "held before");
  std::string during = "?";
  auto cancel = expect_person_page([&](modal_panel*) {
    during = console_text();
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), cancel, expect_pick_cancel());
  EXPECT_EQ(during, "held before");
  EXPECT_EQ(console_text(), "held before");
}

// An item left without a single success changes no member and leaves saved
// as it was; only the command's own changed = 1 remains.
struct no_success_case {
  const char* name;
  std::function<void()> run;  // runs the command through the hook
};

void PrintTo(const no_success_case& c, std::ostream* os) { *os << c.name; }

class no_success_test : public adjust_test, public testing::WithParamInterface<no_success_case> {};

TEST_P(no_success_test, keeps_members_and_saved) {
  family();
  std::vector<std::string> before;
  for (short i = 0; i < ped.size(); i++) before.push_back(describe(*ped.member(i)));
  changed = 0;
  error_capture cap;
  GetParam().run();
  std::vector<std::string> after;
  for (short i = 0; i < ped.size(); i++) after.push_back(describe(*ped.member(i)));
  EXPECT_EQ(after, before);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
}

INSTANTIATE_TEST_SUITE_P(
    items, no_success_test,
    testing::Values(
        no_success_case{"add_cancelled",
                        [] {
                          auto cancel = expect_person_page([](modal_panel* page) {
                            set_field(page, "ID         : ", "E");
                            set_field(page, "Gender: ", "M");
                            return db_editor_cancel_id;
                          });
                          wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), cancel, expect_pick_cancel());
                        }},
        no_success_case{"remove_none_chosen",
                        [] {
                          wxTEST_DIALOG(do_revising(ped), expect_pick(REMOVE), no_more_members(),
                                        expect_pick_cancel());
                        }},
        no_success_case{"edit_none_chosen",
                        [] {
                          wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), no_more_members(), expect_pick_cancel());
                        }},
        no_success_case{"edit_cancelled_twice",
                        [] {
                          auto cancel = expect_person_page([](modal_panel* page) {
                            set_field(page, "Diagnosis: ", "7");
                            return db_editor_cancel_id;
                          });
                          wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("A"), cancel, choose_id("D"),
                                        cancel, no_more_members(), expect_pick_cancel());
                        }},
        no_success_case{"promote_none_chosen",
                        [] {
                          wxTEST_DIALOG(do_revising(ped), expect_pick(PROMOTE), no_more_members(),
                                        expect_pick_cancel());
                        }},
        no_success_case{"demote_none_chosen",
                        [] {
                          wxTEST_DIALOG(do_revising(ped), expect_pick(DEMOTE), no_more_members(),
                                        expect_pick_cancel());
                        }},
        no_success_case{"every_item_in_turn", [] {
                          auto cancel = expect_person_page([](modal_panel*) { return db_editor_cancel_id; });
                          revise_with(expect_pick(ADD), cancel, expect_pick(REMOVE), no_more_members(),
                                      expect_pick(EDIT), no_more_members(), expect_pick(PROMOTE), no_more_members(),
                                      expect_pick(DEMOTE), no_more_members(), expect_pick_cancel());
                        }}),
    [](const testing::TestParamInfo<no_success_case>& i) { return std::string(i.param.name); });

// Every item that chooses a member meets an empty pedigree with "Pedigree is
// empty", and the menu comes back.
class empty_pedigree_test : public adjust_test, public testing::WithParamInterface<int> {};

TEST_P(empty_pedigree_test, reports_and_returns_to_the_menu) {
  error_capture cap;
  seen_choice again;
  short result = 0;
  wxTEST_DIALOG(result = do_revising(ped), expect_pick(GetParam()), expect_pick_cancel(&again));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.messages()[0], "Pedigree is empty");
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(again.items.size(), 6u);
  EXPECT_EQ(ped.size(), 0);
  EXPECT_EQ(saved, 1);
}

std::string item_name(const testing::TestParamInfo<int>& i) {
  static const char* const names[] = {"add", "remove", "edit", "promote", "demote", "clear"};
  return names[i.param];
}

INSTANTIATE_TEST_SUITE_P(items, empty_pedigree_test, testing::Values(int(REMOVE), int(EDIT), int(PROMOTE), int(DEMOTE)),
                         item_name);

// One person form serves the whole command: every Add and Edit shows the
// same page, built once.
TEST_F(adjust_test, one_form_serves_every_add_and_edit) {
  family();
  std::vector<modal_panel*> pages;
  auto record = [&](int code) {
    return expect_person_page([&pages, code](modal_panel* page) {
      pages.push_back(page);
      return code;
    });
  };
  auto add_ok = expect_person_page([&](modal_panel* page) {
    pages.push_back(page);
    set_field(page, "ID         : ", "E");
    set_field(page, "Gender: ", "F");
    return db_editor_ok_id;
  });
  revise_with(expect_pick(ADD), add_ok, record(db_editor_cancel_id), expect_pick(EDIT), choose_id("E"),
              record(db_editor_ok_id), choose_id("A"), record(db_editor_cancel_id), no_more_members(),
              expect_pick(ADD), record(db_editor_cancel_id), expect_pick_cancel());
  ASSERT_EQ(pages.size(), 5u);
  for (modal_panel* page : pages) EXPECT_EQ(page, pages[0]);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

// Several persons added in one Add: each OK appends, in order, and each new
// form starts empty.
TEST_F(adjust_test, add_several_members_in_order) {
  std::vector<std::string> shown;
  auto fill = [&](const char* id, const char* gender) {
    return expect_person_page([&shown, id, gender](modal_panel* page) {
      shown.push_back(field_text(page, "ID         : ") + "|" + field_text(page, "Gender: ") + "|" +
                      field_text(page, "Father's ID: "));
      set_field(page, "ID         : ", id);
      set_field(page, "Gender: ", gender);
      if (std::string(id) == "K") {
        set_field(page, "Father's ID: ", "F");
        set_field(page, "Mother's ID: ", "M");
      }
      return db_editor_ok_id;
    });
  };
  auto cancel = expect_person_page([](modal_panel*) { return db_editor_cancel_id; });
  wxTEST_DIALOG(do_revising(ped), expect_pick(ADD), fill("F", "m"), fill("M", "f"), fill("K", "x"), cancel,
                expect_pick_cancel());
  EXPECT_EQ(ids(), (std::vector<std::string>{"F", "M", "K"}));
  EXPECT_EQ(describe(*ped.member(2)), "K|X|0|F|M||");
  EXPECT_EQ(shown, (std::vector<std::string>(3, "|X|")));
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ped.which("K"), 2);
}

// What the next display does first with a changed pedigree: relink it.
short relink_as_display_does() {
  ped.clear_pointers();
  short linked = ped.do_pointers();
  changed = 0;
  return linked;
}

// A member renamed in the form, and the children given its new ID in the
// form too: the relinking of the next display finds the member by the new
// ID, links both children to it and adds no parent under the old one.
TEST_F(adjust_test, relink_finds_a_renamed_member_by_its_new_id) {
  family();
  ASSERT_EQ(relink_as_display_does(), 1);
  auto rename = expect_person_page([](modal_panel* page) {
    set_field(page, "ID         : ", "A2");
    return db_editor_ok_id;
  });
  auto new_father = [](const char* typed) {
    return expect_person_page([typed](modal_panel* page) {
      EXPECT_EQ(field_text(page, "Father's ID: "), "A");
      set_field(page, "Father's ID: ", typed);
      return db_editor_ok_id;
    });
  };
  revise_with(expect_pick(EDIT), choose_id("A"), rename, choose_id("C"), new_father("A2"), choose_id("D"),
              new_father(" a2 "), no_more_members(), expect_pick_cancel());
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ped.pointers_done, 0);

  error_capture cap;
  EXPECT_EQ(relink_as_display_does(), 1) << cap.all();
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(ped.is_valid(), 1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "B", "C", "D"}));
  EXPECT_EQ(ped.member(2)->get_father(), ped.member(0));
  EXPECT_EQ(ped.member(3)->get_father(), ped.member(0));
  EXPECT_EQ(ped.member(3)->get_mother(), ped.member(1));
  EXPECT_EQ(ped.which("A2"), 0);
  EXPECT_EQ(ped.which("A"), -1);
}

// Renaming a member without touching the children that name it: the next
// relinking no longer finds the old ID and adds a parent under it, as for
// any parent's ID that names nobody.
TEST_F(adjust_test, relink_adds_a_parent_under_the_old_id) {
  family();
  auto rename = expect_person_page([](modal_panel* page) {
    set_field(page, "ID         : ", "A2");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(do_revising(ped), expect_pick(EDIT), choose_id("A"), rename, no_more_members(), expect_pick_cancel());
  error_capture cap;
  EXPECT_EQ(relink_as_display_does(), 0);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.messages()[0], "Adding A, father of C\n");
  EXPECT_EQ(ped.is_valid(), 1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "B", "C", "D", "A"}));
  EXPECT_EQ(ped.member(2)->get_father(), ped.member(4));
  EXPECT_EQ(ped.member(3)->get_father(), ped.member(4));
}

}  // namespace
