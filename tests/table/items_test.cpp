// The person item and the connecting symbols: art, drop position, centre
// character, text printing and the pieces they draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "case_names.h"
#include "keytable.h"
#include "table_support.h"

namespace {

// One expected row per symbol. `make` is a factory rather than an object because gtest copies the
// parameter, while each test run needs a fresh symbol of its own to draw and delete.
struct symbol_case {
  // Has two uses: it must equal what item_name() gives for the symbol, and with its brackets
  // replaced it becomes the test's name, so it must be unique in the table.
  const char* name;
  std::function<symbol*()> make;
  // Compared with == against drops(), so an entry has to be the exact float, as T is, and not a
  // rounded double.
  float ver_drop;
  unsigned char ch;
  const char* art;  // 9 CP437 bytes: top, middle, bottom rows
  // The whole vector is compared, so the order of the pieces counts as much as their text.
  std::vector<std::string> pieces;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// symbol_case.
void PrintTo(const symbol_case& c, std::ostream* os) { *os << c.name; }

// Serves both as an expected drop and as a coordinate of the pieces. %g writes it as 0.3, since
// the float's error lies beyond six digits.
const float T = 0.3f;

// Builds the text the recording device is expected to log for a line, always ending in /1. For
// example, line(0.5f, 0, 0.5f, 1) gives "line(0.5,0)-(0.5,1)/1".
std::string line(float x1, float y1, float x2, float y2) {
  char b[96];
  std::snprintf(b, sizeof b, "line(%g,%g)-(%g,%g)/1", x1, y1, x2, y2);
  return b;
}

// Constructor arguments show up in the names as (1) or (0). middle_lo(1) is built with 7, so that
// row also checks that a nonzero argument other than 1 is named and drawn as 1.
std::vector<symbol_case> symbol_cases() {
  return {
      {"above_child", [] { return new symbol_above_child; }, 0.5f, 0xC4,
       "\x20\x20\x20\xC4\xC4\xC4\x20\x20\x20", {line(0.5f, 0, 0.5f, 1)}},
      {"first_lo(1)", [] { return new symbol_first_marriage_lo_half(1); }, 0.5f, 0xC5,
       "\x20\xB3\x20\xC4\xC5\xC4\x20\xB3\x20",
       {line(0, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1), line(0.5f, 0.5f, 0.5f, 0)}},
      {"first_lo(0)", [] { return new symbol_first_marriage_lo_half(0); }, -1, 0xB4,
       "\x20\xB3\x20\xC4\xB4\x20\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1)}},
      {"first_hi", [] { return new symbol_first_marriage_hi_half; }, T, 0xC0,
       "\x20\x20\x20\x20\xC0\xC4\x20\xB3\x20", {line(T, 0.5f, 1, 0.5f), line(T, 0.5f, T, 0)}},
      {"middle_lo(1)", [] { return new symbol_middle_marriage_lo_half(7); }, 0.5f, 0xC1,
       "\x20\x20\x20\xC4\xC1\xC4\x20\xB3\x20",
       {line(T, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1), line(0.5f, 0.5f, 0.5f, 0)}},
      {"middle_lo(0)", [] { return new symbol_middle_marriage_lo_half(0); }, -1, 0xD9,
       "\x20\x20\x20\xC4\xD9\x20\x20\xB3\x20", {line(T, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1)}},
      {"middle_hi", [] { return new symbol_middle_marriage_hi_half; }, T, 0xC3,
       "\x20\xB3\x20\x20\xC3\xC4\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f), line(T, 0.5f, T, 0)}},
      {"last_lo(1)", [] { return new symbol_last_marriage_lo_half(1); }, 0.5f, 0xC1,
       "\x20\x20\x20\xC4\xC1\xC4\x20\xB3\x20",
       {line(T, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1), line(0.5f, 0.5f, 0.5f, 0)}},
      {"last_lo(0)", [] { return new symbol_last_marriage_lo_half(0); }, -1, 0xD9,
       "\x20\x20\x20\xC4\xD9\x20\x20\xB3\x20", {line(T, 0.5f, 1, 0.5f), line(T, 0.5f, T, 1)}},
      {"last_hi", [] { return new symbol_last_marriage_hi_half; }, T, 0xDA,
       "\x20\xB3\x20\x20\xDA\xC4\x20\x20\x20", {line(T, 0.5f, T, 0), line(0, 0.5f, T, 0.5f)}},
      {"only_marriage(1)", [] { return new symbol_only_marriage(1); }, 0.5f, 0xC3,
       "\x20\xB3\x20\x20\xC3\xC4\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f), line(0.5f, 0.5f, 0.5f, 0)}},
      {"only_marriage(0)", [] { return new symbol_only_marriage(0); }, 0.5f, 0xB3,
       "\x20\xB3\x20\x20\xB3\x20\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f)}},
      {"many_children", [] { return new symbol_many_children; }, -1, 0xB4,
       "\x20\xB3\x20\xC4\xB4\x20\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f), line(0.5f, 0.5f, 0.5f, 1)}},
      {"only_child", [] { return new symbol_only_child; }, -1, 0xBF,
       "\x20\x20\x20\xC4\xBF\x20\x20\xB3\x20", {line(0, 0.5f, 0.5f, 0.5f), line(0.5f, 0.5f, 0.5f, 1)}},
      {"between_spouses_lo", [] { return new symbol_between_spouses_lo_half; }, 0, 0xB3,
       "\x20\xB3\x20\x20\xB3\x20\x20\xB3\x20", {"loopable"}},
      {"between_spouses_hi", [] { return new symbol_between_spouses_hi_half; }, 0, 0xB3,
       "\x20\xB3\x20\x20\xB3\x20\x20\xB3\x20", {"loopable"}},
      {"between_sibs", [] { return new symbol_between_sibs; }, 0, 0xB3,
       "\x20\xB3\x20\x20\xB3\x20\x20\xB3\x20", {"loopable"}},
      {"first_sib", [] { return new symbol_first_sib; }, 0.5f, 0xC0,
       "\x20\xB3\x20\x20\xC0\xC4\x20\x20\x20", {line(0.5f, 0.5f, 1, 0.5f), line(0.5f, 0.5f, 0.5f, 0)}},
      {"mid_sib", [] { return new symbol_mid_sib; }, 0.5f, 0xC3,
       "\x20\xB3\x20\x20\xC3\xC4\x20\xB3\x20", {line(0, 0.5f, 1, 0.5f), line(0.5f, 0.5f, 0.5f, 0)}},
      {"last_sib", [] { return new symbol_last_sib; }, 0.5f, 0xDA,
       "\x20\x20\x20\x20\xDA\xC4\x20\xB3\x20", {line(0, 0.5f, 0.5f, 0.5f), line(0.5f, 0.5f, 0.5f, 0)}},
  };
}

class SymbolTest : public ::testing::TestWithParam<symbol_case> {};

// The state is checked before draw(), so NOTDONE here is what the constructor left.
TEST_P(SymbolTest, ArtDropCentreAndPieces) {
  const symbol_case& c = GetParam();
  std::unique_ptr<symbol> s(c.make());
  EXPECT_EQ(item_name(s.get()), c.name);
  EXPECT_EQ(s->drops(), c.ver_drop);
  // Without the cast, a signed char holding 0xC4 would compare as -60 and not as 196.
  EXPECT_EQ(static_cast<unsigned char>(s->ch), c.ch);
  // The explicit 9 fixes the expected length, so a str with fewer or more bytes fails as well.
  EXPECT_EQ(std::string(s->str), std::string(c.art, 9));
  EXPECT_EQ(s->is_a_person(), 0);
  EXPECT_EQ(s->get_draw_stat(), NOTDONE);
  recording_device dev;
  s->draw(&dev);
  EXPECT_EQ(dev.calls, c.pieces);

  // Each art row through print with length 3, midx 1: one byte per column.
  char buf[32];
  for (short l = -1; l <= 1; l++) {
    s->print(buf, l, 3, 1, 0);
    EXPECT_EQ(std::string(buf), std::string(c.art + 3 * (l + 1), 3)) << "line " << l;
  }
}

INSTANTIATE_TEST_SUITE_P(All, SymbolTest, ::testing::ValuesIn(symbol_cases()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Brackets are not allowed in a gtest name: "first_lo(1)" becomes
                           // "first_lo_1_", and the digit keeps it apart from "first_lo_0_".
                           for (char& ch : n)
                             if (ch == '(' || ch == ')') ch = '_';
                           return n;
                         });

// In a field of 20 with midx 8, the row's left byte fills columns 0 to 7, its centre byte stands
// in column 8 and its right byte fills the other 11.
TEST(SymbolPrint, PersonRowFieldOfMidSib) {
  symbol_mid_sib s;
  char buf[32];
  s.print(buf, 0, 20, 8, 0);
  EXPECT_EQ(std::string(buf), std::string(8, ' ') + "\xC3" + std::string(11, '\xC4'));
  s.print(buf, 1, 20, 8, 0);
  EXPECT_EQ(std::string(buf), std::string(8, ' ') + "\xB3" + std::string(11, ' '));
  s.print(buf, 5, 20, 8, 0);
  EXPECT_EQ(std::string(buf), std::string(8, ' ') + "\xB3" + std::string(11, ' '));
}

// With midx 9 in a field of 5 the centre column is never reached, so only the left byte appears.
// Length 0 must still end the buffer, and length 2 with midx 1 leaves no room for the right byte.
TEST(SymbolPrint, MidxBeyondLengthFillsWithFirstCharacter) {
  symbol_many_children s;  // middle row: C4 B4 20
  char buf[32];
  s.print(buf, 0, 5, 9, 0);
  EXPECT_EQ(std::string(buf), std::string(5, '\xC4'));
  s.print(buf, 0, 0, 1, 0);
  EXPECT_EQ(std::string(buf), "");
  s.print(buf, 0, 2, 1, 0);
  EXPECT_EQ(std::string(buf), "\xC4\xB4");
}

// The symbol's text reaches the device through draw() only; print() gives spaces on each of the
// three lines.
TEST(SymbolPrint, StringSymbolHasBlankArt) {
  string_symbol s(strdup("Affected"));
  char buf[32];
  for (short l = -1; l <= 1; l++) {
    s.print(buf, l, 20, 8, 0);
    EXPECT_EQ(std::string(buf), std::string(20, ' '));
  }
  EXPECT_EQ(s.drops(), -1);
  recording_device dev;
  s.draw(&dev);
  EXPECT_EQ(dev.calls, std::vector<std::string>{"print(Affected,0)"});
}

struct person_draw_case {
  char sex;
  short diag;
  // Handed to the recording device in this order; they are settings of the device, not of the
  // person.
  short unsex, no_diag, inset;
  std::string expect;
};

// The case as gender, diagnosis and the three device flags, then what it draws.
std::string describe(const person_draw_case& c) {
  // A flag is named only when set. The seventh case reads "M diag 105 no_diag draws
  // square(100,null)", and case_name turns that into 6_M_diag_105_no_diag_draws_square_100_null.
  return std::string(1, c.sex) + " diag " + std::to_string(c.diag) + (c.unsex ? " unsex" : "") +
         (c.no_diag ? " no_diag" : "") + (c.inset ? " inset" : "") + " draws " + c.expect;
}

void PrintTo(const person_draw_case& c, std::ostream* os) { *os << describe(c); }

class PersonDrawTest : public ::testing::TestWithParam<person_draw_case> {};

TEST_P(PersonDrawTest, SymbolByGenderAndFlags) {
  const auto& c = GetParam();
  tab_person p;
  p.id = "P1";
  p.gender = c.sex;
  p.diag = c.diag;
  // Set in every case, so a "null" in the expected call comes from the inset flag being off and
  // not from a missing text.
  p.inset_str = strdup("in");
  person_ptr it(&p);
  recording_device dev(c.unsex, c.no_diag, c.inset);
  it.draw(&dev);
  // ASSERT ends the test here when nothing was drawn, as calls[0] would then read past the
  // vector's end.
  ASSERT_EQ(dev.calls.size(), 1u);
  EXPECT_EQ(dev.calls[0], c.expect);
}

// Q is drawn as a circle like F, and unsex turns M into a diamond. With no_diag only the hundreds
// of the diagnosis remain, cut toward zero: 105 gives 100, 7 gives 0 and -105 gives -100.
INSTANTIATE_TEST_SUITE_P(
    All, PersonDrawTest,
    ::testing::Values(person_draw_case{'M', 1, 0, 0, 0, "square(1,null)"},
                      person_draw_case{'F', 2, 0, 0, 1, "circle(2,in)"},
                      person_draw_case{'Q', 3, 0, 0, 0, "circle(3,null)"},
                      person_draw_case{'X', 4, 0, 0, 0, "diamond(4,null)"},
                      person_draw_case{'X', 4, 1, 0, 0, "diamond(4,null)"},
                      person_draw_case{'M', 4, 1, 0, 1, "diamond(4,in)"},
                      person_draw_case{'M', 105, 0, 1, 0, "square(100,null)"},
                      person_draw_case{'F', 7, 0, 1, 0, "circle(0,null)"},
                      person_draw_case{'F', -105, 0, 1, 0, "circle(-100,null)"}),
    [](const ::testing::TestParamInfo<person_draw_case>& i) { return case_name(i.index, describe(i.param)); });

TEST(PersonItem, PrintsThePersonsLines) {
  tab_person p;
  p.id = "12";
  p.gender = 'M';
  p.lines[0] = strdup("abcdefgh");
  person_ptr it(&p);
  EXPECT_EQ(it.drops(), -1);
  EXPECT_EQ(it.is_a_person(), 1);
  char buf[32];
  it.print(buf, 0, 20, 8, 0);
  EXPECT_EQ(std::string(buf), "12 M" + std::string(16, ' '));
  // A negative length keeps the end of the text: -5 prints the last five of eight characters and
  // drops "abc".
  it.print(buf, 1, -5, 0, 0);
  EXPECT_EQ(std::string(buf), "defgh");
}

// person_ptr passes clear() on to the person it points to, whose posy becomes -1 and gennum 0, and
// leaves its own draw_stat at REP.
TEST(PersonItem, ClearResetsThePersonNotTheItem) {
  tab_person p;
  p.id = "A";
  p.posy = 4;
  p.gennum = 2;
  p.set_draw_stat(SEEDDONE);
  person_ptr it(&p);
  it.draw_stat = REP;
  it.clear();
  EXPECT_EQ(p.posy, -1);
  EXPECT_EQ(p.gennum, 0);
  EXPECT_EQ(p.get_draw_stat(), NOTDONE);
  EXPECT_EQ(it.get_draw_stat(), REP);

  // A symbol has no person behind it, so here clear() does reset the item's own draw_stat.
  symbol_mid_sib s;
  s.draw_stat = REP;
  s.clear();
  EXPECT_EQ(s.get_draw_stat(), NOTDONE);
}

}  // namespace
