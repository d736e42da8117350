/*
 * Checks the doubly linked list, whose single cursor decides where elements are inserted, removed
 * and read. A new element goes directly after the current one and becomes current itself, so
 * repeated insertion appends. The constructor argument settles ownership: with 1 the list frees
 * its elements, with 0 it merely borrows them. Failures come back as return codes or null, and
 * some are also reported through the shared error channel, which the tests watch with an
 * error_capture.
 */
#include "jtdlist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "error_capture.h"

namespace {

// The elements from first to last, and the current one, as text.
std::string contents(jtzGDList<const char*>& l) {
  // Walk a copy of the cursor: remember the current element, then restore it.
  std::string out;
  // Tested first because get() on an empty list reports an error, which would spoil the callers'
  // counts of reports.
  if (l.size() == 0) return "[]";
  const char* cur = l.get();
  l.start();
  for (;;) {
    out += l.get();
    if (l.fwd() != 0) break;
    out += ",";
  }
  // The old position is found again by comparing pointers, so the elements must be distinct
  // addresses. With the same pointer in twice, the cursor would stop at the first.
  l.start();
  while (l.get() != cur) l.fwd();
  return out + " @" + cur;
}

TEST(CursorList, InsertionAndRemovalRules) {
  error_capture cap;
  jtzGDList<const char*> l(0);
  l.linkin("e1");
  l.linkin("e2");
  l.linkin("e3");
  EXPECT_EQ("e1,e2,e3 @e3", contents(l));
  EXPECT_EQ(0, l.start());
  EXPECT_STREQ("e1", l.linkout());
  EXPECT_EQ("e2,e3 @e2", contents(l));
  EXPECT_EQ(0, l.linkin("e4"));
  EXPECT_EQ("e2,e4,e3 @e4", contents(l));
  // The cursor moves on to the following element, e3, after the removal.
  EXPECT_STREQ("e4", l.linkout());
  EXPECT_EQ("e2,e3 @e3", contents(l));
  EXPECT_STREQ("e3", l.linkout());  // the last one: the cursor goes back
  EXPECT_EQ("e2 @e2", contents(l));
  EXPECT_STREQ("e2", l.linkout());
  EXPECT_EQ(0, l.size());
  EXPECT_EQ(0u, cap.count());
  EXPECT_EQ(nullptr, l.linkout());
  EXPECT_EQ("dlist is empty (linkout)", cap.all());
  EXPECT_EQ(ERR_LIST_EMPTY, jterror.stat());
  EXPECT_EQ(ERR_LIST_EMPTY, l.err);
}

TEST(CursorList, InsertionAfterStartGoesSecond) {
  jtzGDList<const char*> l(0);
  l << "a";
  l << "b";
  l.start();
  l << "x";  // directly after the current element
  EXPECT_EQ("a,x,b @x", contents(l));
  l.end();
  l << "y";
  EXPECT_EQ("a,x,b,y @y", contents(l));
}

TEST(CursorList, StepsAndEnds) {
  error_capture cap;
  jtzGDList<const char*> l(0);
  // On an empty list the steps answer ERR_LIST_END, while start() and end() answer ERR_LIST_EMPTY.
  EXPECT_EQ(ERR_LIST_END, l.fwd());
  EXPECT_EQ(ERR_LIST_END, l.bkwd());
  EXPECT_EQ(ERR_LIST_EMPTY, l.start());
  EXPECT_EQ(ERR_LIST_EMPTY, l.end());
  EXPECT_EQ(0, l.atend());
  EXPECT_EQ(0u, cap.count());  // none of these report
  EXPECT_EQ(0, l.err);
  l.linkin("only");
  l.start();
  EXPECT_EQ(1, l.atend());
  l.linkin("second");
  // "second" is current and last, so the step fails and the cursor stays where it is.
  EXPECT_EQ(ERR_LIST_END, l.fwd());
  EXPECT_STREQ("second", l());
  EXPECT_EQ(0, l.bkwd());
  EXPECT_STREQ("only", l.get());
  EXPECT_EQ(ERR_LIST_END, l.bkwd());
  EXPECT_EQ(0, ++l);
  EXPECT_STREQ("second", *l);
}

TEST(CursorList, GetAndUpdateOnAnEmptyCursorReport) {
  error_capture cap;
  jtzDList l(0);
  EXPECT_EQ(nullptr, l.get());
  EXPECT_EQ(nullptr, l.update(nullptr));
  ASSERT_EQ(2u, cap.count());
  EXPECT_EQ("dlist is empty (get)", cap.messages()[0]);
  EXPECT_EQ("dlist is empty (update)", cap.messages()[1]);
  int a = 1, b = 2;
  l.linkin(&a);
  // update() returns the replaced element, which lets a caller release it.
  EXPECT_EQ(&a, l.update(&b));
  EXPECT_EQ(&b, l.get());
}

TEST(CursorList, OwningListReleasesItsStrings) {
  // LeakSanitizer fails this test if an owned string is not released.
  jtzGDListchar owned(1);
  // The list releases its elements itself, so it needs heap copies and not the literals.
  for (const char* s : {"one", "two", "three"}) owned.linkin(strdup(s));
  owned.start();
  owned.fwd();
  std::free(owned.linkout());  // a removed element is the caller's
  EXPECT_EQ(2, owned.size());
  owned.cleanup();
  EXPECT_EQ(0, owned.size());
  // Left in the list on purpose, so that the destructor has something to release.
  owned.linkin(strdup("again"));
}

TEST(CursorList, BorrowingListLeavesItsElements) {
  std::vector<std::string> items = {"a", "b"};
  {
    jtzGDList<std::string*> l(0);
    for (auto& s : items) l.linkin(&s);
  }
  EXPECT_EQ("a", items[0]);
  EXPECT_EQ("b", items[1]);
}

}  // namespace
