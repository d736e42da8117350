// The configuration file: the bytes save writes, what load accepts and
// refuses (the record restored each time), and saves that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "child_run.h"
#include "error_capture.h"
#include "file_size_limit.h"
#include "gui_test.h"
#include "settings_support.h"
#include "temp_files.h"

namespace {

// A configuration file built byte by byte from the format's offsets: the
// version text, then the 200-byte image (offsets below count within the
// image), then any string blocks.
class config_image {
 public:
  // The image of the defaults.
  config_image() : b_(203, '\0') {
    // The three version characters stand at the front with no terminator, which is why the setters
    // below add 3 to an image offset. Bytes not set here stay zero, among them the title at 70 and
    // the words at 52 and 56 that say whether a string block follows.
    b_.replace(0, 3, "1.8");
    set16(4, 8);     // border_w
    set16(6, 8);     // border_h
    set_double(8, 1.0);   // ps_x_scale
    set_double(16, 1.0);  // ps_y_scale
    set_double(24, 0.0);  // ps_x_trans
    set_double(32, 0.0);  // ps_y_trans
    set8(40, 1);      // ps_landscape
    set8(44, 1);      // inset
    set8(45, 'P');    // default_output_type
    set16(46, 6);     // gen_to_print
    set16(48, 8);     // max_gen
    set16(50, 200);   // max_wid
    set16(60, 24);    // sym_h
    set16(62, 24);    // sym_w
    set16(64, 16);    // gap_h
    set16(66, 16);    // gap_w
    set16(68, 12);    // extra_line_h
    // Eleven 16-bit flags run from 136 to 157; the first five are on, and the text set at 158
    // names the same lines. The two are separate parts of the image, so a case can change one
    // without the other.
    for (int k = 0; k < 5; k++) set16(136 + 2 * k, 1);  // t_lines
    set_text(158, "1,2,3,4,5");
  }
  void set8(int off, int v) { b_[3 + off] = static_cast<char>(v); }
  // Low byte first, and negative values come out in two's complement: -2 is stored as FE FF, 300
  // as 2C 01.
  void set16(int off, int v) {
    b_[3 + off] = static_cast<char>(v & 0xFF);
    b_[3 + off + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  // Takes an unsigned value so that patterns with the top bit set, such as 0xDEADBEEF (stored EF
  // BE AD DE), shift without sign trouble.
  void set32(int off, std::uint32_t v) {
    for (int i = 0; i < 4; i++) b_[3 + off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // The double's bits are copied into an integer and shifted out, so the low byte comes first
  // whatever the host's byte order. 1.0 becomes six zero bytes, then F0 3F.
  void set_double(int off, double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    for (int i = 0; i < 8; i++) b_[3 + off + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  // Overwrites just as many bytes as `s` has and writes no terminator, so the tail of a longer
  // earlier text stays. The text must fit inside the image, or the string grows.
  void set_text(int off, const std::string& s) { b_.replace(3 + off, s.size(), s); }
  // `v` must be three characters long; any other length would shift the whole image behind it.
  void set_version(const std::string& v) { b_.replace(0, 3, v); }
  // An owned-string block: 16-bit length counting the terminator, the text, 0.
  void add_block(const std::string& s) {
    // For "out.ps" the count is 7, so the block is 07 00, six characters and a zero: 9 bytes,
    // taking a 203-byte file to 212.
    size_t n = s.size() + 1;
    b_.push_back(static_cast<char>(n & 0xFF));
    b_.push_back(static_cast<char>(n >> 8));
    b_ += s;
    b_.push_back('\0');
  }
  // Adds raw bytes with no length or terminator of its own, which lets a case build a malformed
  // block.
  void append(const std::string& s) { b_ += s; }
  // Cut last: the setters write at fixed offsets and would run past the end of a shortened image.
  void cut_to(size_t n) { b_.resize(n); }
  const std::string& bytes() const { return b_; }

 private:
  std::string b_;
};

// The process id in the name keeps test processes running at the same time from using each other's
// files.
std::string temp_path(const std::string& name) {
  return testing::TempDir() + "kinloom_cfg_" + std::to_string(getpid()) + "_" + name;
}

// Saves to a name that does not exist yet, so the bytes returned can come only from this save. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::string saved_bytes(pedparms& p, const std::string& name) {
  std::string path = temp_path(name);
  std::remove(path.c_str());
  error_capture cap;
  EXPECT_EQ(p.save(path.c_str(), "1.8"), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  std::string out = file_bytes(path);
  std::remove(path.c_str());
  return out;
}

TEST(config_save, defaults_give_203_bytes_field_by_field) {
  pedparms p;
  std::string got = saved_bytes(p, "defaults.cfg");
  EXPECT_EQ(got.size(), 203u);
  EXPECT_EQ(got, config_image().bytes());
}

TEST(config_save, output_file_name_of_six_characters_gives_212_bytes) {
  pedparms p;
  p.save_file = "out.ps";
  config_image want;
  want.set32(52, 1);
  want.add_block("out.ps");
  std::string got = saved_bytes(p, "six.cfg");
  EXPECT_EQ(got.size(), 212u);
  // The length 2 is passed because the literal holds a zero byte, where a plain C string would
  // end. 203 is the first byte after the image.
  EXPECT_EQ(got.substr(203, 2), std::string("\x07\x00", 2));
  EXPECT_EQ(got, want.bytes());
}

TEST(config_save, command_file_name_follows_the_output_file_name) {
  pedparms p;
  p.input_file_name = "run.inp";
  // With the word at 52 left zero there is no empty block for the output file: the command file's
  // block starts right at 203.
  config_image only_command;
  only_command.set32(56, 1);
  only_command.add_block("run.inp");
  EXPECT_EQ(saved_bytes(p, "cmd.cfg"), only_command.bytes());

  p.save_file = "out.ps";
  config_image both;
  both.set32(52, 1);
  both.set32(56, 1);
  // The blocks follow the order of their words, 52 before 56, even though the record was given the
  // command file name first.
  both.add_block("out.ps");
  both.add_block("run.inp");
  EXPECT_EQ(saved_bytes(p, "both.cfg"), both.bytes());
}

TEST(config_save, every_field_at_its_offset) {
  pedparms p;
  // Values differ from the defaults and mostly from one another, so a field written at its
  // neighbour's offset shows up. -2 tests the sign and 300 needs both bytes.
  p.border_w = -2;
  p.border_h = 300;
  p.ps_x_scale = 0.8;
  p.ps_y_scale = -1.5;
  p.ps_x_trans = 12.25;
  p.ps_y_trans = -3.0;
  p.ps_landscape = 0;
  p.extend = 1;
  p.no_diag = 1;
  p.unsex = 1;
  p.inset = 0;
  p.default_output_type = 'S';
  p.gen_to_print = 3;
  p.max_gen = 16383;
  p.max_wid = 5000;
  p.sym_h = 30;
  p.sym_w = 31;
  p.gap_h = 17;
  p.gap_w = 18;
  p.extra_line_h = 19;
  std::strcpy(p.title_str, "A title");
  for (int k = 0; k < n_t_lines; k++) p.t_lines[k] = k % 2 == 0;
  // The flags and the text are saved separately, so the text is rebuilt once the flags have
  // changed. Even indexes are on, and index k is line k + 1, giving "1,3,5,7,9,11".
  p.make_t_line_str();

  config_image want;
  want.set16(4, -2);
  want.set16(6, 300);
  want.set_double(8, 0.8);
  want.set_double(16, -1.5);
  want.set_double(24, 12.25);
  want.set_double(32, -3.0);
  want.set8(40, 0);
  want.set8(41, 1);
  want.set8(42, 1);
  want.set8(43, 1);
  want.set8(44, 0);
  want.set8(45, 'S');
  want.set16(46, 3);
  want.set16(48, 16383);
  want.set16(50, 5000);
  want.set16(60, 30);
  want.set16(62, 31);
  want.set16(64, 17);
  want.set16(66, 18);
  want.set16(68, 19);
  want.set_text(70, "A title");
  for (int k = 0; k < n_t_lines; k++) want.set16(136 + 2 * k, k % 2 == 0);
  want.set_text(158, std::string("1,3,5,7,9,11") + std::string(9, '\0'));
  EXPECT_EQ(saved_bytes(p, "fields.cfg"), want.bytes());
}

TEST(config_load, saved_record_comes_back_unchanged) {
  pedparms p;
  p.border_h = -5;
  p.ps_x_scale = 0.8;
  // Zero is a legal output type as well as the four letters, and has to survive the trip.
  p.default_output_type = 0;
  p.max_wid = 120;
  p.save_file = "pic.ps";
  p.input_file_name = "run.inp";
  // The blanks at both ends catch a load or save that trims the title.
  std::strcpy(p.title_str, " two words ");
  p.t_lines[6] = 1;
  p.make_t_line_str();
  std::string path = temp_path("round.cfg");
  error_capture cap;
  ASSERT_EQ(p.save(path.c_str(), "1.8"), 1);
  // `q` starts from the defaults, so the values set in `p` can reach it only through the file.
  pedparms q;
  EXPECT_EQ(q.load(path.c_str(), "1.8"), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  expect_same_settings(q, p);
  std::remove(path.c_str());

  pedparms defaults, r;
  path = temp_path("round_defaults.cfg");
  ASSERT_EQ(defaults.save(path.c_str(), "1.8"), 1);
  EXPECT_EQ(file_bytes(path).size(), 203u);
  EXPECT_EQ(r.load(path.c_str(), "1.8"), 1);
  expect_same_settings(r, defaults);
  std::remove(path.c_str());
}

// A record unlike the defaults, to see that a refused load leaves it alone.
void make_distinct(pedparms& p) {
  p.sym_h = 40;
  p.max_wid = 77;
  p.default_output_type = 'B';
  // An owned string is included because a load that fails partway must bring back its text as well
  // as the plain numbers.
  p.save_file = "keep.ps";
  std::strcpy(p.title_str, "Kept");
  p.t_lines[8] = 1;
  p.make_t_line_str();
}

// One file that load must turn down. `explained` also selects how the test runs load: a non-empty
// text means a message box opens and has to be answered.
struct refused_case {
  const char* name;
  std::string bytes;     // the file; "<none>": no file at all
  short code;            // the last code reported
  std::string message;   // the last message, with %s the file's path
  std::string explained; // the settings form's explanation; empty: none
};

// gtest finds this by argument lookup, so it must stay in the namespace of the type. Without it a
// failure would print the raw bytes of the structure.
void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }

// Pads to the full 41 bytes of the field so nothing of the default text remains: "-1" written
// alone over "1,2,3,4,5" would read "-12,3,4,5". `lines` may not be longer than 41, since the
// subtraction is unsigned. The flags at 136 keep their defaults.
config_image with_lines(const std::string& lines) {
  config_image c;
  c.set_text(158, lines + std::string(41 - lines.size(), '\0'));
  return c;
}

std::vector<refused_case> refused_cases() {
  std::vector<refused_case> v;
  v.push_back({"no_file", "<none>", 2, "Could not open file %s\n", ""});
  v.push_back({"empty_file", "", 1, "Error reading file %s", ""});
  v.push_back({"shorter_than_the_version", "1.", 1, "Error reading file %s", ""});
  {
    config_image c;
    // The rest of the image is valid, so the version text alone causes the refusal.
    c.set_version("1.7");
    v.push_back({"wrong_version", c.bytes(), 2, "%s is not correct for this version of KINLOOM", ""});
  }
  {
    config_image c;
    c.set_version("1.8");
    c.cut_to(3);
    v.push_back({"version_only", c.bytes(), 1, "Error reading file %s", ""});
  }
  {
    config_image c;
    // One byte short. The lost byte is offset 199, which carries no setting, yet the image must
    // still be complete.
    c.cut_to(202);
    v.push_back({"image_cut_short", c.bytes(), 1, "Error reading file %s", ""});
  }
  {
    config_image c;
    // The word at 52 promises a block, but the file ends with the image.
    c.set32(52, 1);
    v.push_back({"string_block_missing", c.bytes(), 1, "Error reading file %s", ""});
  }
  {
    config_image c;
    c.set32(52, 1);
    c.add_block("out.ps");
    // Leaves the length 7 followed by just "out.", so the read of the text runs out of file.
    c.cut_to(c.bytes().size() - 3);
    v.push_back({"string_block_cut", c.bytes(), 1, "Error reading file %s", ""});
  }
  {
    config_image c;
    c.set32(52, 1);
    // Here the three promised bytes are present but the last is 'c' and not zero. The literal is
    // split because a, b and c are hex digits and would be taken into the \x00 escape.
    c.append(std::string("\x03\x00" "abc", 5));
    v.push_back({"string_block_unterminated", c.bytes(), 1, "Error reading file %s", ""});
  }
  {
    config_image c;
    c.set32(52, 1);
    c.set32(56, 1);
    // The first block is whole, so the failure comes in the second, after "new.ps" could already
    // have been read. The record must still end up with "keep.ps".
    c.add_block("new.ps");
    c.append(std::string("\x09\x00" "ru", 4));
    v.push_back({"second_block_cut", c.bytes(), 1, "Error reading file %s", ""});
  }
  // The flags in these two images are the valid defaults; the text at 158 is what gets them
  // refused.
  v.push_back({"line_12", with_lines("1,12").bytes(), 1, "Bad data in %s", "Only 11 lines"});
  v.push_back({"negative_line", with_lines("-1").bytes(), 1, "Bad data in %s", "Only 11 lines"});
  {
    config_image c;
    c.set8(45, 'x');
    v.push_back({"bad_output_type", c.bytes(), 1, "Bad data in %s", "Output type must be one of PBIS"});
  }
  // Values that would break the page.
  struct short_value {
    const char* name;
    int offset, value;
    const char* explained;
  };
  // Each row changes one 16-bit field of an otherwise valid image, so the explanation can name
  // only that field. Several values sit one step outside the range, such as 3 and 1001 for 4 to
  // 1000; values_at_their_bounds accepts the limits themselves.
  for (const short_value& b : std::vector<short_value>{
           {"symbol_height_3", 60, 3, "Symbol height must be from 4 to 1000"},
           {"symbol_height_1001", 60, 1001, "Symbol height must be from 4 to 1000"},
           {"symbol_width_30000", 62, 30000, "Symbol width must be from 4 to 1000"},
           {"gap_height_0", 64, 0, "Gap height must be from 4 to 1000"},
           {"gap_width_negative", 66, -16, "Gap width must be from 4 to 1000"},
           {"extra_line_height_32767", 68, 32767, "Extra line height must be from 4 to 1000"},
           {"max_generations_0", 48, 0, "Max generations must be from 1 to 16383"},
           {"max_generations_16384", 48, 16384, "Max generations must be from 1 to 16383"},
           {"max_columns_negative", 50, -200, "Max columns must be from 1 to 16383"},
           {"border_height_1001", 6, 1001, "Border height must be from -1000 to 1000"},
           {"border_width_minus_32768", 4, -32768, "Border width must be from -1000 to 1000"},
           // The generations to print, as the settings form takes them.
           {"generations_minus_5", 46, -5, "Generations to print must be from 2 to 200"},
           {"generations_0", 46, 0, "Generations to print must be from 2 to 200"},
           {"generations_1", 46, 1, "Generations to print must be from 2 to 200"},
           {"generations_201", 46, 201, "Generations to print must be from 2 to 200"},
           {"generations_32767", 46, 32767, "Generations to print must be from 2 to 200"},
           {"generations_minus_32768", 46, -32768, "Generations to print must be from 2 to 200"},
       }) {
    config_image c;
    c.set16(b.offset, b.value);
    v.push_back({b.name, c.bytes(), 1, "Bad data in %s", b.explained});
  }
  struct double_value {
    const char* name;
    int offset;
    double value;
    const char* explained;
  };
  // NaN compares false with everything, so a check of the form "below the low limit or above the
  // high one" would let it through. 1e-300 is positive but still far under 0.001.
  for (const double_value& b : std::vector<double_value>{
           {"x_scale_0", 8, 0, "X scale must be from 0.001 to 100"},
           {"x_scale_negative", 8, -1, "X scale must be from 0.001 to 100"},
           {"x_scale_nan", 8, NAN, "X scale must be from 0.001 to 100"},
           {"x_scale_1e308", 8, 1e308, "X scale must be from 0.001 to 100"},
           {"y_scale_inf", 16, INFINITY, "Y scale must be from 0.001 to 100"},
           {"y_scale_tiny", 16, 1e-300, "Y scale must be from 0.001 to 100"},
           {"x_translation_1e308", 24, 1e308, "X translation must be from -100000 to 100000"},
           {"y_translation_minus_inf", 32, -INFINITY, "Y translation must be from -100000 to 100000"},
           {"y_translation_nan", 32, NAN, "Y translation must be from -100000 to 100000"},
       }) {
    config_image c;
    c.set_double(b.offset, b.value);
    v.push_back({b.name, c.bytes(), 1, "Bad data in %s", b.explained});
  }
  return v;
}

class config_refused : public testing::TestWithParam<refused_case> {};

TEST_P(config_refused, reports_and_restores_the_record) {
  const refused_case& c = GetParam();
  std::string path = temp_path(std::string(c.name) + ".cfg");
  std::remove(path.c_str());
  if (c.bytes != "<none>") write_temp_file(path.substr(testing::TempDir().size()), c.bytes);
  pedparms p, before;
  // Both records are filled by the same function, not copied, so the comparison at the end does
  // not depend on the assignment operator.
  make_distinct(p);
  make_distinct(before);
  error_capture cap;
  // Starts at the wrong answer, so the check below fails if load never gets to set it.
  short ok = 1;
  if (c.explained.empty()) {
    ok = p.load(path.c_str(), "1.8");
  } else {
    seen_dialog box;
    wxTEST_DIALOG(ok = p.load(path.c_str(), "1.8"), expect_message(wxOK, &box));
    EXPECT_EQ(box.message, c.explained);
    EXPECT_EQ(box.caption, "Data editor message");
  }
  EXPECT_EQ(ok, 0);
  // Stops here when nothing was reported, because back() on an empty vector is undefined. Earlier
  // reports are allowed; the last one is compared.
  ASSERT_GE(cap.count(), 1u);
  std::string want = c.message;
  // Every message in the table holds one %s; without it find would return npos and replace would
  // throw.
  want.replace(want.find("%s"), 2, path);
  EXPECT_EQ(cap.messages().back(), want);
  EXPECT_EQ(cap.codes().back(), c.code);
  expect_same_settings(p, before);
  std::remove(path.c_str());
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(files, config_refused, testing::ValuesIn(refused_cases()),
                         [](const testing::TestParamInfo<refused_case>& i) { return std::string(i.param.name); });

// Files that are accepted, and what the record holds afterwards.
TEST(config_load, accepted_values_stay_as_read) {
  struct accepted_case {
    const char* name;
    // Held by value, so the image is kept after the block that built it has ended.
    config_image file;
    std::function<void(const pedparms&)> expect;
  };
  std::vector<accepted_case> cases;
  {
    config_image c;
    c.set8(45, 0);
    cases.push_back({"output_type_0", c, [](const pedparms& p) { EXPECT_EQ(p.default_output_type, 0); }});
  }
  {
    config_image c;
    c.set8(45, 'p');  // the check's capital is not carried back
    cases.push_back({"output_type_small", c, [](const pedparms& p) { EXPECT_EQ(p.default_output_type, 'p'); }});
  }
  // The text is kept in its own order and with its blank; it is not rewritten as "1,3,5".
  cases.push_back({"lines_unsorted", with_lines("5, 1,3"), [](const pedparms& p) {
                     EXPECT_STREQ(p.t_line_str, "5, 1,3");
                     EXPECT_EQ(p.t_lines[0], 1);  // t_lines as the file gave them
                     EXPECT_EQ(p.t_lines[4], 1);
                   }});
  {
    config_image c;
    // 65 characters fill the title from 70 to 134 and leave no room for a terminator. Load has to
    // end the text itself, so 64 remain.
    c.set_text(70, std::string(65, 'T'));
    cases.push_back({"title_unterminated", c, [](const pedparms& p) { EXPECT_EQ(std::string(p.title_str), std::string(64, 'T')); }});
  }
  {
    std::string lines;
    for (int i = 0; i < 20; i++) lines += "1,";
    lines += "1";  // 41 bytes, no terminator
    config_image c;
    c.set_text(158, lines);
    // `lines` is captured by copy because the check runs in the loop below, after this block has
    // ended. The 40 characters kept are twenty times "1,", so a trailing comma is accepted.
    cases.push_back({"lines_unterminated", c, [lines](const pedparms& p) { EXPECT_EQ(std::string(p.t_line_str), lines.substr(0, 40)); }});
  }
  {
    // Offsets 0 to 3, 135 (between title and flags) and 199 (after the lines text) carry no
    // setting, so non-zero bytes there must not matter.
    config_image c;
    c.set32(0, 0x12345678);  // held a pointer once
    c.set8(135, 0x55);
    c.set8(199, 0x66);
    cases.push_back({"ignored_bytes", c, [](const pedparms& p) { EXPECT_EQ(p.sym_h, 24); }});
  }
  {
    config_image c;
    // As a signed number this is negative, so a test for "greater than zero" would miss the block.
    c.set32(52, 0xDEADBEEF);
    c.add_block("x.ps");
    cases.push_back({"presence_any_non_zero", c, [](const pedparms& p) { EXPECT_EQ(text_of(p.save_file), "x.ps"); }});
  }
  {
    config_image c;
    c.set32(52, 1);
    // A length of 0 has neither text nor terminator after it and gives an unset string, not an
    // empty one. "keep.ps" from make_distinct must be gone.
    c.append(std::string("\0\0", 2));
    cases.push_back({"block_of_length_0", c, [](const pedparms& p) { EXPECT_TRUE(p.save_file.is_null()); }});
  }
  {
    config_image c;  // no blocks: strings a record held before are gone
    cases.push_back({"no_blocks", c, [](const pedparms& p) {
                       EXPECT_TRUE(p.save_file.is_null());
                       EXPECT_TRUE(p.input_file_name.is_null());
                     }});
  }
  {
    config_image c;  // every value that shapes the page at a bound
    c.set16(60, 4);
    c.set16(62, 1000);
    c.set16(64, 1000);
    c.set16(66, 4);
    c.set16(68, 1000);
    c.set16(48, 16383);
    c.set16(50, 1);
    c.set16(6, -1000);
    c.set16(4, 1000);
    c.set16(46, 2);
    c.set_double(8, 0.001);
    c.set_double(16, 100);
    c.set_double(24, -100000);
    c.set_double(32, 100000);
    cases.push_back({"values_at_their_bounds", c, [](const pedparms& p) {
                       EXPECT_EQ(p.sym_h, 4);
                       EXPECT_EQ(p.sym_w, 1000);
                       EXPECT_EQ(p.extra_line_h, 1000);
                       EXPECT_EQ(p.max_gen, 16383);
                       EXPECT_EQ(p.max_wid, 1);
                       EXPECT_EQ(p.border_h, -1000);
                       EXPECT_EQ(p.border_w, 1000);
                       EXPECT_EQ(p.gen_to_print, 2);
                       // Exact comparison is right here: the eight bytes are carried over
                       // unchanged, with no arithmetic in between.
                       EXPECT_EQ(p.ps_x_scale, 0.001);
                       EXPECT_EQ(p.ps_y_scale, 100);
                       EXPECT_EQ(p.ps_x_trans, -100000);
                       EXPECT_EQ(p.ps_y_trans, 100000);
                     }});
  }
  {
    config_image c;
    // The upper limit needs a case of its own, as the image above uses this field for the lower
    // limit, 2.
    c.set16(46, 200);
    cases.push_back({"generations_200", c, [](const pedparms& p) { EXPECT_EQ(p.gen_to_print, 200); }});
  }
  for (const accepted_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = temp_path(std::string(c.name) + ".cfg");
    write_temp_file(path.substr(testing::TempDir().size()), c.file.bytes());
    pedparms p;
    make_distinct(p);
    // make_distinct leaves this name unset, so it is given here; otherwise no_blocks could not
    // show that an old command file name is dropped.
    p.input_file_name = "old.inp";
    error_capture cap;
    EXPECT_EQ(p.load(path.c_str(), "1.8"), 1);
    EXPECT_EQ(cap.count(), 0u) << cap.all();
    c.expect(p);
    std::remove(path.c_str());
  }
}

// ---------------------------------------------------------- failed saves

const std::string old_contents = "old settings, not to be lost";

TEST(config_save, write_failure_keeps_the_old_file) {
  std::string path = temp_path("full.cfg");
  write_temp_file(path.substr(testing::TempDir().size()), old_contents);
  pedparms p;
  error_capture cap;
  short ok;
  {
    // The image needs 203 bytes, so the write fails partway. The limit's scope is just the save,
    // so the checks that follow run outside it.
    file_size_limit limit(100);  // the image does not fit
    ok = p.save(path.c_str(), "1.8");
  }
  EXPECT_EQ(ok, 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Error writing file " + path);
  EXPECT_EQ(cap.codes()[0], ERR_GENERAL);
  // The old text is intact, so the save must not have emptied the file before knowing that the new
  // contents could be written.
  EXPECT_EQ(file_bytes(path), old_contents);
  EXPECT_EQ(files_beside(path), 0u);
  std::remove(path.c_str());
}

TEST(config_save, onto_dev_full_reports_and_leaves_the_device) {
  struct stat st;
  // /dev/full opens normally but every write to it fails for lack of space, so the error comes
  // from writing and not from opening.
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full";
  pedparms p;
  error_capture cap;
  EXPECT_EQ(p.save("/dev/full", "1.8"), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Error writing file /dev/full");
  EXPECT_EQ(cap.codes()[0], ERR_GENERAL);
  struct stat after;
  ASSERT_EQ(stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));  // still the device, not a file renamed over it
  // The device number is compared too, since another character device would also pass the check
  // above.
  EXPECT_EQ(after.st_rdev, st.st_rdev);
  EXPECT_EQ(files_beside("/dev/full"), 0u);
}

// Without write permission on the directory (for root: as the user nobody)
// no file can be made there: a save to a new name is refused and leaves
// nothing. (A writable file already there is written in place:
// save_safety_test.)
TEST(config_save, read_only_directory_refuses_a_new_file) {
  ordinary_user_dir home;
  std::string dir = home / "readonly_dir";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  give_to_ordinary_user(dir);
  // Read and search permission without write: the path can be reached, but no entry can be added.
  // Permission bits do not hold root back, hence the change of user below.
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  std::string path = dir + "/kinloom.cfg";
  // The findings are gathered in a string because a failed EXPECT inside the child would not reach
  // this process. An empty text means that everything held.
  child_result r = as_ordinary_user([&] {
    pedparms p;
    error_capture cap;
    std::string why;
    if (p.save(path.c_str(), "1.8") != 0) why += "saved; ";
    if (cap.all() != "Could not open file " + path + "\n") why += "reported \"" + cap.all() + "\"; ";
    // The count is tested first, so codes()[0] is not read from an empty list.
    if (cap.count() != 1 || cap.codes()[0] != ERR_DATA) why += "not one report of code 2; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(config_save, replaces_a_longer_file_and_keeps_its_permissions) {
  std::string path = temp_path("replace.cfg");
  // 500 bytes is longer than the 203 to be saved, so a save that wrote over the start without
  // shortening the file would leave a tail of z.
  write_temp_file(path.substr(testing::TempDir().size()), std::string(500, 'z'));
  // Set explicitly because the umask affects a newly made file; 0640 also differs from the 0644
  // expected of a new file further down.
  chmod(path.c_str(), 0640);
  pedparms p;
  error_capture cap;
  EXPECT_EQ(p.save(path.c_str(), "1.8"), 1);
  EXPECT_EQ(file_bytes(path), config_image().bytes());
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(files_beside(path), 0u);
  std::remove(path.c_str());

  // A new file gets what a plain create gives it.
  mode_t mask = umask(022);
  // With the mask fixed at 022 a plain create gives 0666 less 022, which is 0644. The caller's
  // mask is put back straight after the save.
  EXPECT_EQ(p.save(path.c_str(), "1.8"), 1);
  umask(mask);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  std::remove(path.c_str());
}

TEST(config_save, through_a_symbolic_link_the_link_stays) {
  std::string target = temp_path("linked.cfg");
  std::string link = temp_path("link.cfg");
  write_temp_file(target.substr(testing::TempDir().size()), old_contents);
  // symlink fails when the name already exists, so a leftover link is removed first.
  std::remove(link.c_str());
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  pedparms p;
  error_capture cap;
  EXPECT_EQ(p.save(link.c_str(), "1.8"), 1);
  struct stat st;
  // lstat looks at the link itself; stat would follow it and describe the target.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(file_bytes(target), config_image().bytes());
  std::remove(link.c_str());
  std::remove(target.c_str());
}

// ----------------------------------------------------------------- copying

TEST(settings_copy, strings_are_copied_as_texts) {
  pedparms a;
  a.input_file_name = "run.inp";
  a.save_file = "pic.ps";
  a.sym_h = 50;
  {
    pedparms b;
    b = a;
    expect_same_settings(b, a);
    // The casts compare addresses, not texts. Two records sharing one string would both release
    // it.
    EXPECT_NE(static_cast<char*>(b.input_file_name), static_cast<char*>(a.input_file_name));
    // Releasing the copy's string early, and then the copy itself, must leave the text in `a`
    // readable.
    b.input_file_name.strfree();
  }  // b released
  EXPECT_EQ(text_of(a.input_file_name), "run.inp");
  pedparms c;
  c.save_file = "other";
  pedparms unset;
  c = unset;
  EXPECT_TRUE(c.save_file.is_null());  // an unset string stays unset
  const pedparms& same = a;
  // Self-assignment: an operator that released its own string before copying would read freed
  // memory here.
  a = same;
  EXPECT_EQ(text_of(a.save_file), "pic.ps");
}

}  // namespace
