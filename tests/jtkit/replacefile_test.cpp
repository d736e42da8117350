// Replacing a file through a temporary beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "datafile.h"
#include "error_capture.h"
#include "jterror.h"
#include "replacefile.h"
#include "temp_files.h"

namespace {

std::string path_of(const std::string& name) {
  return testing::TempDir() + "kl_replace_" + std::to_string(getpid()) + "_" + name;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(FileReplacement, CommitPutsTheNewContentsInPlace) {
  std::string path = path_of("commit");
  put(path, "old");
  data_file f;
  file_replacement r;
  ASSERT_EQ(r.open(f, path.c_str(), "w"), 1);
  EXPECT_STREQ(f.filename, path.c_str());
  EXPECT_FALSE(r.temporary().empty());
  f.fprintf("new %d", 2);
  EXPECT_EQ(contents(path), "old");  // nothing changes before the commit
  EXPECT_EQ(r.commit(f), 1);
  EXPECT_EQ(f.fp, nullptr);
  EXPECT_EQ(contents(path), "new 2");
  EXPECT_EQ(files_beside(path), 0u);
  std::remove(path.c_str());
}

TEST(FileReplacement, AbandonAndDestructionLeaveTheTargetAlone) {
  std::string path = path_of("abandon");
  put(path, "old");
  {
    data_file f;
    file_replacement r;
    ASSERT_EQ(r.open(f, path.c_str(), "wb"), 1);
    f.fprintf("half");
    r.abandon(f);
  }
  {
    data_file f;
    file_replacement r;
    ASSERT_EQ(r.open(f, path.c_str(), "wb"), 1);
    f.fprintf("half");
  }  // neither committed nor abandoned
  EXPECT_EQ(contents(path), "old");
  EXPECT_EQ(files_beside(path), 0u);
  std::remove(path.c_str());
}

TEST(FileReplacement, NoPlaceForTheTemporaryIsReported) {
  error_capture cap;
  data_file f;
  file_replacement r;
  EXPECT_EQ(r.open(f, "/nonexistent-dir/x.cfg", "w"), 0);
  ASSERT_EQ(cap.count(), 1u);
  EXPECT_EQ(cap.messages()[0], "Could not open file /nonexistent-dir/x.cfg\n");
  EXPECT_EQ(cap.codes()[0], ERR_DATA);
  EXPECT_EQ(f.fp, nullptr);
  EXPECT_EQ(f.filename, nullptr);
}

TEST(FileReplacement, ADeviceIsWrittenInPlace) {
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full";
  data_file f;
  file_replacement r;
  ASSERT_EQ(r.open(f, "/dev/full", "w"), 1);
  EXPECT_TRUE(r.temporary().empty());
  f.fprintf("%s", std::string(10000, 'x').c_str());
  EXPECT_EQ(r.commit(f), 0);  // the device is full
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  data_file g;
  file_replacement s;
  ASSERT_EQ(s.open(g, "/dev/null", "w"), 1);
  g.fprintf("gone");
  EXPECT_EQ(s.commit(g), 1);
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(FileReplacement, ADirectoryIsNeitherReplacedNorWritten) {
  std::string dir = path_of("dir_target");
  ::mkdir(dir.c_str(), 0755);
  error_capture cap;
  data_file f;
  file_replacement r;
  EXPECT_EQ(r.open(f, dir.c_str(), "w"), 0);
  EXPECT_EQ(cap.count(), 1u);
  struct stat st;
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(files_beside(dir), 0u);
  ::rmdir(dir.c_str());
}

}  // namespace
