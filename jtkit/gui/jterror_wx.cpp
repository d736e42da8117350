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

// line with a line break after every `columns` characters of a stretch the
// box cannot break: between blanks, and after a '/'.
wxString break_stretches(const wxString& line, size_t columns) {
  wxString out;
  size_t run = 0;  // characters since the last place the box may break
  for (wxUniChar c : line) {
    if (is_blank(c)) {
      run = 0;
    } else {
      if (run == columns) {
        out += '\n';
        run = 0;
      }
      ++run;
    }
    out += c;
    if (c == '/') run = 0;
  }
  return out;
}

// line shortened in the middle to at most max characters (" ... " in place
// of what is left out) when it is longer.
wxString shorten_line(const wxString& line, size_t max) {
  if (line.length() <= max || max < 10) return line;
  size_t keep = max - 5, head = keep / 2, tail = keep - head;
  return line.Left(head) + wxASCII_STR(" ... ") + line.Right(tail);
}

// The lines of text, split at its line breaks (one empty line for "").
std::vector<wxString> split_lines(const wxString& text) {
  std::vector<wxString> lines;
  for (size_t from = 0;;) {
    size_t nl = text.find('\n', from);
    lines.push_back(text.Mid(from, nl == wxString::npos ? wxString::npos : nl - from));
    if (nl == wxString::npos) return lines;
    from = nl + 1;
  }
}

// The rows a line takes in the box, which wraps it itself.
size_t rows_of(const wxString& line) {
  return line.empty() ? 1 : (line.length() + message_row_chars - 1) / message_row_chars;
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
  for (const wxString& line : split_lines(text)) {
    // No line takes more than half the rows, so that both ends show.
    wxString fitted = break_stretches(shorten_line(shorten_words(line), (rows - 1) / 2 * message_row_chars), columns);
    for (const wxString& piece : split_lines(fitted)) lines.push_back(piece);
  }
  size_t total = 0;
  for (const wxString& line : lines) total += rows_of(line);
  if (total > rows) {
    // The first lines and the last ones, as many as fill half the rows each.
    size_t budget = (rows - 1) / 2, head = 0, used = 0;
    while (head < lines.size() && used + rows_of(lines[head]) <= budget) used += rows_of(lines[head++]);
    budget = rows - 1 - used;
    size_t tail = 0;
    used = 0;
    while (tail < lines.size() - head && used + rows_of(lines[lines.size() - 1 - tail]) <= budget)
      used += rows_of(lines[lines.size() - 1 - tail++]);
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

}  // namespace

size_t message_box_columns() {
  wxScreenDC dc;
  dc.SetFont(*wxNORMAL_FONT);
  // The font's average character width, with a quarter more for wide ones.
  int ch = std::max(1, dc.GetCharWidth() * 5 / 4);
  return static_cast<size_t>(std::clamp((wxGetDisplaySize().GetWidth() - box_margin_width) / ch, 40, 200));
}

size_t message_box_rows() {
  wxScreenDC dc;
  dc.SetFont(*wxNORMAL_FONT);
  int fit = (wxGetDisplaySize().GetHeight() - box_margin_height) / std::max(1, dc.GetCharHeight());
  return static_cast<size_t>(std::max(fit, 10));
}

int show_message_box(const std::string& text, const wxString& caption, long style, wxWindow* parent, int x,
                     int y) {
  wxString fitted = fit_message_text(to_wx(text), message_box_columns(), message_box_rows());
  return wxMessageBox(fitted, caption, style, parent, x, y);
}
