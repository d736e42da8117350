/*
 * Lays out the controls of a page line by line. place() sets each item down at the top of the
 * current line and remembers it, because the line's final height, and with it the vertical
 * centring, is known only when new_line() or finish() closes the line. Call finish() last, or the
 * last line stays uncentred.
 */
#include "panel_flow.h"

#include <algorithm>

panel_flow::panel_flow(int margin)
    : hspace(margin),
      vspace(margin),
      last_right(0),
      line_empty(true),
      line_top(margin),
      line_height(0),
      max_right(0),
      max_bottom(0) {}

void panel_flow::centre_line() {
  for (wxWindow* w : on_line) {
    wxRect r = w->GetRect();
    // With line_top 8 and line_height 30, an item 20 high moves to y = 8 + (30 - 20) / 2 = 13; the
    // tallest item stays where it is.
    int y = line_top + (line_height - r.height) / 2;
    if (y != r.y) w->Move(r.x, y);
  }
  on_line.clear();
}

void panel_flow::new_line() {
  centre_line();
  line_top += line_height + vspace;
  line_height = 0;
  last_right = 0;
  line_empty = true;
}

void panel_flow::place(wxWindow* w, int width) {
  wxSize best = w->GetEffectiveMinSize();
  int wd = width > 0 ? width : best.GetWidth();
  int ht = best.GetHeight();
  int x = (line_empty ? 0 : last_right) + hspace;
  w->SetSize(x, line_top, wd, ht);
  last_right = x + wd;
  line_empty = false;
  line_height = std::max(line_height, ht);
  max_right = std::max(max_right, last_right);
  max_bottom = std::max(max_bottom, line_top + line_height);
  on_line.push_back(w);
}

wxSize panel_flow::finish() {
  centre_line();
  return wxSize(max_right, max_bottom);
}

wxStaticText* make_label(wxWindow* parent, const wxString& text, const wxFont& font) {
  // The font goes on before the text, so that the size is measured in it.
  wxStaticText* label = new wxStaticText(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxST_NO_AUTORESIZE);
  label->SetFont(font);
  label->SetLabelText(text);  // shown as it stands: '&' marks no mnemonic
  wxSize extent = label->GetTextExtent(text);
  label->InvalidateBestSize();
  wxSize best = label->GetBestSize();
  // The larger of both measures keeps the text from being cut. It also becomes the minimum size,
  // which place() reads through GetEffectiveMinSize().
  label->SetInitialSize(wxSize(std::max(best.x, extent.x), std::max(best.y, extent.y)));
  return label;
}
