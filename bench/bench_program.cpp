// The program itself, end to end: generated descendant pedigrees of 1,000,
// 3,000 and 10,000 members drawn to PostScript in batch mode.
//
// Each size is run twice as the real program on the pedigree file: with a
// command file that only says "EXIT" (start-up, loading, the program at
// rest) and with one that draws the first founder's descendants to
// PostScript with enough rows and columns, then exits. The benchmark gives
// the wall time of a run and, as counters, the peak memory of the program
// (resident set, MB) and what the drawing adds to the run that only
// exits. A run on a founder couple gives the bare start-up (a command file
// needs a pedigree: with none, member choice reports it is empty).
//
// Every member carries a unique text line ("N" and its number) and the
// symbols are wide enough to show it, so a drawing that holds every member
// holds every text; each drawing is checked for all of them.
//
// Run under a display server: xvfb-run -a build/bench/bench_program
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

struct person_rec {
  std::string id;
  char sex;
  int father, mother;  // -1 none
};

// A descendant pedigree of exactly n members (deterministic), every one of
// them in the drawing of the first founder: a founder couple; each
// descendant marries a founder with chance 3 in 4, and each couple has one
// to four children, generation by generation; the rest stay single.
struct descendants {
  std::vector<person_rec> m;
  int generations = 0;
};

descendants make_descendants(int n) {
  std::mt19937 rng(4711u + n);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  descendants d;
  auto size = [&] { return static_cast<int>(d.m.size()); };
  auto add = [&](char sex, int f, int mo) {
    d.m.push_back({"P" + std::to_string(d.m.size()), sex, f, mo});
    return size() - 1;
  };
  std::vector<std::pair<int, int>> couples = {{add('M', -1, -1), add('F', -1, -1)}};
  std::pair<int, int> last = couples[0];
  int reserved = 1;  // every couple has room for its first child
  d.generations = 1;
  while (size() < n && !couples.empty()) {
    std::vector<int> kids;
    for (auto [f, mo] : couples) {
      --reserved;
      kids.push_back(add(pick(0, 1) ? 'M' : 'F', f, mo));
      for (int k = pick(0, 3); k > 0 && size() + reserved < n; --k) kids.push_back(add(pick(0, 1) ? 'M' : 'F', f, mo));
      last = {f, mo};
    }
    ++d.generations;
    couples.clear();
    for (int kid : kids) {
      if (size() + reserved + 2 > n) break;
      if (pick(0, 3) == 0 && !(couples.empty() && kid == kids.back())) continue;  // stays single
      bool male = d.m[kid].sex == 'M';
      int spouse = add(male ? 'F' : 'M', -1, -1);
      couples.push_back(male ? std::make_pair(kid, spouse) : std::make_pair(spouse, kid));
      ++reserved;
    }
  }
  while (size() < n) add('F', last.first, last.second);  // the last couple's further children
  return d;
}

// The text every member shows: unique, at most 6 characters.
std::string text_of(int i) { return "N" + std::to_string(i); }

void write_dat(const descendants& d, const std::string& path) {
  std::ofstream out(path);
  for (size_t i = 0; i < d.m.size(); ++i) {
    const person_rec& p = d.m[i];
    out << p.id << '\n' << p.sex << ",0\n";
    if (p.father >= 0) out << d.m[p.father].id;
    out << ',';
    if (p.mother >= 0) out << d.m[p.mother].id;
    out << '\n' << text_of(static_cast<int>(i)) << '\n';
    for (int l = 1; l < 10; ++l) out << '\n';
    out << '\n';
  }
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

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A pedigree of n members and its two command files in a directory of
// their own (made once per size).
struct workload {
  int n = 0;
  std::string dir;
  descendants d;
};

const workload& workload_of(int n) {
  static std::vector<workload*> made;
  for (workload* w : made)
    if (w->n == n) return *w;
  workload* w = new workload;
  w->n = n;
  w->d = make_descendants(n);
  w->dir = (fs::temp_directory_path() / ("kinloom_bench_" + std::to_string(getpid()) + "_" + std::to_string(n))).string();
  fs::create_directories(w->dir);
  write_dat(w->d, w->dir + "/family.dat");
  std::ofstream(w->dir + "/exit.inp") << "EXIT\n";
  // Generations for the whole depth, symbols wide enough for the unique
  // line, only that line shown besides the ID, PostScript in portrait. (The
  // table's rows and columns are given on the command line: a display makes
  // its table before it reads the command file's switch lines.)
  std::ofstream(w->dir + "/draw.inp") << "-g" << w->d.generations + 1 << "\n-sw100\n-l-3\n-l-4\n-l-5\n"
                                      << "-oP\n-pl0\n-fdrawing.ps\nP0\nEXIT\n";
  made.push_back(w);
  return *w;
}

std::vector<std::string> args_for(const workload& w, const char* commands) {
  return {"family.dat", "-r" + std::to_string(w.d.generations + 1), "-c16383", std::string("-m") + commands};
}

void BM_program(benchmark::State& state, bool draw) {
  if (!*program_path) {
    state.SkipWithError("the program was not built");
    return;
  }
  const workload& w = workload_of(static_cast<int>(state.range(0)));
  double peak = 0, rest_peak = 0;
  for (auto _ : state) {
    run_result r = run_program(w.dir, args_for(w, draw ? "draw.inp" : "exit.inp"));
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peak_mb);
  }
  if (draw) {
    std::string ps = read_all(w.dir + "/drawing.ps");
    int missing = 0;
    for (int i = 0; i < w.n; ++i)  // a line is padded with blanks to its width
      if (ps.find("(" + text_of(i) + " ") == std::string::npos && ps.find("(" + text_of(i) + ")") == std::string::npos)
        ++missing;
    if (missing) {
      state.SkipWithError(("the drawing lacks " + std::to_string(missing) + " members").c_str());
      return;
    }
    rest_peak = run_program(w.dir, args_for(w, "exit.inp")).peak_mb;
    state.counters["added_MB"] = peak - rest_peak;
    state.counters["ps_MB"] = ps.size() / 1048576.0;
  }
  state.counters["peak_MB"] = peak;
  state.counters["members"] = w.n;
  state.counters["generations"] = w.d.generations;
}

void BM_exit_only(benchmark::State& state) { BM_program(state, false); }
void BM_draw_postscript(benchmark::State& state) { BM_program(state, true); }

}  // namespace

BENCHMARK(BM_exit_only)->Arg(2)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_draw_postscript)->Arg(1000)->Arg(3000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
