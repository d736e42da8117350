// Layout and text pedigree of generated pedigrees of 1,000 to 30,000 members.
//
// A generated pedigree is one main line from a founder couple, generation by
// generation: a member marries (once, twice or three times) a founder, a
// member of a separate family that marries in (some of them with
// grandparents), or an unmarried cousin of its own generation (a loop); each
// marriage has one to three children. Everything is drawn with "Show all
// members", so every marry-in family is laid out to the right with drop
// lines to its children already drawn.
//
// Run: build/bench/bench_layout. The counters give the time per member and
// per cell of the drawing (generations x column pairs in use).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "jterror.h"
#include "pedigree.h"
#include "pedout.h"
#include "pedtable.h"

namespace {

struct member {
  std::string id;
  char sex;
  int father, mother;  // -1 = none
};

struct generated {
  std::unique_ptr<tab_pedigree> ped;
  short root;       // position of the main line's founder
  short rows;       // generations the table needs
  short col_pairs;  // column pairs the drawing uses
  int members;
  long extra_rows;   // extra rows of the drawing
  long extra_cells;  // cells of those rows that show an item
};

// Builds a pedigree of exactly n members (deterministic).
generated make_pedigree(int n) {
  std::mt19937 rng(12345u + n);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  std::vector<member> m;
  std::vector<int> gen_of;     // generation of each member in the drawing
  std::vector<char> married;   // already given its marriages
  auto add = [&](char sex, int f, int mo, int gen) {
    m.push_back({"P" + std::to_string(m.size()), sex, f, mo});
    gen_of.push_back(gen);
    married.push_back(0);
    return static_cast<int>(m.size()) - 1;
  };
  auto room = [&](int k) { return static_cast<int>(m.size()) + k <= n; };

  const int max_gen = 40;
  int root = add('M', -1, -1, 0);
  int root_wife = add('F', -1, -1, 0);
  // Unmarried members of the main line, by generation and sex, for loops.
  std::map<std::pair<int, char>, std::vector<int>> single;

  struct couple {
    int father, mother, gen;
  };
  std::vector<couple> todo = {{root, root_wife, 0}};
  married[root] = married[root_wife] = 1;
  std::vector<int> line;  // main-line members in the order they were made
  size_t next = 0;
  bool first = true;

  while (static_cast<int>(m.size()) < n) {
    // Children of the couples made so far.
    while (!todo.empty() && static_cast<int>(m.size()) < n) {
      couple c = todo.front();
      todo.erase(todo.begin());
      int kids = first ? 3 : pick(1, 3);
      first = false;
      for (int k = 0; k < kids && room(1); k++) {
        char sex = chance(0.5) ? 'M' : 'F';
        int kid = add(sex, c.father, c.mother, c.gen + 1);
        line.push_back(kid);
        single[{c.gen + 1, sex}].push_back(kid);
      }
    }
    if (next >= line.size()) break;
    // The next main-line member finds spouses.
    int p = line[next++];
    if (married[p] || gen_of[p] + 1 >= max_gen) continue;
    if (!chance(0.62)) continue;  // stays single
    married[p] = 1;
    char sex = m[p].sex, other = sex == 'M' ? 'F' : 'M';
    int marriages = chance(0.8) ? 1 : chance(0.75) ? 2 : 3;
    for (int k = 0; k < marriages && room(2); k++) {
      int sp = -1;
      double r = std::uniform_real_distribution<double>(0, 1)(rng);
      auto& pool = single[{gen_of[p], other}];
      if (r < 0.12 && !pool.empty()) {
        // A cousin of the same generation (not a sibling).
        for (size_t i = 0; i < pool.size(); i++) {
          int q = pool[i];
          if (!married[q] && m[q].father != m[p].father) {
            sp = q;
            pool.erase(pool.begin() + i);
            break;
          }
        }
      }
      if (sp < 0 && r < 0.40 && room(4)) {
        // A family that marries in, with 0 to 2 siblings of the spouse and
        // sometimes the father's parents.
        int g = gen_of[p];
        int gf = -1, gm = -1;
        if (chance(0.25) && room(6)) {
          gf = add('M', -1, -1, g - 2);
          gm = add('F', -1, -1, g - 2);
        }
        int f = add('M', gf, gm, g - 1);
        int mo = add('F', -1, -1, g - 1);
        sp = add(other, f, mo, g);
        for (int s = pick(0, 2); s > 0 && room(1); s--) add(chance(0.5) ? 'M' : 'F', f, mo, g);
      }
      if (sp < 0) sp = add(other, -1, -1, gen_of[p]);
      married[sp] = 1;
      couple c = sex == 'M' ? couple{p, sp, gen_of[p]} : couple{sp, p, gen_of[p]};
      todo.push_back(c);
    }
  }
  // Top up to exactly n with children of the last couples or founders.
  while (static_cast<int>(m.size()) < n) add('F', -1, -1, 0);

  generated g;
  g.ped.reset(new tab_pedigree(20));
  for (size_t i = 0; i < m.size(); i++) {
    const member& x = m[i];
    tab_person* t = new tab_person;
    t->id = x.id.c_str();
    t->gender = x.sex;
    if (x.father >= 0) t->fid = m[x.father].id.c_str();
    if (x.mother >= 0) t->mid = m[x.mother].id.c_str();
    t->lines[0] = strdup(("born " + std::to_string(1700 + 25 * gen_of[i])).c_str());
    g.ped->add_member(t);
  }
  g.members = n;
  g.root = static_cast<short>(root);
  jterror.warn();
  jterror.hide();
  g.ped->do_pointers();
  jterror.show();
  jterror.clear();

  // Size the table from one layout on the largest table there is.
  table probe(max_gen + 2, 16383);
  if (!probe.sort_table_from(g.ped->get_anc(g.root), 1)) {
    std::fprintf(stderr, "generated pedigree of %d does not fit\n", n);
    std::abort();
  }
  g.rows = static_cast<short>(probe.get_hi_gen() + 1);
  g.col_pairs = probe.get_num_col_pairs();
  // What the extra rows hold: stored as full rows of cells, they would cost
  // extra_rows x 2 x col_pairs; as pieces and runs they cost their pieces.
  g.extra_rows = g.extra_cells = 0;
  for (short r = 0; r < probe.max_h; r++) {
    jtzGDListPTABLE_ITEM& list = probe.get_extra_lines(r);
    if (!list.size()) continue;
    list.start();
    do {
      extra_row* x = list.get();
      g.extra_rows++;
      for (short c = x->used_before(x->width()); c >= 0; c = x->used_before(c)) g.extra_cells++;
    } while (list.fwd() == 0);
  }
  probe.clear();
  return g;
}

generated& pedigree_of(int n) {
  static std::map<int, generated> made;
  auto it = made.find(n);
  if (it == made.end()) it = made.emplace(n, make_pedigree(n)).first;
  return it->second;
}

void counters(benchmark::State& state, const generated& g) {
  state.counters["members"] = g.members;
  state.counters["gens"] = g.rows;
  state.counters["col_pairs"] = g.col_pairs;
  state.counters["extra_rows"] = g.extra_rows;
  state.counters["extra_cells"] = g.extra_cells;
  state.counters["ns_per_member"] = benchmark::Counter(
      g.members, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["ns_per_cell"] = benchmark::Counter(
      double(g.rows) * g.col_pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Table, layout with "Show all members", clear.
void BM_Layout(benchmark::State& state) {
  generated& g = pedigree_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    table t(g.rows, g.col_pairs);
    for (short l = 0; l < 2; l++) t.set_t_line(l, 1);
    short ok = t.sort_table_from(g.ped->get_anc(g.root), 1);
    if (!ok) state.SkipWithError("layout failed");
    benchmark::DoNotOptimize(t.get_max_posy());
    t.clear();
  }
  counters(state, g);
}

// Table, layout, the text pedigree of every generation (two lines a
// person) into /dev/null, clear.
void BM_LayoutAndText(benchmark::State& state) {
  generated& g = pedigree_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    table t(g.rows, g.col_pairs);
    for (short l = 0; l < 2; l++) t.set_t_line(l, 1);
    char title[] = "Generated pedigree";
    t.set_title(title);
    if (!t.sort_table_from(g.ped->get_anc(g.root), 1)) state.SkipWithError("layout failed");
    {
      tre_file out("/dev/null", g.rows);
      out.output(t, 0);
      if (!out.save()) state.SkipWithError("text pedigree failed");
    }
    t.clear();
  }
  counters(state, g);
}

}  // namespace

BENCHMARK(BM_Layout)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndText)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
