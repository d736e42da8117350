// End to end: the built program in batch mode. Command files given on the
// command line or by a configuration file in the current directory, bad
// switches, a command file that cannot be opened, a file name that is not
// UTF-8, long file names in switches, values that would break the page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../formats/load_support.h"
#include "../program_run.h"
#include "pedparms.h"
#include "temp_files.h"

namespace {

// The directory a program_run will make its current directory, made
// beforehand so that files can be put into it.
std::string run_directory() {
  std::string dir = testing::TempDir() + "kinloomw_run_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

// A command file `name` in directory dir, named on the command line by its
// name alone (the program runs in dir).
std::string command_file_in(const std::string& dir, const std::string& name, const std::string& text) {
  write_temp_file(dir.substr(testing::TempDir().size()) + "/" + name, text);
  return "-m" + name;
}

// Height in pixels of a window (xdotool window id).
int window_height(const std::string& id) {
  std::string geometry = output_of("xdotool getwindowgeometry " + id + " 2>/dev/null");
  std::string::size_type x = geometry.rfind('x');
  return x == std::string::npos ? 0 : std::atoi(geometry.c_str() + x + 1);
}

TEST_F(program_test, command_file_with_switches_ids_a_blank_line_and_exit_ends_with_status_0) {
  std::string dir = run_directory();
  std::string m = command_file_in(dir, "a.inp", "-sh30 -oS\n001002\n\n-b\n001005 trailing words\nEXIT\n001003\n");
  program_run run({data_path("ped/basic.ped"), m});
  ASSERT_GT(run.pid(), 0);
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end (a dialog is waiting?): " << visible_windows_of(run.pid());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A start-up command file that ends without "EXIT": the main window opens.
TEST_F(program_test, command_file_without_exit_leaves_the_main_window) {
  std::string dir = run_directory();
  std::string m = command_file_in(dir, "b.inp", "001002\n");
  program_run run({data_path("ped/basic.ped"), m});
  ASSERT_GT(run.pid(), 0);
  EXPECT_FALSE(poll(visible_main_window).empty()) << "the main window did not appear";
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended by itself";
}

// What a user tries first: the whole help text in an untitled box, then
// the program ends without its main window.
TEST_F(program_test, bad_switch_shows_the_whole_help_text_and_ends) {
  program_run run({"-?"});
  ASSERT_GT(run.pid(), 0);
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::string id = first_window(box);
  EXPECT_EQ(output_of("xdotool getwindowname " + id), "\n");  // untitled
  EXPECT_GT(window_height(id), 21 * 12) << "the box is too small for the 21 lines of help";
  std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end after the report";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

// Reported in a box; the program then goes on and shows its main window.
TEST_F(program_test, command_file_that_cannot_be_opened_is_reported) {
  std::string missing = testing::TempDir() + "kl" + std::to_string(getpid()) + "no.inp";
  std::remove(missing.c_str());
  program_run run({"-m" + missing});
  ASSERT_GT(run.pid(), 0);
  std::string box = poll([&] { return visible_windows_of(run.pid()); });
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  EXPECT_TRUE(visible_main_window().empty());
  std::system(("xdotool windowfocus --sync " + first_window(box) + " key Return").c_str());
  EXPECT_FALSE(poll(visible_main_window).empty()) << "the main window did not appear after the report";
  EXPECT_EQ(run.wait_exit(1), -1) << "the program ended";
}

// kinloom.cfg of the current directory is read at start-up; the command
// file it names runs, and its "EXIT" ends the program before any window.
TEST_F(program_test, configuration_in_the_current_directory_runs_its_command_file) {
  std::string dir = run_directory();
  write_temp_file(dir.substr(testing::TempDir().size()) + "/run.inp", "001003\nEXIT\n");
  pedparms cfg;
  cfg.input_file_name = "run.inp";
  ASSERT_EQ(cfg.save((dir + "/kinloom.cfg").c_str(), "1.8"), 1);
  program_run run({data_path("ped/basic.ped")});
  ASSERT_GT(run.pid(), 0);
  int status = run.wait_exit();
  ASSERT_NE(status, -1) << "the program did not end: " << visible_windows_of(run.pid());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A pedigree file whose name is Latin-1, not UTF-8: loaded by its bytes,
// and the library prints no warning about converting it.
TEST_F(program_test, file_name_that_is_not_utf8_loads_without_a_warning) {
  std::string dir = testing::TempDir() + "kl_latin1_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::string name = dir + "/caf\xe9.ped";
  std::filesystem::copy_file(data_path("ped/basic.ped"), name, std::filesystem::copy_options::overwrite_existing);
  std::string m = command_file_in(dir, "c.inp", "001005\nEXIT\n");
  std::string out = output_of("cd '" + dir + "' && timeout 20 '" + program_path + "' \"$(printf 'caf\\351.ped')\" " + m +
                              " 2>&1; echo \"status $?\"");
  EXPECT_EQ(out.find("couldn't be converted"), std::string::npos) << out;
  EXPECT_NE(out.find("status 0"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

// Success when the run ended by itself with status 0.
testing::AssertionResult ends_with_status_0(program_run& run) {
  if (run.pid() <= 0) return testing::AssertionFailure() << "not started";
  int status = run.wait_exit(600);
  if (status == -1) return testing::AssertionFailure() << "did not end (a dialog waits?): " << visible_windows_of(run.pid());
  if (!WIFEXITED(status)) return testing::AssertionFailure() << "died of signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) != 0) return testing::AssertionFailure() << "exit status " << WEXITSTATUS(status);
  return testing::AssertionSuccess();
}

// The names of the entries of a directory, sorted.
std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A PostScript file without its creation date, which differs run by run.
std::string without_date(std::string ps) {
  std::string::size_type at = ps.find("%%CreationDate:");
  if (at != std::string::npos) ps.erase(at, ps.find('\n', at) - at);
  return ps;
}

// -f and -m with names far over 30 characters, with their paths, on the
// command line and in a command file: each file written is exactly the one
// named, nothing is cut off and nothing of a name is read as a switch.
TEST_F(program_test, long_file_names_in_switches_are_taken_whole) {
  std::string dir = run_directory();
  std::string sub = dir + "/a_folder_with_a_long_name";
  std::filesystem::create_directories(sub);
  std::string first = sub + "/first_drawing_of_the_whole_family-u.ps";
  std::string second = sub + "/second_drawing_of_the_whole_family-b.ps";
  std::string commands = sub + "/commands_for_the_whole_family-u.inp";
  ASSERT_GT(first.size(), 60u);
  std::ofstream(commands) << "001003\n-f" << second << " -l-1\n001005\nEXIT\n";
  program_run run({data_path("ped/basic.ped"), "-f" + first, "-m" + commands});
  ASSERT_TRUE(ends_with_status_0(run));
  EXPECT_EQ(entries_of(sub), (std::vector<std::string>{"commands_for_the_whole_family-u.inp",
                                                        "first_drawing_of_the_whole_family-u.ps",
                                                        "second_drawing_of_the_whole_family-b.ps"}));
  EXPECT_EQ(entries_of(dir), (std::vector<std::string>{"a_folder_with_a_long_name"}));
  EXPECT_NE(file_text(first).find("showpage"), std::string::npos);
  EXPECT_NE(file_text(second).find("showpage"), std::string::npos);
  // What the old cut at 30 characters would have named.
  EXPECT_FALSE(std::filesystem::exists(first.substr(0, 29)));
}

// Values that would break the page, on the command line and in a command
// file, are refused and change nothing: the drawing is the one of the
// defaults, and the run ends by itself with status 0. Values at the bounds
// are taken.
TEST_F(program_test, values_that_break_the_page_change_nothing) {
  auto drawing = [](const std::vector<std::string>& switches, const std::string& lines) {
    std::string dir = run_directory();
    std::ofstream(dir + "/draw.inp") << lines << "001003\nEXIT\n";
    std::vector<std::string> args = {data_path("ped/basic.ped")};
    args.insert(args.end(), switches.begin(), switches.end());
    args.push_back("-mdraw.inp");
    program_run run(args);
    EXPECT_TRUE(ends_with_status_0(run));
    std::string ps = file_text(dir + "/001003.ps");
    EXPECT_NE(ps.find("showpage"), std::string::npos);
    return without_date(ps);
  };
  std::string reference = drawing({}, "");
  std::string refused = drawing({"-psx0", "-psx-1", "-psxnan", "-psyinf", "-ptx1e308", "-psx1e308", "-sh1001",
                                 "-bh-1001", "-r16384"},
                                "-psx1e308 -psy0 -ptynan -pty-inf -gw1001 -h1001 -sw70000 -c16384\n");
  EXPECT_EQ(refused, reference);
  std::string at_bounds = drawing({"-psx100", "-psy0.001", "-ptx100000", "-pty-100000"},
                                  "-sh1000 -sw4 -gh4 -gw1000 -h1000 -bh-1000 -bw1000\n");
  EXPECT_NE(at_bounds, reference);
}

}  // namespace

namespace {

// Command files as editors save them (a UTF-8 byte-order mark, CR or CRCRLF
// line ends, tabs between switches and after a name): each drawing is
// written under the name given, and the run ends by itself.
TEST_F(program_test, command_files_as_editors_save_them) {
  struct {
    const char* name;
    std::string before, between, after;  // around -oP, -f<name>, the ID and EXIT
  } cases[] = {
      {"mark_crlf", "\xEF\xBB\xBF", "\r\n", "\r\n"},
      {"cr_alone", "", "\r", "\r"},
      {"cr_cr_lf", "", "\r\r\n", "\r\r\n"},
      {"tabs", "", "\t", "\t\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = testing::TempDir() + "kl_editors_" + c.name + "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string drawing = std::string(c.name) + ".ps";
    std::string line_end = c.after == "\t\n" ? "\n" : c.after;
    std::ofstream(dir + "/run.inp", std::ios::binary)
        << c.before << "-oP" << c.between << "-f" << dir << "/" << drawing << c.after << "001003" << line_end << "EXIT"
        << line_end;
    program_run run({data_path("ped/basic.ped"), "-m" + dir + "/run.inp"});
    ASSERT_TRUE(ends_with_status_0(run));
    std::vector<std::string> want = {drawing, "run.inp"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(entries_of(dir), want);
    EXPECT_NE(file_text(dir + "/" + drawing).find("showpage"), std::string::npos);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
