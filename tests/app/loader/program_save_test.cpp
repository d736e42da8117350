// End to end: the built program loads the PED file named on its command
// line, "Save pedigree file" is chosen from the File menu with the keyboard,
// and the DAT file it writes reads back as the same members.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../program_run.h"

namespace {

TEST_F(program_test, saves_the_pedigree_of_its_command_line_as_dat) {
  std::string ped_file = data_path("ped/basic.ped");
  program_run run({ped_file});
  ASSERT_GT(run.pid(), 0);
  std::string main_window = poll(visible_main_window);
  ASSERT_FALSE(main_window.empty()) << "the main window did not appear";
  std::system(("xdotool windowfocus --sync " + first_window(main_window)).c_str());

  // F10 opens "File"; Up three times reaches its seventh item from either
  // end (whether or not the first item starts highlighted).
  press_keys({"F10", "Up", "Up", "Up", "Return"});
  std::string dialog = poll([] {
    return output_of("xdotool search --onlyvisible --name '^Select the file to save the pedigree to$' 2>/dev/null");
  });
  ASSERT_FALSE(dialog.empty()) << "the file dialog did not appear";
  std::string out = run.dir() + "/family.dat";
  std::system(("xdotool windowfocus --sync " + first_window(dialog)).c_str());
  press_keys({"ctrl+a"});
  std::system(("xdotool type --delay 20 '" + out + "'").c_str());
  press_keys({"Return"});

  // The file appears whole (it is renamed into place when complete).
  std::string written = poll([&] { return std::filesystem::exists(out) ? out : std::string(); });
  ASSERT_FALSE(written.empty()) << "no file was saved";
  EXPECT_EQ(load(out, fmt::dat).persons, load(ped_file, fmt::ped).persons);

  // Saved: "Quit" ends the program without a question.
  EXPECT_TRUE(quits_with_status_0(run));
}

}  // namespace
