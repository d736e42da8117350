// The form fields: each ties one member of a record to a prompt and a text
// control on a page of a form (db_editor, dbeditor.h).
//
// A field ties one member of the record to a prompt and a text control. It
// shows the member (decode), stores the text back (encode) and validates the
// text (is_error, a message or null). A field of length 0 is only a label.
// A field whose row lies outside every page gets no control and is left out
// of decoding, validation and encoding.
#ifndef JTKIT_GUI_DBFIELDS_H
#define JTKIT_GUI_DBFIELDS_H

#include <string>

#include "allwx.h"

class db_editor;
class jtstring;
class modal_panel;

// A field. As a kind of its own it edits a character buffer of at least
// len + 1 bytes.
class edit_field {
 public:
  // len -1 means winlen. prompt is kept as a pointer (it must outlive the
  // field); an empty or null prompt gives no label.
  edit_field(short row, short col, const char* prompt, char* target, short winlen, short len);
  virtual ~edit_field();

  wxControl* control() const { return wx_editor; }  // null until placed, and for labels
  short get_row() const { return row; }
  short get_col() const { return col; }
  short get_len() const { return len; }
  short get_next_x_pixel() const { return next_x_pixel; }

 protected:
  friend class db_editor;
  virtual const char* is_error();    // a message, or null when the text is valid
  virtual void encode();             // text to member
  virtual void decode();             // member to text
  virtual void init(modal_panel* p);  // places the prompt and the control
  void gen_init(modal_panel* p);     // the common placing

  std::string text() const;              // the control's text as bytes
  void show(const std::string& bytes);   // the control shows bytes
  static const char* error_message(const std::string& m);  // into the shared buffer

  wxControl* wx_editor;  // the text control once placed
  short next_x_pixel;    // right edge of the last control placed
  short row;             // text row over all pages
  short col;             // text column
  short len;             // characters kept; 0 = a label
  short winlen;          // width of the text control in characters
  const char* prompt;    // the prompt text (not owned)
  void* target;          // the member edited
  std::string shown;     // the bytes the control was last given
};

// One character.
class char_field : public edit_field {
 public:
  char_field(short row, short col, const char* prompt, char* target);
  ~char_field() override;
  void encode() override;
  void decode() override;
};

// A yes/no flag in a char: 0 or 1.
class yn_field : public char_field {
 public:
  yn_field(short row, short col, const char* prompt, char* target);
  ~yn_field() override;
  const char* is_error() override;
  void encode() override;
  void decode() override;
};

// An integer with limits (both 0: -32767 to 32767), stored in 16 bits. The
// range is checked on the typed number before it is narrowed.
class int_field : public edit_field {
 public:
  int_field(short row, short col, const char* prompt, short* target, short winlen, short lolim,
            short hilim, short len);
  // The same for an int member (written as an int, holding a 16-bit value).
  int_field(short row, short col, const char* prompt, int* target, short winlen, short lolim,
            short hilim, short len);
  ~int_field() override;
  const char* is_error() override;
  void encode() override;
  void decode() override;

 protected:
  short lolim, hilim;  // the accepted range
  bool wide;           // the target is an int, not a short
};

// A short with limits; the same as int_field but for the target's type.
class short_field : public int_field {
 public:
  short_field(short row, short col, const char* prompt, short* target, short winlen, short lolim,
              short hilim, short len);
  ~short_field() override;
};

// A double with limits (both zero: none), shown with five significant digits.
class double_field : public edit_field {
 public:
  double_field(short row, short col, const char* prompt, double* target, short winlen, double lolim,
               double hilim, short len);
  ~double_field() override;
  const char* is_error() override;
  void encode() override;
  void decode() override;

 private:
  double lolim, hilim;  // the accepted range
};

// A malloc'd string (strdup) or null; an empty text stores null.
class strdup_field : public edit_field {
 public:
  strdup_field(short row, short col, const char* prompt, char** target, short winlen, short len);
  ~strdup_field() override;
  void encode() override;
  void decode() override;
};

// An owned string; an empty text stores a null string.
class jtstring_field : public edit_field {
 public:
  jtstring_field(short row, short col, const char* prompt, jtstring* target, short winlen, short len);
  ~jtstring_field() override;
  void encode() override;
  void decode() override;
};

// A flag in a char shown as a check box.
class chbox_field : public char_field {
 public:
  chbox_field(short row, short col, const char* prompt, char* target);
  ~chbox_field() override;
  const char* is_error() override;
  void encode() override;
  void decode() override;
  void init(modal_panel* p) override;

 private:
  wxCheckBox* Box;  // the check box once placed
};

#endif  // JTKIT_GUI_DBFIELDS_H
