// The message console as the linking writes into it: each report starts on
// a line of its own, after the loader's running count and after the report
// before it, and keeps its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display.h"
#include "loader_fixture.h"
#include "temp_files.h"

namespace {

class message_console_test : public loader_test {
 protected:
  void SetUp() override {
    loader_test::SetUp();
    install_messages();  // as the start-up leaves the error channel
  }
  void TearDown() override {
    jterror.reset_display();
    loader_test::TearDown();
  }
};

// Found on a one-parent family: "2 read OKI2 has only one parent".
TEST_F(message_console_test, linking_reports_start_on_lines_of_their_own_after_the_count) {
  std::string path = in_dir("one_parent.ged");
  write_file(path,
             "0 HEAD\n0 @I1@ INDI\n1 SEX F\n0 @I2@ INDI\n1 SEX M\n"
             "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n0 TRLR\n");
  ASSERT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1);
  EXPECT_EQ(console_text(), "2 read OK");
  seen_dialog seen;
  wxTEST_DIALOG(display(ped, 1), expect_message(wxOK, &seen));
  EXPECT_EQ(seen.message, "There are problems with the data");
  EXPECT_EQ(console_text(), "2 read OK\nI2 has only one parent");
}

struct report_case {
  const char* name;
  const char* before;                 // the console's text first ("" = cleared)
  std::vector<std::string> reports;   // what the linking reports, in order
  const char* shown;                  // the console's text afterwards
};

void PrintTo(const report_case& c, std::ostream* os) { *os << c.name; }

class report_lines_test : public message_console_test, public testing::WithParamInterface<report_case> {};

TEST_P(report_lines_test, each_report_on_a_line_of_its_own) {
  const report_case& c = GetParam();
  prompt("%s", c.before);
  jterror.set_display(vlog);
  for (const std::string& r : c.reports) jterror(ERR_DATA, "%s", r.c_str());
  jterror.reset_display();
  jterror.clear();
  EXPECT_EQ(console_text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    cases, report_lines_test,
    testing::Values(
        report_case{"two_after_the_count", "2 read OK", {"I2 has only one parent", "I2 has only one parent"},
                    "2 read OK\nI2 has only one parent\nI2 has only one parent"},
        // A report that ends its own line is followed without a blank line.
        report_case{"after_one_with_its_own_newline", "3 read OK",
                    {"Adding F1, father of S1\n", "S1 has only one parent"},
                    "3 read OK\nAdding F1, father of S1\nS1 has only one parent"},
        // One that begins with a newline gets no second one.
        report_case{"beginning_with_a_newline", "2 read OK", {"\nToo many children\n", "X"},
                    "2 read OK\nToo many children\nX"},
        // Nothing before the first report on an empty console.
        report_case{"on_an_empty_console", "", {"A has only one parent", "B has only one parent"},
                    "A has only one parent\nB has only one parent"},
        // The texts stay as they are: no conversion, nothing added inside.
        report_case{"texts_unchanged", "1 read OK", {"100% of Jos\xc3\xa9 ", "  two blanks"},
                    "1 read OK\n100% of Jos\xc3\xa9 \n  two blanks"}),
    [](const testing::TestParamInfo<report_case>& i) { return std::string(i.param.name); });

}  // namespace
