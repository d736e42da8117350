// The error channel's GUI half: the "Error" box, the library's exit, and the
// message box fitted to the screen.
#include "jterror_wx.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "jterror.h"
#include "wxstr.h"

wxFrame* mainframeptr = nullptr;

namespace {

short wx_error_box(const char* format, va_list args) {
  return static_cast<short>(show_message_box(jt_vformat(format, args), wxASCII_STR("Error"), wxOK, mainframeptr));
}

// The library's exit ends the program only while no event loop runs (with
// status 255); inside the loop it merely asks the loop to stop and returns.
// Fatal mode ends the program at once either way, with that same status.
void wx_exit() {
  wxExit();
  std::exit(255);
}

bool is_blank(wxUniChar c) { return c == ' ' || c == '\t'; }

// line with every word longer than message_word_limit shortened.
wxString shorten_words(const wxString& line) {
  wxString out;
  size_t i = 0, n = line.length();
  while (i < n) {
    size_t j = i;
    if (is_blank(line[i])) {
      while (j < n && is_blank(line[j])) ++j;
      out += line.Mid(i, j - i);
    } else {
      while (j < n && !is_blank(line[j])) ++j;
      if (j - i > message_word_limit)
        out += line.Mid(i, message_word_keep) + wxASCII_STR("...") +
               line.Mid(j - message_word_keep, message_word_keep);
      else
        out += line.Mid(i, j - i);
    }
    i = j;
  }
  return out;
}

// Breaks line into pieces of at most columns characters onto `lines`.
void wrap_line(const wxString& line, size_t columns, std::vector<wxString>& lines) {
  wxString rest = line;
  while (rest.length() > columns) {
    size_t cut = columns;  // no blank within the width: break the word there
    for (size_t k = columns; k > 0; --k) {
      if (is_blank(rest[k])) {
        cut = k;
        break;
      }
    }
    lines.push_back(rest.Left(cut));
    if (cut < rest.length() && is_blank(rest[cut])) ++cut;  // the blank gives way to the break
    rest = rest.Mid(cut);
  }
  lines.push_back(rest);
}

}  // namespace

void install_wx_error_box() {
  set_default_box(wx_error_box);
  set_fatal_exit(wx_exit);
}

wxString fit_message_text(const wxString& text, size_t columns, size_t rows) {
  if (columns < 1) columns = 1;
  if (rows < 3) rows = 3;
  std::vector<wxString> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    wxString line = text.Mid(start, end == wxString::npos ? wxString::npos : end - start);
    wrap_line(shorten_words(line), columns, lines);
    if (end == wxString::npos) break;
    start = end + 1;
  }
  if (lines.size() > rows) {
    size_t head = (rows - 1) / 2, tail = rows - 1 - head;
    std::vector<wxString> kept(lines.begin(), lines.begin() + head);
    kept.push_back(wxASCII_STR("..."));
    kept.insert(kept.end(), lines.end() - tail, lines.end());
    lines.swap(kept);
  }
  wxString out;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) out += '\n';
    out += lines[k];
  }
  return out;
}

namespace {

// A box holds its text with room round it for the icon, the margins, the
// title bar and the button row.
const int box_margin_width = 200;
const int box_margin_height = 240;

// The screen and the normal font's character size, bold and a size larger
// (as a box may set its message) to be safe.
void screen_and_char(wxSize& screen, wxSize& ch) {
  screen = wxGetDisplaySize();
  wxScreenDC dc;
  wxFont font = *wxNORMAL_FONT;
  font.MakeBold().MakeLarger();
  dc.SetFont(font);
  ch = wxSize(std::max(1, dc.GetCharWidth()), std::max(1, dc.GetCharHeight()));
}

}  // namespace

size_t message_box_columns() {
  wxSize screen, ch;
  screen_and_char(screen, ch);
  // A character's average width is below the font's widest: count a
  // character at the font's width plus a half for the wide ones.
  int fit = (screen.GetWidth() - box_margin_width) * 2 / (ch.GetWidth() * 3);
  return static_cast<size_t>(std::clamp(fit, 40, 80));
}

size_t message_box_rows() {
  wxSize screen, ch;
  screen_and_char(screen, ch);
  int fit = (screen.GetHeight() - box_margin_height) / ch.GetHeight();
  return static_cast<size_t>(std::max(fit, 10));
}

int show_message_box(const std::string& text, const wxString& caption, long style, wxWindow* parent, int x,
                     int y) {
  wxString fitted = fit_message_text(to_wx(text), message_box_columns(), message_box_rows());
  return wxMessageBox(fitted, caption, style, parent, x, y);
}
