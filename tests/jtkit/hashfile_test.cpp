#include "hashfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "error_capture.h"
#include "temp_files.h"

namespace {

// A two-line record: a label line, a value line, then a blank separator.
class locus_like : public data_object {
 public:
  short input(data_file& f) override {
    ++reads;
    std::string line;
    do {
      if (!f.read_line(line)) return 0;
    } while (line.empty());
    name = line;
    if (!f.read_line(value)) return 0;
    f.read_line(line);  // the separator
    return 1;
  }
  char* label() override { return &name[0]; }
  std::string name, value;
  int reads = 0;
};

TEST(KeyedFile, FirstFillIndexesTheWholeFile) {
  error_capture cap;
  std::string path = write_temp_file("hf1.txt", "A\n1\n\nB\n2\n\nC\n3\n\n");
  hash_file h;
  ASSERT_EQ(1, h.open(path.c_str(), "r"));
  locus_like rec;
  EXPECT_EQ(1, h.fill(&rec, "A"));
  EXPECT_EQ("1", rec.value);
  EXPECT_EQ(5, rec.reads);  // three records, the failing end read, the fetch
  EXPECT_EQ(1, h.fill(&rec, "C"));
  EXPECT_EQ("3", rec.value);
  EXPECT_EQ(6, rec.reads);  // one seek and one read
  EXPECT_EQ(0, h.fill(&rec, "c"));  // exact, with case
  EXPECT_EQ(0, h.fill(&rec, "D"));
  EXPECT_EQ(0u, cap.count());
}

TEST(KeyedFile, DuplicateIsReportedOnceAndTheFirstIsFound) {
  error_capture cap;
  std::string path = write_temp_file("hf2.txt", "X\nfirst\n\nY\ny\n\nX\nsecond\n\n");
  hash_file h;
  ASSERT_EQ(1, h.open(path.c_str(), "r"));
  locus_like rec;
  EXPECT_EQ(1, h.fill(&rec, "X"));
  EXPECT_EQ("first", rec.value);
  EXPECT_EQ(1, h.fill(&rec, "X"));
  EXPECT_EQ("first", rec.value);
  ASSERT_EQ(1u, cap.count());
  EXPECT_EQ("hasher error - X is duplicated)", cap.messages()[0]);
  EXPECT_EQ(ERR_GENERAL, cap.codes()[0]);
}

TEST(KeyedFile, EmptyOrClosedFilesFindNothing) {
  std::string path = write_temp_file("hf3.txt", "");
  locus_like rec;
  hash_file h;
  ASSERT_EQ(1, h.open(path.c_str(), "r"));
  EXPECT_EQ(0, h.fill(&rec, "A"));
  hash_file closed;
  locus_like untouched;
  EXPECT_EQ(0, closed.fill(&untouched, "A"));
  EXPECT_EQ(0, untouched.reads);  // nothing built for a closed file
}

// A record that reads normally until `failing` is set.
class flaky_record : public locus_like {
 public:
  short input(data_file& f) override { return failing ? 0 : locus_like::input(f); }
  bool failing = false;
};

TEST(KeyedFile, AFailedReReadIsNotReportedAsFound) {
  std::string path = write_temp_file("hf4.txt", "A\n1\n\nB\n2\n\n");
  hash_file h;
  ASSERT_EQ(1, h.open(path.c_str(), "r"));
  flaky_record rec;
  ASSERT_EQ(1, h.fill(&rec, "A"));
  rec.failing = true;
  EXPECT_EQ(0, h.fill(&rec, "B"));
}

}  // namespace
