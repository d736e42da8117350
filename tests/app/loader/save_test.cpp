// Saving the working pedigree as DAT: the menu item, the round trip, and
// failed saves that must leave an existing file as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "error_capture.h"
#include "loader_fixture.h"

namespace {

// The names in a directory.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class save_test : public loader_test {
 protected:
  void SetUp() override {
    loader_test::SetUp();
    fill_from(data_path("dat/basic.dat"), fmt::dat);
    loaded = members();
  }
  std::vector<std::string> loaded;  // the members of basic.dat
};

TEST_F(save_test, saved_file_reads_back_the_same_members) {
  std::string path = in_dir("out.dat");
  error_capture cap;
  EXPECT_EQ(savefile(path.c_str(), ped), 1);
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(as_read(path, fmt::dat), loaded);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"out.dat"});  // no temporary file left
  EXPECT_EQ(mode_of(path) & 0777, 0666 & ~[] {
    mode_t m = umask(0);
    umask(m);
    return m;
  }());
}

TEST_F(save_test, empty_pedigree_gives_an_empty_file) {
  empty_pedigree();
  std::string path = in_dir("empty.dat");
  write_file(path, "old contents\n");
  error_capture cap;
  EXPECT_EQ(savefile(path.c_str(), ped), 1);
  EXPECT_EQ(read_file(path), "");
}

TEST_F(save_test, menu_item_saves_and_marks_the_pedigree_saved) {
  saved = 0;
  changed = 1;
  std::string path = in_dir("menu.dat");
  error_capture cap;
  seen_dialog seen;
  wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), expect_file(path, wxID_OK, &seen));
  EXPECT_EQ(seen.message, "Select the file to save the pedigree to");
  EXPECT_EQ(seen.wildcard, "*.dat");
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(changed, 1);  // saving does not touch it
  EXPECT_EQ(as_read(path, fmt::dat), loaded);
  EXPECT_EQ(cap.count(), 0u);
  EXPECT_EQ(im_busy, 0);
}

// The selector for saving takes a file that does not exist yet.
TEST_F(save_test, menu_item_asks_with_a_save_dialog) {
  bool save_style = false;
  auto probe = expect_dialog<wxFileDialog>([&](wxFileDialog* dlg) {
    save_style = dlg->HasFlag(wxFD_SAVE);
    return wxID_CANCEL;
  });
  wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), probe);
  EXPECT_TRUE(save_style);
}

TEST_F(save_test, menu_item_cancelled_keeps_saved) {
  saved = 0;
  error_capture cap;
  jterror(ERR_DATA, "left from before");
  int iconised = prompt_window.iconise_count();
  wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), expect_file_cancel());
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_EQ(cap.count(), 1u);
  EXPECT_EQ(prompt_window.iconise_count(), iconised + 1);
  EXPECT_EQ(im_busy, 0);
  EXPECT_EQ(names_in(dir), std::vector<std::string>{});
}

TEST_F(save_test, replaces_an_existing_file_keeping_its_permissions) {
  std::string path = in_dir("old.dat");
  write_file(path, "X1\nM,0\n,\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  error_capture cap;
  EXPECT_EQ(savefile(path.c_str(), ped), 1);
  EXPECT_EQ(as_read(path, fmt::dat), loaded);
  EXPECT_EQ(mode_of(path) & 07777, 0640u);
}

TEST_F(save_test, symbolic_link_stays_and_its_file_is_replaced) {
  std::string real = in_dir("real.dat");
  std::string link = in_dir("link.dat");
  write_file(real, "X1\nM,0\n,\n");
  std::filesystem::create_symlink(real, link);
  error_capture cap;
  EXPECT_EQ(savefile(link.c_str(), ped), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(as_read(real, fmt::dat), loaded);
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"link.dat", "real.dat"}));
}

// Places no file can be created in: the report names the file chosen, the
// result is 0, and an old file there is untouched.
struct unwritable_case {
  const char* name;
  std::string path;  // empty: a directory that does not exist
  bool via_menu;     // chosen in the menu's file dialog (which only offers existing directories)
};

void PrintTo(const unwritable_case& c, std::ostream* os) { *os << c.name; }

class unwritable_test : public save_test, public testing::WithParamInterface<unwritable_case> {};

TEST_P(unwritable_test, reports_and_keeps_the_old_file) {
  std::string path = GetParam().path.empty() ? in_dir("no_such_dir/out.dat") : GetParam().path;
  std::string before = read_file(path);
  saved = 0;
  error_capture cap;
  if (GetParam().via_menu) {
    wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), expect_file(path));
    EXPECT_EQ(saved, 0);
  } else {
    EXPECT_EQ(savefile(path.c_str(), ped), 0);
  }
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_EQ(cap.messages()[0], "Could not open file " + path + "\n");
  EXPECT_EQ(read_file(path), before);
}

INSTANTIATE_TEST_SUITE_P(places, unwritable_test,
                         testing::Values(unwritable_case{"missing_directory", "", false},
                                         unwritable_case{"proc_file", "/proc/version", true},
                                         unwritable_case{"new_file_in_proc", "/proc/kinloom_test.dat", true}),
                         [](const testing::TestParamInfo<unwritable_case>& i) { return std::string(i.param.name); });

TEST_F(save_test, directory_as_target_is_refused) {
  error_capture cap;
  EXPECT_EQ(savefile(dir.c_str(), ped), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// A device is written directly: /dev/full fails at the flush, /dev/null
// takes everything; both stay devices.
TEST_F(save_test, dev_full_reports_the_write_error) {
  saved = 0;
  error_capture cap;
  wxTEST_DIALOG(menu(ID_SAVE_PEDIGREE), expect_file("/dev/full"));
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(cap.messages()[0], "Error writing file");
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/full")));
}

TEST_F(save_test, dev_null_takes_the_save) {
  error_capture cap;
  EXPECT_EQ(savefile("/dev/null", ped), 1);
  EXPECT_EQ(cap.count(), 0u);
  EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
}

// A disk that fills up part-way (here a file size limit): the old file
// keeps its contents and no temporary file is left behind.
TEST_F(save_test, full_disk_keeps_the_old_file) {
  std::string text;
  for (int i = 0; i < 400; i++) text += "P" + std::to_string(i) + "\nM,0\n,\n" + std::string(11, '\n');
  std::string big = in_dir("big.dat");
  write_file(big, text);
  empty_pedigree();
  fill_from(big, fmt::dat);
  ASSERT_EQ(ped.size(), 400);
  std::string path = in_dir("old.dat");
  const std::string old = read_file(data_path("dat/basic.dat"));
  write_file(path, old);

  struct rlimit saved_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
  void (*saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved_limit;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  short result;
  {
    error_capture cap;
    result = savefile(path.c_str(), ped);
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    signal(SIGXFSZ, saved_handler);
    ASSERT_EQ(cap.count(), 1u) << cap.all();
    EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
    EXPECT_EQ(cap.messages()[0], "Error writing file");
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read_file(path), old);
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"big.dat", "old.dat"}));
}

}  // namespace
