// What the loader refuses or stops at: a file in UTF-16 or UTF-32 (known by
// its byte-order mark) is refused before anything changes, and a member
// beyond the 32767 a pedigree holds ends the loading like a failing record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_capture.h"
#include "loader_fixture.h"

namespace {

// ---------------------------------------------------- wide Unicode text

enum class wide { utf16le, utf16be, utf32le, utf32be };

// text (ASCII) in the wide form w, after its byte-order mark when marked.
std::string encode(const std::string& text, wide w, bool marked) {
  std::string out;
  auto unit = [&](unsigned int u) {
    switch (w) {
      case wide::utf16le: out += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; break;
      case wide::utf16be: out += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}; break;
      case wide::utf32le: out += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8), 0, 0}; break;
      case wide::utf32be: out += {0, 0, static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}; break;
    }
  };
  if (marked) unit(0xFEFF);
  for (unsigned char c : text) unit(c);
  return out;
}

struct wide_case {
  const char* fixture;  // the text, as an ordinary file
  std::string name;     // the name the wide copy is saved as
  int format;           // the loader's format argument
  wide form;
  const char* kind;  // "UTF-16" or "UTF-32"
  bool marked;       // with a byte-order mark; else known by its zero bytes
};

void PrintTo(const wide_case& c, std::ostream* os) { *os << c.name; }

class wide_text_load_test : public loader_test, public testing::WithParamInterface<wide_case> {};

TEST_P(wide_text_load_test, is_refused_and_nothing_changes) {
  const wide_case& c = GetParam();
  fill_from(data_path("dat/founders.dat"), fmt::dat);
  auto before = members();
  saved = 1;
  changed = 0;
  std::string path = in_dir(c.name);
  write_file(path, encode(read_file(data_path(c.fixture)), c.form, c.marked));
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, c.format), 0);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_EQ(cap.messages()[0], path + " is " + c.kind + " text; save it as UTF-8");
  EXPECT_EQ(members(), before);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 0);
}

// Each of the five formats in each of the four forms; the format by the
// name, or (for the copies without an extension) as the menu gives it.
std::vector<wide_case> wide_cases() {
  struct format_file {
    const char* fixture;
    const char* stem;
    const char* ext;
    int format;
  };
  const format_file files[] = {{"dat/basic.dat", "dat", ".dat", FORMAT_DAT},
                               {"sdf/basic.sdf", "sdf", ".sdf", FORMAT_SDF},
                               {"ped/basic.ped", "ped", ".ped", FORMAT_PED},
                               {"ppd/basic.ppd", "ppd", ".ppd", FORMAT_PPD},
                               {"ged/basic.ged", "ged", ".ged", FORMAT_GEDCOM}};
  struct form {
    wide w;
    const char* suffix;
    const char* kind;
  };
  const form forms[] = {{wide::utf16le, "_utf16le", "UTF-16"},
                        {wide::utf16be, "_utf16be", "UTF-16"},
                        {wide::utf32le, "_utf32le", "UTF-32"},
                        {wide::utf32be, "_utf32be", "UTF-32"}};
  std::vector<wide_case> out;
  for (const auto& f : files)
    for (const auto& m : forms)
      for (bool marked : {true, false})
        for (int by_name = 0; by_name < 2; by_name++)
          out.push_back(wide_case{f.fixture,
                                  std::string(f.stem) + m.suffix + (marked ? "" : "_unmarked") + (by_name ? f.ext : ""),
                                  by_name ? FORMAT_ASK : f.format, m.w, m.kind, marked});
  return out;
}

INSTANTIATE_TEST_SUITE_P(forms, wide_text_load_test, testing::ValuesIn(wide_cases()),
                         [](const testing::TestParamInfo<wide_case>& i) {
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (ch == '.') ch = '_';
                           return n;
                         });

// A UTF-8 byte-order mark, as some editors save one, is no part of the
// first record: each format loads as it does without it.
TEST_F(loader_test, utf8_mark_is_passed_over_in_every_format) {
  const char* fixtures[] = {"dat/basic.dat", "sdf/basic.sdf", "ped/basic.ped", "ppd/basic.ppd", "ged/basic.ged"};
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    std::string plain = data_path(fixture);
    error_capture cap;
    ASSERT_EQ(loadfile(plain.c_str(), ped, FORMAT_ASK), 1);
    auto want = members();
    std::string name = std::string(fixture);
    std::string path = in_dir("marked_" + name.substr(name.find('/') + 1));
    write_file(path, "\xEF\xBB\xBF" + read_file(plain));
    EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
    EXPECT_EQ(cap.count(), 0u) << cap.all();
    EXPECT_EQ(members(), want);
  }
}

// A Latin-1 letter that a mark may begin with is text like any other: the
// first bytes looked at are read again.
TEST_F(loader_test, latin1_first_byte_is_no_mark) {
  std::string path = in_dir("thorn.dat");
  write_file(path, "\xfe" "A\nM,0\n,\n\n\n\n\n\n\n\n\n\n\n\n\xff" "B\nF,0\n,\n");
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(members(), (std::vector<std::string>{"\xfe" "A|M|0||||", "\xff" "B|F|0||||"}));
}

// -------------------------------------------------------- the member limit

// A PED file of n members: pedigree 1 holds members 1 to 32767, pedigree 2
// the rest.
std::string ped_of(int n) {
  std::string text;
  for (int i = 0; i < n; i++) {
    int fam = i < 32767 ? 1 : 2, id = i < 32767 ? i + 1 : i - 32767 + 1;
    text += std::to_string(fam) + " " + std::to_string(id) + " 0 0 1\n";
  }
  return text;
}

TEST_F(loader_test, member_limit_loads_32767_members) {
  std::string path = in_dir("full.ped");
  write_file(path, ped_of(32767));
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  ASSERT_EQ(ped.size(), 32767);
  EXPECT_EQ(describe(*ped.member(32766)), "00132767|M|0||||");
  EXPECT_EQ(console_text(), "32767 read OK");
}

TEST_F(loader_test, member_beyond_the_limit_ends_the_loading) {
  std::string path = in_dir("over.ped");
  write_file(path, ped_of(32769));
  error_capture cap;
  EXPECT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 0);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(cap.messages()[0], "More than 32767 members in " + path);
  ASSERT_EQ(ped.size(), 32767);
  EXPECT_EQ(describe(*ped.member(0)), "001001|M|0||||");
  EXPECT_EQ(describe(*ped.member(32766)), "00132767|M|0||||");
  EXPECT_EQ(ped.which("002001"), -1);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(console_text(), "32767 read OK");
}

}  // namespace
