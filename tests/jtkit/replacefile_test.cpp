// Replacing a file through a temporary beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "child_run.h"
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

// A drawing's file replaced again and again (the replaced ones let go on
// the closing thread): each time the target holds the new bytes, nothing
// is left beside it, and a link to an earlier file keeps that file's bytes.
TEST(FileReplacement, AnOutputReplacedAgainAndAgain) {
  std::string path = path_of("again");
  std::string link = path_of("again_link");
  put(path, "first");
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  for (int k = 0; k < 20; k++) {
    std::string bytes = "drawing " + std::to_string(k);
    ASSERT_TRUE(write_whole_file(path, bytes.data(), bytes.size()));
    EXPECT_EQ(contents(path), bytes);
    EXPECT_EQ(files_beside(path), 0u);
  }
  EXPECT_EQ(contents(link), "first");
  std::remove(path.c_str());
  std::remove(link.c_str());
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

// The files in dir, by name.
std::string names_in(const std::string& dir) {
  std::string names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names += e.path().filename().string() + " ";
  return names;
}

// "" when got == want, else what differs.
std::string differs(const std::string& what, const std::string& got, const std::string& want) {
  return got == want ? std::string() : what + ": \"" + got.substr(0, 80) + "\", not \"" + want.substr(0, 80) + "\"; ";
}

// The earlier file outlives a disk that fills up under the new contents,
// with the sync (a save) and without it (a drawing).
class FullFileSystem : public testing::TestWithParam<bool> {};

TEST_P(FullFileSystem, KeepsTheEarlierFileByteForByte) {
  std::string dir = path_of(GetParam() ? "full_sync" : "full_nosync");
  std::filesystem::create_directories(dir);
  child_result r = on_small_file_system(dir, "96k", [&] {
    std::string target = dir + "/old.out";
    std::string old;
    for (int i = 0; i < 2000; i++) old += "line " + std::to_string(i) + " of the earlier file\n";
    if (!put_bytes(target, old)) return std::string("cannot write the earlier file");
    fill_file_system(dir);
    replace_options o;
    o.sync = GetParam();
    error_capture cap;
    data_file f;
    file_replacement out(o);
    if (out.open(f, target.c_str(), "w") != 1) return "not opened: " + cap.all();
    std::string more(200000, 'n');
    std::fwrite(more.data(), 1, more.size(), f.fp);
    std::string why;
    if (out.commit(f) != 0) why += "the commit succeeded; ";
    why += differs("the earlier file", bytes_of(target), old);
    why += differs("files", names_in(dir), std::string("filler old.out "));
    std::remove((dir + "/filler").c_str());
    return why;
  });
  std::filesystem::remove_all(dir);
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
}

INSTANTIATE_TEST_SUITE_P(Sync, FullFileSystem, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "save" : "drawing"); });

// As an ordinary user: a target that exists and may not be written is
// refused as a plain open would be, and stays as it is.
struct protected_case {
  const char* name;
  bool own;       // the file is the user's own (else root's, when the tests run as root)
  mode_t mode;    // its permissions
  bool report;    // the replacement reports its failure
};

void PrintTo(const protected_case& c, std::ostream* os) { *os << c.name; }

class ProtectedTarget : public testing::TestWithParam<protected_case> {};

TEST_P(ProtectedTarget, IsRefusedAndKept) {
  const protected_case& c = GetParam();
  if (!c.own && geteuid() != 0) GTEST_SKIP() << "another user's file needs the tests to run as root";
  ordinary_user_dir dir;
  std::string target = dir / "kept.cfg";
  ASSERT_TRUE(put_bytes(target, "the earlier contents"));
  if (c.own) give_to_ordinary_user(target);
  ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
  child_result r = as_ordinary_user([&] {
    error_capture cap;
    data_file f;
    replace_options o;
    o.report = c.report;
    file_replacement out(o);
    std::string why;
    if (out.open(f, target.c_str(), "wb") != 0) {
      why += "opened; ";
      f.fprintf("new");
      out.commit(f);
    }
    std::string want = c.report ? "Could not open file " + target + "\n" : std::string();
    why += differs("the report", cap.all(), want);
    if (c.report && (cap.count() != 1 || cap.codes()[0] != ERR_DATA)) why += "not one report of code 2; ";
    if (f.fp || f.filename) why += "f is not closed; ";
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), "the earlier contents");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(names_in(dir.path()), "kept.cfg ");
}

INSTANTIATE_TEST_SUITE_P(Files, ProtectedTarget,
                         testing::Values(protected_case{"own_read_only", true, 0444, true},
                                         protected_case{"own_read_only_quiet", true, 0444, false},
                                         protected_case{"own_without_any_permission", true, 0000, true},
                                         protected_case{"another_users", false, 0644, true}),
                         [](const testing::TestParamInfo<protected_case>& i) { return std::string(i.param.name); });

// As an ordinary user: in a directory without write permission no
// temporary can be made, so a writable file there is written in place (a
// plain open's way) and a new file cannot be made at all.
TEST(FileReplacement, AWritableFileInAReadOnlyDirectoryIsWrittenInPlace) {
  ordinary_user_dir dir;
  std::string sub = dir / "read_only";
  ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
  give_to_ordinary_user(sub);
  std::string target = sub + "/kinloom.cfg";
  ASSERT_TRUE(put_bytes(target, "the earlier contents, longer than the new"));
  give_to_ordinary_user(target);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(chmod(sub.c_str(), 0555), 0);
  struct stat before;
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  child_result r = as_ordinary_user([&] {
    std::string why;
    {
      error_capture cap;
      data_file f;
      file_replacement out;
      if (out.open(f, target.c_str(), "wb") != 1) return "refused: " + cap.all();
      if (!out.temporary().empty()) why += "a temporary " + out.temporary() + "; ";
      f.fprintf("new");
      if (out.commit(f) != 1) why += "not committed; ";
      why += differs("reports", cap.all(), "");
    }
    {
      error_capture cap;
      data_file f;
      file_replacement out;
      std::string fresh = sub + "/new.cfg";
      if (out.open(f, fresh.c_str(), "wb") != 0) why += "a new file was made; ";
      why += differs("report", cap.all(), "Could not open file " + fresh + "\n");
    }
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), "new");
  struct stat after;
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, written in place
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(names_in(sub), "kinloom.cfg ");
}

// A file replaced by root keeps the user and group it belonged to.
TEST(FileReplacement, AReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs the tests to run as root";
  ordinary_user_dir dir;
  std::string target = dir / "theirs.dat";
  ASSERT_TRUE(put_bytes(target, "old"));
  ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  data_file f;
  file_replacement out;
  ASSERT_EQ(out.open(f, target.c_str(), "w"), 1);
  EXPECT_FALSE(out.temporary().empty());
  f.fprintf("new");
  ASSERT_EQ(out.commit(f), 1);
  EXPECT_EQ(bytes_of(target), "new");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// An ordinary user replacing another user's file that the group may write:
// the owner cannot be kept (the new file is the user's), which does not
// stop the replacing; the permissions are kept.
TEST(FileReplacement, AnOrdinaryUserReplacesAFileItCannotGiveAway) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's file needs the tests to run as root";
  ordinary_user_dir dir;
  std::string target = dir / "shared.dat";
  ASSERT_TRUE(put_bytes(target, "old"));
  ASSERT_EQ(chown(target.c_str(), 0, 65534), 0);
  ASSERT_EQ(chmod(target.c_str(), 0664), 0);
  child_result r = as_ordinary_user([&] {
    error_capture cap;
    data_file f;
    file_replacement out;
    if (out.open(f, target.c_str(), "w") != 1) return "refused: " + cap.all();
    f.fprintf("new");
    return std::string(out.commit(f) == 1 ? "" : "not committed");
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), "new");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}


// ------------------------------------------------------------ long names

// A name of its own length in a directory of its own: written as a plain
// open would write it, with no file left beside it.
struct long_name_case {
  const char* name;
  size_t length;  // bytes of the target's name
  bool exists;    // an earlier file is replaced
  bool written;   // a plain open would write it
};

void PrintTo(const long_name_case& c, std::ostream* os) { *os << c.name; }

class LongName : public testing::TestWithParam<long_name_case> {};

TEST_P(LongName, IsWrittenUpToTheSystemsLimit) {
  const long_name_case& c = GetParam();
  std::string dir = path_of(std::string("long_") + c.name);
  std::filesystem::create_directories(dir);
  std::string target = dir + "/" + std::string(c.length - 4, 'n') + ".dat";
  if (c.exists) put(target, "old");
  error_capture cap;
  data_file f;
  file_replacement r;
  short opened = r.open(f, target.c_str(), "w");
  if (c.written) {
    ASSERT_EQ(opened, 1) << cap.all();
    f.fprintf("new");
    EXPECT_EQ(r.commit(f), 1);
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(names_in(dir), target.substr(dir.size() + 1) + " ");
    EXPECT_EQ(cap.count(), 0u) << cap.all();
  } else {
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(cap.all(), "Could not open file " + target + "\n");
    EXPECT_EQ(names_in(dir), "");
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongName,
                         testing::Values(long_name_case{"fits_with_the_suffix", 248, false, true},
                                         long_name_case{"one_past_the_suffix", 249, false, true},
                                         long_name_case{"at_the_limit_new", 255, false, true},
                                         long_name_case{"at_the_limit_replaced", 255, true, true},
                                         long_name_case{"one_past_the_limit", 256, false, false}),
                         [](const testing::TestParamInfo<long_name_case>& i) { return std::string(i.param.name); });

// A name at the limit in the working directory (no directory in the name)
// gets its short temporary there.
TEST(FileReplacement, ALongNameWithoutADirectory) {
  std::string dir = path_of("long_here");
  std::filesystem::create_directories(dir);
  std::string before = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  std::string target(255, 'h');
  put(target, "old");
  EXPECT_TRUE(write_whole_file(target, "new", 3));
  std::filesystem::current_path(before);
  EXPECT_EQ(contents(dir + "/" + target), "new");
  EXPECT_EQ(names_in(dir), target + " ");
  std::filesystem::remove_all(dir);
}

// ------------------------------------------------------------ link loops

// Links that lead round in a circle are refused as a plain open refuses
// them, and stay links; nothing is made beside them.
struct loop_case {
  const char* name;
  const char* target;  // in the test's directory
};

void PrintTo(const loop_case& c, std::ostream* os) { *os << c.name; }

class LinkLoop : public testing::TestWithParam<loop_case> {};

TEST_P(LinkLoop, IsRefusedAndLeftAlone) {
  std::string dir = path_of(std::string("loop_") + GetParam().name);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(symlink("self", (dir + "/self").c_str()), 0);
  ASSERT_EQ(symlink("b", (dir + "/a").c_str()), 0);
  ASSERT_EQ(symlink("a", (dir + "/b").c_str()), 0);
  std::string target = dir + "/" + GetParam().target;
  std::FILE* plain = std::fopen(target.c_str(), "w");
  EXPECT_EQ(plain, nullptr);
  if (plain) std::fclose(plain);
  for (bool report : {true, false}) {
    error_capture cap;
    data_file f;
    replace_options o;
    o.report = report;
    file_replacement r(o);
    EXPECT_EQ(r.open(f, target.c_str(), "wb"), 0);
    EXPECT_EQ(cap.all(), report ? "Could not open file " + target + "\n" : std::string());
    if (report) {
      EXPECT_EQ(cap.codes(), std::vector<short>{ERR_DATA});
    }
    EXPECT_EQ(f.fp, nullptr);
    EXPECT_FALSE(write_whole_file(target, "new", 3));
  }
  for (const char* link : {"self", "a", "b"}) EXPECT_TRUE(std::filesystem::is_symlink(dir + "/" + link)) << link;
  EXPECT_EQ(names_in(dir).size(), std::string("self a b ").size());
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkLoop,
                         testing::Values(loop_case{"to_itself", "self"}, loop_case{"through_two_links", "a"},
                                         loop_case{"under_a_looping_directory", "self/x.ps"}),
                         [](const testing::TestParamInfo<loop_case>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ sticky directories

// As an ordinary user in a sticky directory that every user may write (as
// /tmp): another user's file that the user may write is written in place,
// as a plain open writes it (the rename over it would be refused); the
// user's own file and a new one are replaced through a temporary as
// anywhere else.
struct sticky_case {
  const char* name;
  bool exists;    // the target exists before
  bool own;       // it is the ordinary user's (else root's)
  bool in_place;  // the same file afterwards (written in place)
};

void PrintTo(const sticky_case& c, std::ostream* os) { *os << c.name; }

class StickyDirectory : public testing::TestWithParam<sticky_case> {};

TEST_P(StickyDirectory, WritesWhatAPlainOpenWrites) {
  const sticky_case& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "another user's file needs the tests to run as root";
  ordinary_user_dir home;
  std::string sticky = home / "shared";
  ASSERT_EQ(::mkdir(sticky.c_str(), 0755), 0);
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);  // root's, as /tmp
  std::string target = sticky + "/drawing.ps";
  struct stat before {};
  if (c.exists) {
    ASSERT_TRUE(put_bytes(target, "the earlier contents, longer than the new"));
    if (c.own) give_to_ordinary_user(target);
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(stat(target.c_str(), &before), 0);
  }
  child_result r = as_ordinary_user([&] {
    std::string why;
    for (bool whole : {false, true}) {
      error_capture cap;
      if (whole) {
        if (!write_whole_file(target, "newer", 5)) why += "write_whole_file failed; ";
      } else {
        data_file f;
        file_replacement out;
        if (out.open(f, target.c_str(), "wb") != 1) return "refused: " + cap.all();
        f.fprintf("new");
        if (out.commit(f) != 1) why += "not committed; ";
      }
      why += differs("reports", cap.all(), "");
    }
    return why;
  });
  if (!r.ran) GTEST_SKIP() << r.why;
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(bytes_of(target), "newer");
  struct stat after;
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  if (c.in_place) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
  } else {
    EXPECT_EQ(after.st_uid, ordinary_uid());
  }
  if (c.exists) {
    EXPECT_EQ(after.st_mode & 07777, 0666u);
  }
  EXPECT_EQ(names_in(sticky), "drawing.ps ");
}

INSTANTIATE_TEST_SUITE_P(Files, StickyDirectory,
                         testing::Values(sticky_case{"another_users_file", true, false, true},
                                         sticky_case{"own_file", true, true, false},
                                         sticky_case{"new_file", false, true, false}),
                         [](const testing::TestParamInfo<sticky_case>& i) { return std::string(i.param.name); });

}  // namespace
