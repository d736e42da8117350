// The graphic renderer's page: measuring, the section, the cell walk, the
// mapping of cell coordinates, text lines and the title, all through a
// recording surface (text 8 units a character wide, 14 high; the default
// sizes: symbols 24 x 24, gaps 16 x 16, extra rows 12, borders 8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_support.h"

namespace {

using lines = std::vector<std::string>;

// A laid-out family from the members, drawn from root.
struct laid_out {
  laid_out(const std::vector<kin>& members, const char* root) : f(members), t(8, 20) {
    EXPECT_EQ(f.link(), 1);
    EXPECT_EQ(t.sort_table_from(f.root(root), 0), 1);
  }
  ~laid_out() { t.clear(); }
  family f;
  table t;
};

const std::vector<kin> COUPLE = {{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}};

// Four generations: A + B, their son C + D, their son E + F, their son G.
const std::vector<kin> CHAIN = {{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C", 'M', "A", "B"}, {"D", 'F', "", ""},
                                {"E", 'M', "C", "D"}, {"F", 'F', "", ""}, {"G", 'M', "E", "F"}};

// The texts drawn, as "text 'x' x,y".
lines texts(const recording_surface& s) { return s.only("text "); }

// True when some text call draws exactly t.
bool drew_text(const recording_surface& s, const std::string& t) {
  std::string p = "text '" + t + "' ";
  for (const auto& c : s.calls)
    if (c.compare(0, p.size(), p) == 0) return true;
  return false;
}

TEST(PageGeometry, CoupleWithTwoChildrenIsMeasuredAndPlaced) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({0});
  apply_settings(k.t, *pp, nullptr);
  recording_surface s;
  wx_tre_file dev(&s, pp->gen_to_print, pp.get());
  EXPECT_EQ(dev.output(k.t, 0), 1);
  EXPECT_EQ(s.calls.front(), "setup");
  EXPECT_EQ(dev.char_width, 8);
  EXPECT_EQ(dev.char_height, 14);
  // Two column pairs of 24 + 16, borders of 8; rows 38, 16, 38, 16.
  EXPECT_EQ(dev.get_max_width(), 96);
  EXPECT_EQ(dev.get_max_height(), 124);
  EXPECT_EQ(dev.this_height, 124);
  EXPECT_EQ(dev.this_width, 96);
  EXPECT_EQ(dev.minr, 0);
  EXPECT_EQ(dev.maxr, 3);
  EXPECT_EQ(dev.minc, 0);
  EXPECT_EQ(dev.maxc, 3);
  // A's square fills its cell at the top-left inside the border.
  EXPECT_TRUE(s.has("polygon[white] 8,32 32,32 32,8 8,8"));
  // B's circle: the cell two columns on.
  EXPECT_TRUE(s.has("ellipse[white] 48,8 24,23"));
  // The marriage line across its gap cell and its line of descent, which
  // reaches the last row of the text block (row 45).
  EXPECT_TRUE(s.has("line 32,20 47,20"));
  EXPECT_TRUE(s.has("line 40,20 40,45"));
  // The connector row starts on row 46, right below.
  EXPECT_TRUE(s.has("line 40,54 40,46"));
  // The IDs under the symbols, one row below each.
  EXPECT_TRUE(s.has("text 'A  ' 8,32"));
  EXPECT_TRUE(s.has("text 'B  ' 48,32"));
  EXPECT_TRUE(s.has("text 'C1 ' 8,86"));
  EXPECT_EQ(s.calls.back(), "end");
}

// Generations to print against the generations laid out: all of a shallower
// drawing, exactly gen_to_print of a deeper one.
struct gens_case {
  short gen_to_print;
  short maxr;
  int height;
  bool shows_g;
};

class PageGenerations : public testing::TestWithParam<gens_case> {};

TEST_P(PageGenerations, DrawsTheSmallerNumber) {
  const gens_case& g = GetParam();
  laid_out k(CHAIN, "A");
  auto pp = settings_with_lines({0});
  recorded drawn(k.t, *pp, nullptr, g.gen_to_print);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.maxr, g.maxr);
  EXPECT_EQ(dev.get_max_height(), g.height);
  EXPECT_EQ(drew_text(s, "G  "), g.shows_g);
  EXPECT_EQ(drew_text(s, "A  "), g.gen_to_print > 0);
}

INSTANTIATE_TEST_SUITE_P(Chain, PageGenerations,
                         testing::Values(gens_case{6, 7, 4 * 54 + 16, true},   // fewer laid out
                                         gens_case{4, 7, 4 * 54 + 16, true},   // as many
                                         gens_case{2, 3, 2 * 54 + 16, false},  // more laid out
                                         gens_case{1, 1, 54 + 16, false},
                                         gens_case{0, -1, 16, false}),         // none: the borders
                         [](const testing::TestParamInfo<gens_case>& i) {
                           return "print_" + std::to_string(i.param.gen_to_print);
                         });

TEST(PageGeometry, WideTitleWidensThePage) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({0});
  char title[] = "A title much wider than the drawing";  // 35 characters
  recorded drawn(k.t, *pp, title);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_width(), 35 * 8 + 16);
  // The title sits in the bottom-left corner inside the border.
  EXPECT_EQ(s.calls[s.calls.size() - 2], "text 'A title much wider than the drawing' 8,102");
}

TEST(PageGeometry, NarrowTitleLeavesTheWidth) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({0});
  char title[] = "T";
  recorded drawn(k.t, *pp, title);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_width(), 96);
  EXPECT_TRUE(s.has("text 'T' 8,102"));
}

TEST(PageGeometry, NoTitleDrawsNone) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({});
  recorded drawn(k.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_TRUE(texts(s).empty());
}

TEST(PageGeometry, EmptyTableIsOnePairOfOneGeneration) {
  table t(8, 20);
  auto pp = settings_with_lines({0});
  char title[] = "";
  apply_settings(t, *pp, title);
  recording_surface s;
  wx_tre_file dev(&s, pp->gen_to_print, pp.get());
  EXPECT_EQ(dev.output(t, 0), 1);
  EXPECT_EQ(dev.get_max_width(), 40 + 16);
  EXPECT_EQ(dev.get_max_height(), 38 + 16 + 16);
  EXPECT_EQ(dev.maxr, 1);
  EXPECT_EQ(dev.maxc, 1);
}

TEST(PageGeometry, KeyTableIsSixtyCharactersWide) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({});
  recorded drawn(k.t, *pp, nullptr, 12, 1);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_width(), 60 * 8 + 16);
  EXPECT_EQ(dev.this_width, 60 * 8);
}

// ---- text lines under a person ----

// One person A in cell (0, 0) with text lines "one" and "two"; its lines
// start one row below its cell (row 32) and are 14 rows apart.
struct rep_case {
  const char* name;
  std::vector<int> shown;
  draw_status status;
  lines expected;
};

class PersonLines : public testing::TestWithParam<rep_case> {};

TEST_P(PersonLines, AreTheSelectedOnesInOrder) {
  const rep_case& c = GetParam();
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("one");
  a->lines[1] = strdup("two");
  a->lines[2] = strdup("three");
  h.put_person(0, 0, a)->draw_stat = c.status;
  auto pp = settings_with_lines(c.shown);
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(texts(s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rep, PersonLines,
    testing::Values(
        rep_case{"drawn_once", {0, 1, 2}, NOTDONE, {"text 'A  ' 8,32", "text 'one  ' 8,46", "text 'two  ' 8,60"}},
        rep_case{"rep_with_id", {0, 1, 2}, REP, {"text 'A  ' 8,32", "text 'REP' 8,46"}},
        rep_case{"rep_id_only", {0}, REP, {"text 'A  ' 8,32"}},
        rep_case{"rep_without_id", {1, 2}, REP, {"text 'REP' 8,32"}},
        // Lines switched off leave no gap.
        rep_case{"gap_in_selection", {0, 3}, NOTDONE, {"text 'A  ' 8,32", "text 'three' 8,46"}},
        rep_case{"no_lines", {}, REP, {}}),
    [](const testing::TestParamInfo<rep_case>& i) { return i.param.name; });

// The ID line: the ID's end from its first '-' (after the first character)
// on, else its last three characters; never more than fit the cell pair.
struct id_case {
  const char* name;
  const char* id;
  short sym_w, gap_w;  // (sym_w + gap_w) / 8 characters fit
  const char* shown;   // null: nothing drawn
};

class IdLine : public testing::TestWithParam<id_case> {};

TEST_P(IdLine, FollowsTheIdRule) {
  const id_case& c = GetParam();
  hand_table h(4, 4);
  h.put_person(0, 0, h.person(c.id, 'M'));
  auto pp = settings_with_lines({0});
  pp->sym_w = c.sym_w;
  pp->gap_w = c.gap_w;
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  lines t = texts(s);
  if (!c.shown) {
    EXPECT_TRUE(t.empty()) << t[0];
    return;
  }
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].substr(0, t[0].rfind(' ')), "text '" + std::string(c.shown) + "'");
}

INSTANTIATE_TEST_SUITE_P(
    Ids, IdLine,
    testing::Values(id_case{"dash", "A12-3", 24, 16, "2-3"},
                    id_case{"no_dash", "A1234", 24, 16, "234"},
                    id_case{"dash_first_counts_as_none", "-123", 24, 16, "123"},
                    id_case{"dash_second", "X-1", 24, 16, "X-1"},
                    id_case{"two_dashes", "AB-CD-E", 24, 16, "-CD-E"},
                    id_case{"two_dashes_room_for_more", "AB-CD-E", 48, 16, "B-CD-E"},
                    id_case{"leading_zero_dropped", "A0012", 24, 16, " 12"},
                    id_case{"short", "AB", 24, 16, "AB "},
                    id_case{"narrow_cell", "A12-3", 8, 8, "-3"},
                    id_case{"long_id", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24, 16, "XYZ"},
                    id_case{"no_room", "A12-3", -40, 16, ""},
                    id_case{"empty_id", "", 24, 16, nullptr},
                    // the rule counts characters: UTF-8 where valid, else Latin-1
                    id_case{"utf8_no_dash", "J\xc3\xa9r\xc3\xb4me", 24, 16, "\xc3\xb4me"},
                    id_case{"utf8_dash", "\xc3\x89\xc3\x89-\xc3\x89", 24, 16, "\xc3\x89-\xc3\x89"},
                    id_case{"utf8_dash_after_one", "\xc3\x89-12", 24, 16, "\xc3\x89-12"},
                    id_case{"utf8_short", "\xc3\x89", 24, 16, "\xc3\x89  "},
                    id_case{"utf8_leading_zero", "\xc3\x89\xc3\x89" "012", 24, 16, " 12"},
                    id_case{"latin1", "Andr\xe9", 24, 16, "dr\xc3\xa9"},
                    id_case{"invalid_utf8_as_latin1", "A\xc3" "B\xc3", 24, 16, "\xc3\x83" "B\xc3\x83"}),
    [](const testing::TestParamInfo<id_case>& i) { return i.param.name; });

// Text lines are cut to the cell by characters, never inside one: UTF-8
// where the bytes are valid UTF-8, else each byte a Latin-1 character, as
// the text pedigree reads them; the drawn text is UTF-8, padded with blanks.
struct cut_case {
  const char* name;
  const char* line;    // the text line's bytes
  short sym_w, gap_w;  // (sym_w + gap_w) / 8 characters fit, at most 20
  const char* shown;   // the text drawn, UTF-8
};

class CharacterCut : public testing::TestWithParam<cut_case> {};

TEST_P(CharacterCut, KeepsWholeCharacters) {
  const cut_case& c = GetParam();
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup(c.line);
  h.put_person(0, 0, a);
  auto pp = settings_with_lines({1});
  pp->sym_w = c.sym_w;
  pp->gap_w = c.gap_w;
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(texts(s), (lines{"text '" + std::string(c.shown) + "' 8,32"}));
}

// A UTF-8 name with two two-byte letters, and 25 two-byte letters.
const char* const JEROME = "J\xc3\xa9r\xc3\xb4me";
const std::string E_ACUTE_25 = [] {
  std::string e;
  for (int i = 0; i < 25; i++) e += "\xc3\xa9";
  return e;
}();
const std::string E_ACUTE_20 = E_ACUTE_25.substr(0, 40);

INSTANTIATE_TEST_SUITE_P(
    Lines, CharacterCut,
    testing::Values(cut_case{"utf8_default_sizes", JEROME, 24, 16, "J\xc3\xa9r\xc3\xb4m"},
                    cut_case{"utf8_two_characters", JEROME, 8, 8, "J\xc3\xa9"},
                    cut_case{"utf8_three_characters", JEROME, 8, 16, "J\xc3\xa9r"},
                    cut_case{"utf8_short_padded", "\xc3\xa9t\xc3\xa9", 24, 16, "\xc3\xa9t\xc3\xa9  "},
                    cut_case{"utf8_four_bytes", "\xf0\x9f\x98\x80" "abcdef", 24, 16, "\xf0\x9f\x98\x80" "abcd"},
                    cut_case{"utf8_twenty_characters", E_ACUTE_25.c_str(), 30000, 16, E_ACUTE_20.c_str()},
                    cut_case{"latin1", "J\xe9r\xf4me", 24, 16, "J\xc3\xa9r\xc3\xb4m"},
                    cut_case{"latin1_two_characters", "J\xe9r\xf4me", 8, 8, "J\xc3\xa9"},
                    // a broken sequence makes the whole line Latin-1
                    cut_case{"invalid_utf8_as_latin1", "J\xc3r\xc3\xb4me", 24, 16, "J\xc3\x83r\xc3\x83\xc2\xb4"},
                    cut_case{"invalid_utf8_two_characters", "J\xc3r\xc3\xb4me", 8, 8, "J\xc3\x83"},
                    cut_case{"no_room", JEROME, -40, 16, ""}),
    [](const testing::TestParamInfo<cut_case>& i) { return i.param.name; });

// A device without a character width, and sizes from a configuration file
// that went negative, keep the text within its 20 characters.
TEST(PersonText, ZeroCharacterWidthShowsAtMostTwentyCharacters) {
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("abcdefghijklmnopqrstuvwxyz0123");
  h.put_person(0, 0, a);
  auto pp = settings_with_lines({1});
  recorded drawn(h.t, *pp, nullptr, -1, 0, 0, 14);
  auto& [s, dev] = drawn;
  EXPECT_EQ(texts(s), (lines{"text 'abcdefghijklmnopqrst' 8,32"}));
}

TEST(PersonText, NegativeSizesShowNothing) {
  hand_table h(4, 4);
  tab_person* a = h.person("A12-3", 'M');
  a->lines[0] = strdup("abcdefghijklmnopqrstuvwxyz0123");
  h.put_person(0, 0, a);
  auto pp = settings_with_lines({0, 1});
  pp->sym_w = -300;
  pp->gap_w = -300;
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  for (const auto& t : texts(s)) EXPECT_EQ(t.substr(0, 8), "text '' ") << t;
}

TEST(PersonText, WideCellsShowTwentyCharacters) {
  hand_table h(4, 4);
  tab_person* a = h.person("A", 'M');
  a->lines[0] = strdup("abcdefghijklmnopqrstuvwxyz0123");
  h.put_person(0, 0, a);
  auto pp = settings_with_lines({1});
  pp->sym_w = 30000;
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(texts(s), (lines{"text 'abcdefghijklmnopqrst' 8,32"}));
}

// ---- extra rows ----

// A man with two wives in generation 0: the overhead line's extra row is at
// the very top of the page, above the symbols.
TEST(ExtraRows, AtTheTopOfThePage) {
  laid_out k({{"A", 'M', "", ""}, {"B1", 'F', "", ""}, {"B2", 'F', "", ""},
              {"S", 'M', "A", "B1"}, {"D", 'F', "A", "B2"}, {"E", 'M', "A", "B2"}},
             "A");
  auto pp = settings_with_lines({0});
  recorded drawn(k.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_height(), 50 + 16 + 38 + 16 + 16);
  // The symbols start below the 12 rows of the extra row.
  EXPECT_TRUE(s.has("polygon[white] 8,44 32,44 32,20 8,20"));
  // The first wife's overhead piece, in rows 8 to 19, meets the piece in
  // the person row below it at row 20.
  EXPECT_TRUE(s.has("line 37,14 47,14"));
  EXPECT_TRUE(s.has("line 37,14 37,19"));
  EXPECT_TRUE(s.has("line 37,32 37,20"));
  // The children's row is lower by the extra row too.
  EXPECT_TRUE(s.has("text 'S  ' 8,98"));
}

// A man of the last generation with two childless marriages: his extra row
// lies between the last connector row and his own symbols.
TEST(ExtraRows, InTheLastGeneration) {
  laid_out k({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"S", 'M', "A", "B"}, {"W1", 'F', "", ""},
              {"W2", 'F', "", ""}},
             "A");
  k.t.clear();
  k.f.marry("S", "W1");
  k.f.marry("S", "W2");
  ASSERT_EQ(k.t.sort_table_from(k.f.root("A"), 0), 1);
  ASSERT_EQ(k.t.get_hi_gen(), 1);
  ASSERT_EQ(k.t.get_extra_lines(2).size(), 1);
  auto pp = settings_with_lines({0});
  recorded drawn(k.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  // Rows: 38, 16 + 12, 38, 16.
  EXPECT_EQ(dev.get_max_height(), 38 + 28 + 38 + 16 + 16);
  // S's square starts below the extra row (rows 62 to 73).
  EXPECT_TRUE(s.has("polygon[white] 8,98 32,98 32,74 8,74"));
  // The overhead piece turns down at row 68 and reaches row 73.
  EXPECT_TRUE(s.has("line 37,68 47,68"));
  EXPECT_TRUE(s.has("line 37,68 37,73"));
}

// A drop line carried down through three extra rows: drawn in each, hopping
// the loopable line it crosses, and ending where a corner turns it.
TEST(ExtraRows, DropLineThroughThreeRowsHopsTheLoopableLine) {
  hand_table h(3, 4);
  h.extent(1, 4);
  h.put(1, 2, new symbol_mid_sib);  // the drop line leaves it at 0.5
  h.extra(2);                        // nothing in column 2: the line passes
  extra_row* x1 = h.extra(2);
  x1->set(2, new symbol_between_sibs);  // crossed with a hop
  x1->set(3, new symbol_between_sibs);  // no drop line here: straight
  h.extra(2)->set(2, new symbol_only_child);  // the corner ends the line
  auto pp = settings_with_lines({});
  recorded drawn(h.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_height(), 24 + 52 + 24 + 16 + 16);
  lines expected = {
      // the connector cell (rows 32 to 47)
      "line 48,40 71,40", "line 60,40 60,47",
      // extra row 1 (48 to 59): the carried line alone
      "line 60,48 60,59",
      // extra row 2 (60 to 71): the line with its bridge, then the carried line
      "line 48,66 54,66", "line 54,66 54,63", "line 54,63 66,63", "line 66,63 66,66", "line 66,66 71,66",
      "line 60,60 60,71",
      // extra row 3 (72 to 83): the corner, no carried line
      "line 48,78 60,78", "line 60,78 60,72",
      // column 3, extra row 2: a straight line
      "line 72,66 87,66"};
  EXPECT_EQ(s.only("line "), expected);
}

// With no text lines a person row is exactly sym_h high, and a piece that
// reaches y = 0 ends on the cell's own bottom row, right above the next row.
TEST(PageGeometry, NoTextLines) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({});
  recorded drawn(k.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_height(), 24 + 16 + 24 + 16 + 16);
  EXPECT_TRUE(s.has("line 40,20 40,31"));
  EXPECT_TRUE(s.has("line 40,40 40,32"));
  EXPECT_TRUE(texts(s).empty());
}

// Sizes are summed in int: a page beyond 16 bits keeps its size.
TEST(PageGeometry, LargePageDoesNotWrap) {
  laid_out k(COUPLE, "A");
  auto pp = settings_with_lines({0});
  pp->sym_w = 20000;
  pp->sym_h = 20000;
  recorded drawn(k.t, *pp, nullptr);
  auto& [s, dev] = drawn;
  EXPECT_EQ(dev.get_max_width(), 2 * 20016 + 16);
  EXPECT_EQ(dev.get_max_height(), 2 * (20014 + 16) + 16);
  EXPECT_EQ(dev.maxc, 3);
  EXPECT_EQ(dev.maxr, 3);
  EXPECT_TRUE(s.has("text 'C2 ' 20024,40038"));
}

}  // namespace
