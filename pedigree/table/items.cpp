// Table items: the person item and the sixteen connecting symbols.
#include "pedout.h"
#include "pedtable.h"

namespace {

// The art of each symbol: CP437 bytes, rows top / middle / bottom.
const char ART_ABOVE_CHILD[] = "\x20\x20\x20" "\xC4\xC4\xC4" "\x20\x20\x20";
// The centre byte of each art's middle row equals the ch its class sets. Text output uses the art
// while draw tests ch, so the two must change together. Fertile and barren art differ in the right
// arm: C4 C5 C4 here against C4 B4 20 below.
const char ART_FIRST_LO_FERTILE[] = "\x20\xB3\x20" "\xC4\xC5\xC4" "\x20\xB3\x20";
const char ART_FIRST_LO_BARREN[] = "\x20\xB3\x20" "\xC4\xB4\x20" "\x20\xB3\x20";
const char ART_FIRST_HI[] = "\x20\x20\x20" "\x20\xC0\xC4" "\x20\xB3\x20";
const char ART_MIDDLE_LO_FERTILE[] = "\x20\x20\x20" "\xC4\xC1\xC4" "\x20\xB3\x20";
const char ART_MIDDLE_LO_BARREN[] = "\x20\x20\x20" "\xC4\xD9\x20" "\x20\xB3\x20";
const char ART_MIDDLE_HI[] = "\x20\xB3\x20" "\x20\xC3\xC4" "\x20\xB3\x20";
const char ART_LAST_HI[] = "\x20\xB3\x20" "\x20\xDA\xC4" "\x20\x20\x20";
const char ART_ONLY_FERTILE[] = "\x20\xB3\x20" "\x20\xC3\xC4" "\x20\xB3\x20";
const char ART_ONLY_BARREN[] = "\x20\xB3\x20" "\x20\xB3\x20" "\x20\xB3\x20";
const char ART_MANY_CHILDREN[] = "\x20\xB3\x20" "\xC4\xB4\x20" "\x20\xB3\x20";
const char ART_ONLY_CHILD[] = "\x20\x20\x20" "\xC4\xBF\x20" "\x20\xB3\x20";
const char ART_BAR[] = "\x20\xB3\x20" "\x20\xB3\x20" "\x20\xB3\x20";
const char ART_FIRST_SIB[] = "\x20\xB3\x20" "\x20\xC0\xC4" "\x20\x20\x20";
const char ART_MID_SIB[] = "\x20\xB3\x20" "\x20\xC3\xC4" "\x20\xB3\x20";
const char ART_LAST_SIB[] = "\x20\x20\x20" "\x20\xDA\xC4" "\x20\xB3\x20";

// The centre characters that the marriage pieces test.
const char CH_B3 = '\xB3';
const char CH_B4 = '\xB4';
const char CH_BF = '\xBF';
const char CH_C0 = '\xC0';
const char CH_C1 = '\xC1';
const char CH_C3 = '\xC3';
const char CH_C4 = '\xC4';
const char CH_C5 = '\xC5';
const char CH_D9 = '\xD9';
const char CH_DA = '\xDA';

// 0.3 in single precision, where a marriage piece turns.
const float TURN = 0.3f;

}  // namespace

// ---- table_item ----

table_item::table_item(float dropping) : draw_stat(NOTDONE), ver_drop(dropping) {}

table_item::~table_item() {}

void table_item::clear() { draw_stat = NOTDONE; }

short table_item::is_a_person() { return 0; }

// ---- person_ptr ----

person_ptr::person_ptr(tab_person* p) : table_item(-1), ptr(p) {}

// Passes length on with its sign, so a negative one keeps the right end of a long text. The centre
// position is ignored, since a person's text is not built around one.
void person_ptr::print(char* s, short line, short length, short midx, short midy) {
  ptr->print(s, line, length);
}

void person_ptr::draw(gr_table_output_device* dev) {
  short d = ptr->get_diag();
  // Integer division clears the last two digits: 345 becomes 300, 100 stays 100 and 99 becomes 0.
  if (dev->no_diag) d = static_cast<short>(d / 100 * 100);
  const char* label = dev->inset ? ptr->get_inset_str() : nullptr;
  char g = ptr->get_gender();
  // The unsex setting is tested first, so it turns males into diamonds too; letters other than 'M'
  // and 'X' end up as circles.
  if (dev->unsex || g == 'X')
    dev->draw_diamond(d, label);
  else if (g == 'M')
    dev->draw_square(d, label);
  else
    dev->draw_circle(d, label);
}

void person_ptr::clear() { ptr->clear(); }

short person_ptr::is_a_person() { return 1; }

// ---- symbol ----

symbol::symbol(float dropping) : table_item(dropping), ch(' '), str("         ") {}

// Stretches the nine art characters over a larger cell: line midy and column midx take the centre
// ones, and the outer ones repeat around them. With ART_ONLY_CHILD, length 5, midx 2 and line
// equal to midy, s becomes C4 C4 BF and two blanks. s must hold length + 1 bytes.
void symbol::print(char* s, short line, short length, short midx, short midy) {
  const char* r = str + (line < midy ? 0 : line == midy ? 3 : 6);
  short i = 0;
  while (i < midx && i < length) s[i++] = r[0];
  // With midx at or beyond length, the left character has already filled the field and the centre
  // is dropped.
  if (i < length) s[i++] = r[1];
  while (i < length) s[i++] = r[2];
  s[i] = '\0';
}

// In pieces with a right arm, the value given to symbol is the height at which draw places that
// arm: 0.5 here, TURN in the high marriage halves. Keep the two equal when changing either.
symbol_above_child::symbol_above_child() : symbol(0.5f) {
  ch = CH_C4;
  str = ART_ABOVE_CHILD;
}

// The first and third arguments are heights, the second and fourth positions across, with 0 at the
// right edge and 1 at the left. This one is a horizontal line at mid-height.
void symbol_above_child::draw(gr_table_output_device* dev) { dev->draw(0.5f, 0, 0.5f, 1, 1); }

symbol_first_marriage_lo_half::symbol_first_marriage_lo_half(short fertile)
    : symbol(fertile ? 0.5f : -1.0f) {
  ch = fertile ? CH_C5 : CH_B4;
  str = fertile ? ART_FIRST_LO_FERTILE : ART_FIRST_LO_BARREN;
}

void symbol_first_marriage_lo_half::draw(gr_table_output_device* dev) {
  dev->draw(0, 0.5f, 1, 0.5f, 1);
  dev->draw(TURN, 0.5f, TURN, 1, 1);
  // The fertile argument is not stored; ch is its only record. The right arm leaves at 0.5, while
  // the left arm sits at TURN.
  if (ch == CH_C5) dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_first_marriage_hi_half::symbol_first_marriage_hi_half() : symbol(TURN) {
  ch = CH_C0;
  str = ART_FIRST_HI;
}

void symbol_first_marriage_hi_half::draw(gr_table_output_device* dev) {
  dev->draw(TURN, 0.5f, 1, 0.5f, 1);
  // This right arm lies at the height of the low halves' left arm, so a high half and a low half
  // to its right join without a step.
  dev->draw(TURN, 0.5f, TURN, 0, 1);
}

symbol_middle_marriage_lo_half::symbol_middle_marriage_lo_half(short fertile)
    : symbol(fertile ? 0.5f : -1.0f) {
  ch = fertile ? CH_C1 : CH_D9;
  str = fertile ? ART_MIDDLE_LO_FERTILE : ART_MIDDLE_LO_BARREN;
}

void symbol_middle_marriage_lo_half::draw(gr_table_output_device* dev) {
  dev->draw(TURN, 0.5f, 1, 0.5f, 1);
  dev->draw(TURN, 0.5f, TURN, 1, 1);
  if (ch == CH_C1) dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_middle_marriage_hi_half::symbol_middle_marriage_hi_half() : symbol(TURN) {
  ch = CH_C3;
  str = ART_MIDDLE_HI;
}

void symbol_middle_marriage_hi_half::draw(gr_table_output_device* dev) {
  // The vertical spans the full height, unlike in the first and last high halves, so the line
  // continues past this marriage both ways.
  dev->draw(0, 0.5f, 1, 0.5f, 1);
  dev->draw(TURN, 0.5f, TURN, 0, 1);
}

symbol_last_marriage_lo_half::symbol_last_marriage_lo_half(short fertile)
    : symbol(fertile ? 0.5f : -1.0f) {
  // Same characters, art and segments as the middle low half; a change to one usually belongs in
  // both.
  ch = fertile ? CH_C1 : CH_D9;
  str = fertile ? ART_MIDDLE_LO_FERTILE : ART_MIDDLE_LO_BARREN;
}

void symbol_last_marriage_lo_half::draw(gr_table_output_device* dev) {
  dev->draw(TURN, 0.5f, 1, 0.5f, 1);
  dev->draw(TURN, 0.5f, TURN, 1, 1);
  if (ch == CH_C1) dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_last_marriage_hi_half::symbol_last_marriage_hi_half() : symbol(TURN) {
  ch = CH_DA;
  str = ART_LAST_HI;
}

void symbol_last_marriage_hi_half::draw(gr_table_output_device* dev) {
  dev->draw(TURN, 0.5f, TURN, 0, 1);
  // Covers heights 0 to TURN, the part that the first high half leaves out.
  dev->draw(0, 0.5f, TURN, 0.5f, 1);
}

symbol_only_marriage::symbol_only_marriage(short fertile) : symbol(0.5f) {
  ch = fertile ? CH_C3 : CH_B3;
  str = fertile ? ART_ONLY_FERTILE : ART_ONLY_BARREN;
}

void symbol_only_marriage::draw(gr_table_output_device* dev) {
  dev->draw(0, 0.5f, 1, 0.5f, 1);
  if (ch == CH_C3) dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_many_children::symbol_many_children() : symbol(-1.0f) {
  ch = CH_B4;
  str = ART_MANY_CHILDREN;
}

void symbol_many_children::draw(gr_table_output_device* dev) {
  dev->draw(0, 0.5f, 1, 0.5f, 1);
  // The arm goes left, the mirror image of the fertile only marriage, whose arm goes right.
  dev->draw(0.5f, 0.5f, 0.5f, 1, 1);
}

symbol_only_child::symbol_only_child() : symbol(-1.0f) {
  ch = CH_BF;
  str = ART_ONLY_CHILD;
}

void symbol_only_child::draw(gr_table_output_device* dev) {
  // Stops at mid-height, where the arm turns left, and so forms the corner BF; the many-children
  // piece runs the full height instead.
  dev->draw(0, 0.5f, 0.5f, 0.5f, 1);
  dev->draw(0.5f, 0.5f, 0.5f, 1, 1);
}

symbol_between_spouses_lo_half::symbol_between_spouses_lo_half() : symbol(0) {
  ch = CH_B3;
  str = ART_BAR;
}

// The three bar pieces share ch, art and this call, so they look alike in text and drawing.
void symbol_between_spouses_lo_half::draw(gr_table_output_device* dev) { dev->draw_loopable_line(); }

symbol_between_spouses_hi_half::symbol_between_spouses_hi_half() : symbol(0) {
  ch = CH_B3;
  str = ART_BAR;
}

void symbol_between_spouses_hi_half::draw(gr_table_output_device* dev) { dev->draw_loopable_line(); }

symbol_between_sibs::symbol_between_sibs() : symbol(0) {
  ch = CH_B3;
  str = ART_BAR;
}

void symbol_between_sibs::draw(gr_table_output_device* dev) { dev->draw_loopable_line(); }

symbol_first_sib::symbol_first_sib() : symbol(0.5f) {
  ch = CH_C0;
  str = ART_FIRST_SIB;
}

void symbol_first_sib::draw(gr_table_output_device* dev) {
  // The half from 0.5 to 1 is the bar in the top row of ART_FIRST_SIB.
  dev->draw(0.5f, 0.5f, 1, 0.5f, 1);
  dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_mid_sib::symbol_mid_sib() : symbol(0.5f) {
  ch = CH_C3;
  str = ART_MID_SIB;
}

void symbol_mid_sib::draw(gr_table_output_device* dev) {
  dev->draw(0, 0.5f, 1, 0.5f, 1);
  dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}

symbol_last_sib::symbol_last_sib() : symbol(0.5f) {
  ch = CH_DA;
  str = ART_LAST_SIB;
}

void symbol_last_sib::draw(gr_table_output_device* dev) {
  // The half from 0 to 0.5 is the bar in the art's bottom row, the opposite half to the first
  // sib's.
  dev->draw(0, 0.5f, 0.5f, 0.5f, 1);
  dev->draw(0.5f, 0.5f, 0.5f, 0, 1);
}
