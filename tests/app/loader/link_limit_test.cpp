// Linking a loaded pedigree that has no room for the parents it must add:
// the limit is reported once, naming the file as the loader was given it,
// and every member read stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "display.h"
#include "error_capture.h"
#include "gui_test.h"
#include "loader_fixture.h"

namespace {

// A PED file of 32766 members without parents and a last child whose father
// and mother are in no record.
std::string full_but_orphan() {
  std::string text;
  for (int i = 1; i <= 32766; i++) text += "1 " + std::to_string(i) + " 0 0 1\n";
  return text + "2 1 2 3 2\n";
}

// How often part occurs in text.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST_F(loader_test, linking_past_the_member_limit_names_the_file_once) {
  std::string path = in_dir("full family.ped");
  std::ofstream(path) << full_but_orphan();
  {
    error_capture cap;
    ASSERT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1) << cap.all();
  }
  ASSERT_EQ(ped.size(), 32767);
  error_capture cap;
  EXPECT_EQ(ped.do_pointers(), 0);
  ASSERT_EQ(cap.count(), 1u) << cap.all();
  EXPECT_EQ(cap.codes()[0], ERR_LIMIT);
  EXPECT_EQ(cap.messages()[0], "More than 32767 members in " + path);
  EXPECT_EQ(ped.is_valid(), 0);
  EXPECT_EQ(ped.size(), 32767);
}

// The display command shows the linking's report in the message console,
// once, and refuses to draw the invalid pedigree.
TEST_F(loader_test, display_past_the_member_limit_reports_it_in_the_console) {
  std::string path = in_dir("full.ped");
  std::ofstream(path) << full_but_orphan();
  {
    error_capture cap;
    ASSERT_EQ(loadfile(path.c_str(), ped, FORMAT_ASK), 1) << cap.all();
  }
  std::string commands = in_dir("draw.inp");
  std::ofstream(commands) << "002001\n";
  input_file = std::fopen(commands.c_str(), "r");
  ASSERT_NE(input_file, nullptr);
  jterror.warn();
  jterror.reset_display();
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 0), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "There are problems with the data");
  std::string console = console_text();
  EXPECT_EQ(occurrences(console, "More than 32767 members in " + path), 1u) << console;
  EXPECT_EQ(console.find("memory"), std::string::npos) << console;
  EXPECT_EQ(ped.size(), 32767);
}

}  // namespace
