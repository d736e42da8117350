// The settings form: its fields and pages, texts typed into each field
// against the record that results, and the objections of its check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../jtkit_gui/toolkit_dialogs.h"
#include "error_capture.h"
#include "jterror_wx.h"
#include "settings_form.h"
#include "settings_support.h"
#include "textcell.h"

namespace {

// The program's settings form, with its fields found by row and column.
class test_settings_form : public editable_pedparms {
 public:
  test_settings_form() : editable_pedparms(&mainframeptr, 5, 5, 23, 75, 2) {}
  // Walks the form's field list from its start and returns the field whose row and column both
  // match. The walk moves the list's own current position, so don't call it from inside another
  // walk of fieldlist. The result is null when the list cannot be started or no field sits there;
  // apart from the layout test, callers pass the result straight on, so their coordinates must be
  // ones that the layout table has.
  edit_field* at(short row, short col) {
    // A nonzero start() means there is no first field to get, and the loop below calls get()
    // before it tests anything.
    if (fieldlist.start() != 0) return nullptr;
    do {
      edit_field* f = fieldlist.get();
      if (f->get_row() == row && f->get_col() == col) return f;
    } while (fieldlist.fwd() == 0);
    return nullptr;
  }
  // Collects the fields in list order. The pointers still belong to the form, so the vector must
  // not outlive it. As in at(), the list's current position is moved.
  std::vector<edit_field*> fields() {
    std::vector<edit_field*> out;
    if (fieldlist.start() != 0) return out;
    do out.push_back(fieldlist.get());
    while (fieldlist.fwd() == 0);
    return out;
  }
};

class settings_form_test : public testing::Test {
 protected:
  // The two globals are set here because googletest runs SetUp before the test body, and each test
  // builds its form inside the body.
  void SetUp() override {
    xscale = 8;
    yscale = 16;
  }
};

// The prompt next to a field's control (the static text placed before it).
std::string prompt_of(edit_field* f) {
  // A field without a control gets a marker text instead of a crash, so that a comparison with the
  // wanted prompt fails with a readable message.
  wxWindow* c = f->control();
  if (!c) return "<no control>";
  // Relies on the order in which the windows were created: the prompt has to be the sibling
  // directly before the control. With no earlier sibling the pointer is null, the dynamic_cast
  // below gives null too, and the result is "<no prompt>".
  wxWindow* prev = c->GetPrevSibling();
  auto* label = dynamic_cast<wxStaticText*>(prev);
  return label ? from_wx(label->GetLabel()) : std::string("<no prompt>");
}

// One expected field of the form. A row with label set stands for a field of length 0, which is
// plain text: its existence and length are checked, but not its prompt or page.
struct layout_row {
  short row, col;
  const char* prompt;
  int page;  // 0 or 1
  bool label;
};

// Compares the whole form with a table. Each row must be found at its position, and the total
// count must agree, so an added field fails the test just as a lost one does. Adding a field to
// the form therefore means adding a row here.
TEST_F(settings_form_test, fields_prompts_and_pages) {
  const std::vector<layout_row> want = {
      {1, 1, "Conceal sex ", 0, false},
      {1, 30, "Conceal diagnosis ", 0, false},
      {2, 1, "File name for saved diagram ", 0, false},
      {3, 1, "(Leave blank for default) ", 0, true},
      {4, 1, "Title ", 0, false},
      {5, 1, "Numbers of lines to show ", 0, false},
      {6, 1, "Show text inset in symbol ", 0, false},
      {7, 1, "Symbol height     ", 0, false},
      {7, 30, "Symbol width    ", 0, false},
      {8, 1, "Gap height        ", 0, false},
      {8, 30, "Gap width       ", 0, false},
      {9, 1, "Extra line height ", 0, false},
      {10, 1, "Generations to print ", 0, false},
      {10, 30, "Show all members ", 0, false},
      {11, 1, "Max generations  ", 0, false},
      {11, 30, "Max columns      ", 0, false},
      {12, 1, "Border height        ", 0, false},
      {12, 30, "Border width       ", 0, false},
      {13, 1, "Default output type (PBIS)", 0, false},
      {14, 1, "(Postscript/BMP/prInter/Screen)", 0, true},
      {16, 1, "Postscript settings:", 1, true},
      {17, 1, "X scale  ", 1, false},
      {17, 30, "Y scale  ", 1, false},
      {18, 1, "X translation  ", 1, false},
      {18, 30, "Y translation  ", 1, false},
      {19, 1, "Landscape orientation ", 1, false},
  };
  test_settings_form f;
  // Taken before any dialog is opened: the field list is already complete once the form is
  // constructed.
  EXPECT_EQ(f.fields().size(), want.size());
  pedparms rec;
  auto page1 = expect_page(f, 0, [](modal_panel* dlg) {
    // rfind with start position 0 can match at the beginning alone, so this is a prefix test; the
    // title may go on after these words.
    EXPECT_EQ(from_wx(dlg->GetTitle()).rfind("Edit parameters", 0), 0u) << from_wx(dlg->GetTitle());
    return db_editor_next_p_id;
  });
  // Rows of both pages are checked from this one callback, so the first page's dialog must still
  // be reachable through page_dialog(0) while the second is shown.
  auto page2 = expect_page(f, 1, [&](modal_panel*) -> int {
    for (const layout_row& r : want) {
      SCOPED_TRACE(r.prompt);
      edit_field* fld = f.at(r.row, r.col);
      // EXPECT with a continue instead of ASSERT, because the ASSERT macros return without a value
      // and this lambda has to return a button id.
      EXPECT_NE(fld, nullptr);
      if (!fld) continue;
      // Both directions are checked: a label must have length 0, and an entry field must not.
      EXPECT_EQ(fld->get_len() == 0, r.label);
      if (r.label) continue;
      EXPECT_EQ(prompt_of(fld), r.prompt);
      EXPECT_EQ(fld->control()->GetParent(), f.page_dialog(static_cast<short>(r.page)));
    }
    return db_editor_cancel_id;
  });
  // The dialogs are expected in this order: page 0 answered with Next, then page 1 answered with
  // Cancel. After a cancel, revise returns 0.
  wxTEST_DIALOG(EXPECT_EQ(pparms.revise(f), 0), page1, page2);
  EXPECT_EQ(f.get_npages(), 2);
}

TEST_F(settings_form_test, fields_show_the_record) {
  test_settings_form f;
  pedparms rec;
  rec.save_file = "pic.ps";
  std::strcpy(rec.title_str, "Family A");
  // Output type 0 has no letter and must appear as an empty field, which the callback checks at
  // row 13.
  rec.default_output_type = 0;
  auto page1 = expect_page(f, 0, [&](modal_panel*) {
    EXPECT_EQ(control_text(f.at(1, 1)), "N");
    EXPECT_EQ(control_text(f.at(2, 1)), "pic.ps");
    EXPECT_EQ(control_text(f.at(4, 1)), "Family A");
    EXPECT_EQ(control_text(f.at(5, 1)), "1,2,3,4,5");
    EXPECT_EQ(control_text(f.at(6, 1)), "Y");
    EXPECT_EQ(control_text(f.at(7, 1)), "24");
    EXPECT_EQ(control_text(f.at(11, 30)), "200");
    EXPECT_EQ(control_text(f.at(13, 1)), "");
    // This field and the next one lie on the second page, though the first page is the one being
    // shown. The test relies on their texts being filled in before their page is opened.
    EXPECT_EQ(control_text(f.at(17, 1)), "1");
    EXPECT_EQ(control_text(f.at(19, 1)), "Y");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(rec.revise(f), 0), page1);
}

// One field typed into, then OK.
struct typed_case {
  // Becomes part of the googletest test name, so it must be unique in the table and consist of
  // letters, digits and underscores.
  const char* name;
  short row, col;
  std::string text;
  // The numbers are one-based places in the layout table with the labels counted: "Numbers of
  // lines to show" is 6, not 5, because the label in row 3 takes number 4. The typing test asks
  // only whether this is 0; the exact number is compared in settings_check.
  short objection;            // field number check or the field objects with; 0 accepted
  std::string explanation;    // the box's text; empty when accepted
  // Applied to a freshly constructed record, so a case states just its difference from the
  // defaults.
  std::function<void(pedparms&)> expect;  // the defaults as the record should end up
  std::string shown_after;    // what the field shows when the form opens again ("" = not checked)
};

// googletest finds this overload through the namespace of typed_case and prints the case name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const typed_case& c, std::ostream* os) { *os << c.name; }

// For records that must stay at the defaults, as after each refused entry.
auto unchanged = [](pedparms&) {};

// Sets the line flags and the line text together. All flags are cleared first, since the defaults
// already have some on. Line numbers start at 1 and the array at 0, so {1, 3, 5} sets elements 0,
// 2 and 4. The text is passed separately because after an objection it may disagree with the
// flags, as with "3,99".
void lines(pedparms& p, std::initializer_list<int> on, const char* text) {
  for (int k = 0; k < n_t_lines; k++) p.t_lines[k] = 0;
  for (int n : on) p.t_lines[n - 1] = 1;
  std::strcpy(p.t_line_str, text);
}

// Two layers can object, and the wording tells which one did. "Value 3 is out of range (4 - 200)"
// comes from the field's own range, while "X scale must be from 0.001 to 100" comes from the check
// of the record. For the scales the field's range is -inf to inf, so a typed "inf" passes it and
// is stopped by the check, whereas "nan" lies in no range and is stopped by the field.
std::vector<typed_case> typed_cases() {
  return {
      {"lines_sorted_without_repeats", 5, 1, "5, 1,3,3", 0, "",
       [](pedparms& p) { lines(p, {1, 3, 5}, "1,3,5"); }, "1,3,5"},
      {"lines_12_refused", 5, 1, "12", 6, "Only 11 lines", unchanged, ""},
      {"lines_negative_refused", 5, 1, "1,-2", 6, "Only 11 lines", unchanged, ""},
      {"lines_0_shows_none", 5, 1, "0", 0, "", [](pedparms& p) { lines(p, {}, ""); }, ""},
      {"lines_empty_shows_none", 5, 1, "", 0, "", [](pedparms& p) { lines(p, {}, ""); }, ""},
      {"lines_11", 5, 1, "11,2", 0, "", [](pedparms& p) { lines(p, {2, 11}, "2,11"); }, "2,11"},
      {"output_type_small_p", 13, 1, "p", 0, "", unchanged, "P"},
      {"output_type_small_s", 13, 1, "s", 0, "", [](pedparms& p) { p.default_output_type = 'S'; }, "S"},
      {"output_type_empty_is_text", 13, 1, "", 0, "", [](pedparms& p) { p.default_output_type = 0; }, ""},
      {"output_type_x_refused", 13, 1, "x", 19, "Output type must be one of PBIS", unchanged, ""},
      {"file_name_first_word", 2, 1, "  two words", 0, "", [](pedparms& p) { p.save_file = "two"; }, "two"},
      {"file_name_blanks_unset", 2, 1, "   ", 0, "", unchanged, ""},
      {"file_name_set", 2, 1, "Out.ps", 0, "", [](pedparms& p) { p.save_file = "Out.ps"; }, "Out.ps"},
      {"title_kept_to_50", 4, 1, std::string(60, 'T'), 0, "",
       [](pedparms& p) { std::strcpy(p.title_str, std::string(50, 'T').c_str()); }, std::string(50, 'T')},
      {"conceal_sex_y", 1, 1, "y", 0, "", [](pedparms& p) { p.unsex = 1; }, "Y"},
      {"conceal_diagnosis_bad", 1, 30, "q", 2, "Illegal character 'Q' in Y/N field", unchanged, ""},
      {"show_all_members", 10, 30, "Y", 0, "", [](pedparms& p) { p.extend = 1; }, "Y"},
      {"symbol_height_3_refused", 7, 1, "3", 8, "Value 3 is out of range (4 - 200)", unchanged, ""},
      {"symbol_width_200", 7, 30, "200", 0, "", [](pedparms& p) { p.sym_w = 200; }, "200"},
      {"gap_width_201_refused", 8, 30, "201", 11, "Value 201 is out of range (4 - 200)", unchanged, ""},
      {"generations_1_refused", 10, 1, "1", 13, "Value 1 is out of range (2 - 200)", unchanged, ""},
      {"max_columns_5000", 11, 30, "5000", 0, "", [](pedparms& p) { p.max_wid = 5000; }, "5000"},
      {"max_columns_5001_refused", 11, 30, "5001", 16, "Value 5001 is out of range (1 - 5000)", unchanged, ""},
      {"max_generations_0_refused", 11, 1, "0", 15, "Value 0 is out of range (1 - 200)", unchanged, ""},
      {"border_height_0", 12, 1, "0", 0, "", [](pedparms& p) { p.border_h = 0; }, "0"},
      {"border_width_negative_refused", 12, 30, "-1", 18, "Value -1 is out of range (0 - 200)", unchanged, ""},
      {"x_scale_negative_refused", 17, 1, "-2.5", 22, "X scale must be from 0.001 to 100", unchanged, ""},
      {"x_scale_0_refused", 17, 1, "0", 22, "X scale must be from 0.001 to 100", unchanged, ""},
      {"x_scale_inf_refused", 17, 1, "inf", 22, "X scale must be from 0.001 to 100", unchanged, ""},
      {"x_scale_nan_refused_by_its_field", 17, 1, "nan", 22, "Value nan is out of range (-inf - inf)", unchanged,
       ""},
      {"y_scale_1e308_refused", 17, 30, "1e308", 23, "Y scale must be from 0.001 to 100", unchanged, ""},
      {"x_scale_100", 17, 1, "100", 0, "", [](pedparms& p) { p.ps_x_scale = 100; }, "100"},
      {"y_scale_0_001", 17, 30, "0.001", 0, "", [](pedparms& p) { p.ps_y_scale = 0.001; }, "0.001"},
      {"x_translation_100001_refused", 18, 1, "100001", 24, "X translation must be from -100000 to 100000",
       unchanged, ""},
      {"y_translation_minus_inf_refused", 18, 30, "-inf", 25, "Y translation must be from -100000 to 100000",
       unchanged, ""},
      {"x_translation_minus_100000", 18, 1, "-100000", 0, "", [](pedparms& p) { p.ps_x_trans = -100000; }, ""},
      {"y_translation", 18, 30, "30", 0, "", [](pedparms& p) { p.ps_y_trans = 30; }, "30"},
      {"landscape_n", 19, 1, "n", 0, "", [](pedparms& p) { p.ps_landscape = 0; }, "N"},
  };
}

class settings_form_typing : public settings_form_test, public testing::WithParamInterface<typed_case> {};

// Types one text into one field, presses OK and compares the record with the expected one.
// Accepted entries are followed by a second opening of the same form, to see how the value is
// shown. Refused entries must bring a message box and then the same page again, which is
// cancelled.
TEST_P(settings_form_typing, record_and_objection) {
  const typed_case& c = GetParam();
  test_settings_form f;
  pedparms rec;
  // Rows from 16 on belong to the second page, as in the layout table: row 13 gives page 0 and row
  // 17 gives page 1. Moving a field across that boundary means changing this line too.
  short page = c.row >= 16 ? 1 : 0;
  auto type_on = [&f, &c](modal_panel*) {
    type_into(f.at(c.row, c.col), c.text);
    return db_editor_ok_id;
  };
  // When the field is on the second page, the first one is just passed with Next. The two lambdas
  // have different types, so both are wrapped in std::function to give the conditional expression
  // a common type.
  auto first = expect_page(f, 0, page == 0 ? std::function<int(modal_panel*)>(type_on)
                                           : std::function<int(modal_panel*)>([](modal_panel*) {
                                               return db_editor_next_p_id;
                                             }));
  auto second = expect_page(f, 1, type_on);
  seen_dialog box;
  expect_message explained(wxOK, &box);
  // After an objection the form must return to the page that holds the refused field; Cancel then
  // ends the loop.
  auto again = expect_page(f, page, [](modal_panel*) { return db_editor_cancel_id; });
  // Neither 0 nor 1, the two results expected below, so a call that did not assign it cannot pass.
  short result = -1;
  // Must exist before revise runs, so that errors reported during the dialogs are counted.
  error_capture cap;
  if (c.objection == 0) {
    if (page == 0) {
      wxTEST_DIALOG(result = rec.revise(f), first);
    } else {
      wxTEST_DIALOG(result = rec.revise(f), first, second);
    }
    EXPECT_EQ(result, 1);
  } else {
    if (page == 0) {
      // The order matters: the typed page, the message box, then the page again. For a second-page
      // field the branch below puts the passed first page in front.
      wxTEST_DIALOG(result = rec.revise(f), first, explained, again);
    } else {
      wxTEST_DIALOG(result = rec.revise(f), first, second, explained, again);
    }
    EXPECT_EQ(result, 0);  // cancelled after the objection: the record is untouched
    EXPECT_EQ(box.message, c.explanation);
    EXPECT_EQ(box.caption, "Data editor message");
  }
  EXPECT_EQ(cap.count(), 0u) << cap.all();  // objections are explained, never reported
  // Starts from the same defaults as rec did, so any field changed by accident shows up as a
  // difference, not just the one typed into.
  pedparms want;
  c.expect(want);
  expect_same_settings(rec, want);
  if (c.objection != 0) return;
  // An empty shown_after is skipped if the typed text had a non-blank character, as with "0" for
  // the lines. If the text was empty or all blanks, the empty display is itself the expected
  // result and is checked, as with the file name "   ".
  if (c.shown_after.empty() && c.text.find_first_not_of(' ') != std::string::npos) return;
  auto look = expect_page(f, page, [&](modal_panel*) {
    EXPECT_EQ(control_text(f.at(c.row, c.col)), c.shown_after);
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(rec.revise(f), look);  // the form opens again on the page last shown
}

INSTANTIATE_TEST_SUITE_P(fields, settings_form_typing, testing::ValuesIn(typed_cases()),
                         [](const testing::TestParamInfo<typed_case>& i) { return std::string(i.param.name); });

// check on its own, as the loading of a configuration file uses it: the
// number it returns, its explanation and the normalised copy.
struct check_case {
  const char* name;
  std::function<void(pedparms&)> record;   // the defaults changed into the record checked
  // Field number counted as in the layout table, labels included, or 0 when the record is
  // accepted. Inserting a field into the form shifts the numbers of those after it.
  short result;
  std::string explanation;
  // Needed for refused records as well: the check works on the form's copy field by field and may
  // have changed some of it before it objects.
  std::function<void(pedparms&)> normalised;  // the defaults as the form's copy ends up
};

void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }

// expect_same_settings, a NaN in both records counting as the same value.
void expect_same_settings_nan_alike(const pedparms& a, const pedparms& b) {
  // Works on copies because the arguments are const and the NaNs have to be replaced.
  pedparms x, y;
  x = a;
  y = b;
  for (auto m : {&pedparms::ps_x_scale, &pedparms::ps_y_scale, &pedparms::ps_x_trans, &pedparms::ps_y_trans}) {
    // NaN compares unequal even to itself, so a pair of them is turned into a pair of zeros. If
    // just one side is NaN it stays, and the difference is left for the comparison below.
    if (std::isnan(x.*m) && std::isnan(y.*m)) x.*m = y.*m = 0;
  }
  expect_same_settings(x, y);
}

// Every value that shapes the page at one of its bounds.
void at_bounds(pedparms& p) {
  // Some values are at their lower bound and others at their upper one. The refused cases step
  // just outside several of them: height 3, width 1001, 16384 generations, border width -1001. The
  // function serves as both input and expected result, so the check must accept these values and
  // leave them as they are.
  p.sym_h = 4;
  p.sym_w = 1000;
  p.gap_h = 1000;
  p.gap_w = 4;
  p.extra_line_h = 1000;
  p.max_gen = 16383;
  p.max_wid = 1;
  p.border_h = -1000;
  p.border_w = 1000;
  p.gen_to_print = 200;
  p.ps_x_scale = 0.001;
  p.ps_y_scale = 100;
  p.ps_x_trans = -100000;
  p.ps_y_trans = 100000;
}

// The records here are filled in directly, without the fields' own ranges in between. That is why
// the limits are wider than for typing: a symbol width of 201 to 1000 passes here although the
// field stops at 200.
std::vector<check_case> check_cases() {
  // The returned lambda keeps just the pointer, so the text must outlive the table; string
  // literals do.
  auto set_lines = [](const char* t) { return [t](pedparms& p) { std::strcpy(p.t_line_str, t); }; };
  // Takes a plain function pointer, so the lambdas given to it must not capture anything.
  auto set = [](void (*f)(pedparms&)) { return std::function<void(pedparms&)>(f); };
  return {
      {"defaults", unchanged, 0, "", unchanged},
      {"lines_12", set_lines("12"), 6, "Only 11 lines", [](pedparms& p) {
         lines(p, {}, "12");  // the lines are cleared before the objection; the text stays
       }},
      {"lines_after_a_good_one", set_lines("3,99"), 6, "Only 11 lines", [](pedparms& p) {
         // The list is read from left to right: 3 switches its line on before 99 is refused. The
         // flag stays set and the text is not rewritten.
         lines(p, {3}, "3,99");
       }},
      {"lines_huge_number", set_lines("99999999999999999999"), 6, "Only 11 lines", [](pedparms& p) {
         // Twenty digits do not fit in a 64-bit integer. The number must still be refused as too
         // high, not wrap round to some valid line.
         lines(p, {}, "99999999999999999999");
       }},
      {"lines_with_words", set_lines("x,2"), 0, "", [](pedparms& p) { lines(p, {2}, "2"); }},
      {"lines_trailing_comma", set_lines("4,"), 0, "", [](pedparms& p) { lines(p, {4}, "4"); }},
      {"output_type_i", [](pedparms& p) { p.default_output_type = 'i'; }, 0, "",
       [](pedparms& p) { p.default_output_type = 'I'; }},
      {"output_type_0", [](pedparms& p) { p.default_output_type = 0; }, 0, "",
       [](pedparms& p) { p.default_output_type = 0; }},
      {"output_type_digit", [](pedparms& p) { p.default_output_type = '1'; }, 19,
       "Output type must be one of PBIS", [](pedparms& p) { p.default_output_type = '1'; }},
      {"file_name_words", [](pedparms& p) { p.save_file = "\ta.ps b.ps"; }, 0, "",
       [](pedparms& p) { p.save_file = "a.ps"; }},
      {"file_name_long_word", [](pedparms& p) { p.save_file = std::string(300, 'n').c_str(); }, 0, "",
       [](pedparms& p) { p.save_file = std::string(300, 'n').c_str(); }},
      {"file_name_blank", [](pedparms& p) { p.save_file = " \n"; }, 0, "", unchanged},
      {"bounds_accepted", at_bounds, 0, "", at_bounds},
      {"symbol_height_3", set([](pedparms& p) { p.sym_h = 3; }), 8, "Symbol height must be from 4 to 1000",
       set([](pedparms& p) { p.sym_h = 3; })},
      {"symbol_width_1001", set([](pedparms& p) { p.sym_w = 1001; }), 9, "Symbol width must be from 4 to 1000",
       set([](pedparms& p) { p.sym_w = 1001; })},
      {"gap_height_0", set([](pedparms& p) { p.gap_h = 0; }), 10, "Gap height must be from 4 to 1000",
       set([](pedparms& p) { p.gap_h = 0; })},
      {"gap_width_30000", set([](pedparms& p) { p.gap_w = 30000; }), 11, "Gap width must be from 4 to 1000",
       set([](pedparms& p) { p.gap_w = 30000; })},
      {"extra_line_height_negative", set([](pedparms& p) { p.extra_line_h = -4; }), 12,
       "Extra line height must be from 4 to 1000", set([](pedparms& p) { p.extra_line_h = -4; })},
      {"generations_1", set([](pedparms& p) { p.gen_to_print = 1; }), 13,
       "Generations to print must be from 2 to 200", set([](pedparms& p) { p.gen_to_print = 1; })},
      {"generations_201", set([](pedparms& p) { p.gen_to_print = 201; }), 13,
       "Generations to print must be from 2 to 200", set([](pedparms& p) { p.gen_to_print = 201; })},
      {"generations_2", set([](pedparms& p) { p.gen_to_print = 2; }), 0, "",
       set([](pedparms& p) { p.gen_to_print = 2; })},
      {"max_generations_0", set([](pedparms& p) { p.max_gen = 0; }), 15, "Max generations must be from 1 to 16383",
       set([](pedparms& p) { p.max_gen = 0; })},
      {"max_generations_16384", set([](pedparms& p) { p.max_gen = 16384; }), 15,
       "Max generations must be from 1 to 16383", set([](pedparms& p) { p.max_gen = 16384; })},
      {"max_columns_32767", set([](pedparms& p) { p.max_wid = 32767; }), 16, "Max columns must be from 1 to 16383",
       set([](pedparms& p) { p.max_wid = 32767; })},
      {"border_height_1001", set([](pedparms& p) { p.border_h = 1001; }), 17,
       "Border height must be from -1000 to 1000", set([](pedparms& p) { p.border_h = 1001; })},
      {"border_width_minus_1001", set([](pedparms& p) { p.border_w = -1001; }), 18,
       "Border width must be from -1000 to 1000", set([](pedparms& p) { p.border_w = -1001; })},
      {"x_scale_0", set([](pedparms& p) { p.ps_x_scale = 0; }), 22, "X scale must be from 0.001 to 100",
       set([](pedparms& p) { p.ps_x_scale = 0; })},
      {"x_scale_negative", set([](pedparms& p) { p.ps_x_scale = -1; }), 22, "X scale must be from 0.001 to 100",
       set([](pedparms& p) { p.ps_x_scale = -1; })},
      {"x_scale_nan", set([](pedparms& p) { p.ps_x_scale = NAN; }), 22, "X scale must be from 0.001 to 100",
       set([](pedparms& p) { p.ps_x_scale = NAN; })},
      {"y_scale_inf", set([](pedparms& p) { p.ps_y_scale = INFINITY; }), 23, "Y scale must be from 0.001 to 100",
       set([](pedparms& p) { p.ps_y_scale = INFINITY; })},
      {"y_scale_1e308", set([](pedparms& p) { p.ps_y_scale = 1e308; }), 23, "Y scale must be from 0.001 to 100",
       set([](pedparms& p) { p.ps_y_scale = 1e308; })},
      {"x_translation_1e308", set([](pedparms& p) { p.ps_x_trans = 1e308; }), 24,
       "X translation must be from -100000 to 100000", set([](pedparms& p) { p.ps_x_trans = 1e308; })},
      {"y_translation_minus_inf", set([](pedparms& p) { p.ps_y_trans = -INFINITY; }), 25,
       "Y translation must be from -100000 to 100000", set([](pedparms& p) { p.ps_y_trans = -INFINITY; })},
      {"y_translation_nan", set([](pedparms& p) { p.ps_y_trans = NAN; }), 25,
       "Y translation must be from -100000 to 100000", set([](pedparms& p) { p.ps_y_trans = NAN; })},
      {"first_bad_value_in_field_order",
       set([](pedparms& p) {
         // Three bad values at once, belonging to fields 22, 18 and 19. The check must report the
         // lowest number, 18, whatever the order in which they were set.
         p.ps_x_scale = 0;
         p.border_w = 5000;
         p.default_output_type = 'x';
       }),
       18, "Border width must be from -1000 to 1000",
       set([](pedparms& p) {
         // All three values are expected back as they were set: the objection corrects nothing.
         p.ps_x_scale = 0;
         p.border_w = 5000;
         p.default_output_type = 'x';
       })},
  };
}

class settings_check : public settings_form_test, public testing::WithParamInterface<check_case> {};

// Calls check directly on the form's copy without opening a page, so the one dialog that can be
// expected is the explanation.
TEST_P(settings_check, result_and_normalised_copy) {
  const check_case& c = GetParam();
  pedparms rec;
  c.record(rec);
  test_settings_form f;
  // Has to come before check, which examines the form's own copy and not rec.
  f.copy_in(&rec);
  seen_dialog box;
  short result = -1;
  if (c.explanation.empty()) {
    // No dialog is expected on this path; an accepted record must be checked silently.
    result = f.check();
  } else {
    wxTEST_DIALOG(result = f.check(), expect_message(wxOK, &box));
    EXPECT_EQ(box.message, c.explanation);
  }
  EXPECT_EQ(result, c.result);
  pedparms want;
  c.normalised(want);
  // The form itself is compared, since the normalised values are in its copy. The NaN-tolerant
  // comparison is needed for the cases that keep a NaN scale or translation.
  expect_same_settings_nan_alike(f, want);
}

INSTANTIATE_TEST_SUITE_P(records, settings_check, testing::ValuesIn(check_cases()),
                         [](const testing::TestParamInfo<check_case>& i) { return std::string(i.param.name); });

// OK hands the edited copy back; Cancel leaves the record as it was.
TEST_F(settings_form_test, cancel_after_editing_leaves_the_record) {
  test_settings_form f;
  pedparms rec, before;
  // Both records get the same name, so that the blanked file name below would be noticed if it got
  // through; with the name unset from the start, the clearing would leave no trace.
  rec.save_file = "a.ps";
  before.save_file = "a.ps";
  auto edit_then_cancel = expect_page(f, 0, [&f](modal_panel*) {
    // 50 is within the field's range, so it is the Cancel and not an objection that must keep it
    // out of the record.
    type_into(f.at(7, 1), "50");
    type_into(f.at(2, 1), "");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(rec.revise(f), 0), edit_then_cancel);
  expect_same_settings(rec, before);
}

}  // namespace
