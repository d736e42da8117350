// panel_flow: the flowing layout of a form page.
//
// Items are placed left to right on lines, as a typist would: each new item
// goes to the right of the previous one, separated from it by the horizontal
// spacing in force when it is added (the first item of a line starts at the
// left edge plus that spacing); new_line() starts a line below the tallest
// item of the current one, separated from it by the vertical spacing in
// force. Every item keeps its natural height (GTK's controls are taller than
// a text row), and the items of a finished line are centred vertically on
// it. extent() is the bottom-right corner of everything placed.
#ifndef JTKIT_GUI_PANEL_FLOW_H
#define JTKIT_GUI_PANEL_FLOW_H

#include <vector>

#include "allwx.h"

class panel_flow {
 public:
  // The first line starts `margin` pixels below the top; the spacings start
  // at `margin` too.
  explicit panel_flow(int margin = 8);

  void set_horizontal_spacing(int n) { hspace = n; }
  void set_vertical_spacing(int n) { vspace = n; }
  int horizontal_spacing() const { return hspace; }
  int vertical_spacing() const { return vspace; }

  // Starts a new line.
  void new_line();
  // Places w at the cursor. A width above 0 is the item's width, else its
  // natural width; the height is always the natural one.
  void place(wxWindow* w, int width = -1);
  // Right edge of the last item placed on this line (0 when none yet).
  int line_right() const { return line_empty ? 0 : last_right; }
  // Ends the layout: centres the last line and gives the bottom-right
  // corner of all items.
  wxSize finish();

 private:
  void centre_line();

  int hspace;                       // horizontal spacing in force
  int vspace;                       // vertical spacing in force
  int last_right;                   // right edge of the last item on the line
  bool line_empty;                  // nothing placed on this line yet
  int line_top;                     // y of the current line
  int line_height;                  // tallest item of the current line
  int max_right;                    // right edge of everything placed
  int max_bottom;                   // bottom edge of everything placed
  std::vector<wxWindow*> on_line;   // the items of the current line
};

// A static label showing text as it stands, in the given font, sized for
// that font.
wxStaticText* make_label(wxWindow* parent, const wxString& text, const wxFont& font);

#endif  // JTKIT_GUI_PANEL_FLOW_H
