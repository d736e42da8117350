// Reading a generated 30,000-member pedigree in each of the five formats,
// as the loader reads it: one record after another, converted into a
// drawable person and added to the pedigree (GEDCOM with its family pass).
// The counter per_member is the time for one member.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_pedigrees.h"

namespace {

using namespace bench_pedigrees;

void run(benchmark::State& state, fmt f, const std::string& path) {
  jterror.warn();
  short n = 0;
  for (auto _ : state) {
    n = load_count(path, f);
    benchmark::ClobberMemory();
  }
  if (n != kMembers) state.SkipWithError("not every member was read");
  std::remove(path.c_str());
  state.counters["per_member"] =
      benchmark::Counter(kMembers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_read_dat(benchmark::State& s) { run(s, fmt::dat, file_for(".dat", dat_text())); }
void BM_read_ped(benchmark::State& s) { run(s, fmt::ped, file_for(".ped", ped_text(false))); }
void BM_read_ppd(benchmark::State& s) { run(s, fmt::ppd, file_for(".ppd", ped_text(true))); }
void BM_read_sdf(benchmark::State& s) { run(s, fmt::sdf, file_for(".sdf", sdf_text())); }
void BM_read_ged(benchmark::State& s) { run(s, fmt::ged, file_for(".ged", ged_text())); }

// Saving the same pedigree as DAT.
void BM_save_dat(benchmark::State& state) {
  jterror.warn();
  std::string in = file_for(".dat", dat_text());
  tab_pedigree ped(20);
  load(in, fmt::dat, ped);
  std::remove(in.c_str());
  std::string out = "/tmp/kinloom_bench_" + std::to_string(getpid()) + "_out.dat";
  for (auto _ : state) {
    data_file f;
    f.open(out.c_str(), "w");
    short ok = ped.save(f);
    benchmark::ClobberMemory();
    if (!ok) state.SkipWithError("save failed");
    f.close_checked();
  }
  std::remove(out.c_str());
  // Divides by the number of members actually loaded, since a load that stopped early would leave
  // fewer to save.
  state.counters["per_member"] =
      benchmark::Counter(ped.size(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_read_dat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_ped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_ppd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_sdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_ged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_dat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
