// The two saves, "Save configuration" and "Save pedigree file", over an
// earlier file: a full disk leaves it byte for byte as it was, a
// write-protected file is refused as a plain open refuses it, and a
// writable file in a directory without write permission is written in
// place. The cases of permissions run as an ordinary user.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_run.h"
#include "error_capture.h"
#include "kinloom.h"
#include "loader_fixture.h"
#include "pedparms.h"
#include "temp_files.h"

namespace {

// Each row runs through all three tests. The wrappers below fit the save pointer, and the tests
// take 1 as a completed save and 0 as a failed one.
struct save_case {
  const char* name;
  short (*save)(const std::string& path);  // the save; its result
  const char* failed;                      // the report of a failed write, %s the name
  short failed_code;
};

// Both wrappers write global state, pparms or ped, so the fixture must fill it before either is
// called.
short save_configuration(const std::string& path) { return pparms.save(path.c_str(), kinloom_version); }
short save_pedigree(const std::string& path) { return savefile(path.c_str(), ped); }

void PrintTo(const save_case& c, std::ostream* os) { *os << c.name; }

// Replaces the first %s only. "Error writing file %s" with the name /d/earlier gives "Error
// writing file /d/earlier"; a format without %s, as in the pedigree row, comes back unchanged.
std::string formatted(const char* format, const std::string& name) {
  std::string s(format);
  std::string::size_type at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, name);
  return s;
}

const std::string earlier = "the earlier file, which must not be lost\n";

class save_safety : public loader_test, public testing::WithParamInterface<save_case> {
 protected:
  void SetUp() override {
    loader_test::SetUp();
    fill_from(data_path("dat/basic.dat"), fmt::dat);
    std::snprintf(pparms.title_str, sizeof pparms.title_str, "%s", "a title");
  }
  void TearDown() override {
    // pparms outlives the test, so a default-constructed value replaces the one that holds the
    // title, which later tests would otherwise see.
    pedparms fresh;
    pparms = fresh;
    loader_test::TearDown();
  }
  // What the save writes in a place where nothing stands in its way.
  std::string reference() {
    // The expected bytes come from the same save on the same globals, so one comparison serves
    // both rows. The file is removed once it has been read.
    std::string path = in_dir("reference");
    error_capture cap;
    EXPECT_EQ(GetParam().save(path), 1) << cap.all();
    std::string bytes = bytes_of(path);
    std::remove(path.c_str());
    return bytes;
  }
};

TEST_P(save_safety, full_file_system_keeps_the_earlier_file) {
  const save_case& c = GetParam();
  std::string full = in_dir("full");
  std::filesystem::create_directories(full);
  // The callback collects its findings as text instead of using expectations; an empty string
  // means that every check held.
  child_result r = on_small_file_system(full, "96k", [&] {
    std::string target = full + "/earlier";
    // The earlier file has to be written before the space is used up.
    if (!put_bytes(target, earlier)) return std::string("cannot write the earlier file");
    fill_file_system(full);
    error_capture cap;
    std::string why;
    if (c.save(target) != 0) why += "saved; ";
    if (cap.all() != formatted(c.failed, target)) why += "reported \"" + cap.all() + "\"; ";
    // The count is tested first, so codes()[0] is read only when there is exactly one report.
    if (cap.count() != 1 || cap.codes()[0] != c.failed_code) why += "not one report of its code; ";
    if (bytes_of(target) != earlier) why += "the earlier file changed; ";
    if (files_beside(target) != 0) why += "a temporary was left; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
}

TEST_P(save_safety, write_protected_file_is_refused_and_kept) {
  const save_case& c = GetParam();
  ordinary_user_dir home;
  std::string target = home / "protected";
  ASSERT_TRUE(put_bytes(target, earlier));
  give_to_ordinary_user(target);
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  child_result r = as_ordinary_user([&] {
    error_capture cap;
    std::string why;
    if (c.save(target) != 0) why += "saved; ";
    // Both rows expect this same text and ERR_DATA, not the row's failed and failed_code, because
    // the refusal comes at opening, before any write.
    if (cap.all() != "Could not open file " + target + "\n") why += "reported \"" + cap.all() + "\"; ";
    if (cap.count() != 1 || cap.codes()[0] != ERR_DATA) why += "not one report of code 2; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), earlier);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(files_beside(target), 0u);
}

TEST_P(save_safety, writable_file_in_a_read_only_directory_is_written_in_place) {
  const save_case& c = GetParam();
  std::string want = reference();
  ordinary_user_dir home;
  std::string locked = home / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  give_to_ordinary_user(locked);
  std::string target = locked + "/writable";
  // If the save wrote in place without cutting the file, the remaining e's would make the
  // comparison with want fail.
  ASSERT_TRUE(put_bytes(target, std::string(4000, 'e')));  // longer than the new contents
  give_to_ordinary_user(target);
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  // Locked last, because the target has to be created inside first. With 0555 the ordinary user
  // can neither add a file here nor rename one over the target.
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  struct stat before;
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  child_result r = as_ordinary_user([&] {
    error_capture cap;
    return std::string(c.save(target) == 1 ? "" : "not saved; ") + cap.all();
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), want);
  struct stat after;
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  // An unchanged inode shows that the existing file was rewritten, as a file renamed over it would
  // bring its own.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(files_beside(target), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    saves, save_safety,
    testing::Values(save_case{"configuration", save_configuration, "Error writing file %s", ERR_GENERAL},
                    save_case{"pedigree", save_pedigree, "Error writing file", ERR_LIMIT}),
    [](const testing::TestParamInfo<save_case>& i) { return std::string(i.param.name); });

}  // namespace
