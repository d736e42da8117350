// The drawable person: the text of its cell lines, clearing its layout
// state, deep copies; and the drawable pedigree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "error_capture.h"
#include "model_support.h"
#include "pedigree.h"

namespace {

// One row of the table for print(buf, l, length). l picks the line: 0 is the ID and gender, 1 and
// up are the text lines. The sign of length picks which end survives a cut: positive keeps the
// left end, negative the right. expected must be exactly |length| bytes long, filling blanks
// included.
struct print_case {
  const char* name;
  const char* id;      // null: no ID
  char gender;
  const char* line1;   // first text line; null: none
  short l;
  short length;
  std::string expected;
};

void PrintTo(const print_case& c, std::ostream* os) { *os << c.name; }

std::string blanks(size_t n) { return std::string(n, ' '); }

std::vector<print_case> print_cases() {
  const std::string id19(19, 'a'), id18(18, 'b');
  // The rows hold bare c_str() pointers that are read when the tests run, long after this function
  // has returned. Static strings keep those two IDs alive; pointers into the locals would dangle.
  static std::string s19, s18;
  s19 = id19;
  s18 = id18;
  // The gender needs two free bytes, a blank and the letter: an 18-byte ID in a field of 20 gets
  // both, a 19-byte ID only the blank. In a right-end cut, leading zeros give way to blanks, but
  // not always one for one: 001005 at -3 keeps 005 and prints one blank, 5 and a filling blank,
  // while 0012 at -4 prints two blanks and 12. An ID with a dash keeps its zeros.
  return {
      {"id_gender_after_blank", "12", 'M', nullptr, 0, 20, "12 M" + blanks(16)},
      {"id_19_no_room_for_gender", s19.c_str(), 'F', nullptr, 0, 20, id19 + " "},
      {"id_18_gender_last", s18.c_str(), 'F', nullptr, 0, 20, id18 + " F"},
      {"long_id_left_end", "ABCDEF", 'M', nullptr, 0, 3, "ABC"},
      {"id_just_fits_no_gender", "ABC", 'M', nullptr, 0, 3, "ABC"},
      {"id_one_short_no_gender", "AB", 'M', nullptr, 0, 3, "AB "},
      {"id_two_short_gender", "A", 'X', nullptr, 0, 3, "A X"},
      {"right_zeros_blank_then_drop", "001005", 'M', nullptr, 0, -3, " 5 "},
      {"right_one_zero", "001012", 'M', nullptr, 0, -3, " 12"},
      {"right_no_zero", "001123", 'M', nullptr, 0, -3, "123"},
      {"right_short_id_left", "12", 'M', nullptr, 0, -3, "12 "},
      {"right_dash_keeps_zeros", "A-0012", 'M', nullptr, 0, -4, "0012"},
      {"right_all_zeros", "0000", 'M', nullptr, 0, -4, blanks(4)},
      {"right_exact_length", "0012", 'F', nullptr, 0, -4, "  12"},
      {"right_wide_zero_run", "00000007", 'F', nullptr, 0, -6, "   7  "},
      {"null_id", nullptr, 'M', nullptr, 0, 5, " M   "},
      {"text_null_blank", "A", 'M', nullptr, 3, 20, blanks(20)},
      {"text_right_end", "A", 'M', "abcdefgh", 1, -5, "defgh"},
      {"text_left_end", "A", 'M', "abcdefgh", 1, 5, "abcde"},
      {"text_short_left", "A", 'M', "abc", 1, -5, "abc  "},
      {"text_short_positive", "A", 'M', "abc", 1, 6, "abc   "},
      {"width_zero_id", "12", 'M', nullptr, 0, 0, ""},
      {"width_zero_text", "12", 'M', "abc", 1, 0, ""},
      {"line_out_of_range", "12", 'M', "abc", 11, 4, blanks(4)},
      // Cuts keep whole UTF-8 characters, blanks filling the field; Latin-1
      // text is cut at the byte count.
      {"text_utf8_left_cut", "A", 'M', "Marie-H\xC3\xA9l\xC3\xA8ne Lema\xC3\xAEtre", 1, 20,
       "Marie-H\xC3\xA9l\xC3\xA8ne Lema "},
      {"text_latin1_e_acute_at_the_cut", "A", 'M', "Maria dos Carmo Jos\xE9 Silva", 1, 20,
       "Maria dos Carmo Jos\xE9"},
      {"text_latin1_e_acute_at_the_end", "A", 'M', "Jos\xE9", 1, -4, "Jos\xE9"},
      {"text_utf8_right_cut", "A", 'M', "\xC3\xA9" "abcd", 1, -5, "abcd "},
      {"text_latin1_right_cut", "A", 'M', "\xE9" "abcd", 1, -4, "abcd"},
      {"id_utf8_left_cut", "J\xC3\xA9r\xC3\xB4me", 'M', nullptr, 0, 2, "J "},
      {"id_utf8_left_whole", "J\xC3\xA9r\xC3\xB4me", 'M', nullptr, 0, 4, "J\xC3\xA9r"},
      {"id_utf8_right_cut", "\xC3\xA9" "0012", 'M', nullptr, 0, -5, "  12 "},
      {"id_latin1_right_cut", "x\xE9" "0012", 'M', nullptr, 0, -5, "\xE9" "0012"},
  };
}

class PrintTable : public ::testing::TestWithParam<print_case> {};

TEST_P(PrintTable, Line) {
  const print_case& c = GetParam();
  tab_person t;
  if (c.id) t.id = c.id;
  t.gender = c.gender;
  // Text lines count from 1 in print but from 0 in the array, so lines[0] is what l = 1 prints.
  if (c.line1) t.lines[0] = strdup(c.line1);
  size_t w = c.length < 0 ? -c.length : c.length;
  // Exactly w + 1 bytes on the heap, so that a write past them is caught
  // under AddressSanitizer.
  char* buf = static_cast<char*>(std::malloc(w + 1));
  t.print(buf, c.l, c.length);
  EXPECT_EQ(std::string(buf), c.expected);
  // Width is counted in bytes, not characters. In text_utf8_left_cut the kept text reaches 19
  // bytes and the next letter needs two, so a blank takes byte 20. As the text already equals
  // expected, this also checks that the row itself has the right length.
  EXPECT_EQ(std::strlen(buf), w);
  std::free(buf);
}

INSTANTIATE_TEST_SUITE_P(TabPerson, PrintTable, ::testing::ValuesIn(print_cases()),
                         [](const ::testing::TestParamInfo<print_case>& i) {
                           return std::string(i.param.name);
                         });

// An ID far longer than the field must not overrun an 11-byte buffer, whichever end is kept. With
// nothing but sevens both ends look alike and no zeros are blanked; the table is what tells the
// ends apart.
TEST(TabPerson, PrintLongIdRight) {
  std::string id(5000, '7');
  tab_person t;
  t.id = id.c_str();
  char buf[11];
  t.print(buf, 0, -10);
  EXPECT_EQ(std::string(buf), std::string(10, '7'));
  t.print(buf, 0, 10);
  EXPECT_EQ(std::string(buf), std::string(10, '7'));
}

// Without arguments print writes eleven lines to stdout, the ID line and ten text lines, each 79
// wide plus a newline: "P1 F" is 4 bytes and 75 blanks. lines[1] comes out as the third line
// because the ID line is first.
TEST(TabPerson, PrintAllLines) {
  tab_person t;
  t.id = "P1";
  t.gender = 'F';
  t.lines[1] = strdup("second");
  testing::internal::CaptureStdout();
  t.print();
  std::string out = testing::internal::GetCapturedStdout();
  std::string want = "P1 F" + blanks(75) + "\n" + blanks(79) + "\n" + "second" + blanks(73) + "\n";
  for (int i = 3; i <= 10; i++) want += blanks(79) + "\n";
  EXPECT_EQ(out, want);
}

TEST(TabPerson, Construction) {
  tab_person t;
  EXPECT_EQ(t.posy, -1);
  EXPECT_EQ(t.gennum, 0);
  EXPECT_EQ(t.get_draw_stat(), NOTDONE);
  EXPECT_EQ(t.get_inset_str(), nullptr);
  for (short i = 0; i < NUM_TEXT_LINES; i++) EXPECT_EQ(t.lines[i], nullptr);
  EXPECT_EQ(t.get_gender(), 'X');
  // One call sets both the diagnosis and the gender.
  t.set_diag(21, 'M');
  EXPECT_EQ(t.get_diag(), 21);
  EXPECT_EQ(t.get_gender(), 'M');
  t.set_draw_stat(SEEDDONE);
  EXPECT_EQ(t.get_draw_stat(), SEEDDONE);
  EXPECT_EQ(NOTDONE, 0);
  EXPECT_EQ(SEEDDONE, 1);
  EXPECT_EQ(DONE, 2);
  EXPECT_EQ(REP, 3);
}

// Clear through the male partner only.
TEST(TabPerson, ClearResetsStateAndAMansMatings) {
  // F is the father in two matings, one with M and one with W, so clearing him has to reach more
  // than his first slot.
  tab_pedigree p(4);
  fill(p, {{"F", 'M', "", ""}, {"M", 'F', "", ""}, {"W", 'F', "", ""},
           {"A", 'M', "F", "M"}, {"B", 'F', "F", "W"}});
  error_capture cap;
  ASSERT_EQ(p.do_pointers(), 1);
  tab_person* f = p.member(0);
  tab_person* mo = p.member(1);
  // Matings are shared objects: the mark set here through F is the one read through M further
  // down.
  for (short j = 0; j < f->get_numspo(); j++) f->get_mating(j)->set_stat(1);
  mo->posy = 2;
  mo->gennum = 3;
  mo->width = 5;
  mo->set_draw_stat(REP);
  mo->clear();
  EXPECT_EQ(mo->posy, -1);
  EXPECT_EQ(mo->gennum, 0);
  EXPECT_EQ(mo->width, 5);  // the block width is left alone
  EXPECT_EQ(mo->get_draw_stat(), NOTDONE);
  EXPECT_EQ(mo->get_mating(0)->get_stat(), 1);  // a woman leaves the marks
  f->clear();
  EXPECT_EQ(f->get_mating(0)->get_stat(), 0);
  EXPECT_EQ(f->get_mating(1)->get_stat(), 0);

  // F's own clear has just removed the marks, so they are set again to show that clear_draw_data
  // resets matings as well as persons.
  for (short j = 0; j < f->get_numspo(); j++) f->get_mating(j)->set_stat(1);
  for (short i = 0; i < p.size(); i++) p.member(i)->set_draw_stat(SEEDDONE);
  p.clear_draw_data();
  for (short i = 0; i < p.size(); i++) EXPECT_EQ(p.member(i)->get_draw_stat(), NOTDONE);
  EXPECT_EQ(f->get_mating(0)->get_stat(), 0);
  EXPECT_EQ(f->get_mating(1)->get_stat(), 0);
}

// Copies must own their texts. Both ways of copying are tried, by assignment over a person that
// already has texts and by copy constructor.
TEST(TabPerson, DeepIndependentCopies) {
  tab_person* src = new tab_person;
  src->id = "S";
  src->fid = "SF";
  src->mid = "SM";
  src->gender = 'F';
  src->diag = 3;
  src->posy = 6;
  src->gennum = 2;
  src->width = 9;
  src->set_draw_stat(REP);
  src->inset_str = strdup("in");
  src->lines[0] = strdup("one");
  src->lines[9] = strdup("ten");

  tab_person dst;
  // Slot 4 is filled here but null in the source, so the assignment has to empty it rather than
  // skip null lines.
  dst.lines[4] = strdup("old five");
  dst.inset_str = strdup("old inset");
  dst.width = 1;
  dst = *src;
  tab_person made(*src);
  // The source goes before any check, so a copy that merely shared its pointers would be reading
  // freed memory below.
  delete src;

  for (tab_person* t : {&dst, &made}) {
    EXPECT_STREQ(t->get_id(), "S");
    EXPECT_STREQ(t->get_father_id(), "SF");
    EXPECT_STREQ(t->get_mother_id(), "SM");
    EXPECT_EQ(t->get_gender(), 'F');
    EXPECT_EQ(t->get_diag(), 3);
    EXPECT_EQ(t->posy, 6);
    EXPECT_EQ(t->gennum, 2);
    EXPECT_EQ(t->get_draw_stat(), NOTDONE);  // not copied
    EXPECT_STREQ(t->get_inset_str(), "in");
    EXPECT_STREQ(t->lines[0], "one");
    EXPECT_EQ(t->lines[4], nullptr);
    EXPECT_STREQ(t->lines[9], "ten");
  }
  EXPECT_EQ(dst.width, 1);  // not copied

  // Back to no texts.
  tab_person empty;
  // Null texts in the source must replace the existing ones, just as null IDs do.
  dst = empty;
  EXPECT_EQ(dst.get_inset_str(), nullptr);
  EXPECT_EQ(dst.lines[0], nullptr);
  dst = dst;
  EXPECT_EQ(dst.get_id(), nullptr);
}

// Members keep the order in which they were added, and which ignores case: "n" finds "N" at index
// 0, while an unknown ID gives -1. The test deletes neither person, since add_member hands them
// over to the pedigree.
TEST(TabPedigree, MembersAndNewType) {
  tab_pedigree p(2);
  tab_person* n = p.new_own_type();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->posy, -1);
  n->id = "N";
  EXPECT_EQ(p.add_member(n), 1);
  EXPECT_EQ(p.member(0), n);
  EXPECT_EQ(p.which("n"), 0);
  EXPECT_EQ(p.which("Q"), -1);
  // Added through a base pointer this time; the person has no ID, yet still counts as a member.
  data_object* d = new tab_person;
  EXPECT_EQ(p.add_member(d), 1);
  EXPECT_EQ(p.size(), 2);
}

}  // namespace
