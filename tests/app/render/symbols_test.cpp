// The symbols, their shades and marks, the deceased stroke, the inset text
// and the hopping line, drawn into one cell through a recording surface.
//
// The cell: left column 100, 24 x 24, bottom row 131, top row 108; so rx =
// ry = 12 and the centre is (112, 120).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_support.h"

namespace {

using lines = std::vector<std::string>;

// A device on a recording surface with its current cell set as above.
struct cell_device {
  // Without an argument the device gets the settings held in this struct. A pedparms passed in
  // stays the caller's and is declared before the cell_device, so that it outlives the device.
  explicit cell_device(pedparms* given = nullptr) : dev(&s, 6, given ? given : &pp) {
    dev.curr_x = 100;
    dev.sq_w = 24;
    dev.sq_h = 24;
    dev.this_height = 300;
    dev.curr_y = 169;  // bottom row 300 - 169 = 131
  }
  // The device is initialised with the addresses of the settings and the surface, so both are
  // declared before it: members are built in declaration order and destroyed in reverse.
  pedparms pp;
  recording_surface s;
  wx_tre_file dev;
};

// The values 0, 1 and 2 also index the names in shades_name, so a new or moved shape needs the
// same change there.
enum shape { SQUARE, CIRCLE, DIAMOND };

// Lets one parameterised test reach the three drawing methods; a null inset stands for no inset
// text.
void draw(cell_device& c, shape k, short sh, const char* inset = nullptr) {
  switch (k) {
    case SQUARE: c.dev.draw_square(sh, inset); break;
    case CIRCLE: c.dev.draw_circle(sh, inset); break;
    case DIAMOND: c.dev.draw_diamond(sh, inset); break;
  }
}

// The outline of each shape, with its fill.
std::string outline(shape k, const char* fill) {
  // The recorded text is compared whole, so the order of the corners counts as well as their
  // place: the square starts at the bottom left and the diamond at the left corner. Polygon edges
  // lie one past the last column and row (100 + 24 = 124, 108 + 24 = 132), while the ellipse is 24
  // wide but 23 high.
  switch (k) {
    case SQUARE: return std::string("polygon") + fill + " 100,132 124,132 124,108 100,108";
    case CIRCLE: return std::string("ellipse") + fill + " 100,108 24,23";
    default: return std::string("polygon") + fill + " 100,120 112,108 124,120 112,132";
  }
}

// The upper half in black, for shade 2.
std::string upper_half(shape k) {
  // The cut runs along the centre row 120. The circle's half is still given by the box of the
  // whole ellipse, 24 by 23, not by a box of half the height.
  switch (k) {
    case SQUARE: return "polygon[black] 100,120 124,120 124,108 100,108";
    case CIRCLE: return "half_ellipse[black] 100,108 24,23";
    default: return "polygon[black] 100,120 112,108 124,120";
  }
}

// A quarter of 24 is 6, so the stroke starts at 100 - 6 = 94, 131 + 6 = 137 and ends at 100 + 24 +
// 6 = 130, 131 - 24 - 6 = 101.
const char* const DEAD = "line 94,137 130,101";

// What a diagnosis code draws.
struct shade_case {
  // Codes from 100 up in the table expect the drawing of the code less 100 plus the stroke: 105 is
  // hatched like 5, and 123 has the X of 23. The negative codes, -101 among them, expect a plain
  // white shape without a stroke.
  short code;
  const char* fill;  // of the shape itself
  bool half;         // the upper half in black
  bool hatch;        // hatch lines inside
  const char* mark;  // "dot", a text, or ""
  bool dead;
};

// A minus sign may not stand in a googletest name, so -5 becomes "minus_5".
std::string case_name(const shade_case& c) {
  return (c.code < 0 ? "minus_" + std::to_string(-c.code) : std::to_string(c.code));
}

const shade_case SHADES[] = {
    {0, "[white]", false, false, "", false},     {1, "[black]", false, false, "", false},
    {2, "[white]", true, false, "", false},      {3, "[none]", false, true, "", false},
    {4, "[none]", false, true, "", false},      {5, "[none]", false, true, "", false},
    {6, "[none]", false, true, "", false},      {7, "[none]", false, true, "", false},
    {8, "[none]", false, true, "", false},      {9, "[white]", false, false, "", false},
    {19, "[white]", false, false, "", false},    {20, "[white]", false, false, "dot", false},
    {21, "[white]", false, false, "?", false},   {22, "[white]", false, false, "!", false},
    {23, "[white]", false, false, "X", false},   {24, "[white]", false, false, "", false},
    {99, "[white]", false, false, "", false},    {-5, "[white]", false, false, "", false},
    {-101, "[white]", false, false, "", false},  {100, "[white]", false, false, "", true},
    {101, "[black]", false, false, "", true},    {102, "[white]", true, false, "", true},
    {105, "[none]", false, true, "", true},     {120, "[white]", false, false, "dot", true},
    {123, "[white]", false, false, "X", true},
};

class Shades : public testing::TestWithParam<std::tuple<shape, shade_case>> {};

// Checks the recorded calls in layers: the outline first, then the half, the hatch lines, the mark
// and the stroke, and last the state the symbol leaves behind.
TEST_P(Shades, DrawTheirFillMarkAndStroke) {
  shape k = std::get<0>(GetParam());
  const shade_case& c = std::get<1>(GetParam());
  cell_device d;
  draw(d, k, c.code);
  const lines& calls = d.s.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], outline(k, c.fill));
  EXPECT_EQ(d.s.has(upper_half(k)), c.half);
  // Every line but the stroke is a hatch line inside the cell.
  lines hatch = d.s.only("line ");
  // The stroke is recorded as a "line" too. It is taken off the list here, since it reaches
  // outside the cell and would fail the bounds check below and count as hatching.
  if (c.dead) {
    ASSERT_FALSE(hatch.empty());
    EXPECT_EQ(hatch.back(), DEAD);
    EXPECT_EQ(calls.back(), DEAD);  // over everything else
    hatch.pop_back();
  }
  EXPECT_EQ(!hatch.empty(), c.hatch);
  // The bounds include 124 and 132 because hatch lines may end on the outline, whose right and
  // bottom edges have those coordinates.
  for (const auto& l : hatch) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(l.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2), 4) << l;
    for (int x : {x1, x2}) EXPECT_TRUE(x >= 100 && x <= 124) << l;
    for (int y : {y1, y2}) EXPECT_TRUE(y >= 108 && y <= 132) << l;
  }
  // Held as a std::string so that == compares the characters and not two pointers.
  std::string mark = c.mark;
  // The dot is half the cell wide: 112 - 12 / 2 = 106 is its left edge.
  EXPECT_EQ(d.s.has("ellipse[black] 106,114 12,11"), mark == "dot");
  lines t = d.s.only("text ");
  if (mark.empty() || mark == "dot")
    EXPECT_TRUE(t.empty());
  else
    EXPECT_EQ(t, (lines{"text '" + mark + "' 108,112"}));
  // No brush carries over to the next symbol.
  EXPECT_EQ(d.s.brush, BRUSH_WHITE);
  // Clearing the record leaves the surface's brush as it is, so a brush left black or none by the
  // first symbol would show in the fill of this white square.
  d.s.reset();
  d.dev.draw_square(0, nullptr);
  EXPECT_EQ(d.s.calls, (lines{outline(SQUARE, "[white]")}));
}

std::string shades_name(const testing::TestParamInfo<std::tuple<shape, shade_case>>& i) {
  const char* names[] = {"square", "circle", "diamond"};
  return std::string(names[std::get<0>(i.param)]) + "_" + case_name(std::get<1>(i.param));
}

// Combine pairs each shape with each row of the table, so a new row is tested on the three shapes
// at once.
INSTANTIATE_TEST_SUITE_P(All, Shades,
                         testing::Combine(testing::Values(SQUARE, CIRCLE, DIAMOND), testing::ValuesIn(SHADES)),
                         shades_name);

// Each hatch shade draws its own directions.
struct hatch_dir_case {
  short code;
  bool horizontal, vertical, rising, falling;
};

class HatchDirections : public testing::TestWithParam<hatch_dir_case> {};

// The flags gather what the whole set of lines contains, and are compared both ways: a missing
// direction fails, and so does an extra one. The codes used are below 100, as the deceased stroke
// would itself count as a rising line.
TEST_P(HatchDirections, InTheSquare) {
  const hatch_dir_case& c = GetParam();
  cell_device d;
  d.dev.draw_square(c.code, nullptr);
  bool h = false, v = false, r = false, f = false;
  for (const auto& l : d.s.only("line ")) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(l.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2), 4);
    // The order of the tests matters: once level and upright lines are ruled out, the product
    // below can't be zero. Its sign is the same from either end: 100,132 to 124,108 gives 24 *
    // -24, and the reverse gives -24 * 24, both rising.
    if (y1 == y2) h = true;
    else if (x1 == x2) v = true;
    else if ((x2 - x1) * (y2 - y1) < 0) r = true;  // y grows downwards
    else f = true;
  }
  EXPECT_EQ(h, c.horizontal);
  EXPECT_EQ(v, c.vertical);
  EXPECT_EQ(r, c.rising);
  EXPECT_EQ(f, c.falling);
}

INSTANTIATE_TEST_SUITE_P(Shades, HatchDirections,
                         testing::Values(hatch_dir_case{3, false, false, true, false},
                                         hatch_dir_case{4, false, false, true, true},
                                         hatch_dir_case{5, false, false, false, true},
                                         hatch_dir_case{6, true, true, false, false},
                                         hatch_dir_case{7, true, false, false, false},
                                         hatch_dir_case{8, false, true, false, false}),
                         [](const testing::TestParamInfo<hatch_dir_case>& i) {
                           return "shade_" + std::to_string(i.param.code);
                         });

TEST(Symbols, InsetTextIsCentredOverTheMark) {
  cell_device d;
  // The mark comes first and the inset after it. At 8 units a character "12" is 16 wide and starts
  // at 112 - 8 = 104, while "?" starts at 112 - 4 = 108.
  d.dev.draw_circle(21, "12");
  EXPECT_EQ(d.s.only("text "), (lines{"text '?' 108,112", "text '12' 104,112"}));
}

TEST(Symbols, DiamondDrawsMarksBeforeTheBrushIsCleared) {
  cell_device d;
  // Code 120 brings dot, inset and stroke together, and the whole list is compared, which fixes
  // their order as well.
  d.dev.draw_diamond(120, "7");
  EXPECT_EQ(d.s.calls, (lines{outline(DIAMOND, "[white]"), "ellipse[black] 106,114 12,11",
                              "text '7' 108,112", DEAD}));
  EXPECT_EQ(d.s.brush, BRUSH_WHITE);
}

TEST(Symbols, DeceasedStrokeRunsAQuarterCellBeyondTheCorners) {
  cell_device d;
  // Unequal sides show that width and height each give their own quarter: 16 / 4 = 4 sideways and
  // 8 / 4 = 2 up and down. The bottom row stays 131, as it doesn't depend on the height.
  d.dev.sq_w = 16;
  d.dev.sq_h = 8;
  d.dev.draw_dead();
  // L 100, W 16, B 131, H 8: from (96, 133) to (120, 121).
  EXPECT_EQ(d.s.calls, (lines{"line 96,133 120,121"}));
}

// ---- the person item through the device's flags ----

struct flag_case {
  const char* name;
  char gender;
  short diag;
  char no_diag, unsex, inset;
  lines expected;
};

class PersonFlags : public testing::TestWithParam<flag_case> {};

TEST_P(PersonFlags, ChooseTheSymbolAndShade) {
  const flag_case& c = GetParam();
  pedparms pp;
  pp.no_diag = c.no_diag;
  pp.unsex = c.unsex;
  pp.inset = c.inset;
  cell_device d(&pp);
  tab_person p;
  p.id = "P";
  p.gender = c.gender;
  p.diag = c.diag;
  // The text is set in each case, so "inset_hidden" shows that the flag keeps it off and not a
  // lack of text.
  p.inset_str = strdup("in");
  person_ptr item(&p);
  item.draw(&d.dev);
  // The hatch lines show as one entry "hatch".
  lines got;
  for (const auto& l : d.s.calls) {
    // The stroke keeps its own entry, so a case can expect it apart from hatching. The number of
    // hatch lines drops out of the comparison.
    bool hatch = l.compare(0, 5, "line ") == 0 && l != DEAD;
    if (!hatch)
      got.push_back(l);
    else if (got.empty() || got.back() != "hatch")
      got.push_back("hatch");
  }
  EXPECT_EQ(got, c.expected);
}

// The shape follows the gender unless unsex is set, which turns even 'M' into a diamond; a gender
// other than 'M' or 'X' gives the circle. With no_diag, 105 is drawn as 100 would be: the shade
// goes and the stroke stays.
INSTANTIATE_TEST_SUITE_P(
    Flags, PersonFlags,
    testing::Values(
        flag_case{"male_square", 'M', 1, 0, 0, 0, {outline(SQUARE, "[black]")}},
        flag_case{"female_circle", 'F', 0, 0, 0, 0, {outline(CIRCLE, "[white]")}},
        flag_case{"other_gender_circle", '?', 0, 0, 0, 0, {outline(CIRCLE, "[white]")}},
        flag_case{"x_diamond", 'X', 0, 0, 0, 0, {outline(DIAMOND, "[white]")}},
        flag_case{"unsex_diamond", 'M', 0, 0, 1, 0, {outline(DIAMOND, "[white]")}},
        flag_case{"no_diag_keeps_stroke", 'M', 105, 1, 0, 0, {outline(SQUARE, "[white]"), DEAD}},
        flag_case{"no_diag_clears_hatch", 'M', 7, 1, 0, 0, {outline(SQUARE, "[white]")}},
        flag_case{"hatch_shown", 'M', 7, 0, 0, 0, {outline(SQUARE, "[none]"), "hatch"}},
        flag_case{"inset_shown", 'F', 0, 0, 0, 1, {outline(CIRCLE, "[white]"), "text 'in' 104,112"}},
        flag_case{"inset_hidden", 'F', 0, 0, 0, 0, {outline(CIRCLE, "[white]")}}),
    [](const testing::TestParamInfo<flag_case>& i) { return i.param.name; });

// ---- the hopping line ----

struct hop_case {
  const char* name;
  // The place of the crossing drop line as a fraction of the cell's width. With 16 columns, 0.5
  // gives 100 + 8 = 108, and the bridge reaches 16 / 4 = 4 to each side, from 104 to 112. For 0.3
  // the 4.8 counts as 5, so it runs from 101 to 109. Zero and negative values expect an unbroken
  // line.
  float dropping;
  lines expected;
};

class LoopableLine : public testing::TestWithParam<hop_case> {};

TEST_P(LoopableLine, BridgesTheCarriedDropLine) {
  const hop_case& c = GetParam();
  cell_device d;
  // The sides differ from the default cell: the bridge rises by a quarter of the height, 12 / 4 =
  // 3, from row 126 to 123.
  d.dev.sq_w = 16;
  d.dev.sq_h = 12;
  d.dev.dropping = c.dropping;
  d.dev.draw_loopable_line();
  EXPECT_EQ(d.s.calls, c.expected);
}

// The cell: columns 100 to 115, rows 120 to 131 (curr_y 169, height 12):
// the line on row 126, the bridge's top on row 123.
INSTANTIATE_TEST_SUITE_P(
    Drops, LoopableLine,
    testing::Values(hop_case{"none", 0, {"line 100,126 115,126"}},
                    hop_case{"negative", -1, {"line 100,126 115,126"}},
                    hop_case{"middle", 0.5f,
                             {"line 100,126 104,126", "line 104,126 104,123", "line 104,123 112,123",
                              "line 112,123 112,126", "line 112,126 115,126"}},
                    hop_case{"marriage_drop", 0.3f,
                             {"line 100,126 101,126", "line 101,126 101,123", "line 101,123 109,123",
                              "line 109,123 109,126", "line 109,126 115,126"}}),
    [](const testing::TestParamInfo<hop_case>& i) { return i.param.name; });

}  // namespace
