// Fuzz target: the switch lines of a command file (do_switch). The input is
// a command file; as the batch loop does, every line whose first word begins
// with '-' is applied to the settings in force, which start from the
// defaults. After each line the settings must still be what switches can
// make of them. The current directory of a run holds "kinloom.cfg" (loaded
// by a bare -c) and "short.cfg" (a file cut short), both made at start.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "fuzz_settings.h"
#include "fuzz_support.h"
#include "jtitems.h"
#include "run_state.h"
#include "switches.h"

namespace {

// The configuration files of the run's directory: a good one with other
// values than the defaults, and the same cut inside its image.
void make_config_files() {
  pedparms good;
  good.sym_h = 30;
  good.max_wid = 5000;
  good.t_lines[8] = 1;
  good.make_t_line_str();
  good.default_output_type = 'B';
  if (!good.save_file.assign("good.ps")) std::abort();
  std::string path = fuzz_settings_dir() + "/kinloom.cfg";
  if (!good.save(path.c_str(), kinloom_version)) std::abort();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  char bytes[120];
  size_t n = f ? std::fread(bytes, 1, sizeof bytes, f) : 0;
  if (f) std::fclose(f);
  if (n != sizeof bytes || !fuzz_write_file(fuzz_settings_dir() + "/short.cfg", bytes, n)) std::abort();
}

// What the switches keep true of the settings (a loaded configuration file
// may break it, but the run's files do not).
bool settings_as_switches_make_them(const pedparms& p) {
  pedparms lines;
  lines = p;
  lines.make_t_line_str();
  if (std::strcmp(lines.t_line_str, p.t_line_str) != 0) return false;
  if (!std::memchr(p.title_str, '\0', sizeof p.title_str)) return false;
  if (p.max_gen < 1 || p.max_gen > max_table_switch) return false;
  if (p.max_wid < 1 || p.max_wid > max_table_switch) return false;
  if (p.sym_h < 4 || p.sym_w < 4 || p.gap_h < 4 || p.gap_w < 4 || p.extra_line_h < 4) return false;
  if (p.gen_to_print < 2) return false;
  return p.default_output_type == 0 || std::strchr("PBIS", p.default_output_type);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "r", stdin);  // a switch naming standard input reads nothing
  make_config_files();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data_file f;
  if (!fuzz_open_input(f, data, size)) return 0;
  pedparms defaults;
  pparms = defaults;
  static char command_text[] = "A1\n";
  input_file = fmemopen(command_text, sizeof command_text - 1, "r");  // closed by -m or -m1

  char here[PATH_MAX];
  if (!getcwd(here, sizeof here) || chdir(fuzz_settings_dir().c_str()) != 0) std::abort();
  std::string line;
  while (read_whole_line(f.fp, line)) {
    std::string word = first_word(line.c_str());
    if (word.empty() || word[0] != '-') continue;
    do_switch(line.c_str());
    jterror.clear();
    if (!settings_as_switches_make_them(pparms)) std::abort();
  }
  if (chdir(here) != 0) std::abort();

  if (input_file) std::fclose(input_file);
  input_file = nullptr;
  pparms = defaults;  // releases the strings the switches set
  return 0;
}
