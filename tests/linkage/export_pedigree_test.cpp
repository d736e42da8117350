// The export pedigree: construction, linking and numbering; copying SDF
// records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "error_capture.h"
#include "tessera_pedigree.h"

namespace {

// An SDF record of pedigree fam, subject id, parents f and m (empty: none)
// and the given number of locus blocks.
tessera_person* sdf_person(const char* id, char sex, const char* f, const char* m, short blocks = 0) {
  tessera_person* p = new tessera_person;
  // Every record belongs to family F1, so the full identifiers built below start with it: subject
  // 0001 becomes F10001, while tsid keeps the bare 0001.
  std::strcpy(p->fname, "F1");
  std::strcpy(p->tsid, id);
  p->gender = sex;
  p->sex[0] = sex;
  p->id = (std::string("F1") + id).c_str();
  // An empty parent leaves both the short and the full identifier as the constructor set them.
  if (*f) {
    std::strcpy(p->tsfid, f);
    p->fid = (std::string("F1") + f).c_str();
  }
  if (*m) {
    std::strcpy(p->tsmid, m);
    p->mid = (std::string("F1") + m).c_str();
  }
  // The blocks must exist before the loop below writes into locphen.
  p->alloc_loci(blocks);
  for (short i = 0; i < blocks; i++) {
    // The remainder keeps each name at two characters: block 3 is L3 with phenotype 3/4, and block
    // 12 is L2 with 2/3.
    std::string loc = "L" + std::to_string(i % 10);
    std::string phen = std::to_string(i % 10) + "/" + std::to_string(i % 10 + 1);
    std::strcpy(p->locphen[i].loc, loc.c_str());
    std::strcpy(p->locphen[i].phen, phen.c_str());
  }
  return p;
}

TEST(ExportPedigree, ConstructionLeavesEverythingUnset) {
  tessera_pedigree tp("FAMILY01", 10);
  EXPECT_STREQ(tp.fam_name, "FAMILY01");
  EXPECT_EQ(tp.loops_broken, 0);
  EXPECT_EQ(tp.users_proband, 0);
  EXPECT_EQ(tp.pointers_done, 0);
  EXPECT_EQ(tp.proband, nullptr);
  EXPECT_EQ(tp.numloci, 0);
  EXPECT_EQ(tp.loci, nullptr);
  for (int i = 0; i < MAX_EXPORT_LOCI; i++) EXPECT_EQ(tp.have_condensed[i], 0);
}

TEST(ExportPedigree, LongFamilyNameIsCutToEightBytes) {
  // Eleven characters go in and the first eight, A to H, stay.
  tessera_pedigree tp("ABCDEFGHIJK", 10);
  EXPECT_STREQ(tp.fam_name, "ABCDEFGH");
}

TEST(ExportPedigree, LinkingNumbersByPositionAndAddedParentsComeLast) {
  error_capture errors;
  tessera_pedigree tp("F1", 4);
  tp.add_member(sdf_person("0001", 'M', "", ""));
  tp.add_member(sdf_person("0003", 'F', "0001", "0002"));  // mother 0002 missing
  EXPECT_EQ(tp.do_pointers(), 0);  // adding a parent is a report
  ASSERT_EQ(tp.size(), 3);
  // The two added members hold positions 0 and 1, so the parent made for 0002 lands at position 2
  // and is numbered 3.
  EXPECT_STREQ(tp.member(2)->get_id(), "F10002");
  for (short i = 0; i < tp.size(); i++) EXPECT_EQ(tp.member(i)->ped_num, i + 1);
  EXPECT_EQ(tp.member(2)->nloci, 0);
}

TEST(ExportPedigree, SecondLinkingReturnsOneAndChangesNoNumber) {
  error_capture errors;
  tessera_pedigree tp("F1", 4);
  tp.add_member(sdf_person("0001", 'M', "", ""));
  tp.add_member(sdf_person("0002", 'F', "", ""));
  tp.add_member(sdf_person("0003", 'F', "0001", "0002"));
  ASSERT_EQ(tp.do_pointers(), 1);
  // Numbering by position would give 1 here, so a 42 that survives the second call shows that
  // numbering was skipped.
  tp.member(0)->ped_num = 42;
  EXPECT_EQ(tp.do_pointers(), 1);
  EXPECT_EQ(tp.member(0)->ped_num, 42);
  EXPECT_EQ(errors.count(), 0u);
}

TEST(ExportPedigree, PendingStatusMakesLinkingZeroButNumbersAnyway) {
  error_capture errors;
  tessera_pedigree tp("F1", 4);
  tp.add_member(sdf_person("0001", 'M', "", ""));
  // The error is raised before linking and has nothing to do with the family, which has no missing
  // parent to report.
  jterror(ERR_DATA, "left over");
  EXPECT_EQ(tp.do_pointers(), 0);
  EXPECT_EQ(tp.member(0)->ped_num, 1);
}

TEST(SdfCopy, ThreeBlocksOverFiveLeaveExactlyTheSourcesThree) {
  std::unique_ptr<tessera_person> src(sdf_person("0007", 'F', "0001", "0002", 3));
  std::strcpy(src->group, "3");
  std::strcpy(src->names, "Some Name");
  std::strcpy(src->age, "42");
  src->ped_num = 9;
  // The target starts with more blocks than the source, another sex and no parents, so the copy
  // has to shrink the array and replace these fields.
  std::unique_ptr<tessera_person> dst(sdf_person("0009", 'M', "", "", 5));
  *dst = *src;
  // A wrong count ends the test here, before memcmp reads three blocks from each array.
  ASSERT_EQ(dst->nloci, 3);
  // Each record needs its own array, or a change to one would show in the other.
  EXPECT_NE(dst->locphen, src->locphen);
  // Whole structures are compared, so bytes after the strings' terminators must match too.
  EXPECT_EQ(std::memcmp(dst->locphen, src->locphen, 3 * sizeof(locphen_t)), 0);
  EXPECT_EQ(dst->ped_num, 9);
  EXPECT_STREQ(dst->get_id(), "F10007");
  EXPECT_STREQ(dst->get_father_id(), "F10001");
  EXPECT_STREQ(dst->tsid, "0007");
  EXPECT_STREQ(dst->group, "3");
  EXPECT_STREQ(dst->names, "Some Name");
  EXPECT_STREQ(dst->age, "42");
  EXPECT_STREQ(dst->get_fname(), "F1");
  EXPECT_EQ(dst->gender, 'F');
}

TEST(SdfCopy, NoBlocksGiveNoBlocks) {
  std::unique_ptr<tessera_person> src(sdf_person("0007", 'F', "", "", 0));
  // Starting with two blocks makes the null pointer below a result of the copy, not of
  // construction.
  std::unique_ptr<tessera_person> dst(sdf_person("0009", 'M', "", "", 2));
  *dst = *src;
  EXPECT_EQ(dst->nloci, 0);
  EXPECT_EQ(dst->locphen, nullptr);
}

}  // namespace
