// The drawing table: geometry, line selection, cell text, extra rows, clear.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "case_names.h"
#include "error_capture.h"
#include "table_support.h"

namespace {

// Both sizes are doubled, so 8 and 200 give 16 rows and 400 columns. An empty table already
// reports one column pair and one generation while its highest position and generation are 0, so
// these counts don't tell an empty table from one with a single person.
TEST(Table, DefaultSizeIsEmpty) {
  table t(8, 200);
  EXPECT_EQ(t.max_h, 16);
  EXPECT_EQ(t.max_w, 400);
  EXPECT_EQ(t.is_complete(), 1);
  for (short r = 0; r < 16; r++)
    for (short c = 0; c < 400; c++) ASSERT_EQ(t.get_item(r, c), nullptr);
  EXPECT_EQ(t.get_num_col_pairs(), 1);
  EXPECT_EQ(t.get_num_gens(), 1);
  EXPECT_EQ(t.get_max_posy(), 0);
  EXPECT_EQ(t.get_hi_gen(), 0);
  EXPECT_EQ(t.ntl, 0);
  EXPECT_EQ(t.get_title(), nullptr);
  EXPECT_EQ(t.extend, 0);
}

// Sizes as passed to the constructor, before the table doubles them.
struct bad_size {
  short h, w;
};

std::string describe(const bad_size& b) { return std::to_string(b.h) + " x " + std::to_string(b.w); }

void PrintTo(const bad_size& b, std::ostream* os) { *os << describe(b); }

class TableRefusedTest : public ::testing::TestWithParam<bad_size> {};

TEST_P(TableRefusedTest, ReportsAndStaysUsable) {
  error_capture cap;
  {
    // A table that could not be made still goes through print, clear, a layout call and, at the
    // closing brace, its destructor, so each of them has to cope with zero rows.
    table t(GetParam().h, GetParam().w);
    ASSERT_EQ(cap.count(), 1u);
    EXPECT_EQ(cap.codes()[0], 1);
    EXPECT_EQ(cap.messages()[0], "Not enough memory for table");
    EXPECT_EQ(t.is_complete(), 0);
    EXPECT_EQ(t.max_h, 0);
    EXPECT_EQ(t.get_item(0, 0), nullptr);
    char s[32];
    t.print(s, 0, 0, 0);
    EXPECT_EQ(std::string(s), std::string(20, ' '));
    t.clear();
    // A table that was not made refuses a layout.
    tab_person p;
    p.id = "A";
    cap.reset();
    EXPECT_EQ(t.sort_table_from(&p, 0), 0);
    EXPECT_EQ(cap.all(), "Not enough memory for table");
  }
}

INSTANTIATE_TEST_SUITE_P(All, TableRefusedTest,
                         ::testing::Values(bad_size{0, 5}, bad_size{5, 0}, bad_size{-1, 5},
                                           bad_size{16384, 1}, bad_size{1, 16384},
                                           bad_size{32767, 32767}),
                         [](const ::testing::TestParamInfo<bad_size>& i) {
                           return case_name(i.index, describe(i.param));
                         });

// 16383 doubles to 32766, which still fits a short; one more is refused above.
TEST(Table, LargestSizesAreAccepted) {
  error_capture cap;
  table t(1, 16383);
  EXPECT_EQ(cap.count(), 0u);
  EXPECT_EQ(t.max_w, 32766);
}

TEST(Table, LineSelectionCount) {
  table t(2, 2);
  for (short l = 0; l < 5; l++) t.set_t_line(l, 1);
  EXPECT_EQ(t.ntl, 5);
  t.set_t_line(3, 0);
  EXPECT_EQ(t.ntl, 4);
  t.set_t_line(3, 0);
  EXPECT_EQ(t.ntl, 4);
  t.set_t_line(10, 7);
  EXPECT_EQ(t.ntl, 5);
  EXPECT_EQ(t.get_t_line(10), 7);
  EXPECT_EQ(t.get_t_line(3), 0);
}

TEST(Table, LinesPerColumn) {
  table t(2, 4);
  EXPECT_EQ(t.ntlines(0, 1), 1);
  EXPECT_EQ(t.ntlines(0, 2), 0);
  EXPECT_EQ(t.nglines(0, 1), 0);
  t.set_t_line(0, 1);
  t.set_t_line(2, 1);
  EXPECT_EQ(t.ntlines(3, 4), 2);
  EXPECT_EQ(t.ntlines(3, 5), 1);
  EXPECT_EQ(t.nglines(1, 5), 2);
}

// The row decides the width of a cell, empty or not: 20 characters in an even row (a generation),
// 3 in an odd one (the connectors between generations).
TEST(Table, EmptyCellText) {
  table t(2, 4);
  char s[32];
  t.print(s, 0, 3, 0);
  EXPECT_EQ(std::string(s), std::string(20, ' '));
  t.print(s, 1, 2, 0);
  EXPECT_EQ(std::string(s), std::string(3, ' '));
}

// A table holding one person at (0, 0), a symbol at (0, 1) and one at (1, 0).
struct cell_text : public ::testing::Test {
  cell_text() : t(2, 2) {
    p.id = "P7";
    p.gender = 'F';
    p.lines[0] = strdup("first");
    p.lines[1] = strdup("second");
    p.lines[2] = strdup("third");
    p.lines[9] = strdup("tenth");
    t.item[0][0] = new person_ptr(&p);
    t.item[0][1] = new symbol_mid_sib;
    t.item[1][0] = new symbol_last_sib;
    t.note_used(1, 1);
  }
  std::string text(short r, short c, short l) {
    char s[32];
    t.print(s, r, c, l);
    return s;
  }
  std::string field(const char* s) { return std::string(s) + std::string(20 - std::strlen(s), ' '); }
  tab_person p;
  table t;
};

TEST_F(cell_text, DefaultSelectionShowsLinesInOrder) {
  for (short l = 0; l < 5; l++) t.set_t_line(l, 1);
  EXPECT_EQ(text(0, 0, 0), field("P7 F"));
  EXPECT_EQ(text(0, 0, 1), field("first"));
  EXPECT_EQ(text(0, 0, 3), field("third"));
  EXPECT_EQ(text(0, 0, 4), field(""));
}

TEST_F(cell_text, SelectionWithGapsShowsTheSelectedLines) {
  // The ID line and the second text line only.
  t.set_t_line(0, 1);
  t.set_t_line(2, 1);
  EXPECT_EQ(text(0, 0, 0), field("P7 F"));
  EXPECT_EQ(text(0, 0, 1), field("second"));
  // Lines 3 and 10 without the ID.
  t.set_t_line(0, 0);
  t.set_t_line(2, 0);
  t.set_t_line(3, 1);
  t.set_t_line(10, 1);
  EXPECT_EQ(text(0, 0, 0), field("third"));
  EXPECT_EQ(text(0, 0, 1), field("tenth"));
  // Past the selected lines: blanks.
  EXPECT_EQ(text(0, 0, 2), field(""));
}

TEST_F(cell_text, SymbolsInPersonRowsKeepTheirArtRows) {
  t.set_t_line(3, 1);
  t.set_t_line(10, 1);
  EXPECT_EQ(text(0, 1, 0), std::string(8, ' ') + "\xC3" + std::string(11, '\xC4'));
  EXPECT_EQ(text(0, 1, 1), std::string(8, ' ') + "\xB3" + std::string(11, ' '));
}

TEST_F(cell_text, ConnectorRowPrintsThreeCharacters) {
  EXPECT_EQ(text(1, 0, 0), " \xDA\xC4");
}

// add_extra_line leaves the list's cursor on the row it has just made, which is how get() fetches
// it here. The new row is as wide as the table: 3 doubled is 6.
TEST(Table, ExtraLinesAppendInOrder) {
  table t(2, 3);
  ASSERT_EQ(t.add_extra_line(2, 0), 1);
  extra_row* first = t.get_extra_lines(2).get();
  ASSERT_EQ(t.add_extra_line(2, 0), 1);
  extra_row* second = t.get_extra_lines(2).get();
  jtzGDListPTABLE_ITEM& l = t.get_extra_lines(2);
  EXPECT_EQ(l.size(), 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(l.atend(), 1);
  l.start();
  EXPECT_EQ(l.get(), first);
  EXPECT_EQ(second->width(), 6);
  for (short c = 0; c < 6; c++) EXPECT_EQ((*second)[c], nullptr);
  // at_top puts the new row first, with the cursor on it.
  ASSERT_EQ(t.add_extra_line(2, 1), 1);
  extra_row* top = l.get();
  l.start();
  EXPECT_EQ(l.get(), top);
  l.fwd();
  EXPECT_EQ(l.get(), first);
  l.fwd();
  EXPECT_EQ(l.get(), second);
}

// A height of 1 gives rows 0 and 1, so 2 is the first row outside.
TEST(Table, ExtraLineOutsideTheTableIsRefused) {
  error_capture cap;
  table t(1, 2);
  EXPECT_EQ(t.add_extra_line(2, 0), 0);
  EXPECT_EQ(cap.all(), "No memory adding extra line");
  EXPECT_EQ(cap.codes()[0], 2);
}

TEST(ExtraRow, PiecesAndRuns) {
  extra_row x(40);
  EXPECT_EQ(x.width(), 40);
  EXPECT_EQ(x.get(-1), nullptr);
  EXPECT_EQ(x.get(40), nullptr);
  EXPECT_EQ(x.used_before(40), -1);
  // This symbol lives on the stack. A refused set or fill must not take ownership, or the row
  // would later delete an object that was never allocated with new.
  symbol_mid_sib outside;
  EXPECT_EQ(x.set(40, &outside), 0);
  EXPECT_EQ(x.set(-1, &outside), 0);
  EXPECT_EQ(x.fill(5, 4, &outside), 0);
  ASSERT_EQ(x.set(30, new symbol_only_child), 1);
  ASSERT_EQ(x.fill(3, 29, new symbol_between_sibs), 1);
  ASSERT_EQ(x.set(2, new symbol_first_sib), 1);
  EXPECT_EQ(item_name(x[2]), "first_sib");
  for (short c = 3; c <= 29; c++) EXPECT_EQ(item_name(x[c]), "between_sibs");
  EXPECT_EQ(x[3], x[29]);  // one filler for the run
  EXPECT_EQ(item_name(x[30]), "only_child");
  EXPECT_EQ(x[31], nullptr);
  EXPECT_EQ(x[1], nullptr);
  // used_before(c) gives the nearest occupied column strictly left of c, or -1 if there is none.
  // With columns 2 to 30 filled, 3 gives 2, 20 gives 19, and 39 skips the empty cells back to 30.
  EXPECT_EQ(x.used_before(2), -1);
  EXPECT_EQ(x.used_before(3), 2);
  EXPECT_EQ(x.used_before(20), 19);
  EXPECT_EQ(x.used_before(39), 30);
  // A piece put into a run splits it; the filler stays for the rest.
  ASSERT_EQ(x.set(10, new symbol_last_sib), 1);
  EXPECT_EQ(item_name(x[9]), "between_sibs");
  EXPECT_EQ(item_name(x[10]), "last_sib");
  EXPECT_EQ(item_name(x[11]), "between_sibs");
  EXPECT_EQ(x[9], x[11]);
  // Replacing a piece deletes the old one; covering a whole run deletes its
  // filler (the sanitizer build checks both).
  ASSERT_EQ(x.set(10, new symbol_mid_sib), 1);
  EXPECT_EQ(item_name(x[10]), "mid_sib");
  // The two fills cover both halves left by the split at column 10. The old filler is shared by
  // both, so it can go only once the second fill has replaced its last cell.
  ASSERT_EQ(x.fill(3, 9, new symbol_above_child), 1);
  ASSERT_EQ(x.fill(11, 29, new symbol_above_child), 1);
  EXPECT_EQ(item_name(x[5]), "above_child");
  EXPECT_EQ(item_name(x[20]), "above_child");
  // Putting an item again where it stands keeps it.
  table_item* same = x[30];
  ASSERT_EQ(x.set(30, same), 1);
  EXPECT_EQ(x[30], same);
}

TEST(Table, ClearEmptiesEverythingAndKeepsSelection) {
  // The family is declared before the table, so its persons are still there when the table that
  // points at them is cleared and destroyed.
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C", 'M', "A", "B"}, {"D", 'F', "A", "B"}});
  f.link();
  table t(3, 5);
  t.set_t_line(0, 1);
  char title[] = "T";
  t.set_title(title);
  // The extra row and the waiting ancestor are put in by hand, so that clear has something to
  // empty besides what the layout places.
  ASSERT_EQ(t.add_extra_line(0, 0), 1);
  t.get_extra_lines(0).get()->set(1, new symbol_first_marriage_hi_half);
  t.ancs_to_do.linkin(f["B"]);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  EXPECT_EQ(t.get_hi_gen(), 1);
  EXPECT_EQ(t.get_max_posy(), 2);
  EXPECT_FALSE(f.all_clean());
  t.clear();
  EXPECT_TRUE(f.all_clean());
  EXPECT_EQ(t.get_hi_gen(), 0);
  EXPECT_EQ(t.get_max_posy(), 0);
  EXPECT_TRUE(dump(t).empty());
  for (short r = 0; r < t.max_h; r++) EXPECT_EQ(t.get_extra_lines(r).size(), 0);
  EXPECT_EQ(t.ancs_to_do.size(), 0);
  EXPECT_EQ(t.ntl, 1);
  EXPECT_EQ(t.get_t_line(0), 1);
  EXPECT_EQ(t.get_title(), title);
  // The cleared table lays out the same drawing again.
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  // Three lines are generation 0, its connectors and generation 1. The hand-made extra row would
  // add a fourth if it had survived.
  EXPECT_EQ(dump(t).size(), 3u);
}

}  // namespace

// One table laid out again and again, as the display commands of a batch
// run use it: after each clear nothing of the drawing before is left (no
// cell, no extra row), and each drawing is the one a fresh table gives,
// whether it is smaller or larger than the one before.
TEST(Table, ReusedTableLeavesNothingOfAnEarlierDrawing) {
  // A: two marriages with an overhead row; S+D's family (drop line with
  // "Show all members") and a slide; X alone.
  family f({{"A", 'M', "", ""}, {"B1", 'F', "", ""}, {"B2", 'F', "", ""}, {"S", 'M', "A", "B1"},
            {"E", 'M', "", ""}, {"F", 'F', "", ""}, {"D", 'F', "E", "F"}, {"G", 'M', "E", "F"},
            {"K1", 'M', "S", "D"}, {"K2", 'F', "S", "D"}, {"K3", 'M', "S", "D"}, {"K4", 'F', "S", "D"},
            {"C", 'F', "A", "B2"}, {"X", 'M', "", ""}});
  ASSERT_EQ(f.link(), 1);
  struct drawing {
    const char* root;
    short extend;
  };
  const drawing order[] = {{"A", 1}, {"X", 0}, {"S", 0}, {"A", 0}, {"X", 1}, {"E", 1}, {"A", 1}};
  table reused(8, 20);
  for (const drawing& d : order) {
    SCOPED_TRACE(std::string(d.root) + (d.extend ? " with extend" : ""));
    std::vector<std::string> fresh_cells;
    short fresh_posy, fresh_gen;
    {
      table fresh(8, 20);
      ASSERT_EQ(fresh.sort_table_from(f.root(d.root), d.extend), 1);
      fresh_cells = dump(fresh);
      fresh_posy = fresh.get_max_posy();
      fresh_gen = fresh.get_hi_gen();
      fresh.clear();
    }
    ASSERT_TRUE(f.all_clean());
    ASSERT_EQ(reused.sort_table_from(f.root(d.root), d.extend), 1);
    EXPECT_EQ(dump(reused), fresh_cells);
    EXPECT_EQ(reused.get_max_posy(), fresh_posy);
    EXPECT_EQ(reused.get_hi_gen(), fresh_gen);
    reused.clear();
    EXPECT_TRUE(dump(reused).empty());
    for (short r = 0; r < reused.max_h; r++) EXPECT_EQ(reused.get_extra_lines(r).size(), 0) << "row " << r;
    EXPECT_TRUE(f.all_clean());
  }
}
