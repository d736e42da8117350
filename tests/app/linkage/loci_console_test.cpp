// The linkage export's locus listing on a console of the application.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../app_fixture.h"
#include "gui_test.h"
#include "jtwindow.h"
#include "loci_console.h"
#include "tessera_pedigree.h"
#include "wxstr.h"

namespace {

// Fixture for the listing with no application start-up. It fills two locus records and hands the
// array to the pedigree by pointer, so each test reads the same names, types and counts.
class LociConsole : public testing::Test {
 protected:
  void SetUp() override {
    xscale = 8;
    yscale = 16;
    loci_ = new locus[2];
    std::strcpy(loci_[0].name, "HGT");
    std::strcpy(loci_[0].comment, "C2q11 height");
    loci_[0].type = QUAN;
    std::strcpy(loci_[1].name, "D12");
    std::strcpy(loci_[1].comment, "C12");
    loci_[1].nalleles = 12;
    tp_.loci = loci_;
    tp_.numloci = 2;
  }
  void TearDown() override {
    // The console is set through a free function and outlives the fixture, so it is cleared here,
    // or it would still be set in the next test.
    set_loci_console(nullptr);
    delete[] loci_;
  }
  std::string text(jtwindow& w) { return w.get_textwin() ? from_wx(w.get_textwin()->GetValue()) : "<none>"; }

  tessera_pedigree tp_{"F", 2};
  locus* loci_ = nullptr;
};

TEST_F(LociConsole, ListingReplacesTheConsoleText) {
  install_loci_console();
  jtwindow w(nullptr, "KINLOOM information", 10, 6, 20, 79);
  w.print("old text");
  tp_.show_loci(&w);
  // The quantitative locus shows " Q" and the other its allele count, 12, both two characters
  // wide; then come the name, two spaces and the comment.
  EXPECT_EQ(" Q HGT  C2q11 height\n12 D12  C12", text(w));
  tp_.show_loci(&w);  // cleared first: shown once
  EXPECT_EQ(" Q HGT  C2q11 height\n12 D12  C12", text(w));
}

class LociConsoleAtStartUp : public app_test {
 protected:
  void TearDown() override {
    set_loci_console(nullptr);
    app_test::TearDown();
  }
};

TEST_F(LociConsoleAtStartUp, InstalledWithTheMessages) {
  // The test never calls install_loci_console itself, so the listing below proves that this call
  // sets up the locus console too.
  install_messages();
  locus one[1];
  std::strcpy(one[0].name, "AFF");
  one[0].type = AFF;
  tessera_pedigree tp("F", 2);
  tp.loci = one;
  tp.numloci = 1;
  jtwindow w(nullptr, "KINLOOM information", 10, 6, 20, 79);
  tp.show_loci(&w);
  ASSERT_NE(w.get_textwin(), nullptr);
  EXPECT_EQ(" A AFF  ", from_wx(w.get_textwin()->GetValue()));
  tp.loci = nullptr;
}

}  // namespace
