// The paged form editor and its fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbeditor.h"
#include "error_capture.h"
#include "gui_test.h"
#include "jtarray.h"
#include "jtstr.h"
#include "jtwindow.h"
#include "textcell.h"
#include "toolkit_dialogs.h"
#include "wxstr.h"

namespace {

// The record the test form edits.
struct sample_record {
  // Twenty characters and the terminating zero.
  char name[21] = "Ann";
  short diag = 5;
  int code = 7;
  double scale = 0.5;
  char landscape = 0;
  char gender = 'F';
  jtstring id = jtstring("P1");
  // Owned by the record: made with strdup and released with free. Null stands for no text.
  char* inset = nullptr;

  sample_record() = default;
  // The default member initialisers run before the body, so inset is null when the assignment
  // frees it. Without that initialiser, free would get an indeterminate pointer.
  sample_record(const sample_record& o) { *this = o; }
  sample_record& operator=(const sample_record& o) {
    // Without this test, a self-assignment would free inset and then duplicate the freed text.
    if (this == &o) return *this;
    std::memcpy(name, o.name, sizeof name);
    diag = o.diag;
    code = o.code;
    scale = o.scale;
    landscape = o.landscape;
    gender = o.gender;
    id = o.id;
    std::free(inset);
    // A copy gets its own text. Sharing the pointer between form and record would free it twice.
    inset = o.inset ? strdup(o.inset) : nullptr;
    return *this;
  }
  ~sample_record() { std::free(inset); }
  // Null and empty texts compare equal, for id as well as inset, so this can't show that a null
  // became "". Tests that care look at the pointer itself.
  bool operator==(const sample_record& o) const {
    return std::strcmp(name, o.name) == 0 && diag == o.diag && code == o.code && scale == o.scale &&
           landscape == o.landscape && gender == o.gender &&
           std::string(id ? static_cast<char*>(id) : "") == std::string(o.id ? static_cast<char*>(o.id) : "") &&
           std::string(inset ? inset : "") == std::string(o.inset ? o.inset : "");
  }
};

// Two pages over rows 5 to 23 (16 rows a page), columns 5 to 55.
class sample_form : public sample_record, public db_editor {
 public:
  // The form is itself a sample_record, and its fields point at its own members. Editing therefore
  // works on a copy: copy_in fills it from the caller's record and copy_out writes it back.
  explicit sample_form(short npages = 2, bool outside = false)
      : db_editor(nullptr, "Sample record", 5, 5, 23, 55, npages) {
    // After row, column, prompt and data come the visible width, 20, and the number of characters
    // kept, 8. "Beatrice the long" is thus stored as "Beatrice".
    fieldlist << (name_f = new edit_field(1, 1, "Name ", name, 20, 8));
    fieldlist << (diag_f = new int_field(2, 1, "Diagnosis ", &diag, 3, 0, 109, -1));
    // Limits of 0 and 0 mean no range of its own, which leaves -32767 to 32767.
    fieldlist << (code_f = new int_field(2, 30, "Code ", &code, 5, 0, 0, -1));
    // With no data and width 0 the field is just a caption.
    fieldlist << new strdup_field(4, 1, "(a heading)", nullptr, 0, -1);
    fieldlist << (gender_f = new char_field(5, 1, "Gender ", &gender));
    fieldlist << (id_f = new jtstring_field(6, 1, "ID ", &id, 20, 120));
    fieldlist << (inset_f = new strdup_field(7, 1, "Inset ", &inset, 20, -1));
    if (npages > 1) {
      // With 16 rows a page, rows 0 to 15 are on the first page, so row 17 falls on the second.
      fieldlist << (scale_f = new double_field(17, 1, "Scale ", &scale, 6, 0, 1, -1));
      fieldlist << (land_f = new yn_field(18, 1, "Landscape ", &landscape));
    }
    // Two pages hold 32 rows, so row 40 is on neither. The field shares name with name_f, so
    // reading it back by mistake could disturb that text.
    if (outside) fieldlist << (outside_f = new edit_field(40, 1, "Nowhere ", name, 10, -1));
  }
  short check() override {
    ++checks;
    // A nonzero result keeps the form open. The first call alone is refused, so a second OK can
    // succeed.
    if (reject_first && checks == 1) {
      explain("Name must not be \"%s\"");
      return 1;
    }
    return 0;
  }
  short copy_in(void* s) override {
    // The assignment copies values into the members where they stand, so the addresses held by the
    // fields stay good. The pointer must be to a sample_record; a form for another type has to
    // override both copy methods.
    static_cast<sample_record&>(*this) = *static_cast<sample_record*>(s);
    return 1;
  }
  short copy_out(void* s) override {
    *static_cast<sample_record*>(s) = static_cast<sample_record&>(*this);
    return 1;
  }

  edit_field *name_f, *diag_f, *code_f, *gender_f, *id_f, *inset_f;
  // These stay null when the form has one page, or, for outside_f, when the extra field is not
  // asked for.
  edit_field* scale_f = nullptr;
  edit_field* land_f = nullptr;
  edit_field* outside_f = nullptr;
  int checks = 0;
  bool reject_first = false;
};

int cancel_page(modal_panel*) { return db_editor_cancel_id; }

class Form : public testing::Test {
 protected:
  void SetUp() override {
    xscale = 8;
    yscale = 16;
  }
  // Builds the pages by opening the form once and cancelling.
  void build(sample_form& f) {
    // Opening the form creates the dialogs of both pages, not just the one shown. Until then there
    // are no controls to inspect, so tests call this before using page_dialog or control().
    auto cancel = expect_page(f, 0, cancel_page);
    wxTEST_DIALOG(f.edit(0, 0), cancel);
  }
};

TEST_F(Form, CaptionsAndButtonsPerPage) {
  sample_form f;
  build(f);
  EXPECT_EQ("Sample record (page 1 of 2)", from_wx(f.page_dialog(0)->GetTitle()));
  EXPECT_EQ("Sample record (page 2 of 2)", from_wx(f.page_dialog(1)->GetTitle()));
  // The first page has no "Page up" and the last no "Page down"; a single page has neither.
  EXPECT_EQ((std::vector<std::string>{"OK", "Cancel", "Page down"}), button_labels(f.page_dialog(0)));
  EXPECT_EQ((std::vector<std::string>{"OK", "Cancel", "Page up"}), button_labels(f.page_dialog(1)));

  sample_form one(1);
  build(one);
  EXPECT_EQ("Sample record", from_wx(one.page_dialog(0)->GetTitle()));
  EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), button_labels(one.page_dialog(0)));
}

TEST_F(Form, NextAndPreviousRecordButtonsWhenAllowed) {
  sample_form f;
  auto cancel = expect_page(f, 0, cancel_page);
  // The second argument, 1, allows moving between records, which adds the OK+Previous and OK+Next
  // buttons.
  wxTEST_DIALOG(f.edit(0, 1), cancel);
  EXPECT_EQ((std::vector<std::string>{"OK", "Cancel", "OK+Previous", "OK+Next", "Page down"}),
            button_labels(f.page_dialog(0)));
  auto next = expect_page(f, 0, [](modal_panel*) { return db_editor_next_rec_id; });
  // The result tells the caller how editing ended: 3 for OK+Next here, against 1 for OK and 0 for
  // Cancel.
  wxTEST_DIALOG(EXPECT_EQ(3, f.edit(0, 1)), next);
}

TEST_F(Form, PageAtItsCellsAndGrownToFit) {
  sample_form f;
  build(f);
  modal_panel* p = f.page_dialog(0);
  // Column 5 * 8 = 40 and row 5 * 16 = 80.
  EXPECT_EQ(wxPoint(40, 80), p->GetPosition());
  cell_rect r = form_rect(5, 5, 23, 55, 8, 16);
  // The plain cells would be 50 * 8 = 400 by 18 * 16 = 288 pixels; form_rect allows more in both
  // directions. The page may grow further to hold its controls, so its size is checked as a
  // minimum.
  EXPECT_EQ(480, r.width);
  EXPECT_EQ(403, r.height);
  EXPECT_GE(p->GetSize().x, 480);
  EXPECT_GE(p->GetSize().y, 403);
  // Every control lies inside the client area.
  wxSize client = p->GetClientSize();
  for (wxWindow* child : p->GetChildren()) {
    wxRect c = child->GetRect();
    EXPECT_LE(c.GetRight(), client.x) << from_wx(child->GetLabel());
    EXPECT_LE(c.GetBottom(), client.y) << from_wx(child->GetLabel());
  }
}

TEST_F(Form, FieldsFollowRowsAndColumns) {
  sample_form f;
  build(f);
  wxRect name = f.name_f->control()->GetRect();
  wxRect diag = f.diag_f->control()->GetRect();
  wxRect code = f.code_f->control()->GetRect();
  EXPECT_GT(diag.y, name.y);          // row 2 below row 1
  EXPECT_EQ(diag.y, code.y);          // the same row
  EXPECT_GT(code.x, diag.GetRight()); // column 30 right of the first field
  // (winlen + 2) columns, or wider to show winlen characters past GTK's padding.
  EXPECT_GE(name.width, field_control_width(20, 8));
  EXPECT_GE(diag.width, field_control_width(3, 8));
  EXPECT_LT(diag.width, name.width);
  // The next free pixel is the one just past the control, with no gap added.
  EXPECT_EQ(name.x + name.width, f.name_f->get_next_x_pixel());
  // The second field of a row starts at its column: 30 * 8 * 1.05 + 8.
  wxWindow* code_label = nullptr;
  wxWindow* heading = nullptr;
  // Prompts are separate child windows beside the controls, so they are found by label, trailing
  // space included.
  for (wxWindow* child : f.page_dialog(0)->GetChildren()) {
    if (from_wx(child->GetLabel()) == "Code ") code_label = child;
    if (from_wx(child->GetLabel()) == "(a heading)") heading = child;
  }
  ASSERT_NE(nullptr, code_label);
  EXPECT_EQ(260, code_label->GetPosition().x);
  // Row 4 after row 2: one empty row, one row height (16) between the lines.
  ASSERT_NE(nullptr, heading);
  EXPECT_EQ(16, heading->GetPosition().y - (diag.y + diag.height));
  // Page 2's fields are on page 2.
  EXPECT_EQ(f.page_dialog(1), f.scale_f->control()->GetParent());
}

TEST_F(Form, FieldsShowTheRecord) {
  sample_form f;
  sample_record rec;
  // Allocated with strdup because the record's destructor releases it with free.
  rec.inset = strdup("in");
  auto look = expect_page(f, 0, [&f](modal_panel*) {
    EXPECT_EQ("Ann", control_text(f.name_f));
    EXPECT_EQ("5", control_text(f.diag_f));
    EXPECT_EQ("F", control_text(f.gender_f));
    EXPECT_EQ("P1", control_text(f.id_f));
    EXPECT_EQ("in", control_text(f.inset_f));
    // scale_f and land_f are on page 2, yet they already hold their values while page 1 is
    // showing: opening fills the fields of both pages.
    EXPECT_EQ("0.5", control_text(f.scale_f));
    EXPECT_EQ("N", control_text(f.land_f));
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(0, f.do_editing(&rec, 0)), look);
}

TEST_F(Form, PageDownThenOkKeepsPageOnesText) {
  sample_form f;
  sample_record rec;
  auto page1 = expect_page(f, 0, [&f](modal_panel*) {
    type_into(f.name_f, "Beatrice the long");
    // The number is read from the leading digits and the rest is dropped, giving 12, which is
    // within 0 to 109.
    type_into(f.diag_f, "12abc");
    type_into(f.inset_f, "");
    return db_editor_next_p_id;
  });
  auto page2 = expect_page(f, 1, [&f](modal_panel*) {
    // A whole word will do: "yes" is stored as 1.
    type_into(f.land_f, "yes");
    type_into(f.scale_f, "0.25");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), page1, page2);
  EXPECT_STREQ("Beatrice", rec.name);  // 8 characters kept
  EXPECT_EQ(12, rec.diag);
  EXPECT_EQ(1, rec.landscape);
  EXPECT_DOUBLE_EQ(0.25, rec.scale);
  // An empty text leaves the pointer null instead of allocating an empty string.
  EXPECT_EQ(nullptr, rec.inset);
  // Pages count from 0, and OK leaves the current page as it was, here the second.
  EXPECT_EQ(1, f.get_page());
}

TEST_F(Form, BadValueOnPageTwoIsExplainedAndPageOneShownAgain) {
  sample_form f;
  sample_record rec, before;
  seen_dialog box;
  auto page1 = expect_page(f, 0, [](modal_panel*) { return db_editor_next_p_id; });
  auto page2 = expect_page(f, 1, [&f](modal_panel*) {
    // 2.5 is above the limit of 1, but changing pages reports nothing. Values are converted and
    // checked on OK, whichever page is showing.
    type_into(f.scale_f, "2.5");
    return db_editor_prev_p_id;
  });
  auto ok_on_page1 = expect_page(f, 0, [&f](modal_panel*) {
    type_into(f.name_f, "Carl");
    return db_editor_ok_id;
  });
  expect_message explained(wxOK, &box);
  auto again = expect_page(f, 0, [&f](modal_panel*) {
    EXPECT_EQ("Carl", control_text(f.name_f));  // typed texts stay
    EXPECT_EQ("2.5", control_text(f.scale_f));
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(0, f.do_editing(&rec, 0)), page1, page2, ok_on_page1, explained, again);
  EXPECT_EQ("Data editor message", box.caption);
  EXPECT_EQ("Value 2.500000 is out of range (0.000000 - 1.000000)", box.message);
  EXPECT_TRUE(rec == before);
  // check() runs after the fields have converted. A field that fails keeps it from being called,
  // and the record from being written.
  EXPECT_EQ(0, f.checks);
}

TEST_F(Form, FirstErrorInRowOrderIsExplained) {
  sample_form f;
  sample_record rec;
  seen_dialog box;
  auto bad = expect_page(f, 0, [&f](modal_panel*) {
    // Typed first but explained second, since fields are checked by row: diag is in row 2,
    // landscape in row 18.
    type_into(f.land_f, "maybe");  // page 2, later row
    // 65541 is 65536 + 5, so the range has to be tested before the value is narrowed to a short,
    // or it would pass as 5.
    type_into(f.diag_f, "65541");  // would be 5 in 16 bits
    return db_editor_ok_id;
  });
  expect_message explained(wxOK, &box);
  auto cancel = expect_page(f, 0, cancel_page);
  wxTEST_DIALOG(f.do_editing(&rec, 0), bad, explained, cancel);
  EXPECT_EQ("Value 65541 is out of range (0 - 109)", box.message);
  EXPECT_EQ(5, rec.diag);
}

TEST_F(Form, FieldMessagesTable) {
  struct {
    // A pointer to member, because each case builds a new form and the field must be looked up in
    // that one.
    edit_field* sample_form::*field;
    const char* text;
    const char* message;
  } cases[] = {
      {&sample_form::diag_f, "110", "Value 110 is out of range (0 - 109)"},
      {&sample_form::code_f, "-32768", "Value -32768 is out of range (-32767 - 32767)"},
      {&sample_form::land_f, "q", "Illegal character 'Q' in Y/N field"},
      {&sample_form::land_f, "X", "Illegal character 'X' in Y/N field"},
      {&sample_form::scale_f, "-1", "Value -1.000000 is out of range (0.000000 - 1.000000)"},
  };
  for (auto& c : cases) {
    sample_form f;
    sample_record rec;
    seen_dialog box;
    edit_field* field = f.*(c.field);
    auto bad = expect_page(f, 0, [field, &c](modal_panel*) {
      type_into(field, c.text);
      return db_editor_ok_id;
    });
    expect_message explained(wxOK, &box);
    auto cancel = expect_page(f, 0, cancel_page);
    wxTEST_DIALOG(f.do_editing(&rec, 0), bad, explained, cancel);
    // The limits are tried one step outside: 110 against 109, and -32768 against -32767, although
    // a short could hold it. The Y/N field reports its character in upper case, so 'q' appears as
    // 'Q'.
    EXPECT_EQ(c.message, box.message) << c.text;
  }
}

TEST_F(Form, ConversionsOnOk) {
  sample_form f;
  sample_record rec;
  // The field shows five significant digits, 0.61728, and OK converts that text back. A double can
  // therefore lose digits without being edited.
  rec.scale = 1.234567 / 2;  // 0.6172835
  // A zero character shows as an empty field, and an empty field is stored as zero again.
  rec.gender = 0;
  auto ok = expect_page(f, 0, [&f](modal_panel*) {
    EXPECT_EQ("0.61728", control_text(f.scale_f));
    EXPECT_EQ("", control_text(f.gender_f));
    type_into(f.code_f, "-32767");
    type_into(f.id_f, "");
    type_into(f.inset_f, "inset text");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), ok);
  EXPECT_DOUBLE_EQ(0.61728, rec.scale);  // five significant digits
  EXPECT_EQ(0, rec.gender);
  EXPECT_EQ(-32767, rec.code);
  // An emptied jtstring field becomes null, not an empty string.
  EXPECT_TRUE(rec.id.is_null());
  ASSERT_NE(nullptr, rec.inset);
  EXPECT_STREQ("inset text", rec.inset);
}

TEST_F(Form, CheckRejectsOnceThenTheFormReturns) {
  sample_form f;
  // Set before the form opens, since check() refuses on its first call or not at all.
  f.reject_first = true;
  sample_record rec;
  seen_dialog box;
  auto first = expect_page(f, 0, [&f](modal_panel*) {
    type_into(f.name_f, "Dora");
    return db_editor_next_p_id;
  });
  auto ok1 = expect_page(f, 1, [](modal_panel*) { return db_editor_ok_id; });
  expect_message objection(wxOK, &box);
  // Shown again on the page that was showing, with the encoded values.
  auto ok2 = expect_page(f, 1, [&f](modal_panel*) {
    // The refused form keeps what was typed, also on the page that isn't showing.
    EXPECT_EQ("Dora", control_text(f.name_f));
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), first, ok1, objection, ok2);
  EXPECT_EQ(2, f.checks);
  // The text holds a %s, so passing it on as a format would read an argument that isn't there.
  EXPECT_EQ("Name must not be \"%s\"", box.message);  // explained as text
  EXPECT_STREQ("Dora", rec.name);
}

TEST_F(Form, CancelLeavesTheRecordAlone) {
  sample_form f;
  sample_record rec, before;
  auto edit_then_cancel = expect_page(f, 0, [&f](modal_panel*) {
    type_into(f.name_f, "Zed");
    type_into(f.diag_f, "100");
    type_into(f.id_f, "other");
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(0, f.do_editing(&rec, 0)), edit_then_cancel);
  // Typing changes the controls, not the caller's record. Cancel returns without check() or a copy
  // back, so all the fields must match the untouched copy.
  EXPECT_TRUE(rec == before);
  EXPECT_EQ(0, f.checks);
}

TEST_F(Form, CloseBoxAndEscapeAreIgnored) {
  sample_form f;
  build(f);
  modal_panel* p = f.page_dialog(0);
  // False means the close was vetoed. The page must outlive it because the form uses the same
  // dialog again.
  EXPECT_FALSE(p->Close());
  EXPECT_EQ(p, f.page_dialog(0));
  EXPECT_EQ(wxID_NONE, p->GetEscapeId());
  // A code that is no button's shows the page again.
  auto closebox = expect_page(f, 0, [](modal_panel*) { return wxID_ABORT; });
  auto cancel = expect_page(f, 0, cancel_page);
  wxTEST_DIALOG(EXPECT_EQ(0, f.edit(-1, 0)), closebox, cancel);
}

TEST_F(Form, AFieldOutsideEveryPageIsSkipped) {
  sample_form f(2, true);
  sample_record rec;
  auto ok = expect_page(f, 0, [](modal_panel*) { return db_editor_ok_id; });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), ok);
  // A field without a control must also be passed over when texts are read back on OK; the edit
  // still succeeds and name stays "Ann".
  EXPECT_EQ(nullptr, f.outside_f->control());
  EXPECT_STREQ("Ann", rec.name);
}

TEST_F(Form, Latin1TextShowsAndKeepsItsBytes) {
  sample_form f;
  sample_record rec;
  // One byte per accented letter, as the record stores it. control_text gives the UTF-8 form, so
  // the same letter is two bytes in the checks on the open page.
  std::strcpy(rec.name, "Jos\xe9");
  rec.id = "M\xfcller";
  auto ok = expect_page(f, 0, [&f](modal_panel*) {
    EXPECT_EQ("Jos\xc3\xa9", control_text(f.name_f));
    EXPECT_EQ("M\xc3\xbcller", control_text(f.id_f));
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), ok);
  EXPECT_STREQ("Jos\xe9", rec.name);  // unedited: the bytes that were read
  EXPECT_STREQ("M\xfcller", static_cast<char*>(rec.id));
}

TEST_F(Form, PagesAreBuiltOnceAndReused) {
  sample_form f;
  build(f);
  modal_panel* p0 = f.page_dialog(0);
  build(f);
  // The same dialog pointer shows that the second opening built nothing new, so control pointers
  // taken earlier stay usable.
  EXPECT_EQ(p0, f.page_dialog(0));
}

TEST_F(Form, ArrayEditUsesTheForm) {
  // jtarray::edit edits member i with the form.
  struct rec_object : public data_object, public sample_record {};
  struct rec_array : public jtarray {
    // The array is made for four members and gets two, so index 5 below lies outside it.
    rec_array() : jtarray(4) {}
    data_object* new_own_type() override { return new rec_object; }
  } arr;
  arr.add_member(new rec_object);
  arr.add_member(new rec_object);
  // The form edits a sample_record: hand it the member's record part.
  struct member_form : public sample_form {
    short copy_in(void* s) override {
      // The record part need not start at the object's address, as data_object is the first base.
      // The pointer is turned back into a data_object first and then cast down, which lets the
      // compiler find the sample_record. Casting the void pointer straight to sample_record could
      // read the wrong bytes.
      static_cast<sample_record&>(*this) = *static_cast<rec_object*>(static_cast<data_object*>(s));
      return 1;
    }
    short copy_out(void* s) override {
      // Assigning through a sample_record reference copies the record part and leaves the
      // data_object part of the member alone.
      static_cast<sample_record&>(*static_cast<rec_object*>(static_cast<data_object*>(s))) = *this;
      return 1;
    }
  } form;
  auto ok = expect_page(form, 0, [&form](modal_panel*) {
    type_into(form.name_f, "Second");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, arr.edit(1, &form)), ok);
  EXPECT_STREQ("Second", static_cast<rec_object*>(arr[1])->name);
  // Member 0 keeps its default name, so the edit reached member 1 alone.
  EXPECT_STREQ("Ann", static_cast<rec_object*>(arr[0])->name);
  EXPECT_EQ(0, arr.edit(5, &form));  // no such member: nothing shown
}

}  // namespace

namespace {

// Sends a click to the page button labelled `label`.
bool click(wxWindow* page, const char* label) {
  for (wxWindow* child : page->GetChildren()) {
    wxButton* b = dynamic_cast<wxButton*>(child);
    if (b && from_wx(b->GetLabel()) == label) {
      // The event is built and handled on the spot, without the event queue, so a caller can check
      // get_page() right after. A command event also passes up to the parent, so the handler may
      // sit on the button or on the page.
      wxCommandEvent e(wxEVT_BUTTON, b->GetId());
      e.SetEventObject(b);
      return b->GetEventHandler()->ProcessEvent(e);
    }
  }
  // A missing button gives the same result as a click that nothing handled, so EXPECT_TRUE on the
  // result catches both.
  return false;
}

TEST_F(Form, PageButtonsCallTheirActions) {
  sample_form f;
  build(f);
  EXPECT_EQ(0, f.get_page());
  EXPECT_TRUE(click(f.page_dialog(0), "Page down"));
  EXPECT_EQ(1, f.get_page());
  EXPECT_TRUE(click(f.page_dialog(1), "Page up"));
  EXPECT_EQ(0, f.get_page());
  f.on_prev_p();  // already on the first page: nothing
  EXPECT_EQ(0, f.get_page());
  f.on_next_p();
  f.on_next_p();  // already on the last page: nothing
  EXPECT_EQ(1, f.get_page());
  // The form reopens on the page left.
  auto cancel = expect_page(f, 1, cancel_page);
  // Page -1 keeps the current page, here the second, whereas edit(0, 0) in build asks for the
  // first.
  wxTEST_DIALOG(EXPECT_EQ(0, f.edit(-1, 0)), cancel);
}

}  // namespace

namespace {

// A form over two adjacent 16-bit members, and no fields at all when asked.
struct pair_record {
  short value = 1;
  // Differs from both 0 and 0xffff, the halves that a 32-bit write of a small positive or negative
  // number would leave here. For -2 such a write would put 0xffff in one of the two members.
  short neighbour = 0x5a5a;
};

class pair_form : public pair_record, public db_editor {
 public:
  explicit pair_form(bool with_field) : db_editor(nullptr, "Pair", 5, 5, 23, 55, 2) {
    // Without the field the list stays empty and value_f stays null.
    if (with_field) fieldlist << (value_f = new int_field(0, 1, "Value ", &value, 5, 0, 0, -1));
  }
  short check() override { return 0; }
  short copy_in(void* s) override {
    static_cast<pair_record&>(*this) = *static_cast<pair_record*>(s);
    return 1;
  }
  short copy_out(void* s) override {
    *static_cast<pair_record*>(s) = *this;
    return 1;
  }
  edit_field* value_f = nullptr;
};

TEST_F(Form, AnIntegerFieldWritesSixteenBits) {
  pair_form f(true);
  pair_record rec;
  auto ok = expect_page(f, 0, [&f](modal_panel*) {
    type_into(f.value_f, "-2");
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), ok);
  EXPECT_EQ(-2, rec.value);
  EXPECT_EQ(0x5a5a, rec.neighbour);
}

TEST_F(Form, PagesWithoutFieldsShowOnlyTheirButtons) {
  pair_form f(false);
  auto cancel = expect_page(f, 0, cancel_page);
  wxTEST_DIALOG(f.edit(0, 0), cancel);
  for (short p = 0; p < 2; ++p) {
    // Any child that is not a button, such as a label or text control, fails the test and is named
    // by its label.
    for (wxWindow* child : f.page_dialog(p)->GetChildren())
      EXPECT_NE(nullptr, dynamic_cast<wxButton*>(child)) << "page " << p + 1 << ": " << from_wx(child->GetLabel());
  }
  auto ok = expect_page(f, 0, [](modal_panel*) { return db_editor_ok_id; });
  pair_record rec;
  // With no fields there is nothing to convert or refuse, so OK succeeds on check() alone.
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), ok);
}

}  // namespace

namespace {

// A one-page form whose prompts carry characters that labels could take
// for markup.
struct plain_record {
  // Ten characters, the width of the field, and the terminating zero.
  char text[11] = "x";
};

class prompt_form : public plain_record, public db_editor {
 public:
  prompt_form() : db_editor(nullptr, "Prompts & more", 5, 5, 23, 55, 1) {
    fieldlist << (field = new edit_field(0, 1, "Father & mother ", text, 10, -1));
    // In a wx label '&' marks a mnemonic and "&&" stands for one '&', so a prompt passed on as it
    // is would show one character too few. The field has no data and shows its prompt alone.
    fieldlist << new edit_field(1, 1, "&&_100% ", nullptr, 0, -1);
  }
  short check() override { return 0; }
  short copy_in(void* s) override {
    static_cast<plain_record&>(*this) = *static_cast<plain_record*>(s);
    return 1;
  }
  short copy_out(void* s) override {
    *static_cast<plain_record*>(s) = *this;
    return 1;
  }
  edit_field* field = nullptr;
};

TEST_F(Form, PromptsAreShownAsTheyStand) {
  prompt_form f;
  auto cancel = expect_page(f, 0, cancel_page);
  wxTEST_DIALOG(f.edit(0, 0), cancel);
  std::vector<std::string> shown;
  for (wxWindow* child : f.page_dialog(0)->GetChildren())
    if (wxStaticText* t = dynamic_cast<wxStaticText*>(child)) shown.push_back(from_wx(t->GetLabelText()));
  // Both prompts are looked for among all the static texts, in any order; a failure prints the
  // labels that were found.
  EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "Father & mother ")) << testing::PrintToString(shown);
  EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "&&_100% ")) << testing::PrintToString(shown);
  // A title has no mnemonics, so its '&' must not be doubled as in a label.
  EXPECT_EQ("Prompts & more", from_wx(f.page_dialog(0)->GetTitle()));
}

// A one-page form over a single flag shown as a check box.
struct flag_record {
  char flag = 0;
};

class flag_form : public flag_record, public db_editor {
 public:
  flag_form() : db_editor(nullptr, "Flags", 5, 5, 23, 55, 1) {
    fieldlist << (box_f = new chbox_field(1, 1, "Landscape ", &flag));
  }
  short check() override { return 0; }
  short copy_in(void* s) override {
    flag = static_cast<flag_record*>(s)->flag;
    return 1;
  }
  short copy_out(void* s) override {
    static_cast<flag_record*>(s)->flag = flag;
    return 1;
  }
  wxCheckBox* box() const { return dynamic_cast<wxCheckBox*>(box_f->control()); }

  edit_field* box_f;
};

// Any non-zero flag shows a ticked box; OK stores 1 for a ticked box and 0
// for a clear one.
TEST_F(Form, CheckBoxShowsAndStoresTheFlag) {
  flag_form f;
  flag_record rec;
  rec.flag = 5;
  bool shown = false;
  auto untick = expect_page(f, 0, [&f, &shown](modal_panel*) {
    if (!f.box()) return db_editor_cancel_id;
    shown = f.box()->GetValue();
    f.box()->SetValue(false);
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), untick);
  ASSERT_NE(nullptr, f.box());
  EXPECT_TRUE(shown);
  EXPECT_EQ(0, rec.flag);

  auto tick = expect_page(f, 0, [&f, &shown](modal_panel*) {
    shown = f.box()->GetValue();
    f.box()->SetValue(true);
    return db_editor_ok_id;
  });
  wxTEST_DIALOG(EXPECT_EQ(1, f.do_editing(&rec, 0)), tick);
  EXPECT_FALSE(shown);
  EXPECT_EQ(1, rec.flag);

  // Cancel leaves the record as it was, whatever the box shows.
  auto cancel = expect_page(f, 0, [&f](modal_panel*) {
    f.box()->SetValue(false);
    return db_editor_cancel_id;
  });
  wxTEST_DIALOG(f.do_editing(&rec, 0), cancel);
  EXPECT_EQ(1, rec.flag);
}

}  // namespace
