// Message boxes fit the screen: long names are shortened in the middle and
// long lines wrapped before the text goes into the box; the report itself
// keeps its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_capture.h"
#include "gui_test.h"
#include "jterror.h"
#include "jterror_wx.h"
#include "wxstr.h"

namespace {

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find('\n', start);
    out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::string repeat(const std::string& piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

// A 3,000-character name with recognisable ends.
const std::string long_name = "/home/user/" + repeat("abcdefghij", 298) + "end.inp";

struct fit_case {
  const char* name;
  std::string text;
  size_t columns, rows;
  std::string fitted;
};

void PrintTo(const fit_case& c, std::ostream* os) { *os << c.name; }

class fit_message_test : public testing::TestWithParam<fit_case> {};

TEST_P(fit_message_test, fitted_text) {
  const fit_case& c = GetParam();
  EXPECT_EQ(from_wx(fit_message_text(to_wx(c.text), c.columns, c.rows)), c.fitted);
}

const std::string word_250 = repeat("w", 250);
const std::string word_251 = repeat("x", 120) + "M" + repeat("y", 130);

INSTANTIATE_TEST_SUITE_P(
    cases, fit_message_test,
    testing::Values(
        fit_case{"short_text_unchanged", "\nBad switch: -z\n-b0             show diagnoses\n", 80, 40,
                 "\nBad switch: -z\n-b0             show diagnoses\n"},
        // At the limit a word stays whole (and is only wrapped).
        fit_case{"word_at_the_limit_kept_whole", word_250, 250, 40, word_250},
        // One character more: the middle gives way.
        fit_case{"word_past_the_limit_shortened", word_251, 300, 40,
                 repeat("x", 120) + "..." + repeat("y", 120)},
        // The box wraps lines of words itself.
        fit_case{"lines_of_words_left_to_the_box", "one two three four", 5, 40, "one two three four"},
        fit_case{"a_word_wider_than_the_box_is_broken", "abcdefghijkl", 5, 40, "abcde\nfghij\nkl"},
        fit_case{"a_word_as_wide_as_the_box_kept", "abcde fghij", 5, 40, "abcde fghij"},
        // The box may break a name after each '/': only longer stretches
        // between are broken.
        fit_case{"a_slash_ends_a_stretch", "/abc/defgh/ij", 4, 40, "/abc/defg\nh/ij"},
        // Characters, not bytes: each é is one.
        fit_case{"characters_not_bytes", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 2, 40,
                 "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
        fit_case{"too_many_lines_keep_both_ends", "1\n2\n3\n4\n5\n6\n7", 80, 5, "1\n2\n...\n6\n7"},
        fit_case{"rows_at_the_limit_kept", "1\n2\n3\n4\n5", 80, 5, "1\n2\n3\n4\n5"},
        // A line of 130 characters takes three rows of the box.
        // Lines of 100 characters take two rows of the box each.
        fit_case{"long_lines_count_the_rows_they_wrap_into",
                 repeat("1111 ", 20) + "\n" + repeat("2222 ", 20) + "\n" + repeat("3333 ", 20), 200, 5,
                 repeat("1111 ", 20) + "\n...\n" + repeat("3333 ", 20)},
        // A line longer than half the rows can hold is shortened in its
        // middle: 5 rows, two of 60 characters for it.
        fit_case{"a_line_too_long_for_the_box_shortened", repeat("ab ", 3334), 200, 5,
                 repeat("ab ", 19) + " ... " + repeat("ab ", 3334).substr(10002 - 58)}),
    [](const testing::TestParamInfo<fit_case>& i) { return std::string(i.param.name); });

// What the box shows for a message fits the screen: the box wraps lines at
// blanks and after a '/', at message_row_chars characters or more, so no
// stretch without such a place may be wider than the screen, and the rows
// the lines wrap into not taller than it.
void expect_fits_the_screen(const std::string& shown) {
  wxScreenDC dc;
  dc.SetFont(*wxNORMAL_FONT);
  wxSize screen = wxGetDisplaySize();
  size_t rows = 0;
  for (const std::string& line : lines_of(shown)) {
    rows += line.empty() ? 1 : (to_wx(line).length() + message_row_chars - 1) / message_row_chars;
    std::string stretch;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == ' ' || line[i] == '/') {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(to_wx(stretch), &w, &h);
        EXPECT_LT(w, screen.GetWidth()) << "a stretch of " << stretch.size() << " characters is " << w
                                        << " pixels wide";
        stretch.clear();
      } else {
        stretch += line[i];
      }
    }
  }
  EXPECT_LE(rows, message_box_rows());
  EXPECT_LT(static_cast<int>(rows) * dc.GetCharHeight(), screen.GetHeight()) << rows << " rows";
}

TEST(message_box, screen_limits_are_sensible) {
  EXPECT_GE(message_box_columns(), 40u);
  EXPECT_LE(message_box_columns(), 200u);
  EXPECT_GE(message_box_rows(), 10u);
}

// The error channel's "Error" box with a 3,000-character file name: the box
// the library gets fits the screen and shows the name's beginning and end;
// the report keeps the name whole.
TEST(message_box, error_box_with_a_3000_character_name_fits_the_screen) {
  bool fatal = jterror.is_fatal();
  jterror.warn();
  jterror.reset_display();
  seen_dialog seen;
  wxTEST_DIALOG(jterror(ERR_LIMIT, "Could not open input file %s", long_name.c_str()),
                expect_message(wxOK, &seen));
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.caption, "Error");
  expect_fits_the_screen(seen.message);
  // Read as one line again: the name's first and last 120 characters.
  std::string joined;
  for (const std::string& line : lines_of(seen.message)) joined += line;
  EXPECT_EQ(joined, "Could not open input file " + long_name.substr(0, 120) + "..." +
                        long_name.substr(long_name.size() - 120))
      << seen.message;
  {
    error_capture cap;
    jterror(ERR_LIMIT, "Could not open input file %s", long_name.c_str());
    ASSERT_EQ(cap.count(), 1u);
    EXPECT_EQ(cap.messages()[0], "Could not open input file " + long_name);
  }
  jterror.clear();
  if (fatal) jterror.kill();
}

// A message that is long as a whole (many words, many lines) fits too.
TEST(message_box, long_text_of_many_words_and_lines_fits_the_screen) {
  std::string text = repeat("word ", 2000) + repeat("line\n", 500);
  seen_dialog seen;
  wxTEST_DIALOG(show_message_box(text, wxASCII_STR("Data editor message"), wxOK, nullptr),
                expect_message(wxOK, &seen));
  EXPECT_EQ(seen.count, 1);
  expect_fits_the_screen(seen.message);
}

}  // namespace
