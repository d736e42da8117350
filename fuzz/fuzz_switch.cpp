// Fuzz target: the switch lines of a command file (do_switch). The input is
// a command file; as the batch loop does, every line whose first word begins
// with '-' is applied to the settings in force, which start from the
// defaults. After each line the settings must still be what switches can
// make of them (every bound switches.h promises). Before the run, a table of
// known switch lines must each have its effect. The current directory of a run holds "kinloom.cfg" (loaded
// by a bare -c) and "short.cfg" (a file cut short), both made at start.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Whether the settings are what switches can make of them, as switches.h
// promises it (a loaded configuration file may hold other flags, but the
// run's files do not): symbol, gap and extra-line sizes from 4 to 1000,
// borders within 1000, table rows and columns from 1 to 16383, finite
// PostScript scales from 0.001 to 100 and translations within 100000, 2 to
// 200 generations to print, the flags and text lines 0 or 1 with the
// line numbers' text made from them, an output type of P, B, I or S or
// none, and a terminated title.
bool settings_as_switches_make_them(const pedparms& p) {
  for (short v : {p.sym_h, p.sym_w, p.gap_h, p.gap_w, p.extra_line_h})
    if (v < 4 || v > 1000) return false;
  for (short v : {p.border_h, p.border_w})
    if (v < -1000 || v > 1000) return false;
  for (short v : {p.max_gen, p.max_wid})
    if (v < 1 || v > 16383) return false;
  for (double v : {p.ps_x_scale, p.ps_y_scale})
    if (!std::isfinite(v) || v < 0.001 || v > 100) return false;
  for (double v : {p.ps_x_trans, p.ps_y_trans})
    if (!std::isfinite(v) || v < -100000 || v > 100000) return false;
  if (p.gen_to_print < 2 || p.gen_to_print > 200) return false;
  for (char v : {p.ps_landscape, p.extend, p.no_diag, p.unsex, p.inset})
    if (v != 0 && v != 1) return false;
  std::string lines;
  for (int k = 0; k < n_t_lines; k++) {
    if (p.t_lines[k] != 0 && p.t_lines[k] != 1) return false;
    if (p.t_lines[k]) lines += (lines.empty() ? "" : ",") + std::to_string(k + 1);
  }
  if (lines != text_in(p.t_line_str, sizeof p.t_line_str)) return false;
  if (!std::memchr(p.title_str, '\0', sizeof p.title_str)) return false;
  return p.default_output_type == 0 || std::strchr("PBIS", p.default_output_type);
}

// A switch line and what it does to the defaults.
struct known_line {
  const char* line;
  short result;                   // what do_switch returns
  void (*effect)(pedparms& p);    // the defaults changed as the line changes them
};

void none(pedparms&) {}

// The configuration file "kinloom.cfg" of the run's directory over p.
void good_file(pedparms& p) {
  p.sym_h = 30;
  p.max_wid = 5000;
  p.t_lines[8] = 1;
  std::strcpy(p.t_line_str, "1,2,3,4,5,9");
  p.default_output_type = 'B';
  p.save_file = "good.ps";
}

const known_line known_lines[] = {
    {"-sh30 -sw31", 1, [](pedparms& p) { p.sym_h = 30, p.sym_w = 31; }},
    {"-sh3", 1, none},
    {"-sw1001", 1, none},
    {"-sh4 -gh1000 -gw5 -h999", 1, [](pedparms& p) { p.sym_h = 4, p.gap_h = 1000, p.gap_w = 5, p.extra_line_h = 999; }},
    {"-gh3 -gw-16 -h70000", 1, none},
    {"-g1", 1, none},
    {"-g0 -g-5", 1, none},
    {"-g2", 1, [](pedparms& p) { p.gen_to_print = 2; }},
    {"-g201", 1, none},
    {"-bh-5", 1, [](pedparms& p) { p.border_h = -5; }},
    {"-bw1000 -bh-1000", 1, [](pedparms& p) { p.border_w = 1000, p.border_h = -1000; }},
    {"-bw1001 -bh-1001 -bw65536", 1, none},
    {"-c120 -r5", 1, [](pedparms& p) { p.max_wid = 120, p.max_gen = 5; }},
    {"-c16383 -r16383", 1, [](pedparms& p) { p.max_wid = 16383, p.max_gen = 16383; }},
    {"-c16384 -r16384 -r0 -r-3", 1, none},
    {"-l7", 1, [](pedparms& p) { p.t_lines[6] = 1, std::strcpy(p.t_line_str, "1,2,3,4,5,7"); }},
    {"-l-1", 1, [](pedparms& p) { p.t_lines[0] = 0, std::strcpy(p.t_line_str, "2,3,4,5"); }},
    {"-l12 -l-12", 1, none},
    {"-l-0", 1, [](pedparms& p) { p.inset = 0; }},
    {"-l-0 -l0", 1, none},
    {"-a -b -u -pl0", 1, [](pedparms& p) { p.extend = 1, p.no_diag = 1, p.unsex = 1, p.ps_landscape = 0; }},
    {"-a1 -a0 -b1 -b0 -u1 -u0 -pl0 -pl1", 1, none},
    {"-oB", 1, [](pedparms& p) { p.default_output_type = 'B'; }},
    {"-os", 1, [](pedparms& p) { p.default_output_type = 'S'; }},
    {"-o", 1, [](pedparms& p) { p.default_output_type = 0; }},
    {"-ox", 0, none},
    {"-psx0.8", 1, [](pedparms& p) { p.ps_x_scale = 0.8; }},
    {"-psx0.001 -psy100", 1, [](pedparms& p) { p.ps_x_scale = 0.001, p.ps_y_scale = 100; }},
    {"-ptx-100000 -pty100000", 1, [](pedparms& p) { p.ps_x_trans = -100000, p.ps_y_trans = 100000; }},
    {"-psxnan", 1, none},
    {"-psynan -ptxnan -ptynan", 1, none},
    {"-psxinf -psy-inf -ptxinf -pty-infinity", 1, none},
    {"-psx0 -psy-1 -psx100.001 -psy1e308 -psx1e-300", 1, none},
    {"-ptx100000.5 -pty-1e308", 1, none},
    {"-psz1", 1, none},
    {"-ffile.ps", 1, [](pedparms& p) { p.save_file = "file.ps"; }},
    {"-f", 1, none},
    {"-mRun.inp", 1, [](pedparms& p) { p.input_file_name = "Run.inp"; }},
    {"-mRun.inp -m", 1, none},
    {"-t My title /-b", 1, [](pedparms& p) { std::strcpy(p.title_str, " My title "); }},
    {"-x", 0, none},
    {"-a -x -b", 0, [](pedparms& p) { p.extend = 1; }},
    {"-cshort.cfg", 0, none},
    {"-ckinloom.cfg", 1, good_file},
    {"-c", 1, good_file},
};

// Ends the run unless every known line does what it should.
void check_known_lines() {
  for (const known_line& k : known_lines) {
    pedparms defaults, want;
    pparms = defaults;
    k.effect(want);
    short result = do_switch(k.line);
    jterror.clear();
    if (result != k.result || !(fields_of(pparms) == fields_of(want))) {
      std::fprintf(stderr, "fuzz_switch: the switch line \"%s\" did not do what it should\n", k.line);
      std::abort();
    }
  }
  pedparms defaults;
  pparms = defaults;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "r", stdin);  // a switch naming standard input reads nothing
  fuzz_quiet_errors();
  fuzz_install_settings_check();
  make_config_files();
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here) || chdir(fuzz_settings_dir().c_str()) != 0) std::abort();
  check_known_lines();
  if (chdir(here) != 0) std::abort();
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
