// Text-cell geometry of consoles and forms, and the order and rows of a
// form's layout.
#include "textcell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"

namespace {

struct rect_case {
  const char* what;
  bool form;
  short r1, c1, r2, c2;
  float xs, ys;
  cell_rect want;
};

void PrintTo(const rect_case& c, std::ostream* os) { *os << c.what; }

class CellRect : public testing::TestWithParam<rect_case> {};

TEST_P(CellRect, PlacesTheWindow) {
  const rect_case& c = GetParam();
  cell_rect r = c.form ? form_rect(c.r1, c.c1, c.r2, c.c2, c.xs, c.ys)
                       : console_rect(c.r1, c.c1, c.r2, c.c2, c.xs, c.ys);
  EXPECT_EQ(c.want.x, r.x) << c.what;
  EXPECT_EQ(c.want.y, r.y) << c.what;
  EXPECT_EQ(c.want.width, r.width) << c.what;
  EXPECT_EQ(c.want.height, r.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, CellRect,
    testing::Values(
        // The message console: rows 4 to 8, columns 6 to 79.
        rect_case{"message console", false, 4, 6, 8, 79, 8, 16, {48, 64, 584, 124}},
        // 96 * 1.3 = 124.8 is truncated, not rounded.
        rect_case{"height truncated", false, 0, 0, 4, 10, 8, 16, {0, 0, 80, 124}},
        // A form of rows 5 to 23, columns 5 to 55: 400 * 1.2 and 384 * 1.05.
        rect_case{"person form", true, 5, 5, 23, 55, 8, 16, {40, 80, 480, 403}},
        // The width factor lies just above 1.2: 50 * 1.2 stays 60, not 59.
        rect_case{"width factor above 1.2", true, 0, 0, 0, 5, 10, 10, {0, 0, 60, 63}},
        // Scales with a fraction: the products are taken in single precision.
        rect_case{"fractional scale", false, 3, 3, 5, 13, 7.5f, 13.25f, {22, 39, 75, 68}}),
    [](const testing::TestParamInfo<rect_case>& i) { return case_name(i.param.what); });

TEST(FormPages, RowsPerPageAndPageOfARow) {
  EXPECT_EQ(16, form_rows_per_page(5, 23));
  struct {
    int row, want;
  } cases[] = {{0, 0}, {15, 0}, {16, 1}, {31, 1}, {32, -1}, {-1, -1}, {1000, -1}};
  for (auto& c : cases) EXPECT_EQ(c.want, form_page_of(c.row, 16, 2)) << "row " << c.row;
  // No rows per page: no page holds anything.
  EXPECT_EQ(-1, form_page_of(0, 0, 2));
  EXPECT_EQ(-1, form_page_of(0, -3, 2));
}

TEST(FormPages, Captions) {
  EXPECT_EQ("Edit parameters", form_caption("Edit parameters", 0, 1));
  EXPECT_EQ("Edit parameters (page 1 of 2)", form_caption("Edit parameters", 0, 2));
  EXPECT_EQ("Edit subject record (page 2 of 2)", form_caption("Edit subject record", 1, 2));
  // A long title is kept whole, and a "%" in it is text.
  std::string longtitle(150, 'T');
  longtitle += "%s";
  EXPECT_EQ(longtitle + " (page 12 of 20)", form_caption(longtitle, 11, 20));
}

TEST(FormPages, FieldsSortByRowThenColumnLaterAddedFirstOnTies) {
  //                                    0       1       2       3       4       5
  std::vector<std::pair<int, int>> rc = {{7, 30}, {1, 1}, {7, 1}, {1, 1}, {0, 5}, {16, 1}};
  std::vector<size_t> want = {4, 3, 1, 2, 0, 5};
  EXPECT_EQ(want, form_field_order(rc));
  EXPECT_TRUE(form_field_order({}).empty());
}

TEST(FormLayout, ControlWidthAndColumnPixel) {
  EXPECT_EQ(40, field_control_width(3, 8));   // (3 + 2) columns
  EXPECT_EQ(16, field_control_width(0, 8));
  EXPECT_DOUBLE_EQ(8.0, field_column_pixel(0, 8, 8));
  EXPECT_NEAR(30 * 8 * 1.05 + 8, field_column_pixel(30, 8, 8), 1e-9);
}

TEST(FormLayout, SecondFieldOnARowAtItsColumnOrTwoPixelsAfterTheFirst) {
  // The column lies more than 2 pixels right of the first field's control.
  EXPECT_EQ(52, field_spacing(260.0, 208, 2));
  // It does not: the spacing in force (2 after a field) stays.
  EXPECT_EQ(2, field_spacing(210.0, 208, 2));
  EXPECT_EQ(2, field_spacing(100.0, 208, 2));
  // The spacing is truncated toward zero.
  EXPECT_EQ(3, field_spacing(11.9, 8, 0));
}

TEST(FormLayout, RowGaps) {
  struct step {
    int row;
    bool new_line;
    int gap;
  };
  struct rows_case {
    const char* what;
    int first_row;
    std::vector<step> steps;
  } cases[] = {
      {"first field on the top row", 0, {{0, true, 0}}},
      {"first field one row below the top", 0, {{1, true, 16}}},
      {"row 3 after row 0: two empty rows", 0, {{0, true, 0}, {3, true, 32}}},
      {"next row costs nothing", 0, {{0, true, 0}, {1, true, 0}}},
      {"same row: no new line", 0, {{2, true, 32}, {2, false, 0}, {3, true, 0}}},
      {"second page starts at its own top", 16, {{16, true, 0}, {19, true, 32}}},
  };
  for (auto& c : cases) {
    form_row_flow flow(c.first_row, 16.7f);  // row height 16 (truncated)
    for (auto& s : c.steps) {
      int gap = -1;
      bool nl = flow.move_to(s.row, &gap);
      EXPECT_EQ(s.new_line, nl) << c.what << ", row " << s.row;
      if (nl) {
        EXPECT_EQ(s.gap, gap) << c.what << ", row " << s.row;
      }
    }
  }
}

}  // namespace
