/*
 * Exercises data_file on real files, most of them made with write_temp_file: opening, reopening,
 * forwarded stream calls, whole-line reading and the checked close. An open gives 1 or 0, and
 * error_capture collects what was reported on the way, so a count of 0 shows that a path stayed
 * silent. One object is often opened more than once, since open also has to let go of whatever the
 * object held before. The last test pins the defaults that data_object gives to record types.
 */
#include "datafile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "error_capture.h"
#include "temp_files.h"

namespace {

TEST(DataFile, MissingFileReportsCode2AndStaysClosed) {
  error_capture cap;
  data_file f;
  EXPECT_EQ(0, f.open("/nonexistent/dir/x.dat", "r"));
  EXPECT_EQ(ERR_DATA, jterror.stat());
  EXPECT_EQ("Could not open file /nonexistent/dir/x.dat\n", cap.all());
  EXPECT_EQ(nullptr, f.fp);
  EXPECT_EQ(nullptr, f.filename);
  f.close();  // twice in a row does nothing
  f.close();
}

TEST(DataFile, OpeningASecondFileClosesTheFirst) {
  error_capture cap;
  std::string a = write_temp_file("df_a.txt", "first\n");
  std::string b = write_temp_file("df_b.txt", "second\n");
  data_file f;
  ASSERT_EQ(1, f.open(a.c_str(), "r"));
  // No close in between. Reading "second\n" below shows that the stream moved to the new file, not
  // just the stored name.
  ASSERT_EQ(1, f.open(b.c_str(), "r"));
  EXPECT_EQ(b, f.filename);
  char buf[20];
  ASSERT_NE(nullptr, f.fgets(buf, sizeof buf));
  EXPECT_STREQ("second\n", buf);
  EXPECT_EQ(0u, cap.count());
}

TEST(DataFile, ReopeningByItsOwnStoredNameOpensTheSameFile) {
  error_capture cap;
  std::string a = write_temp_file("df_self.txt", "again\n");
  data_file f;
  ASSERT_EQ(1, f.open(a.c_str(), "r"));
  // The argument points at the object's own string, so open must copy the name before it frees the
  // old one.
  ASSERT_EQ(1, f.open(f.filename, "r"));  // the name that open frees when closing
  EXPECT_EQ(a, f.filename);
  char buf[20];
  ASSERT_NE(nullptr, f.fgets(buf, sizeof buf));
  EXPECT_STREQ("again\n", buf);
  EXPECT_EQ(0u, cap.count());
}

TEST(DataFile, StreamOperationsForwardToTheLibrary) {
  std::string a = write_temp_file("df_c.txt", "ab");
  data_file f;
  ASSERT_EQ(1, f.open(a.c_str(), "r"));
  EXPECT_EQ('a', f.fgetc());
  EXPECT_EQ(1, f.ftell());
  EXPECT_EQ('a', f.ungetc('a'));
  EXPECT_EQ('a', f.fgetc());
  // From position 1 back to 0: the two reads that follow give 'a' and 'b', and the third finds the
  // end.
  EXPECT_EQ(0, f.fseek(0, SEEK_SET));
  EXPECT_EQ('a', f.fgetc());
  EXPECT_EQ('b', f.fgetc());
  EXPECT_EQ(EOF, f.fgetc());
}

TEST(DataFile, ReadLineReadsWholeLinesAndDropsOneCarriageReturn) {
  std::string longline(5000, 'z');
  std::string a = write_temp_file("df_d.txt", "one\r\n" + longline + "\ntwo\r\r\n\nlast");
  data_file f;
  ASSERT_EQ(1, f.open(a.c_str(), "r"));
  std::string line;
  // nullptr stands for the 5000-character line. "two\r\r\n" loses just the carriage return next to
  // the newline, and "last" counts as a line though no newline ends it.
  const char* expected[] = {"one", nullptr, "two\r", "", "last"};
  for (const char* e : expected) {
    ASSERT_EQ(1, f.read_line(line));
    EXPECT_EQ(e ? std::string(e) : longline, line);
  }
  // The end shows in the result alone: the empty line before "last" also gave "", but with 1.
  EXPECT_EQ(0, f.read_line(line));
}

TEST(DataFile, CloseCheckedSeesAFullDisk) {
  data_file f;
  error_capture cap;
  if (!f.open("/dev/full", "w")) GTEST_SKIP() << "no /dev/full";
  // Output is buffered, so a short write can seem to succeed here and fail when the close flushes
  // it. That is why the close has a result to check.
  f.fprintf("%s", "data that cannot be written\n");
  EXPECT_EQ(0, f.close_checked());
  EXPECT_EQ(nullptr, f.fp);
  std::string ok = write_temp_file("df_e.txt", "");
  // The same object again: the failed close must not spoil the next file.
  ASSERT_EQ(1, f.open(ok.c_str(), "w"));
  f.fprintf("x\n");
  EXPECT_EQ(1, f.close_checked());
}

// The count of a write too long for 16 bits stays positive: a caller that
// tests for a negative result must not take a long write for a failure.
TEST(DataFile, LongWriteCountDoesNotWrap) {
  std::string path = write_temp_file("df_f.txt", "");
  data_file f;
  ASSERT_EQ(1, f.open(path.c_str(), "w"));
  // Both sides of the 16-bit edges. Plain narrowing would turn 32768 into -32768, 65536 into 0 and
  // 65537 into 1; from 32768 up the count must stay at 32767.
  const size_t sizes[] = {100, 32767, 32768, 40000, 65536, 65537, 100000};
  for (size_t n : sizes) {
    std::string text(n, 'w');
    short got = f.fprintf("%s", text.c_str());
    EXPECT_EQ(n > 32767 ? 32767 : static_cast<short>(n), got) << n;
  }
  EXPECT_EQ(1, f.close_checked());
}

// On a closed file the stream operations fail like the library's on a bad
// stream, instead of handing it a null stream.
TEST(DataFile, StreamOperationsOnAClosedFileFail) {
  data_file f;
  char buf[8] = "keep";
  EXPECT_GT(0, f.fprintf("%s", "x"));
  EXPECT_EQ(nullptr, f.fgets(buf, sizeof buf));
  EXPECT_EQ(EOF, f.fgetc());
  EXPECT_EQ(EOF, f.ungetc('a'));
  EXPECT_NE(0, f.fseek(0, SEEK_SET));
  EXPECT_EQ(-1L, f.ftell());
}

TEST(DataObject, DefaultsHaveNoLabelAndReadNothing) {
  data_object d;
  data_file f;
  EXPECT_EQ(nullptr, d.label());
  EXPECT_EQ(0, d.input(f));
  EXPECT_EQ(0, d.output(f));
  EXPECT_EQ(nullptr, d.get_fp(f));
}

}  // namespace
