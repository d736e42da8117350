// The program itself, end to end, in batch mode as a user runs it:
//
//   BM_exit_only/N      the program at rest: start-up, loading the pedigree
//                       file and a command file that only says "EXIT"
//   BM_draw_postscript/N  one descendant family of N members (1,000, 3,000,
//                       10,000), its founder drawn to PostScript
//   BM_study_rest       the study at rest (loaded, then "EXIT")
//   BM_study/ps|bmp|text  the study: 200 families of about 25 members each
//                       (4,976 members) in one DAT file, one command file
//                       naming each family's founder, a file each
//
// Every run is the real program (build/app/kinloomw) started as a child
// process; the time is its wall time from fork to exit, start-up included.
// Counters: peak_MB, the peak resident set of the child (getrusage of the
// waited-for child, as /usr/bin/time gives it); rest_ms and rest_MB, the
// same pedigree's run at rest, measured in the same benchmark; above_rest_ms
// and added_MB, what drawing adds to it; for the study, per_family_ms, the
// time above rest divided by the 200 families; for the single families,
// us_per_member above rest. A run on a founder couple (BM_exit_only/2) gives
// the bare start-up (a command file needs a pedigree: with none, member
// choice reports it is empty).
//
// Every member carries a unique text line ("N" and its number) and the
// symbols are wide enough to show it; each text file and each study's
// PostScript file is checked for the texts of its members, each BMP file
// for its header. A single family's PostScript page runs far past the
// paper, and the page leaves out the marks a few hundred inches beyond it:
// it is checked for its end, and ps_members counts the members written.
//
// Run by hand under a display server, from the source tree:
//   xvfb-run -a build/bench/bench_program
//   xvfb-run -a build/bench/bench_program --benchmark_filter=study
// The program run is the one built beside the benchmark; KINLOOMW=path runs
// another build of it (an older one, to compare).
// To run or profile the program on a workload by hand, write it out:
//   build/bench/bench_program --write_workloads=DIR
// which writes DIR/study (study.dat and its command files) and DIR/family_N
// and prints the command lines that the benchmark runs, for example
//   cd DIR/study && xvfb-run -a .../kinloomw study.dat -r10 -c2000 -mps.inp
#include <benchmark/benchmark.h>

#include "bench_pedigrees.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef KINLOOMW_PATH
const char* program_path = KINLOOMW_PATH;
#else
const char* program_path = "";
#endif

namespace {

namespace fs = std::filesystem;

using namespace bench_pedigrees;

// The switch lines every drawing command file starts with: generations for
// the whole depth, symbols wide enough for the unique line, only that line
// shown besides the ID, PostScript in portrait. (The table's rows and
// columns are given on the command line: a display makes its table before
// it reads the command file's switch lines.)
std::string common_switches(int generations) {
  return "-g" + std::to_string(generations + 1) + "\n-sw100\n-l-3\n-l-4\n-l-5\n-pl0\n";
}

// The output kinds of the study: switch, file extension.
struct output_kind {
  const char* name;
  const char* type_switch;
  const char* ext;
};
const output_kind kinds[] = {{"ps", "-oP", "ps"}, {"bmp", "-oB", "bmp"}, {"text", "-o", "tre"}};

// A pedigree file, its command files and the families it holds, in a
// directory of its own.
struct workload {
  std::string name;  // "family_N" or "study"
  std::string dir;
  std::string dat;   // the pedigree file's name in dir
  std::vector<descendants> families;
  int members = 0;
  int generations = 0;  // of the deepest family
  int table_rows = 0, table_cols = 0;

  std::vector<std::string> args(const std::string& commands) const {
    return {dat, "-r" + std::to_string(table_rows), "-c" + std::to_string(table_cols), "-m" + commands};
  }
};

void write_command_files(const workload& w) {
  std::ofstream(w.dir + "/exit.inp") << "EXIT\n";
  for (const output_kind& k : kinds) {
    std::ofstream out(w.dir + "/" + k.name + ".inp");
    out << common_switches(w.generations) << k.type_switch << '\n';
    for (size_t f = 0; f < w.families.size(); ++f)
      out << "-fout" << f << '.' << k.ext << '\n' << w.families[f].m[0].id << '\n';
    out << "EXIT\n";
  }
}

// One family of n members.
workload make_family(int n, const std::string& dir) {
  workload w;
  w.name = "family_" + std::to_string(n);
  w.dir = dir;
  w.dat = "family.dat";
  w.families.push_back(make_descendants(n, 4711u + n, "", 0));
  w.members = n;
  w.generations = w.families[0].generations;
  w.table_rows = w.generations + 1;
  w.table_cols = 16383;
  return w;
}

const int study_families = 200;
const int study_members = 4976;

// The study: 200 families of 24 or 25 members (4,976 in all), family f's
// IDs beginning "F<f>", on a table of 10 generations and 2,000 columns.
workload make_study(const std::string& dir) {
  workload w;
  w.name = "study";
  w.dir = dir;
  w.dat = "study.dat";
  int short_ones = study_families * 25 - study_members;  // families of 24
  for (int f = 0; f < study_families; ++f) {
    int n = f < short_ones ? 24 : 25;
    w.families.push_back(make_descendants(n, 1000u + f, "F" + std::to_string(f), w.members));
    w.members += n;
    w.generations = std::max(w.generations, w.families.back().generations);
  }
  w.table_rows = 10;
  w.table_cols = 2000;
  return w;
}

void write_workload(const workload& w) {
  fs::create_directories(w.dir);
  std::ofstream out(w.dir + "/" + w.dat);
  for (const descendants& d : w.families) append_dat(d, out);
  out.close();
  write_command_files(w);
}

std::string bench_dir(const std::string& name) {
  return (fs::temp_directory_path() / ("kinloom_bench_" + std::to_string(getpid()) + "_" + name)).string();
}

// Each workload, made and written once per run.
const workload& workload_named(const std::string& name) {
  static std::vector<workload*> made;
  for (workload* w : made)
    if (w->name == name) return *w;
  workload* w = new workload;
  if (name == "study")
    *w = make_study(bench_dir(name));
  else
    *w = make_family(std::atoi(name.c_str() + std::strlen("family_")), bench_dir(name));
  write_workload(*w);
  made.push_back(w);
  return *w;
}

struct run_result {
  double seconds = 0;
  double peak_mb = 0;
  int status = -1;
};

// Runs the program in dir with args; wall time and peak resident set.
run_result run_program(const std::string& dir, const std::vector<std::string>& args) {
  run_result r;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program_path)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program_path, argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peak_mb = ru.ru_maxrss / 1024.0;  // kilobytes on Linux
  r.status = status;
  return r;
}

bool succeeded(const run_result& r) { return WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0; }

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The number of members of family f whose text is missing from its output
// file (a BMP file: all of them unless it starts as one).
int missing_from_output(const workload& w, size_t f, const output_kind& k) {
  std::string out = read_all(w.dir + "/out" + std::to_string(f) + "." + k.ext);
  const descendants& d = w.families[f];
  if (std::strcmp(k.name, "bmp") == 0) return out.compare(0, 2, "BM") == 0 ? 0 : static_cast<int>(d.m.size());
  bool ps = std::strcmp(k.name, "ps") == 0;
  if (ps && w.families.size() == 1)  // far past the paper: a whole page
    return out.find("\n%%EOF") != std::string::npos ? 0 : static_cast<int>(d.m.size());
  int missing = 0;
  for (const person_rec& p : d.m) {
    std::string t = text_of(p.text);
    bool found = ps ? out.find("(" + t + " ") != std::string::npos || out.find("(" + t + ")") != std::string::npos
                    : out.find(t + " ") != std::string::npos;  // a field is padded with blanks
    if (!found) ++missing;
  }
  return missing;
}

// The mean wall time and the peak of `runs` runs of w at rest.
run_result rest_of(const workload& w, int runs) {
  run_result mean;
  for (int i = 0; i < runs; ++i) {
    run_result r = run_program(w.dir, w.args("exit.inp"));
    if (!succeeded(r)) return r;
    mean.seconds += r.seconds / runs;
    mean.peak_mb = std::max(mean.peak_mb, r.peak_mb);
    mean.status = r.status;
  }
  return mean;
}

// Runs w with the command file of kind k (null: at rest) once per
// iteration and sets the counters.
void run_workload(benchmark::State& state, const workload& w, const output_kind* k) {
  if (!*program_path) {
    state.SkipWithError("the program was not built");
    return;
  }
  double peak = 0, total = 0;
  int runs = 0;
  for (auto _ : state) {
    run_result r = run_program(w.dir, w.args(k ? std::string(k->name) + ".inp" : "exit.inp"));
    if (!succeeded(r)) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peak_mb);
    total += r.seconds;
    ++runs;
  }
  state.counters["peak_MB"] = peak;
  state.counters["members"] = w.members;
  if (!k || runs == 0) return;
  int missing = 0;
  for (size_t f = 0; f < w.families.size(); ++f) missing += missing_from_output(w, f, *k);
  if (missing) {
    state.SkipWithError(("the drawings lack " + std::to_string(missing) + " members").c_str());
    return;
  }
  run_result rest = rest_of(w, runs);
  if (!succeeded(rest)) {
    state.SkipWithError("the program failed at rest");
    return;
  }
  double above = total / runs - rest.seconds;
  state.counters["rest_ms"] = rest.seconds * 1e3;
  state.counters["rest_MB"] = rest.peak_mb;
  state.counters["above_rest_ms"] = above * 1e3;
  state.counters["added_MB"] = peak - rest.peak_mb;
  if (w.families.size() > 1)
    state.counters["per_family_ms"] = above * 1e3 / w.families.size();
  else
    state.counters["us_per_member"] = above * 1e6 / w.members;
  if (std::strcmp(k->name, "ps") == 0 && w.families.size() == 1) {
    std::string out = read_all(w.dir + "/out0.ps");
    state.counters["ps_MB"] = out.size() / 1048576.0;
    int written = 0;
    for (const person_rec& p : w.families[0].m) {
      std::string t = text_of(p.text);
      written += out.find("(" + t + " ") != std::string::npos || out.find("(" + t + ")") != std::string::npos;
    }
    state.counters["ps_members"] = written;
  }
}

void BM_exit_only(benchmark::State& state) {
  run_workload(state, workload_named("family_" + std::to_string(state.range(0))), nullptr);
}
void BM_draw_postscript(benchmark::State& state) {
  run_workload(state, workload_named("family_" + std::to_string(state.range(0))), &kinds[0]);
}
void BM_study_rest(benchmark::State& state) { run_workload(state, workload_named("study"), nullptr); }
void BM_study(benchmark::State& state, const output_kind* k) { run_workload(state, workload_named("study"), k); }

// --write_workloads=DIR: writes every workload under DIR and prints how the
// benchmark runs the program on each.
int write_workloads(const std::string& root) {
  std::vector<workload> all = {make_study(root + "/study")};
  for (int n : {1000, 3000, 10000}) all.push_back(make_family(n, root + "/family_" + std::to_string(n)));
  for (const workload& w : all) {
    write_workload(w);
    std::printf("# %s: %d members in %zu families\n", w.name.c_str(), w.members, w.families.size());
    std::vector<const char*> runs = {"exit", "ps"};
    if (w.families.size() > 1) runs = {"exit", "ps", "bmp", "text"};
    for (const char* c : runs) {
      std::printf("cd %s && xvfb-run -a %s", w.dir.c_str(), *program_path ? program_path : "kinloomw");
      for (const std::string& a : w.args(std::string(c) + ".inp")) std::printf(" %s", a.c_str());
      std::printf("\n");
    }
  }
  return 0;
}

}  // namespace

BENCHMARK(BM_exit_only)->Arg(2)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_draw_postscript)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_study_rest)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_study, ps, &kinds[0])->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_study, bmp, &kinds[1])->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_study, text, &kinds[2])->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (const char* other = std::getenv("KINLOOMW")) program_path = other;
  const char flag[] = "--write_workloads=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0) return write_workloads(argv[i] + sizeof flag - 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
