// The bundled example under examples/: the pedigree reads cleanly as DAT and
// links, and the command file draws members that are in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "load_support.h"
#include "pedtable.h"

namespace {

const std::string examples = std::string(KINLOOM_SOURCE_DIR) + "/examples/";

TEST(Example, PedigreeReadsCleanlyAndLinks) {
  error_capture cap;
  tab_pedigree ped(20);
  ASSERT_EQ(load_into(examples + "family.dat", fmt::dat, ped), 1) << cap.all();
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(ped.size(), 15);
  EXPECT_EQ(ped.do_pointers(), 1) << cap.all();  // valid: nothing added, nothing wrong
  EXPECT_EQ(cap.count(), 0u) << cap.all();
  EXPECT_EQ(ped.size(), 15);

  auto at = [&ped](const char* id) { return ped.member(ped.which(id)); };
  // A deceased founder, several diagnoses, and first cousins who married.
  EXPECT_EQ(at("F1")->diag, 100);
  EXPECT_EQ(at("K3")->diag, 101);
  EXPECT_EQ(at("C2")->diag, 1);
  EXPECT_EQ(at("D1")->diag, 3);
  EXPECT_EQ(at("C3")->diag, 20);
  EXPECT_EQ(std::string(at("K1")->fid), "C1");
  EXPECT_EQ(std::string(at("K1")->mid), "C3");
  EXPECT_EQ(std::string(at("C1")->fid), "S1");
  EXPECT_EQ(std::string(at("C3")->mid), "D1");
  EXPECT_EQ(std::string(at("S1")->fid), std::string(at("D1")->fid));  // siblings

  // The whole family, marry-in families too, lays out from the founder.
  table t(8, 20);
  EXPECT_EQ(t.sort_table_from(ped.get_anc(ped.which("F1")), 1), 1) << cap.all();
  EXPECT_EQ(t.get_hi_gen(), 3);
  t.clear();
}

// Every member line of the command file names a member of the pedigree, and
// the file ends the run.
TEST(Example, CommandFileDrawsMembersOfThePedigree) {
  error_capture cap;
  tab_pedigree ped(20);
  ASSERT_EQ(load_into(examples + "family.dat", fmt::dat, ped), 1);
  std::istringstream in(read_file(examples + "family.inp"));
  std::string line, last;
  int members = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '-') continue;
    last = word;
    if (word == "EXIT") continue;
    EXPECT_GE(ped.which(word.c_str()), 0) << word;
    ++members;
  }
  EXPECT_GE(members, 1);
  EXPECT_EQ(last, "EXIT");
}

}  // namespace
