// The error channel's GUI half, and the message box every message shows in.
//
// install_wx_error_box makes the error channel's default box the library's
// message box titled "Error" over the main frame, and fatal mode end the
// program at once through the library's exit (status 255), inside the event
// loop as before it. Before it is called reports go to standard error.
//
// Every message of the program is shown through show_message_box, which
// fits the text to the screen first (fit_message_text): the box wraps its
// lines only where it may break them, so a long name without such a place
// would make a box wider than the screen, and many lines one taller than
// it; such a box cannot be made, and a box that is not made cannot be
// answered. Only what the box shows is fitted; the reports themselves keep
// their text.
#ifndef JTKIT_GUI_JTERROR_WX_H
#define JTKIT_GUI_JTERROR_WX_H

#include <cstddef>
#include <string>

#include "allwx.h"

// The main frame: the default parent of the toolkit's windows and boxes.
extern wxFrame* mainframeptr;

void install_wx_error_box();

// A word (a run of characters without a blank, such as a file name) longer
// than this is shortened in the middle: its first and last
// message_word_keep characters stay, with "..." between them.
const std::size_t message_word_limit = 250;
const std::size_t message_word_keep = 120;

// A box wraps a longer line itself, between words and after a '/', at
// about this many characters (or more).
const std::size_t message_row_chars = 60;

// text as a box can show it in `columns` characters across and `rows` rows:
// long words shortened as above; a line that would take more than half the
// rows shortened in the middle (" ... " in place of what is left out); a
// stretch the box cannot break (no blank,
// no '/') longer than `columns` characters broken by a line break after
// every `columns` of them; of more rows than `rows` (a line counts the rows
// the box wraps it into), the first lines and the last ones, with a line
// "..." in place of those between. Text that fits is returned as it is.
wxString fit_message_text(const wxString& text, std::size_t columns, std::size_t rows);

// The columns and rows a message box may hold on this screen in the
// library's normal font (40 to 200 columns, at least 10 rows).
std::size_t message_box_columns();
std::size_t message_box_rows();

// Shows text (bytes, converted by the bytes-to-text rule) fitted to the
// screen in the library's message box: caption, style (wxOK, wxYES_NO...),
// parent and position as wxMessageBox takes them. The box's answer.
int show_message_box(const std::string& text, const wxString& caption, long style, wxWindow* parent,
                     int x = -1, int y = -1);

#endif  // JTKIT_GUI_JTERROR_WX_H
