// db_editor: a paged modal data-entry form, and its field kinds.
//
// A record type that wants a form derives from the record and from
// db_editor, adds its fields in its constructor (`fieldlist << new
// int_field(...)`, in any order) and supplies copy_in (take a copy of the
// record to edit), check (validate the whole record after OK; 0 accepts) and
// copy_out (hand the edited record back). do_editing runs the transaction.
//
// The form lies on the text-cell grid (rows r1 to r2, columns c1 to c2; see
// textcell.h). Each page holds r2 - r1 - 2 rows; a field's row counts over
// all pages. On the first edit the fields are sorted by row and column and
// one modal dialog is built per page, with its buttons on the first line
// ("OK", "Cancel", then "OK+Previous" and "OK+Next" when allowed, "Page
// down" but on the last page, "Page up" but on the first) and the fields
// placed by the flowing layout of panel_flow. The pages are shown again on
// every later edit and destroyed with the editor. Only the buttons end a
// page: the close box and Escape are ignored.
//
// The fields are declared in dbfields.h and the pages in modal_panel.h; this
// header includes both, so a form's module needs this header alone.
#ifndef JTKIT_GUI_DBEDITOR_H
#define JTKIT_GUI_DBEDITOR_H

#include <string>

#include "allwx.h"
#include "dbfields.h"
#include "jtdlist.h"
#include "modal_panel.h"

class edit_field;
typedef jtzGDList<edit_field*> jtzGDListedit_field;

// The most pages a form has.
const short DB_EDITOR_MAX_PAGES = 20;

// The ids of the page buttons, which ShowModal returns for them.
const int db_editor_ok_id = wxID_OK;
const int db_editor_cancel_id = wxID_CANCEL;
const int db_editor_prev_rec_id = wxID_BACKWARD;
const int db_editor_next_rec_id = wxID_FORWARD;
const int db_editor_next_p_id = wxID_DOWN;
const int db_editor_prev_p_id = wxID_UP;

class db_editor;

// A page button: calls `func` with itself, as the toolkit's callbacks do.
class db_editor_button : public wxButton {
 public:
  typedef void (*callback)(db_editor_button& button, wxCommandEvent& event);
  db_editor_button(db_editor* d, wxWindow* panel, int id, callback func, const char* label);
  ~db_editor_button() override;
  db_editor* db;  // the editor whose page holds the button
};

// The button callbacks: each calls the editor's action of the same meaning.
void db_editor_ok(db_editor_button& button, wxCommandEvent& event);
void db_editor_cancel(db_editor_button& button, wxCommandEvent& event);
void db_editor_prev_rec(db_editor_button& button, wxCommandEvent& event);
void db_editor_next_rec(db_editor_button& button, wxCommandEvent& event);
void db_editor_next_p(db_editor_button& button, wxCommandEvent& event);
void db_editor_prev_p(db_editor_button& button, wxCommandEvent& event);

class db_editor {
 public:
  // An empty form of npages pages (kept within 1 to 20) titled `title`; a
  // null parentptr means &mainframeptr.
  db_editor(wxFrame** parentptr, const char* title, short r1, short c1, short r2, short c2, short npages);
  // Deletes every field and every page dialog.
  virtual ~db_editor();
  db_editor(const db_editor&) = delete;
  db_editor& operator=(const db_editor&) = delete;

  // copy_in, then edit until check accepts or the user cancels; copy_out
  // after an accepted OK. 0 Cancel (source untouched), else edit's result.
  short do_editing(void* source, short allow_next_or_prev);
  // Shows the pages (starting on page p, or the page last shown when p < 0)
  // until a button ends the form: 0 Cancel, 1 OK, 2 OK+Previous, 3 OK+Next.
  // OK validates every field in row and column order; the first error is
  // explained and the page shown again.
  short edit(short p, short allow_next_or_prev);
  // Shows s in the box "Data editor message".
  void explain(const char* s);

  virtual short check() = 0;                 // 0 accepts, else show the form again
  virtual short copy_in(void* source) = 0;   // the record to edit
  virtual short copy_out(void* source) = 0;  // the edited record back

  // The button actions.
  void on_ok();
  void on_cancel();
  void on_prev_p();
  void on_next_p();
  void on_prev_rec();
  void on_next_rec();

  // For callers that look inside.
  short get_page() const { return page; }
  short get_npages() const { return npages; }
  modal_panel* page_dialog(short p) const { return p >= 0 && p < npages ? panel[p].get() : nullptr; }

  void (*helpfunc)(char*);  // a help function; neither set nor called here

 protected:
  // Builds the pages (called by edit); 1.
  short init(short allow_next_or_prev);
  jtzGDListedit_field fieldlist;  // the fields, borrowed by the list, owned by the form

 private:
  void sort_fields();
  void hide_page();
  void dispatch(int code);
  void drop_pages();

  short page;                                  // the page shown or to be shown
  short npages;                                // number of pages
  wxFrame** parentptr;                         // where the parent frame's pointer lives
  wxWeakRef<modal_panel> panel[DB_EDITOR_MAX_PAGES];  // one dialog per page
  unsigned char inited;                        // 1 once the pages are built
  signed char active;                          // -1 open, 0 Cancel, 1 OK, 2, 3
  short r1, r2;                                // first and last text row
  short c1, c2;                                // first and last text column
  std::string title_str;                       // the form's title (bytes)
};

#endif  // JTKIT_GUI_DBEDITOR_H
