// Helpers for the display and output tests: a family put into the working
// pedigree, a fresh working directory and settings for each test, files
// read back, external checkers run.
#ifndef KINLOOM_TESTS_APP_OUTPUT_SUPPORT_H
#define KINLOOM_TESTS_APP_OUTPUT_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app_fixture.h"
#include "display.h"
#include "draw_ped.h"
#include "kinloom.h"
#include "pedout.h"
#include "pedparms.h"
#include "pedtable.h"
#include "printer_output.h"

// Everything here is in a namespace of its own: other test helpers of the
// same binary use some of the same names.
namespace output_test_support {

// One member: ID, sex, parents ("" none), diagnosis, first text line.
struct member_spec {
  std::string id;
  char sex;
  std::string fid;
  std::string mid;
  short diag;
  std::string line1;
};

// F1 + M1 (deceased, affected) with a son C1 (hatched) and a daughter C2,
// who with S2, marrying in, has G1 (upper half) and G2 (a dot).
inline std::vector<member_spec> small_family() {
  return {{"F1", 'M', "", "", 0, "Frank"},    {"M1", 'F', "", "", 101, "Mary"},
          {"C1", 'M', "F1", "M1", 3, "Carl"}, {"C2", 'F', "F1", "M1", 0, "Cleo"},
          {"S2", 'M', "", "", 0, "Sam"},      {"G1", 'F', "S2", "C2", 2, "Gina"},
          {"G2", 'X', "S2", "C2", 20, "Gil"}};
}

// Empties the working pedigree and fills it with members, marked changed
// (as after loading).
inline void fill_pedigree(const std::vector<member_spec>& members) {
  ped.clear_pointers();
  ped.clear();
  for (const member_spec& m : members) {
    tab_person* t = new tab_person;
    t->id = m.id.c_str();
    t->set_diag(m.diag, m.sex);
    if (!m.fid.empty()) t->fid = m.fid.c_str();
    if (!m.mid.empty()) t->mid = m.mid.c_str();
    if (!m.line1.empty()) t->lines[0] = strdup(m.line1.c_str());
    ped.add_member(t);
  }
  changed = 1;
  saved = 1;
}

// The small family and one more member.
inline void fill_pedigree_plus(const member_spec& extra) {
  std::vector<member_spec> fam = small_family();
  fam.push_back(extra);
  fill_pedigree(fam);
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs a shell command; its standard output and error, and its status.
struct command_result {
  int status;
  std::string out;
};
inline command_result run_command_line(const std::string& command) {
  command_result r{-1, std::string()};
  if (std::FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = pclose(p);
  }
  return r;
}

inline bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The bounding box Ghostscript finds in a PostScript file: x0 y0 x1 y1 in
// points; ok false when gs reported an error or found no box.
struct ps_box {
  bool ok = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string gs_output;
};
inline ps_box postscript_bbox(const std::string& path) {
  ps_box b;
  command_result r = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'");
  b.gs_output = r.out;
  const char* hi = std::strstr(r.out.c_str(), "%%HiResBoundingBox:");
  if (r.status == 0 && r.out.find("Error") == std::string::npos && hi &&
      std::sscanf(hi, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &b.x0, &b.y0, &b.x1, &b.y1) == 4)
    b.ok = b.x1 > b.x0 && b.y1 > b.y0;
  return b;
}

// The share of white pixels of a PostScript page rendered in black and
// white at dpi; -1 when it could not be rendered.
inline double white_share(const std::string& ps, int dpi) {
  std::string png = ps + ".png";
  command_result r = run_command_line("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pngmono -r" + std::to_string(dpi) +
                                      " -sOutputFile='" + png + "' '" + ps + "'");
  if (r.status != 0) return -1;
  command_result m = run_command_line("convert '" + png + "' -format '%[fx:mean]' info:");
  std::remove(png.c_str());
  if (m.status != 0) return -1;
  return std::atof(m.out.c_str());
}

// The fixture: a fresh main frame, default settings, the small family in
// the working pedigree, and an empty working directory of the test's own.
// The names in dir, blank-separated, in order.
inline std::string listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string s;
  for (const std::string& n : names) s += n + " ";
  return s;
}

class output_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    install_messages();  // as the start-up leaves the error channel
    static bool printing_selected = false;
    if (!printing_selected) {
      select_printing();
      printing_selected = true;
    }
    pedparms fresh;
    pparms = fresh;
    old_dir_ = std::filesystem::current_path();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(testing::TempDir()) / ("kinloom_output_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    fill_pedigree(small_family());
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ped.clear_pointers();
    ped.clear();
    pedparms fresh;
    pparms = fresh;
    app_test::TearDown();
  }

  // A path in the test's directory.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Draws member id in batch mode with the default type letter type;
  // display's result.
  int batch_draw(const std::string& id, char type) {
    pparms.default_output_type = type;
    open_commands(id + "\n");
    int r = display(ped, 0);
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    return r;
  }

  // Opens a command file holding text as the open command file.
  void open_commands(const std::string& text) {
    std::string p = path("commands.inp");
    std::ofstream(p) << text;
    input_file = std::fopen(p.c_str(), "r");
    ASSERT_NE(input_file, nullptr);
  }

  // The batch loop: display with the default type while the file is open
  // and nothing is pending.
  void run_commands() {
    while (input_file && jterror.stat() == 0) display(ped, 0);
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path old_dir_;
};

}  // namespace output_test_support

using namespace output_test_support;

#endif  // KINLOOM_TESTS_APP_OUTPUT_SUPPORT_H
