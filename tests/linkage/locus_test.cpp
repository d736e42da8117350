// Loci and alleles: defaults, emptying, the two copies and allele lookup.
#include <gtest/gtest.h>

#include <cstring>

#include "error_capture.h"
#include "locus.h"

namespace {

// A marker locus of n alleles coded 'a', 'b', ... with comments "c0", "c1"...
void make_marker(locus& l, short n, const char* name) {
  // Clearing first removes comments left from an earlier use. The alleles are then written in
  // place without making room, so n must not exceed the capacity of the locus.
  l.clear();
  std::strcpy(l.name, name);
  l.nalleles = n;
  for (short i = 0; i < n; i++) {
    l.allele[i].freq = 1.0 / n;
    l.allele[i].marker[0] = static_cast<char>('a' + i);
    l.allele[i].marker[1] = 0;
    char c[8];
    std::snprintf(c, sizeof c, "c%d", i);
    l.allele[i].set_comment(c);
  }
}

TEST(Locus, DefaultIsAnEmptyMarkerLocusWithRoomForTwenty) {
  locus l;
  EXPECT_EQ(l.type, MARKER);
  EXPECT_EQ(l.nalleles, 0);
  EXPECT_EQ(l.maxall, 20);
  EXPECT_EQ(l.maxpen, 20);
  EXPECT_EQ(l.het_ratio, 1.0);
  EXPECT_STREQ(l.name, "");
  EXPECT_STREQ(l.label(), "");
  EXPECT_EQ(l.chromosome, 0);
  EXPECT_EQ(l.tocondense, 0);
}

TEST(Locus, ShrinkCopyOfAnEmptyLocusLeavesNoBlocks) {
  locus empty;
  locus l;
  // Capacities follow the counts of the source, and a count of 0 gives null pointers rather than
  // blocks of length zero.
  l.shrink_copy(empty);
  EXPECT_EQ(l.allele, nullptr);
  EXPECT_EQ(l.pen, nullptr);
  EXPECT_EQ(l.male_pen, nullptr);
  EXPECT_EQ(l.maxall, 0);
  EXPECT_EQ(l.maxpen, 0);
}

TEST(Locus, AssignmentKeepsCapacitiesShrinkCopyReducesThem) {
  locus small(3, 2);
  make_marker(small, 3, "D1S");
  small.nliab = 2;
  locus big;
  // Assignment reuses the larger blocks, so room for 20 stays although only 3 alleles and 2
  // classes are copied. With shrink_copy the same source gives 3 and 2.
  big = small;
  EXPECT_EQ(big.maxall, 20);
  EXPECT_EQ(big.maxpen, 20);
  EXPECT_EQ(big.nalleles, 3);
  locus exact;
  exact.shrink_copy(small);
  EXPECT_EQ(exact.maxall, 3);
  EXPECT_EQ(exact.maxpen, 2);
  EXPECT_STREQ(exact.name, "D1S");
}

TEST(Locus, AssignmentGrowsTooSmallCapacities) {
  locus src;
  make_marker(src, 12, "M12");
  src.nliab = 5;
  locus dst(2, 1);
  // Room for 2 alleles and 1 class is too little for 12 and 5, so both grow to just what the
  // source uses.
  dst = src;
  EXPECT_EQ(dst.maxall, 12);
  EXPECT_EQ(dst.maxpen, 5);
  EXPECT_EQ(dst.nalleles, 12);
  EXPECT_STREQ(dst.allele[11].all_comment, "c11");
}

TEST(Locus, CopyLeavesExactlyTheSourcesComments) {
  locus src;
  make_marker(src, 3, "ABC");
  // The target holds "c1" at this allele before the copy. A copy that skipped null comments would
  // leave that old text standing.
  src.allele[1].set_comment(nullptr);
  locus dst;
  make_marker(dst, 3, "XYZ");
  dst.allele[0].set_comment("old0");
  dst = src;
  EXPECT_STREQ(dst.allele[0].all_comment, "c0");
  EXPECT_EQ(dst.allele[1].all_comment, nullptr);
  EXPECT_STREQ(dst.allele[2].all_comment, "c2");
}

TEST(Locus, ClearFreesCommentsBeyondTheAllelesInUse) {
  locus l;
  make_marker(l, 5, "ABC");
  // Lowering the count leaves the comments of alleles 2 to 4 in place. So clear has to go through
  // the full capacity, or they would stay behind.
  l.nalleles = 2;
  l.clear();
  for (short i = 0; i < l.maxall; i++) EXPECT_EQ(l.allele[i].all_comment, nullptr) << i;
}

TEST(Locus, WhichAlleleGivesTheLowerIndexOrMinusOne) {
  locus l;
  make_marker(l, 3, "ABC");
  // Both characters of a marker name count. The letter b is in "bB" and in "cb", so the lower
  // index 1 wins, while c is only in "cb" and gives 2.
  std::strcpy(l.allele[1].marker, "bB");
  std::strcpy(l.allele[2].marker, "cb");
  EXPECT_EQ(l.which_allele('b'), 1);
  EXPECT_EQ(l.which_allele('B'), 1);
  EXPECT_EQ(l.which_allele('c'), 2);
  EXPECT_EQ(l.which_allele('z'), -1);
}

}  // namespace
