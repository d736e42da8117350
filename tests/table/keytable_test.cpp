// The key table and its key file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "case_names.h"
#include "error_capture.h"
#include "keytable.h"
#include "table_support.h"

namespace {

// Writes text to a temporary file and reads it into a key table.
struct key_run {
  // A run that could not open its file leaves result at -1, so a test can tell that from the 0
  // that input() returns for a bad key. The file is written in full and closed before it is opened
  // for reading. A short write clears the name, so a half-written key is not read by mistake.
  explicit key_run(const std::string& text, short mh = 12, short mw = 4) : kt(mh, mw) {
    char tmpl[] = "/tmp/kinloom_key_XXXXXX";
    int fd = mkstemp(tmpl);
    name = tmpl;
    if (fd >= 0) {
      if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) name.clear();
      close(fd);
    }
    if (f.open(name.c_str(), "r")) result = kt.input(f);
  }
  ~key_run() {
    f.close();
    std::remove(name.c_str());
  }
  // The text of the string item in cell (r, 2); "-" when there is none.
  std::string text(short r) {
    // The title stands in row 0 and key line i in row 2 * i. The cast gives null for an empty cell
    // as well as for an item of another kind, so both read as "-", while an item with an empty
    // text reads as "".
    auto* s = dynamic_cast<string_symbol*>(kt.get_item(r, 2));
    return s ? s->string : "-";
  }
  std::string name;
  // Members are built in this order, so the capture is in place before the table exists and before
  // the constructor body reads the file.
  error_capture cap;
  keytable kt;
  data_file f;
  short result = -1;
};

// Without a title the first key line still goes to row 2 and row 0 stays empty. Line i takes
// people[i - 1], so the person in row 4 is people[1].
TEST(KeyFile, TwoKeyLinesWithoutTitle) {
  key_run k("1 Affected\n2 Carrier\n");
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.cap.count(), 0u);
  EXPECT_EQ(k.text(0), "-");
  EXPECT_EQ(k.kt.get_item(0, 2), nullptr);
  EXPECT_EQ(k.text(2), "Affected");
  EXPECT_EQ(k.text(4), "Carrier");
  EXPECT_EQ(k.kt.get_hi_gen(), 2);
  EXPECT_EQ(k.kt.get_max_posy(), 3);
  auto* p = dynamic_cast<person_ptr*>(k.kt.get_item(4, 0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ptr, &k.kt.people[1]);
  EXPECT_EQ(p->ptr->get_gender(), 'M');
  EXPECT_EQ(p->ptr->get_diag(), 2);
  recording_device dev;
  k.kt.get_item(2, 0)->draw(&dev);
  k.kt.get_item(2, 2)->draw(&dev);
  EXPECT_EQ(dev.calls, (std::vector<std::string>{"square(1,null)", "print(Affected,0)"}));
}

// A CRLF file reads as its LF form: no CR in the title or the texts, and
// an empty CRLF line ends the key.
TEST(KeyFile, CrlfLinesReadAsLfLines) {
  key_run k("Key\r\n1 Affected\r\n2 Carrier\r\n\r\n3 Not read\r\n");
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.cap.count(), 0u);
  EXPECT_EQ(k.text(0), "Key");
  EXPECT_EQ(k.text(2), "Affected");
  EXPECT_EQ(k.text(4), "Carrier");
  EXPECT_EQ(k.kt.get_hi_gen(), 2);
}

// Only one CR goes; a line of exactly 120 characters takes its CRLF along.
TEST(KeyFile, OneCrDroppedAndA120CharacterCrlfLine) {
  std::string desc(118, 'd');  // "1 " and 118 characters: 120
  key_run k("1 " + desc + "\r\n2 two\r\r\n");
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.text(2), desc.substr(0, 80));
  EXPECT_EQ(k.text(4), "two\r");
  EXPECT_EQ(k.kt.get_hi_gen(), 2);
}

// A code with nothing but a CR after it has no description.
TEST(KeyFile, CodeAndCrIsBadFormat) {
  key_run k("1 one\r\n2\r\n");
  EXPECT_EQ(k.result, 0);
  ASSERT_EQ(k.cap.count(), 1u);
  EXPECT_EQ(k.cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(k.cap.messages()[0], "Bad key line format: 2\r\n");
}

// Eleven key lines are the most that are read: the last stands in row 22. Further lines are no
// error. They stay unread in the file, which the fgets at the end shows by getting the twelfth.
TEST(KeyFile, TitleAndTwelveLines) {
  std::string text = "Key to the symbols\n";
  for (int i = 1; i <= 12; i++) text += std::to_string(i) + " meaning " + std::to_string(i) + "\n";
  key_run k(text);
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.text(0), "Key to the symbols");
  for (short i = 1; i <= 11; i++) {
    EXPECT_EQ(k.text(2 * i), "meaning " + std::to_string(i));
    EXPECT_EQ(k.kt.people[i - 1].get_diag(), i);
  }
  EXPECT_EQ(k.kt.get_hi_gen(), 11);
  // The twelfth line was not read.
  char buf[128];
  ASSERT_NE(k.f.fgets(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "12 meaning 12\n");
}

// The 0 is kept as part of the title text. The highest generation counts key lines, not codes, so
// the single line with code 3 gives 1.
TEST(KeyFile, FirstLineWithCodeZeroIsATitle) {
  key_run k("0 Unaffected\n3 Hatched\n");
  ASSERT_EQ(k.result, 1);
  EXPECT_EQ(k.text(0), "0 Unaffected");
  EXPECT_EQ(k.text(2), "Hatched");
  EXPECT_EQ(k.kt.get_hi_gen(), 1);
}

TEST(KeyFile, EmptyFirstLineGivesAnEmptyTitle) {
  key_run k("\n5 Five\n");
  ASSERT_EQ(k.result, 1);
  EXPECT_EQ(k.text(0), "");
  EXPECT_EQ(k.text(2), "Five");
}

// Blanks before the code and any run of blanks or a tab after it are skipped, but blanks inside
// the text are kept. The line after the empty one would have filled row 8.
TEST(KeyFile, EmptyLineEndsTheKey) {
  key_run k("  1 one\n2\ttwo words\n3    three\n\n4 four\n");
  ASSERT_EQ(k.result, 1);
  EXPECT_EQ(k.kt.get_hi_gen(), 3);
  EXPECT_EQ(k.text(2), "one");
  EXPECT_EQ(k.text(4), "two words");
  EXPECT_EQ(k.text(6), "three");
  EXPECT_EQ(k.kt.get_item(8, 0), nullptr);
}

// Removing the line end must not cost the last character when there is no newline to remove.
TEST(KeyFile, LastLineWithoutNewline) {
  key_run k("1 one\n2 two");
  ASSERT_EQ(k.result, 1);
  EXPECT_EQ(k.text(4), "two");
}

// The key line has 2 + 110 = 112 characters, under the 120 read at once, so it is the text that is
// cut here and not the line.
TEST(KeyFile, LongTextsAreCutAt80) {
  std::string t(100, 'T'), d(110, 'd');
  key_run k(t + "\n7 " + d + "\n");
  ASSERT_EQ(k.result, 1);
  EXPECT_EQ(k.text(0), std::string(80, 'T'));
  EXPECT_EQ(k.text(2), std::string(80, 'd'));
}

// The cut at 80 bytes keeps whole UTF-8 characters; Latin-1 text is cut at
// 80 bytes, an é (0xE9) as the 80th included.
TEST(KeyFile, CutsAt80KeepWholeCharacters) {
  std::string t = std::string(79, 'T') + "\xC3\xA9" "x";
  std::string d = std::string(79, 'd') + "\xE9" "x";
  key_run k(t + "\n7 " + d + "\n");
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.text(0), std::string(79, 'T'));
  EXPECT_EQ(k.text(2), std::string(79, 'd') + "\xE9");
}

// Lines of exactly 120 characters are whole lines: their newline does not
// come back as an empty line that would end the key (or stand for a
// missing key line after the title).
TEST(KeyFile, LinesOfTheFullLengthAreReadWhole) {
  std::string title(120, 'T');
  std::string first = "1 " + std::string(118, 'a');
  key_run k(title + "\n" + first + "\n2 two\n3 " + std::string(118, 'c') + "\n4 four\n");
  ASSERT_EQ(k.result, 1) << k.cap.all();
  EXPECT_EQ(k.cap.count(), 0u);
  EXPECT_EQ(k.text(0), std::string(80, 'T'));
  EXPECT_EQ(k.text(2), std::string(80, 'a'));
  EXPECT_EQ(k.text(4), "two");
  EXPECT_EQ(k.text(6), std::string(80, 'c'));
  EXPECT_EQ(k.text(8), "four");
  EXPECT_EQ(k.kt.get_hi_gen(), 4);
}

// A line of 121 characters still gives its last character as the next line.
TEST(KeyFile, LineOneCharacterTooLong) {
  // The line has 2 + 119 = 121 characters. The first 120 make a valid key line, and the remaining
  // "a" with its newline is then read as a second one without a code.
  key_run k("1 " + std::string(119, 'a') + "\n");
  EXPECT_EQ(k.result, 0);
  EXPECT_EQ(k.cap.all(), "Bad key line format: a\n");
}

// One faulty key file with the single report it must give. The code tells the stages apart: 1 for
// the first line, 2 for the second line, 3 for a line that does not parse.
struct bad_key {
  const char* name;
  std::string text;
  short code;
  std::string message;
  short entries;  // key entries read before the failure
};

void PrintTo(const bad_key& c, std::ostream* os) { *os << c.name; }

class BadKeyFileTest : public ::testing::TestWithParam<bad_key> {};

TEST_P(BadKeyFileTest, Reported) {
  const auto& c = GetParam();
  key_run k(c.text);
  EXPECT_EQ(k.result, 0);
  ASSERT_EQ(k.cap.count(), 1u);
  EXPECT_EQ(k.cap.codes()[0], c.code);
  EXPECT_EQ(k.cap.messages()[0], c.message);
  short n = 0;
  // Entries stand in even rows from 2 on, as row 0 belongs to the title. Those read before the bad
  // line stay in the table.
  for (short r = 2; r < k.kt.max_h; r += 2)
    if (k.kt.get_item(r, 0)) n++;
  EXPECT_EQ(n, c.entries);
}

// The format report quotes the line as read, with its newline. In the overlong case 2 + 150 = 152
// characters less the 120 already read leave the 32 in the message. The names become test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, BadKeyFileTest,
    ::testing::Values(
        bad_key{"Empty", "", 1, "Could not read first line of key file", 0},
        bad_key{"TitleOnly", "Title only\n", 2, "Could not read second line of key file", 0},
        bad_key{"CodeOnly", "1 one\n2\n", 3, "Bad key line format: 2\n", 1},
        bad_key{"CodeAndBlanks", "1 one\n2   \n", 3, "Bad key line format: 2   \n", 1},
        bad_key{"NoCode", "Title\nno code here\n", 3, "Bad key line format: no code here\n", 0},
        bad_key{"CodeTooLarge", "1 one\n70000 big\n", 3, "Bad key line format: 70000 big\n", 1},
        // A line of more than 120 characters: its rest is read as the next
        // line, which has no code.
        bad_key{"OverlongLine", "1 " + std::string(150, 'x') + "\n", 3,
                "Bad key line format: " + std::string(32, 'x') + "\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Key line i needs generation i, and a table of two has only 0 and 1. The first line fits and the
// second is refused.
TEST(KeyFile, TooFewRowsForTheKey) {
  key_run k("1 one\n2 two\n3 three\n", 2, 4);
  EXPECT_EQ(k.result, 0);
  EXPECT_EQ(k.cap.all(), "Too few rows in table (2)");
}

// A file that was never opened gives the same report as an empty one.
TEST(KeyFile, ClosedFileIsAReadFailure) {
  error_capture cap;
  keytable kt(12, 4);
  data_file f;
  EXPECT_EQ(kt.input(f), 0);
  EXPECT_EQ(cap.all(), "Could not read first line of key file");
}

}  // namespace
