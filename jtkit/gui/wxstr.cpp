/*
 * Converts text between bytes and wxString, using an empty result for non-empty input as the sign
 * that a conversion failed.
 */
#include "wxstr.h"

wxString to_wx(const std::string& bytes) {
  if (bytes.empty()) return wxString();
  wxString s = wxString::FromUTF8(bytes.data(), bytes.size());
  // Empty input has already returned, so an empty s means invalid UTF-8: a lone byte 0xE9 becomes
  // U+00E9 here.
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
