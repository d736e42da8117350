// The paged form editor.
#include "dbeditor.h"

#include <vector>

#include "jterror_wx.h"
#include "jtwindow.h"
#include "textcell.h"
#include "wxstr.h"

namespace {

// The 11-point fixed-pitch font of prompts and buttons.
wxFont form_font() {
  return wxFont(11, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

}  // namespace

// ---------------------------------------------------------------------------
// The buttons.

db_editor_button::db_editor_button(db_editor* d, wxWindow* panel, int id, callback func, const char* label)
    : wxButton(panel, id, to_wx(label)), db(d) {
  // func is captured by value because the handler outlives this constructor. The handler does not
  // skip the event, so the click stops here and the dialog's stock handling of OK and Cancel does
  // not run; the editor's own action ends the page.
  Bind(wxEVT_BUTTON, [this, func](wxCommandEvent& e) { func(*this, e); });
}

db_editor_button::~db_editor_button() {}

void db_editor_ok(db_editor_button& b, wxCommandEvent&) { b.db->on_ok(); }
void db_editor_cancel(db_editor_button& b, wxCommandEvent&) { b.db->on_cancel(); }
void db_editor_prev_rec(db_editor_button& b, wxCommandEvent&) { b.db->on_prev_rec(); }
void db_editor_next_rec(db_editor_button& b, wxCommandEvent&) { b.db->on_next_rec(); }
void db_editor_next_p(db_editor_button& b, wxCommandEvent&) { b.db->on_next_p(); }
void db_editor_prev_p(db_editor_button& b, wxCommandEvent&) { b.db->on_prev_p(); }

// ---------------------------------------------------------------------------
// db_editor

db_editor::db_editor(wxFrame** parentptr_, const char* title, short r1_, short c1_, short r2_, short c2_,
                     short npages_)
    : helpfunc(nullptr),
      fieldlist(0),
      page(0),
      npages(npages_ < 1 ? 1 : (npages_ > DB_EDITOR_MAX_PAGES ? DB_EDITOR_MAX_PAGES : npages_)),
      parentptr(parentptr_ ? parentptr_ : &mainframeptr),
      inited(0),
      active(0),
      r1(r1_),
      r2(r2_),
      c1(c1_),
      c2(c2_),
      title_str(title ? title : "") {}

// The list only borrows the fields: linkout takes the pointer out, and the field it returns is
// deleted here.
db_editor::~db_editor() {
  while (fieldlist.size() > 0) {
    fieldlist.start();
    delete fieldlist.linkout();
  }
  drop_pages();
}

// Unused slots and pages already destroyed with their parent read as null, and deleting null does
// nothing. The raw pointer is taken before Release empties the reference.
void db_editor::drop_pages() {
  for (short p = 0; p < DB_EDITOR_MAX_PAGES; ++p) {
    modal_panel* d = panel[p].get();
    panel[p].Release();
    delete d;  // the controls on it go with it
  }
}

// copy_in runs once, so when check refuses the record the next round starts from what the fields
// last stored, not from the source again. Passing -1 then reopens the page on which OK was
// pressed.
short db_editor::do_editing(void* source, short allow_next_or_prev) {
  copy_in(source);
  short ret;
  for (;;) {
    ret = edit(-1, allow_next_or_prev);
    if (ret == 0) return 0;
    if (check() == 0) break;
  }
  copy_out(source);
  return ret;
}

// Puts the list in the order in which init lays the fields out and edit validates them. row_col
// runs parallel to added, so each index from form_field_order picks the matching field. Unlinking
// does not delete, so the fields live on in added while the list is empty.
void db_editor::sort_fields() {
  std::vector<edit_field*> added;
  std::vector<std::pair<int, int>> row_col;
  if (fieldlist.start() == 0) {
    do {
      edit_field* f = fieldlist.get();
      added.push_back(f);
      row_col.emplace_back(f->row, f->col);
    } while (fieldlist.fwd() == 0);
  }
  while (fieldlist.size() > 0) {
    fieldlist.start();
    fieldlist.linkout();
  }
  for (size_t i : form_field_order(row_col)) {
    fieldlist.end();
    fieldlist.linkin(added[i]);
  }
}

short db_editor::init(short allow_next_or_prev) {
  sort_fields();
  // After a rebuild the old controls are gone, so their pointers are cleared first. A field that
  // no page takes keeps the null, and edit passes over it.
  for (edit_field* f = (fieldlist.start() == 0 ? fieldlist.get() : nullptr); f;
       f = (fieldlist.fwd() == 0 ? fieldlist.get() : nullptr))
    f->wx_editor = nullptr;

  int rpp = form_rows_per_page(r1, r2);
  cell_rect rect = form_rect(r1, c1, r2, c2, xscale, yscale);
  wxFont font = form_font();
  const int left_margin = 8;
  for (short p = 0; p < npages; ++p) {
    modal_panel* pg = new modal_panel(*parentptr, to_wx(form_caption(title_str, p, npages)),
                                      static_cast<short>(rect.x), static_cast<short>(rect.y),
                                      static_cast<short>(rect.width), static_cast<short>(rect.height));
    panel[p] = pg;
    panel_flow& flow = pg->flow();

    struct button_def {
      bool wanted;
      int id;
      db_editor_button::callback func;
      const char* label;
    };
    // On a form of three pages, page 0 gets Page down, page 1 both paging buttons and page 2 Page
    // up.
    const button_def buttons[] = {
        {true, db_editor_ok_id, db_editor_ok, "OK"},
        {true, db_editor_cancel_id, db_editor_cancel, "Cancel"},
        {allow_next_or_prev != 0, db_editor_prev_rec_id, db_editor_prev_rec, "OK+Previous"},
        {allow_next_or_prev != 0, db_editor_next_rec_id, db_editor_next_rec, "OK+Next"},
        {p < npages - 1, db_editor_next_p_id, db_editor_next_p, "Page down"},
        {p > 0, db_editor_prev_p_id, db_editor_prev_p, "Page up"},
    };
    for (const button_def& b : buttons) {
      if (!b.wanted) continue;
      db_editor_button* button = new db_editor_button(this, pg, b.id, b.func, b.label);
      button->SetFont(font);
      flow.place(button);
    }
    flow.set_vertical_spacing(0);
    flow.set_horizontal_spacing(0);

    if (rpp >= 1 && fieldlist.start() == 0) {
      form_row_flow rows(rpp * p, yscale);
      int cur_x = 0;
      do {
        edit_field* f = fieldlist.get();
        // In a do-while loop continue goes to the condition, so the list still moves on to the
        // next field.
        if (form_page_of(f->row, rpp, npages) != p) continue;  // another page, or none
        int gap = 0;
        if (rows.move_to(f->row, &gap)) {
          flow.set_vertical_spacing(gap);
          flow.set_horizontal_spacing(0);
          flow.new_line();
          cur_x = 0;
        }
        double t = field_column_pixel(f->col, xscale, left_margin);
        // A cur_x of 0 means that nothing stands on this row yet. A field further in than 2 pixels
        // then gets a blank label before it, whose right edge is the point from which the spacing
        // is worked out.
        if (cur_x == 0 && t > 2.0) {
          wxStaticText* blank = make_label(pg, wxASCII_STR(" "), font);
          flow.place(blank);
          cur_x = flow.line_right();
        }
        // The spacing must be set before f->init places the field's first control, and
        // next_x_pixel is up to date only after it.
        flow.set_horizontal_spacing(field_spacing(t, cur_x, flow.horizontal_spacing()));
        f->init(pg);
        flow.set_horizontal_spacing(2);
        cur_x = f->next_x_pixel;
      } while (fieldlist.fwd() == 0);
    }
    pg->fit_to_contents();
  }
  inited = 1;
  return 1;
}

// Acts on the current value of page, so paging must call it before changing page. wxID_NONE
// matches no case in dispatch, which keeps the button's action from running a second time.
void db_editor::hide_page() {
  modal_panel* pg = panel[page].get();
  if (!pg) return;
  if (pg->IsModal())
    pg->EndModal(wxID_NONE);  // the action is done; edit only looks again
  else
    pg->Hide();
}

// Only marks the choice; validation and storing follow in edit once ShowModal has returned. A 0
// from a cancel is left standing.
void db_editor::on_ok() {
  if (active != 0) active = 1;
  hide_page();
}

void db_editor::on_prev_rec() {
  if (active != 0) active = 2;
  hide_page();
}

void db_editor::on_next_rec() {
  if (active != 0) active = 3;
  hide_page();
}

// With active at 0 edit neither validates nor encodes, so the fields' targets keep their values.
void db_editor::on_cancel() {
  active = 0;
  hide_page();
}

// The changed page number ends edit's inner loop, and the outer one shows the new page. Typed text
// stays in the controls, unchecked, until OK.
void db_editor::on_next_p() {
  if (page < npages - 1) {
    hide_page();
    ++page;
  }
}

void db_editor::on_prev_p() {
  if (page > 0) {
    hide_page();
    --page;
  }
}

void db_editor::dispatch(int code) {
  switch (code) {
    case db_editor_ok_id: on_ok(); break;
    case db_editor_cancel_id: on_cancel(); break;
    case db_editor_prev_rec_id: on_prev_rec(); break;
    case db_editor_next_rec_id: on_next_rec(); break;
    case db_editor_next_p_id: on_next_p(); break;
    case db_editor_prev_p_id: on_prev_p(); break;
    default: break;  // a button already acted (or nothing happened): look again
  }
}

short db_editor::edit(short p, short allow_next_or_prev) {
  if (xscale == 0) set_scale(*parentptr);
  if (inited) {
    // Pages destroyed behind our back (with their parent) are built anew.
    bool lost = false;
    for (short i = 0; i < npages; ++i)
      if (!panel[i]) lost = true;
    if (lost) {
      drop_pages();
      inited = 0;
    }
  }
  if (!inited) init(allow_next_or_prev);
  active = -1;
  if (p >= 0) page = p;
  if (page > npages - 1) page = npages - 1;

  // True for a field with a control on some page; a len of 0 marks a prompt without a control.
  auto placed = [](edit_field* f) { return f->len != 0 && f->wx_editor != nullptr; };
  // Fills the controls of all pages at once, since turning a page does not decode.
  if (fieldlist.start() == 0) {
    do {
      edit_field* f = fieldlist.get();
      if (placed(f)) f->decode();
    } while (fieldlist.fwd() == 0);
  }

  while (active == -1) {
    short old_page = page;
    while (page == old_page && active == -1) {
      modal_panel* pg = panel[page].get();
      if (!pg) {  // the page went away while open: as Cancel
        active = 0;
        break;
      }
      dispatch(pg->ShowModal());
      if (active <= 0) continue;
      const char* message = nullptr;
      if (fieldlist.start() == 0) {
        do {
          edit_field* f = fieldlist.get();
          if (placed(f)) message = f->is_error();
        } while (!message && fieldlist.fwd() == 0);
      }
      if (message) {
        explain(message);
        active = -1;
        continue;
      }
      // Reached only when every placed field has passed, so a refused form changes no target.
      if (fieldlist.start() == 0) {
        do {
          edit_field* f = fieldlist.get();
          if (placed(f)) f->encode();
        } while (fieldlist.fwd() == 0);
      }
    }
  }
  return active;
}

void db_editor::explain(const char* s) {
  show_message_box(s ? s : "", wxASCII_STR("Data editor message"), wxOK | wxCENTRE, nullptr);
}
