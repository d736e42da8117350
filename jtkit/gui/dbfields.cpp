// The form fields.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dbfields.h"
#include "fieldconv.h"
#include "jterror.h"
#include "jtitems.h"
#include "jtstr.h"
#include "jtwindow.h"
#include "modal_panel.h"
#include "textcell.h"
#include "wxstr.h"

namespace {

// The message of the last failing is_error, shared by all fields.
std::string error_buff;

wxFont prompt_font() { return wxFont(11, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL); }

}  // namespace

// ---------------------------------------------------------------------------
// edit_field: a character buffer.

edit_field::edit_field(short row_, short col_, const char* prompt_, char* target_, short winlen_, short len_)
    : wx_editor(nullptr),
      next_x_pixel(0),
      row(row_),
      col(col_),
      len(len_ == -1 ? winlen_ : len_),
      winlen(winlen_),
      prompt(prompt_),
      target(target_) {}

edit_field::~edit_field() {}

// The returned pointer is good until the next failing check of any field overwrites the buffer, so
// a caller must use it at once.
const char* edit_field::error_message(const std::string& m) {
  error_buff = m;
  return error_buff.c_str();
}

std::string edit_field::text() const {
  wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(wx_editor);
  if (!t) return std::string();
  return from_wx_keep(t->GetValue(), shown.c_str());
}

// ChangeValue, unlike SetValue, sends no text event. The bytes are kept in shown, which text()
// hands to from_wx_keep together with the control's value.
void edit_field::show(const std::string& bytes) {
  shown = bytes;
  wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(wx_editor);
  if (t) t->ChangeValue(to_wx(bytes));
}

const char* edit_field::is_error() { return nullptr; }

// The target must have len + 1 bytes: with len 10, up to 10 bytes of text are kept and position 10
// gets the closing zero. A len of 0 or less stores nothing.
void edit_field::encode() {
  if (target && len > 0) field_read_buffer(static_cast<char*>(target), len, text().c_str());
}

void edit_field::decode() {
  if (!target) {
    show(std::string());
    return;
  }
  const char* buf = static_cast<const char*>(target);
  // With a positive len the scan stops after len bytes even if no zero is found; otherwise the
  // target must be terminated.
  size_t n = len > 0 ? strnlen(buf, static_cast<size_t>(len)) : std::strlen(buf);
  show(std::string(buf, n));
}

void edit_field::init(modal_panel* p) { gen_init(p); }

// Places the prompt and then the text control, leaving in next_x_pixel the right edge of whichever
// came last, from which db_editor::init spaces the next field on the row. With len 0 no control is
// made, wx_editor stays null and only the prompt appears.
void edit_field::gen_init(modal_panel* p) {
  panel_flow& flow = p->flow();
  wxWindow* last = nullptr;
  if (prompt && *prompt) {
    wxStaticText* label = make_label(p, to_wx(prompt), prompt_font());
    flow.place(label);
    flow.set_horizontal_spacing(2);
    last = label;
  }
  if (len != 0) {
    wxTextCtrl* t = new wxTextCtrl(p, wxID_ANY, wxString());
    wxASSERT_MSG(t, wxASCII_STR("a form field's text control"));
    // (winlen + 2) columns, or wider where GTK's padding would hide the
    // last characters.
    int width = field_control_width(winlen, xscale);
    // Measures one character more than the window length: a winlen of 8 is sized for nine zeros,
    // and the larger of the two widths wins. The test keeps a negative winlen from becoming a huge
    // unsigned count.
    if (winlen > 0) {
      int text_width = t->GetTextExtent(wxString(static_cast<size_t>(winlen) + 1, wxUniChar('0'))).x;
      width = std::max(width, t->GetSizeFromTextSize(text_width).x);
    }
    flow.place(t, width);
    wx_editor = t;
    last = t;
  }
  if (last) {
    wxRect r = last->GetRect();
    next_x_pixel = static_cast<short>(r.x + r.width);
  }
}

// ---------------------------------------------------------------------------
// char_field and yn_field.

char_field::char_field(short row_, short col_, const char* prompt_, char* target_)
    : edit_field(row_, col_, prompt_, target_, 1, 1) {}
char_field::~char_field() {}

// Writes one byte and no terminator. The base version with len 1 would also write a zero into the
// byte after the target.
void char_field::encode() {
  if (target) *static_cast<char*>(target) = field_read_char(text().c_str());
}

void char_field::decode() { show(target ? field_show_char(*static_cast<char*>(target)) : std::string()); }

yn_field::yn_field(short row_, short col_, const char* prompt_, char* target_)
    : char_field(row_, col_, prompt_, target_) {}
yn_field::~yn_field() {}

const char* yn_field::is_error() {
  std::string m;
  if (!field_yn_error(text().c_str(), &m)) return nullptr;
  return error_message(m);
}

void yn_field::encode() {
  if (target) *static_cast<char*>(target) = field_read_yn(text().c_str());
}

// Without a target the field shows N rather than nothing, because an empty text would fail
// is_error and block OK.
void yn_field::decode() { show(target ? field_show_yn(*static_cast<char*>(target)) : std::string("N")); }

// ---------------------------------------------------------------------------
// Numbers.

int_field::int_field(short row_, short col_, const char* prompt_, short* target_, short winlen_, short lolim_,
                     short hilim_, short len_)
    : edit_field(row_, col_, prompt_, nullptr, winlen_, len_), lolim(lolim_), hilim(hilim_), wide(false) {
  // The base takes a char pointer, so it gets null and the real target is set here. wide remembers
  // the pointer's type, and encode and decode must cast back to that same type.
  target = target_;
  field_int_limits(lolim, hilim);
}

int_field::int_field(short row_, short col_, const char* prompt_, int* target_, short winlen_, short lolim_,
                     short hilim_, short len_)
    : edit_field(row_, col_, prompt_, nullptr, winlen_, len_), lolim(lolim_), hilim(hilim_), wide(true) {
  // The limits are shorts here too, so an int target also accepts only values that fit 16 bits.
  target = target_;
  field_int_limits(lolim, hilim);
}

int_field::~int_field() {}

const char* int_field::is_error() {
  std::string m;
  if (!field_int_error(text().c_str(), lolim, hilim, &m)) return nullptr;
  return error_message(m);
}

void int_field::encode() {
  if (!target) return;
  // edit calls encode after is_error has passed; without that check a text of 40000 would be
  // stored as 32767.
  short v = field_read_short(text().c_str());
  if (wide)
    *static_cast<int*>(target) = v;
  else
    *static_cast<short*>(target) = v;
}

void int_field::decode() {
  if (!target) return show(std::string());
  long v = wide ? *static_cast<int*>(target) : *static_cast<short*>(target);
  show(field_show_int(v));
}

short_field::short_field(short row_, short col_, const char* prompt_, short* target_, short winlen_,
                         short lolim_, short hilim_, short len_)
    : int_field(row_, col_, prompt_, target_, winlen_, lolim_, hilim_, len_) {}
short_field::~short_field() {}

double_field::double_field(short row_, short col_, const char* prompt_, double* target_, short winlen_,
                           double lolim_, double hilim_, short len_)
    : edit_field(row_, col_, prompt_, nullptr, winlen_, len_), lolim(lolim_), hilim(hilim_) {
  target = target_;
  field_double_limits(lolim, hilim);
}

double_field::~double_field() {}

const char* double_field::is_error() {
  std::string m;
  if (!field_double_error(text().c_str(), lolim, hilim, &m)) return nullptr;
  return error_message(m);
}

void double_field::encode() {
  if (target) *static_cast<double*>(target) = field_parse_double(text().c_str());
}

void double_field::decode() { show(target ? field_show_double(*static_cast<double*>(target)) : std::string()); }

// ---------------------------------------------------------------------------
// Strings.

strdup_field::strdup_field(short row_, short col_, const char* prompt_, char** target_, short winlen_,
                           short len_)
    : edit_field(row_, col_, prompt_, nullptr, winlen_, len_) {
  target = target_;
}

strdup_field::~strdup_field() {}

// The member must be null or come from malloc, since the old block is freed before the new one is
// made. If memory runs out, the member is left null.
void strdup_field::encode() {
  if (!target) return;
  char** member = static_cast<char**>(target);
  std::string t = text();
  std::free(*member);
  *member = nullptr;
  // An empty text is stored as null, which decode shows as empty again.
  if (t.empty()) return;
  *member = static_cast<char*>(std::malloc(t.size() + 1));
  if (!*member) {
    jterror(ERR_NO_MEMORY);
    return;
  }
  std::memcpy(*member, t.c_str(), t.size() + 1);
}

void strdup_field::decode() {
  char** member = static_cast<char**>(target);
  show(member && *member ? std::string(*member) : std::string());
}

jtstring_field::jtstring_field(short row_, short col_, const char* prompt_, jtstring* target_, short winlen_,
                               short len_)
    : edit_field(row_, col_, prompt_, nullptr, winlen_, len_) {
  target = target_;
}

jtstring_field::~jtstring_field() {}

// Works as in strdup_field, but jtstring manages the memory. The old value is released first, so
// an empty text leaves the member without a string.
void jtstring_field::encode() {
  if (!target) return;
  jtstring* member = static_cast<jtstring*>(target);
  std::string t = text();
  member->strfree();
  if (t.empty()) return;
  if (!member->assign(t.c_str())) jterror(ERR_NO_MEMORY);
}

void jtstring_field::decode() {
  jtstring* member = static_cast<jtstring*>(target);
  const char* s = member ? static_cast<char*>(*member) : nullptr;
  show(s ? std::string(s) : std::string());
}

// ---------------------------------------------------------------------------
// chbox_field.

chbox_field::chbox_field(short row_, short col_, const char* prompt_, char* target_)
    : char_field(row_, col_, prompt_, target_), Box(nullptr) {}

// The check box belongs to the page, which deletes it.
chbox_field::~chbox_field() {}

const char* chbox_field::is_error() { return nullptr; }

// Reads Box directly, since text() knows only text controls and would return an empty text.
void chbox_field::encode() {
  if (target && Box) *static_cast<char*>(target) = Box->GetValue() ? 1 : 0;
}

// Any non-zero value shows as ticked, and encode then writes it back as 1: a 5 becomes 1 after OK.
void chbox_field::decode() {
  if (target && Box) Box->SetValue(*static_cast<char*>(target) != 0);
}

// Makes a check box where gen_init would make a text control. Setting wx_editor is what lets edit
// treat the field as placed; left null, the box would be neither filled nor stored.
void chbox_field::init(modal_panel* p) {
  panel_flow& flow = p->flow();
  if (prompt && *prompt) {
    wxStaticText* label = make_label(p, to_wx(prompt), prompt_font());
    flow.place(label);
    flow.set_horizontal_spacing(2);
  }
  Box = new wxCheckBox(p, wxID_ANY, wxString());
  flow.place(Box);
  wx_editor = Box;
  wxRect r = Box->GetRect();
  next_x_pixel = static_cast<short>(r.x + r.width);
}
