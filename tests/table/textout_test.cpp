// The output driver and the text pedigree device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"
#include "error_capture.h"
#include "jtitems.h"
#include "keytable.h"
#include "table_support.h"
#include "temp_files.h"

namespace {

using lines = std::vector<std::string>;

// ---- the driver ----

// A device that records the driver's calls.
class script_device : public table_output_device {
 public:
  // Each section gets the same window of cells, with both ends included. In the initializers the
  // name outside the parentheses is the member and the one inside is the parameter.
  script_device(short sections, short r0, short r1, short c0, short c1)
      : table_output_device(0, 0), n(sections), r0(r0), r1(r1), c0(c0), c1(c1) {}
  // forkey is the second argument of output(), recorded to show that the driver passes it on.
  short get_no_sections(table&, short forkey) override {
    calls.push_back("sections(" + std::to_string(forkey) + ")");
    return n;
  }
  // The driver takes its loop bounds and steps from these members, so they have to be set before
  // it asks for the first cell.
  short set_section(short s, table&, short) override {
    calls.push_back("set(" + std::to_string(s) + ")");
    minr = r0;
    maxr = r1;
    rinc = 1;
    minc = c0;
    maxc = c1;
    cinc = 1;
    return 1;
  }
  // The driver has to store the current cell in row and col before the call, as well as pass it as
  // arguments.
  void draw_item(table&, short r, short c) override {
    EXPECT_EQ(row, r);
    EXPECT_EQ(col, c);
    calls.push_back(std::to_string(r) + "," + std::to_string(c));
  }
  short output_section(short s, table&) override {
    calls.push_back("out(" + std::to_string(s) + ")");
    return 1;
  }
  short finish_output() override {
    calls.push_back("finish");
    return 1;
  }
  short n, r0, r1, c0, c1;
  lines calls;
};

// With no sections nothing is set up or drawn, but finish_output still runs, so a device can rely
// on it for its closing work.
TEST(Driver, NoSections) {
  table t(2, 2);
  script_device d(0, 0, 4, 6, 6);
  EXPECT_EQ(d.output(t, 0), 0);
  EXPECT_EQ(d.calls, (lines{"sections(0)", "finish"}));
}

// The first row, 3, lies past the last, 2, so no cell is drawn, yet the section is still output
// and counted in the result.
TEST(Driver, EmptySectionIsStillFinished) {
  table t(2, 2);
  script_device d(1, 3, 2, 0, 0);
  EXPECT_EQ(d.output(t, 1), 1);
  EXPECT_EQ(d.calls, (lines{"sections(1)", "set(0)", "out(0)", "finish"}));
}

// The column runs fastest, and output returns the number of sections. The first window reaches row
// 4 and column 6, outside a table of 4 by 4 cells: the driver follows the device's bounds and does
// not compare them with the table.
TEST(Driver, CellsRowByRowLeftToRight) {
  table t(2, 2);
  script_device d(2, 0, 4, 6, 6);
  EXPECT_EQ(d.output(t, 0), 2);
  EXPECT_EQ(d.calls, (lines{"sections(0)", "set(0)", "0,6", "1,6", "2,6", "3,6", "4,6", "out(0)",
                            "set(1)", "0,6", "1,6", "2,6", "3,6", "4,6", "out(1)", "finish"}));
  script_device g(1, 1, 2, 3, 4);
  g.output(t, 0);
  EXPECT_EQ(g.calls, (lines{"sections(0)", "set(0)", "1,3", "1,4", "2,3", "2,4", "out(0)", "finish"}));
}

// The last row is the largest 16-bit short. A short counter tested with "not past the last row"
// could never get beyond 32767, so the loop has to stop without relying on that.
TEST(Driver, SectionAtTheLimitOfShortEnds) {
  table t(2, 2);
  script_device d(1, 32766, 32767, 0, 0);
  EXPECT_EQ(d.output(t, 0), 1);
  EXPECT_EQ(d.calls, (lines{"sections(0)", "set(0)", "32766,0", "32767,0", "out(0)", "finish"}));
}

// ---- the text pedigree ----

// A temporary file name, removed at the end.
struct temp_file {
  // mkstemp creates the file to reserve a unique name. The descriptor is closed at once because
  // the device under test opens the file by name.
  temp_file() {
    char tmpl[] = "/tmp/kinloom_tre_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    name = tmpl;
  }
  ~temp_file() { std::remove(name.c_str()); }
  std::string name;
};

// The file's lines (without their newlines).
lines split(const std::string& s) {
  // A newline ends a line and does not start another, so "a\nb\n" gives two lines. Empty lines are
  // kept, which lets the tests see an empty title, and a last line without a newline counts too.
  lines out;
  size_t p = 0;
  while (p < s.size()) {
    size_t e = s.find('\n', p);
    if (e == std::string::npos) e = s.size();
    out.push_back(s.substr(p, e - p));
    p = e + 1;
  }
  return out;
}

// Characters of a UTF-8 text.
size_t chars(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a three-byte line
  // character such as E2 94 8C counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

// Lays out f from root and writes the text pedigree; returns the file.
std::string write_tre(family& f, const std::string& root, short gens, short R, char* title,
                      std::vector<short> shown = {0}) {
  // R is the number of generations the table has room for. The family has to be linked already,
  // and shown lists the lines to select, by default just the ID line.
  table t(R, 20);
  for (short l : shown) t.set_t_line(l, 1);
  t.set_title(title);
  EXPECT_EQ(t.sort_table_from(f.root(root), 0), 1);
  temp_file out;
  {
    tre_file dev(out.name.c_str(), gens);
    // There is one section per table column, so the count is the highest position plus one: 3 for
    // a couple, whose partners stand in columns 0 and 2 with the gap in 1.
    EXPECT_EQ(dev.output(t, 0), t.get_max_posy() + 1);
    EXPECT_EQ(dev.save(), 1);
  }
  // Clearing also resets the drawing state kept in the persons, so the family can be laid out
  // again.
  t.clear();
  // The result is read before the destructor of the temporary file removes it.
  return slurp(out.name);
}

family couple() {
  return family({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}});
}

// The drawing lies on its side: generations run left to right and the table's columns become
// lines, the highest first. Each line has 20 characters for generation 0, 3 for the connector and
// 20 for generation 1, which makes 43.
TEST(TextPedigree, CoupleWithTwoChildren) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  std::string got = write_tre(f, "A", 6, 8, title);
  EXPECT_EQ(got, slurp(std::string(KINLOOM_TEST_DATA) + "/table/couple.tre"));
  lines l = split(got);
  ASSERT_EQ(l.size(), 4u);
  for (size_t i = 1; i < 4; i++) EXPECT_EQ(chars(l[i]), 43u) << i;
}

// The same file spelled out field by field: the title line, then columns
// 2, 1 and 0, each band line of generation 0, the connector and generation 1.
TEST(TextPedigree, CoupleWithTwoChildrenByteForByte) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  const std::string tee = "\xE2\x94\x9C", dash = "\xE2\x94\x80",
                    rtee = "\xE2\x94\xA4", top = "\xE2\x94\x8C", bottom = "\xE2\x94\x94";
  std::string dashes11;
  for (int i = 0; i < 11; i++) dashes11 += dash;
  std::string want = "\n";
  // The person cells are padded to 20 and the connector cells to 3, blanks at the line's end
  // included. The tee line adds up the same way: 8 blanks, the tee and 11 dashes make 20, then
  // dash, right tee and blank make 3.
  want += "B F" + std::string(17, ' ') + " " + top + dash + "C2 F" + std::string(16, ' ') + "\n";
  want += std::string(8, ' ') + tee + dashes11 + dash + rtee + " " + std::string(20, ' ') + "\n";
  want += "A M" + std::string(17, ' ') + " " + bottom + dash + "C1 M" + std::string(16, ' ') + "\n";
  EXPECT_EQ(write_tre(f, "A", 6, 8, title), want);
}

// Seven columns are written, 6 down to 0, with the second wife on top. Unlike with a single
// marriage, the eight places before each junction hold dashes, because the line goes on towards
// the other marriage. Column 3 separates the two marriages and is blank.
TEST(TextPedigree, TwoMarriagesWithoutTheOverheadRow) {
  family f({{"A", 'M', "", ""}, {"B1", 'F', "", ""}, {"B2", 'F', "", ""},
            {"S", 'M', "A", "B1"}, {"D", 'F', "A", "B2"}, {"E", 'M', "A", "B2"}});
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  lines l = split(write_tre(f, "A", 6, 8, title));
  auto field = [](const std::string& s) { return s + std::string(20 - s.size(), ' '); };
  std::string sp20(20, ' ');
  EXPECT_EQ(l, (lines{
                   "",
                   field("B2 F") + " ┌─" + field("E M"),
                   "────────┴───────────" + std::string("─┤ ") + sp20,
                   sp20 + " └─" + field("D F"),
                   sp20 + "   " + sp20,
                   field("B1 F") + "   " + sp20,
                   "────────┼───────────" + std::string("─┐ ") + sp20,
                   field("A M") + " └─" + field("S M"),
               }));
}

// Each person column takes three lines and the gap column one, so the file has 1 + 3 + 1 + 3 = 8
// lines. The upright beside C2 is repeated on each extra line to keep the bracket joined to the
// tee below; beside C1 the bracket has ended, so blanks follow.
TEST(TextPedigree, TitleAndSeveralLinesPerPerson) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  f["A"]->lines[0] = strdup("born 1901");
  f["C2"]->lines[1] = strdup("second");
  char title[] = "The title";
  // ID line and text lines 1 and 2: three band lines per person column.
  lines l = split(write_tre(f, "A", 6, 8, title, {0, 1, 2}));
  std::string sp20(20, ' ');
  auto field = [](const std::string& s) { return s + std::string(20 - s.size(), ' '); };
  EXPECT_EQ(l, (lines{
                   "The title",
                   field("B F") + " ┌─" + field("C2 F"),
                   sp20 + " │ " + sp20,
                   sp20 + " │ " + field("second"),
                   "        ├───────────" + std::string("─┤ ") + sp20,
                   field("A M") + " └─" + field("C1 M"),
                   field("born 1901") + "   " + sp20,
                   sp20 + "   " + sp20,
               }));
}

// With a single generation there is no connector field and no second person field, so the lines
// are 20 characters long. A sex other than M or F is printed as it is.
TEST(TextPedigree, OnePerson) {
  family f({{"SOLO", 'X', "", ""}});
  ASSERT_EQ(f.link(), 1);
  f["SOLO"]->lines[0] = strdup("alone");
  char title[] = "T";
  lines l = split(write_tre(f, "SOLO", 6, 8, title, {0, 1}));
  EXPECT_EQ(l, (lines{"T", "SOLO X" + std::string(14, ' '), "alone" + std::string(15, ' ')}));
}

// A name that the DAT reader cut at 20 bytes shows as written: UTF-8 cut
// before the character that did not fit, Latin-1 (an é at the line's end
// included) as Latin-1 characters.
TEST(TextPedigree, NamesCutByTheReaderShowAsWritten) {
  family f({{"SOLO", 'X', "", ""}});
  ASSERT_EQ(f.link(), 1);
  std::string dat = write_temp_file("kinloom_cut_names.dat",
                                    "P\nM,0\n,\nMarie-H\xC3\xA9l\xC3\xA8ne Lema\xC3\xAEtre\nJos\xE9\n\n");
  data_file in;
  ASSERT_EQ(in.open(dat.c_str(), "r"), 1);
  tab_person read;
  ASSERT_EQ(read.input(in), 1);
  f["SOLO"]->lines[0] = strdup(read.lines[0]);
  f["SOLO"]->lines[1] = strdup(read.lines[1]);
  char title[] = "T";
  lines l = split(write_tre(f, "SOLO", 6, 8, title, {1, 2}));
  EXPECT_EQ(l, (lines{"T", "Marie-H\xC3\xA9l\xC3\xA8ne Lema   ", "Jos\xC3\xA9" + std::string(16, ' ')}));
}

// Person columns are as high as the number of selected lines, here none, so columns 2 and 0
// vanish.
TEST(TextPedigree, NoLinesSelected) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  lines l = split(write_tre(f, "A", 6, 8, title, {}));
  // Only the gap column's one-line band is left.
  EXPECT_EQ(l, (lines{"", "        ├───────────" + std::string("─┤ ") + std::string(20, ' ')}));
}

// A chain of n generations: G0 .. G<n-1>, each with a wife W<k>.
family chain(int n) {
  // The parents of G<k> are G<k-1> and W<k-1>. The last wife has no child, and since linking makes
  // matings from children, she is married to nobody and does not appear in the drawing.
  std::vector<kin> m;
  for (int k = 0; k < n; k++) {
    std::string g = "G" + std::to_string(k);
    m.push_back({"W" + std::to_string(k), 'F', "", ""});
    m.push_back({g, 'M', k ? "G" + std::to_string(k - 1) : "", k ? "W" + std::to_string(k - 1) : ""});
  }
  return family(m);
}

// The device's second argument is the highest generation number to print, not a count: 2 keeps
// generations 0, 1 and 2. That gives 3 * 20 + 2 * 3 = 66 characters, ending with G2, while G3 is
// left out.
TEST(TextPedigree, GenerationsToPrintCutsTheDrawing) {
  family f = chain(4);  // generations 0 to 3
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  lines l = split(write_tre(f, "G0", 2, 8, title));
  ASSERT_EQ(l.size(), 4u);  // title, columns 2, 1, 0
  for (size_t i = 1; i < l.size(); i++) EXPECT_EQ(chars(l[i]), 66u) << l[i];
  EXPECT_EQ(l[3].substr(0, 4), "G0 M");
  EXPECT_EQ(l[3].substr(l[3].size() - 20), "G2 M" + std::string(16, ' '));
}

// The limit of 20 is above the highest generation, 11, so nothing is cut: 12 * 20 + 11 * 3 = 273
// characters.
TEST(TextPedigree, MoreThanTenGenerations) {
  family f = chain(12);
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  std::string got = write_tre(f, "G0", 20, 13, title);
  lines l = split(got);
  ASSERT_EQ(l.size(), 4u);
  // Twelve 20-character fields and eleven 3-character fields.
  for (size_t i = 1; i < l.size(); i++) EXPECT_EQ(chars(l[i]), 273u) << i;
  // Column 0 holds the men, each joined to his father by the lower corner of the bracket. An ID
  // such as G10 is one character longer, so the padding is taken from the actual length.
  std::string col0;
  for (int k = 0; k < 12; k++) {
    std::string id = "G" + std::to_string(k) + " M";
    col0 += id + std::string(20 - id.size(), ' ');
    if (k < 11) col0 += " └─";
  }
  EXPECT_EQ(l[3], col0);
  // Column 2 holds the wives, with blank connectors because none of them has parents here. The
  // last field is blank, as W11 is not drawn.
  std::string col2;
  for (int k = 0; k < 12; k++) {
    std::string id = k < 11 ? "W" + std::to_string(k) + " F" : "";
    col2 += id + std::string(20 - id.size(), ' ');
    if (k < 11) col2 += "   ";
  }
  EXPECT_EQ(l[1], col2);
}

// The title and seven columns make eight lines, so l[3] is column 4. It has a blank field in
// generation 0, then P as the upper child of the first couple and N as his daughter, and it ends
// at generation 2.
TEST(TextPedigree, RepPersonsAndDropLineRowsAreWrittenPlainly) {
  // Uncle and niece: the niece's second (REP) item is written like any other.
  family f({{"GP", 'M', "", ""}, {"GM", 'F', "", ""}, {"PW", 'F', "", ""}, {"U", 'M', "GP", "GM"},
            {"P", 'M', "GP", "GM"}, {"N", 'F', "P", "PW"}, {"K", 'M', "U", "N"}});
  ASSERT_EQ(f.link(), 1);
  char title[] = "";
  lines l = split(write_tre(f, "GP", 6, 8, title));
  ASSERT_EQ(l.size(), 8u);  // columns 6 .. 0
  EXPECT_EQ(l[3], std::string(20, ' ') + " ┌─" + "P M" + std::string(17, ' ') + " └─" + "N F" +
                      std::string(17, ' '));
}

// Persons' texts and the title are characters in the UTF-8 file: valid
// UTF-8 as it stands, any other text read as Latin-1; a field is 20
// characters, whatever their bytes, so the columns stay in line.
TEST(TextPedigree, PersonTextsAreCharactersInTheirFields) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  f["A"]->lines[0] = strdup("Z\xB3rich \xC4");  // Latin-1 bytes, not box drawing
  f["A"]->lines[1] = strdup("Gen\xC3\xA8ve");    // UTF-8 as read
  char title[] = "\xB3 title";
  lines l = split(write_tre(f, "A", 6, 8, title, {1, 2}));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "\xC2\xB3 title");
  EXPECT_EQ(l[4].substr(0, 22), "Z\xC2\xB3rich \xC3\x84" + std::string(12, ' '));
  EXPECT_EQ(l[5].substr(0, 21), "Gen\xC3\xA8ve" + std::string(14, ' '));
  for (size_t i = 1; i < l.size(); i++) EXPECT_EQ(chars(l[i]), 43u) << i;
}

// A long name is cut after its 20th character, never inside a letter.
TEST(TextPedigree, LongNamesAreCutAtTwentyCharacters) {
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  f["A"]->lines[0] = strdup("G\xC3\xBCnther M\xC3\xBCller-L\xC3\xBC" "denscheid");  // 27 characters
  f["B"]->lines[0] = strdup("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                            "\xC3\xA9\xC3\xA9\xC3\xA9");  // 11 two-byte letters
  f["C1"]->lines[0] = strdup("Fran\xE7oise Beaum\xE9nil-Lefebvre");  // Latin-1, 29 characters
  char title[] = "";
  std::string file = write_tre(f, "A", 6, 8, title, {1});
  lines l = split(file);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3], std::string("G\xC3\xBCnther M\xC3\xBCller-L\xC3\xBC" "den") + " \xE2\x94\x94\xE2\x94\x80" +
                       "Fran\xC3\xA7oise Beaum\xC3\xA9nil-");
  EXPECT_EQ(l[1].substr(0, 31), std::string("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                            "\xC3\xA9\xC3\xA9\xC3\xA9") + std::string(9, ' '));
  for (size_t i = 1; i < l.size(); i++) EXPECT_EQ(chars(l[i]), 43u) << i;
  // The whole file is valid UTF-8.
  EXPECT_TRUE(is_utf8(file.data(), file.size()));
}

// The failure is reported once, by the constructor. After that the device still runs through its
// one section, and save returns 0 without a second message.
TEST(TextPedigree, FileThatCannotBeCreated) {
  error_capture cap;
  tre_file dev("/nonexistent-dir/x.tre", 6);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], 2);
  EXPECT_EQ(cap.messages()[0], "Could not open file /nonexistent-dir/x.tre\n");
  table t(2, 2);
  EXPECT_EQ(dev.output(t, 0), 1);
  EXPECT_EQ(dev.save(), 0);
  EXPECT_EQ(cap.count(), 1u);
}

// On Linux /dev/full can be opened, but writing to it fails as on a full disk. The capture starts
// after the layout, so the one message it holds comes from the device.
TEST(TextPedigree, WriteErrorIsReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  family f = couple();
  ASSERT_EQ(f.link(), 1);
  table t(8, 20);
  t.set_t_line(0, 1);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  error_capture cap;
  {
    tre_file dev("/dev/full", 6);
    dev.output(t, 0);
    EXPECT_EQ(dev.save(), 0);
  }
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], 1);
  EXPECT_EQ(cap.messages()[0], "Error writing file /dev/full");
  t.clear();
}

// The text pedigree of the couple from A, on a device writing to out;
// save()'s result, or -1 when save was not called.
short text_of_couple(const std::string& out, bool save) {
  family f = couple();
  if (f.link() != 1) return -2;
  table t(8, 20);
  t.set_t_line(0, 1);
  if (t.sort_table_from(f.root("A"), 0) != 1) return -2;
  short r = -1;
  {
    tre_file dev(out.c_str(), 6);
    dev.output(t, 0);
    if (save) r = dev.save();
  }
  t.clear();
  return r;
}

const std::string earlier_text = "the earlier text pedigree\n";

// Until it is saved, the new text is not in the file's place: a device
// deleted without save() (an error pending) leaves the earlier file.
TEST(TextPedigree, EarlierFileStaysUntilSaved) {
  temp_file out;
  ASSERT_TRUE(put_bytes(out.name, earlier_text));
  error_capture cap;
  EXPECT_EQ(text_of_couple(out.name, false), -1);
  EXPECT_EQ(bytes_of(out.name), earlier_text);
  EXPECT_EQ(files_beside(out.name), 0u);
  EXPECT_EQ(text_of_couple(out.name, true), 1);
  EXPECT_EQ(split(bytes_of(out.name)).size(), 3u);
  EXPECT_EQ(files_beside(out.name), 0u);
  EXPECT_EQ(cap.count(), 0u);
}

// A disk that fills up under the text: reported, the earlier file byte for
// byte as it was, no temporary left.
TEST(TextPedigree, FullFileSystemKeepsTheEarlierFile) {
  std::string dir = testing::TempDir() + "kinloom_tre_full_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  child_result r = on_small_file_system(dir, "96k", [&] {
    std::string target = dir + "/F1.tre";
    if (!put_bytes(target, earlier_text)) return std::string("cannot write the earlier file");
    fill_file_system(dir);
    error_capture cap;
    std::string why;
    if (text_of_couple(target, true) != 0) why += "saved; ";
    if (cap.all() != "Error writing file " + target) why += "reported: " + cap.all() + "; ";
    if (cap.count() != 1 || cap.codes()[0] != ERR_GENERAL) why += "not one report of code 1; ";
    if (bytes_of(target) != earlier_text) why += "the earlier file changed; ";
    if (files_beside(target) != 0) why += "a temporary was left; ";
    return why;
  });
  std::filesystem::remove_all(dir);
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
}

// As an ordinary user, a write-protected file is refused as it was before
// the text went through a temporary ("Could not open file %s\n") and kept.
TEST(TextPedigree, WriteProtectedFileIsRefusedAndKept) {
  ordinary_user_dir dir;
  std::string target = dir / "F1.tre";
  ASSERT_TRUE(put_bytes(target, earlier_text));
  give_to_ordinary_user(target);
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  child_result r = as_ordinary_user([&] {
    error_capture cap;
    std::string why;
    if (text_of_couple(target, true) != 0) why += "saved; ";
    if (cap.all() != "Could not open file " + target + "\n") why += "reported: " + cap.all() + "; ";
    if (cap.count() != 1 || cap.codes()[0] != ERR_DATA) why += "not one report of code 2; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), earlier_text);
  EXPECT_EQ(files_beside(target), 0u);
}

// With forkey 1 and a null title the file starts straight with a column, whereas the empty titles
// in the tests above still gave an empty first line.
TEST(TextPedigree, KeyTableHasNoTitleLine) {
  temp_file key;
  {
    FILE* k = std::fopen(key.name.c_str(), "w");
    std::fputs("Legend\n1 Affected\n2 Carrier\n", k);
    std::fclose(k);
  }
  keytable kt(12, 4);
  data_file in;
  ASSERT_EQ(in.open(key.name.c_str(), "r"), 1);
  ASSERT_EQ(kt.input(in), 1);
  // Deselecting each line takes the height from the person columns 0 and 2, so of the four
  // sections only the gap columns 3 and 1 leave a line.
  for (short l = 0; l < NUM_T_LINES; l++) kt.set_t_line(l, 0);
  kt.set_title(nullptr);
  temp_file out;
  {
    tre_file dev(out.name.c_str(), 20);
    EXPECT_EQ(dev.output(kt, 1), 4);
    EXPECT_EQ(dev.save(), 1);
  }
  // Columns 3 and 1, one line each; every cell of them is empty.
  lines l = split(slurp(out.name));
  ASSERT_EQ(l.size(), 2u);
  // Three person fields with two connector fields between them: 3 * 20 + 2 * 3 = 66 blanks.
  std::string band = std::string(20, ' ');
  for (int g = 0; g < 2; g++) band += std::string(3, ' ') + std::string(20, ' ');
  EXPECT_EQ(l[0], band);
  EXPECT_EQ(l[1], band);
}

}  // namespace
