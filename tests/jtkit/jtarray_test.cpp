/*
 * Exercises an owning, growable array of named records: appending, case-insensitive lookup,
 * reordering, removal, and loading from and saving to a file. Many checks ask for the same label
 * twice, once through the array's own lookup and once through the base class search, so the two
 * must agree after changes. Deletions are counted through an int that the records share, and
 * reported errors are gathered by an error_capture declared before the calls that report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "error_capture.h"
#include "test_records.h"

namespace {

// The array takes ownership of the records, and each one counts its deletion in the caller's int
// when one is given. A failed ASSERT here returns from fill only, so the calling test goes on with
// a shorter array.
void fill(named_array& a, std::initializer_list<const char*> names, int* deleted = nullptr) {
  for (const char* n : names) ASSERT_EQ(1, a.add_member(new named_record(n, deleted)));
}

TEST(JtArray, GrowsLinearlyKeepingItsMembers) {
  named_array a(20);
  EXPECT_EQ(20, a.capacity());
  data_object* first[20];
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(1, a.add_member(new named_record(std::to_string(i).c_str())));
    first[i] = a[i];
  }
  ASSERT_EQ(1, a.add_member(new named_record("20")));
  EXPECT_EQ(40, a.capacity());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], a[i]);
  // This brings the count to 41, one past the capacity of 40, so the array grows by its starting
  // size of 20 once more.
  for (int i = 21; i < 41; ++i) a.add_member(new named_record(std::to_string(i).c_str()));
  EXPECT_EQ(60, a.capacity());
  EXPECT_EQ(40, a.which("40"));
}

TEST(JtArray, NeverPassesTheMemberLimit) {
  error_capture cap;
  named_array a(20000);
  for (int i = 0; i < JTARRAY_MAX_MEMBERS; ++i) ASSERT_EQ(1, a.add_member(new named_record("m")));
  EXPECT_EQ(JTARRAY_MAX_MEMBERS, a.size());
  EXPECT_EQ(0u, cap.count());
  named_record* extra = new named_record("one too many");
  EXPECT_EQ(0, a.add_member(extra));  // a failed growth
  EXPECT_EQ(ERR_NO_MEMORY, jterror.stat());
  EXPECT_EQ(JTARRAY_MAX_MEMBERS, a.size());
  // A refused add leaves ownership with the caller, so the extra record has to be deleted here.
  delete extra;
}

TEST(JtArray, LookupIgnoresCaseThroughIndexAndLinearSearch) {
  named_array a(5);
  fill(a, {"Anna", "bob", "Carl"});
  EXPECT_EQ(0, a.which("ANNA"));
  EXPECT_EQ(1, a.which("Bob"));
  EXPECT_EQ(-1, a.which("dora"));
  // The qualified call bypasses the override and runs the base class search on the same members.
  EXPECT_EQ(0, a.jtarray::which("anna"));
  EXPECT_EQ(2, a.jtarray::which("CARL"));
  EXPECT_EQ(-1, a.jtarray::which("dora"));
}

TEST(JtArray, DuplicatesAnswerTheLowestPosition) {
  named_array a(10);
  fill(a, {"a", "b", "dup", "c", "d", "e", "f", "DUP", "g"});
  EXPECT_EQ(2, a.which("Dup"));
  // Removing position 2 shifts the later members down by one, so "DUP" moves from 7 to 6 and
  // becomes the first match.
  a.remove(2);
  EXPECT_EQ(6, a.which("dup"));
  EXPECT_EQ(6, a.jtarray::which("dup"));
}

TEST(JtArray, MovesRebuildTheIndex) {
  named_array a(10);
  fill(a, {"p0", "p1", "p2", "p3", "p4", "p5", "p6"});
  EXPECT_EQ(5, a.which("p5"));
  // The order becomes p5 p0 p1 p2 p3 p4 p6, which puts p4 at 5; an index left from the lookup
  // above would still answer 4.
  a.move_to_start(5);
  EXPECT_EQ("p5", a.at(0)->name);
  EXPECT_EQ("p0", a.at(1)->name);
  EXPECT_EQ(0, a.which("p5"));
  EXPECT_EQ(5, a.which("p4"));
  a.move_to_end(0);
  EXPECT_EQ("p5", a.at(6)->name);
  EXPECT_EQ(6, a.which("p5"));
  EXPECT_EQ(0, a.which("p0"));
}

TEST(JtArray, LongLabelsAreLookedUpWhole) {
  named_array a(5);
  // The two labels differ only in their 301st character, so a lookup that cut them short would
  // confuse them, or match the bare prefix.
  std::string base(300, 'k');
  std::string one = base + "1", two = base + "2";
  fill(a, {one.c_str(), two.c_str()});
  EXPECT_EQ(1, a.which(two.c_str()));
  EXPECT_EQ(0, a.which(one.c_str()));
  EXPECT_EQ(-1, a.which(base.c_str()));
  std::string typed(120, 'q');
  EXPECT_EQ(-1, a.which(typed.c_str()));
}

TEST(JtArray, NullLabelsNeverMatchAndDoNotCrash) {
  named_array a(5);
  // The record made from a null name still takes position 0, which is why "x" is found at 1.
  fill(a, {nullptr, "x"});
  EXPECT_EQ(1, a.which("x"));
  EXPECT_EQ(-1, a.which(""));
  EXPECT_EQ(-1, a.which(nullptr));
  EXPECT_EQ(-1, a.jtarray::which(nullptr));
}

TEST(JtArray, RemoveAndClearDeleteMembersAndKeepCapacity) {
  int deleted = 0;
  named_array a(4);
  fill(a, {"a", "b", "c", "d", "e"}, &deleted);
  // The fifth member exceeds the starting capacity of 4, giving 8; clear() later empties the array
  // without shrinking it.
  EXPECT_EQ(8, a.capacity());
  a.remove(1);
  EXPECT_EQ(1, deleted);
  EXPECT_EQ("c", a.at(1)->name);
  EXPECT_EQ(1, a.which("c"));
  a.clear();
  EXPECT_EQ(5, deleted);
  EXPECT_EQ(0, a.size());
  EXPECT_EQ(-1, a.which("a"));
  EXPECT_EQ(8, a.capacity());
  fill(a, {"z"});
  EXPECT_EQ(0, a.which("Z"));
}

TEST(JtArray, DestructionDeletesEveryMember) {
  int deleted = 0;
  {
    // Three members in an array started at 2 force a growth, so the count also shows that growing
    // neither loses a member nor deletes one twice.
    named_array a(2);
    fill(a, {"a", "b", "c"}, &deleted);
  }
  EXPECT_EQ(3, deleted);
}

TEST(JtArray, LoadAndSave) {
  error_capture cap;
  std::string path = testing::TempDir() + "array_load.txt";
  {
    named_array a(3);
    fill(a, {"one", "two", "three", "four"});
    data_file f;
    ASSERT_EQ(1, f.open(path.c_str(), "w"));
    EXPECT_EQ(1, a.save(f));
  }
  // Starting at 3 makes the array grow while loading the four records.
  named_array b(3);
  data_file f;
  ASSERT_EQ(1, f.open(path.c_str(), "r"));
  EXPECT_EQ(4, b.load(f));
  EXPECT_EQ(3, b.which("FOUR"));
  data_file closed;
  EXPECT_EQ(0, b.load(closed));
  EXPECT_EQ(0, b.save(closed));
  ASSERT_EQ(2u, cap.count());
  EXPECT_EQ(" is not correctly opened in load()\n", cap.messages()[0]);
  EXPECT_EQ(" is not correctly opened in jtarray.save()\n", cap.messages()[1]);
  EXPECT_EQ(ERR_DATA, cap.codes()[1]);
}

// An array whose index entry for every new member fails: the member is
// appended and owned, and add_member answers 0.
class index_failing_array : public named_array {
 public:
  index_failing_array(short n, int* deleted) : named_array(n), deleted_(deleted) {}
  data_object* new_own_type() override { return new named_record("", deleted_); }
  // Returns 0 in both cases, but only the first leaves the record unowned. After free_hash() the
  // array already holds it, so a caller that deleted it on 0 would cause a second deletion at
  // destruction.
  short add_member(data_object* m) override {
    if (!jtarray::add_member(m)) return 0;
    free_hash();
    return 0;
  }

 private:
  int* deleted_;
};

TEST(JtArray, LoadKeepsARecordWhoseIndexEntryFailed) {
  error_capture cap;
  std::string path = testing::TempDir() + "array_index_fail.txt";
  {
    data_file f;
    ASSERT_EQ(1, f.open(path.c_str(), "w"));
    f.fprintf("one\ntwo\n");
  }
  int deleted = 0;
  {
    index_failing_array a(3, &deleted);
    data_file f;
    ASSERT_EQ(1, f.open(path.c_str(), "r"));
    // The loading stops at the failed add; the record stays in the array,
    // which alone deletes it.
    EXPECT_EQ(1, a.load(f));
    ASSERT_EQ(1, a.size());
    EXPECT_EQ("one", a.at(0)->name);
    // The add freed the index, so lookup has to find the record without relying on that entry.
    EXPECT_EQ(0, a.which("ONE"));
    EXPECT_EQ(0, deleted);
  }
  EXPECT_EQ(1, deleted);
}

// A record that reports a data error (and is still read) for the line "bad".
class reporting_record : public named_record {
 public:
  reporting_record() : named_record("") {}
  // Returns 1 even after reporting, so the loader can learn of the bad line only from the error
  // state, not from this result.
  short input(data_file& f) override {
    if (!named_record::input(f)) return 0;
    if (name == "bad") jterror(ERR_DATA, "Bad record %s", name.c_str());
    return 1;
  }
};

class reporting_array : public named_array {
 public:
  explicit reporting_array(short n) : named_array(n) {}
  data_object* new_own_type() override { return new reporting_record(); }
};

// The text goes through "%s" so that percent signs in it stay literal. The path is returned even
// if opening fails; the caller's own open for reading then fails its assertion.
std::string file_of_lines(const char* name, const char* text) {
  std::string path = testing::TempDir() + name;
  data_file f;
  if (f.open(path.c_str(), "w")) f.fprintf("%s", text);
  return path;
}

// Loading stops after the member whose reading reported an error: the
// result is 0 and the members read so far, that one included, are kept.
TEST(JtArray, LoadStopsAfterAMemberThatReported) {
  error_capture cap;
  std::string path = file_of_lines("array_report.txt", "one\nbad\nthree\nfour\n");
  reporting_array a(3);
  data_file f;
  ASSERT_EQ(1, f.open(path.c_str(), "r"));
  EXPECT_EQ(0, a.load(f));
  ASSERT_EQ(2, a.size());
  EXPECT_EQ("bad", a.at(1)->name);
  EXPECT_EQ(ERR_DATA, jterror.stat());
  ASSERT_EQ(1u, cap.count());
  EXPECT_EQ("Bad record bad", cap.messages()[0]);
}

// An error already pending when loading starts (a bad configuration read
// before the pedigree, say) stops it after the first member.
TEST(JtArray, LoadStopsAtOnceWhenAnErrorIsPending) {
  error_capture cap;
  std::string path = file_of_lines("array_pending.txt", "one\ntwo\nthree\n");
  jterror(ERR_GENERAL, "pending");
  named_array a(3);
  data_file f;
  ASSERT_EQ(1, f.open(path.c_str(), "r"));
  EXPECT_EQ(0, a.load(f));
  EXPECT_EQ(1, a.size());
  EXPECT_EQ(ERR_GENERAL, jterror.stat());
  // Once the error is cleared the rest reads to the end.
  jterror.clear();
  // Reading goes on from "two" in the still open file and appends to the member already kept: 1 +
  // 2 = 3, so the result is the array's size, not the number read by this call.
  EXPECT_EQ(3, a.load(f));
}

}  // namespace
