// Conversions between file text (bytes) and wxString.
//
// Text in files is bytes, mostly UTF-8 or Latin-1. to_wx decodes UTF-8 and
// falls back to Latin-1, so that no byte sequence gives an empty string;
// from_wx gives UTF-8 bytes. Every text that crosses into a window goes
// through here.
#ifndef JTKIT_GUI_WXSTR_H
#define JTKIT_GUI_WXSTR_H

#include <string>

#include "allwx.h"

// Bytes to wxString: UTF-8 when valid, else Latin-1 (text_as_utf8 of
// jtitems.h). Null gives "".
wxString to_wx(const char* bytes);
wxString to_wx(const std::string& bytes);
// wxString to UTF-8 bytes.
std::string from_wx(const wxString& text);
// wxString to Latin-1 bytes where every character fits, else UTF-8.
std::string from_wx_latin1(const wxString& text);
// The bytes for a text that was shown from `original`: original's own bytes
// when the text is still what to_wx(original) gave (so an unedited Latin-1
// text keeps its bytes), else UTF-8.
std::string from_wx_keep(const wxString& text, const char* original);

#endif  // JTKIT_GUI_WXSTR_H
