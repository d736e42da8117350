// Closing descriptors on the closing thread: each one given is closed, in
// the order given; a negative one is ignored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "late_close.h"

namespace {

TEST(LateClose, ClosesEachDescriptorGiven) {
  close_later(-1);  // nothing to close
  // The write ends of pipes: a read of the other end sees the end of the
  // data only once the write end is closed.
  std::vector<int> read_ends;
  for (int k = 0; k < 3; k++) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    ASSERT_EQ(write(p[1], "x", 1), 1);
    read_ends.push_back(p[0]);
    close_later(p[1]);
  }
  for (int fd : read_ends) {
    char c[2];
    EXPECT_EQ(read(fd, c, 2), 1);
    EXPECT_EQ(read(fd, c, 1), 0);  // waits for the close
    close(fd);
  }
}

}  // namespace
