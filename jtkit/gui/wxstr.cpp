#include "wxstr.h"

#include "jtitems.h"

// The toolkit's one bytes-to-text rule decides between UTF-8 and Latin-1, so
// a window shows a text as the text pedigree writes it.
wxString to_wx(const std::string& bytes) {
  if (bytes.empty()) return wxString();
  std::string utf8 = text_as_utf8(bytes);
  wxString s = wxString::FromUTF8(utf8.data(), utf8.size());
  // Never an empty string for a text: should the library refuse what the
  // rule took for UTF-8, the bytes are shown as Latin-1.
  if (s.empty()) s = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
  return s;
}

wxString to_wx(const char* bytes) { return bytes ? to_wx(std::string(bytes)) : wxString(); }

std::string from_wx(const wxString& text) {
  wxScopedCharBuffer buf = text.utf8_str();
  return std::string(buf.data(), buf.length());
}

std::string from_wx_latin1(const wxString& text) {
  wxScopedCharBuffer buf = text.mb_str(wxConvISO8859_1);
  if (text.empty() || buf.length() > 0) return std::string(buf.data(), buf.length());
  return from_wx(text);
}

std::string from_wx_keep(const wxString& text, const char* original) {
  if (original && text == to_wx(original)) return std::string(original);
  return from_wx(text);
}
