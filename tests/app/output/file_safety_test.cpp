// Drawings over an earlier file: a full disk leaves it byte for byte as it
// was under every file output (text, PostScript, BMP, a key); the whole-file
// writer refuses a write-protected file and writes a writable one in a
// read-only directory in place (as an ordinary user); and the pedigree file
// itself, under any of its names, is never a drawing's target.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.h"
#include "error_capture.h"
#include "file_size_limit.h"
#include "loader.h"
#include "output_file.h"
#include "output_support.h"
#include "pedigree_file.h"
#include "temp_files.h"

namespace {

const std::string family_file = std::string(KINLOOM_TEST_DATA) + "/output/family.dat";

class file_safety : public output_test {
 protected:
  void SetUp() override {
    output_test::SetUp();
    if (IsSkipped()) return;
    std::filesystem::copy_file(family_file, path("family.dat"));
  }
  void TearDown() override {
    forget_pedigree_file();
    output_test::TearDown();
  }

  // Loads family.dat of the test's directory by the name given.
  void load_family() {
    error_capture cap;
    ASSERT_EQ(loadfile("family.dat", ped, 0), 1) << cap.all();
  }

  // Draws member id in batch mode to file with the default type letter
  // type; display's result.
  int batch_draw(const std::string& id, char type, const std::string& file) {
    pparms.save_file = file.c_str();
    return output_test::batch_draw(id, type);
  }

  // Draws the key of a two-line key file to out on output_type through
  // the file dialogs; sortkey's result. With report, a message box is
  // expected after the drawing and its text kept in report.
  int draw_key(const std::string& out, int output_type, std::string* report = nullptr) {
    std::string key = path("legend.key");
    std::ofstream(key) << "Legend\n1 affected\n3 carrier\n";
    int r = -1;
    seen_dialog seen;
    if (report) {
      wxTEST_DIALOG(r = sortkey(output_type), expect_file(key), expect_file(out), expect_message(wxOK, &seen));
      *report = seen.message;
    } else {
      wxTEST_DIALOG(r = sortkey(output_type), expect_file(key), expect_file(out));
    }
    std::remove(key.c_str());
    return r;
  }

  // As batch_draw (type 0: the key on text), a report expected in a
  // message box: the report's text.
  std::string reported_draw(char type, const std::string& file, int* result) {
    std::string report;
    if (!type) {
      *result = draw_key(file, OUT_TEXT, &report);
      return report;
    }
    seen_dialog seen;
    wxTEST_DIALOG(*result = batch_draw("F1", type, file), expect_message(wxOK, &seen));
    return seen.message;
  }
};

// ------------------------------------------------------------ a full disk

struct full_disk_case {
  const char* name;
  char type;            // the default output type letter; 0: the key on text
  const char* file;     // the target, in the test's directory
  const char* message;  // the report, %s the target
};

void PrintTo(const full_disk_case& c, std::ostream* os) { *os << c.name; }

class full_disk_test : public file_safety, public testing::WithParamInterface<full_disk_case> {};

const std::string earlier = "an earlier drawing, kept whole\n";

TEST_P(full_disk_test, keeps_the_earlier_file_byte_for_byte) {
  const full_disk_case& c = GetParam();
  std::string target = path(c.file);
  ASSERT_TRUE(put_bytes(target, earlier));
  std::string before = listing(dir_);
  int r = -1;
  std::string report;
  {
    file_size_limit limit(earlier.size());  // no new contents fit
    report = reported_draw(c.type, target, &r);
  }
  EXPECT_EQ(r, 0);
  std::string want(c.message);
  want.replace(want.find("%s"), 2, target);
  EXPECT_EQ(report, want);
  EXPECT_EQ(bytes_of(target), earlier);
  std::filesystem::remove(path("commands.inp"));
  EXPECT_EQ(listing(dir_), before);  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(
    outputs, full_disk_test,
    testing::Values(full_disk_case{"text", 'T', "F1.tre", "Error writing file %s"},
                    full_disk_case{"postscript", 'P', "F1.ps", "Could not write file %s"},
                    full_disk_case{"bmp", 'B', "F1.bmp", "Could not write file %s"},
                    full_disk_case{"key_on_text", 0, "key.tre", "Error writing file %s"}),
    [](const testing::TestParamInfo<full_disk_case>& i) { return std::string(i.param.name); });

// Where there is room, each output replaces the earlier file.
TEST_F(file_safety, with_room_each_output_replaces_the_earlier_file) {
  for (char type : {'T', 'P', 'B'}) {
    SCOPED_TRACE(type);
    std::string target = path(std::string("F1.") + type);
    ASSERT_TRUE(put_bytes(target, earlier));
    error_capture cap;
    EXPECT_EQ(batch_draw("F1", type, target), 1);
    EXPECT_EQ(cap.count(), 0u) << cap.all();
    std::string now = bytes_of(target);
    EXPECT_NE(now, earlier);
    EXPECT_GT(now.size(), 60u);
    EXPECT_EQ(files_beside(target), 0u);
  }
}

// ------------------------------------------------------------ permissions

// As an ordinary user: a write-protected file is refused and kept; a
// writable file in a directory without write permission is written in
// place.
TEST_F(file_safety, whole_file_writer_respects_what_the_user_may_write) {
  ordinary_user_dir home;
  std::string protected_file = home / "protected.ps";
  ASSERT_TRUE(put_bytes(protected_file, earlier));
  give_to_ordinary_user(protected_file);
  ASSERT_EQ(chmod(protected_file.c_str(), 0444), 0);
  std::string locked = home / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  give_to_ordinary_user(locked);
  std::string in_locked = locked + "/F1.bmp";
  ASSERT_TRUE(put_bytes(in_locked, earlier));
  give_to_ordinary_user(in_locked);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  child_result r = as_ordinary_user([&] {
    std::string why;
    if (write_whole_file(protected_file, "new", 3)) why += "the protected file was written; ";
    if (!write_whole_file(in_locked, "new", 3)) why += "the file in the locked directory was not written; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(protected_file), earlier);
  EXPECT_EQ(bytes_of(in_locked), "new");
  EXPECT_EQ(listing(home.path()), "locked protected.ps ");
  EXPECT_EQ(listing(locked), "F1.bmp ");
}

// ------------------------------------------------------------ the pedigree file

struct own_file_case {
  const char* name;
  char type;         // the default output type letter; 0: the key on text
  const char* file;  // the target: a name of family.dat
};

void PrintTo(const own_file_case& c, std::ostream* os) { *os << c.name; }

class pedigree_target_test : public file_safety, public testing::WithParamInterface<own_file_case> {};

TEST_P(pedigree_target_test, is_refused_and_nothing_is_written) {
  const own_file_case& c = GetParam();
  std::filesystem::create_hard_link(path("family.dat"), path("hard.dat"));
  std::filesystem::create_symlink("family.dat", path("soft.dat"));
  std::filesystem::create_directory(path("sub"));
  load_family();
  std::string original = bytes_of(family_file);
  std::string before = listing(dir_);
  std::string file = c.file;
  if (file == "<absolute>") file = path("family.dat");
  if (!c.type) file = path(file);  // the file dialog gives a whole path
  int r = -1;
  EXPECT_EQ(reported_draw(c.type, file, &r), file + " is the pedigree file; choose another name");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  EXPECT_EQ(bytes_of(path("family.dat")), original);
  std::filesystem::remove(path("commands.inp"));
  EXPECT_EQ(listing(dir_), before);
  EXPECT_TRUE(std::filesystem::is_symlink(path("soft.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    names, pedigree_target_test,
    testing::Values(own_file_case{"text_same_name", 'T', "family.dat"},
                    own_file_case{"text_dot_path", 'T', "./family.dat"},
                    own_file_case{"text_hard_link", 'T', "hard.dat"},
                    own_file_case{"postscript_same_name", 'P', "family.dat"},
                    own_file_case{"postscript_symbolic_link", 'P', "soft.dat"},
                    own_file_case{"postscript_absolute_path", 'P', "<absolute>"},
                    own_file_case{"bmp_hard_link", 'B', "hard.dat"},
                    own_file_case{"bmp_through_a_directory", 'B', "sub/../family.dat"},
                    own_file_case{"key_symbolic_link", 0, "soft.dat"}),
    [](const testing::TestParamInfo<own_file_case>& i) { return std::string(i.param.name); });

// Saved over its own name the pedigree file is a new file there, and still
// the pedigree file; a copy of it is not.
TEST_F(file_safety, pedigree_saved_over_its_name_is_still_refused_and_a_copy_is_drawn) {
  load_family();
  {
    error_capture cap;
    ASSERT_EQ(savefile("family.dat", ped), 1) << cap.all();
  }
  std::string saved_bytes = bytes_of(path("family.dat"));
  int r = -1;
  EXPECT_EQ(reported_draw('T', "family.dat", &r), "family.dat is the pedigree file; choose another name");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(bytes_of(path("family.dat")), saved_bytes);
  std::filesystem::copy_file(family_file, path("copy.dat"));
  error_capture cap;
  EXPECT_EQ(batch_draw("F1", 'T', "copy.dat"), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_NE(bytes_of(path("copy.dat")), bytes_of(family_file));
}

// The bitmap types that write no file draw as usual with the pedigree
// file's name.
TEST_F(file_safety, outputs_that_write_no_file_are_not_refused) {
  load_family();
  ped.do_pointers();
  table t(pparms.max_gen, pparms.max_wid);
  ASSERT_EQ(t.sort_table_from(ped.get_anc(ped.which("F1")), 0), 1);
  error_capture cap;
  for (int type : {OUT_BITMAP_4, OUT_BITMAP_5}) EXPECT_EQ(draw_ped(t, "family.dat", 0, type), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  t.clear();
  EXPECT_EQ(bytes_of(path("family.dat")), bytes_of(family_file));
}

}  // namespace
