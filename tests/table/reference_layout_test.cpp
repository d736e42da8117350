// The layout compared with a second, plain rendering of the same rules on
// random families: every cell, every extra row, the columns, generations,
// widths and draw states of the persons, the result and the report.
//
// The reference keeps its own state (full rows of names, a vector for the
// queue with the cursor list's rules), reads only the links of the family,
// and follows the written steps one by one, with the mends the table makes:
// a couple's children are laid out at the generation the couple had on
// entry, columns are checked before anything is placed there, the overhead
// line walks left no further than column 0.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "error_capture.h"
#include "table_support.h"

namespace {

// The person flag lets the slide in get_seed tell a person from a marriage piece, which the name
// alone does not show.
struct ref_cell {
  std::string name;  // "" = empty
  bool person = false;
};

// A posy of -1 means that the person has no column yet; get_seed places only such persons.
struct ref_person {
  short posy = -1, gennum = 0, width = 0;
  draw_status stat = NOTDONE;
};

// get_seed lays out a person and calls get_couple_seed for each open marriage; that calls do_child
// for the children, which comes back to get_seed one generation down. Each returns the width used
// in columns, and 0 means failure and is passed straight up. With extend set, couples also queue
// the families of spouses, which sort_table_from lays out afterwards.
class reference {
 public:
  // Each generation has two rows, the even one for persons and the odd one for the lines to their
  // children. Each pair has two columns, a person and the piece to the right. extra holds, for
  // each row, the additional rows drawn above it.
  reference(short gens, short pairs) : R(gens), W(pairs) {
    cells.assign(2 * R, std::vector<ref_cell>(2 * W));
    extra.assign(2 * R, {});
  }

  short sort_table_from(tab_person* anc, short extending) {
    extend = extending;
    if (extend) anc = as_tab(anc->find_proband());
    if (!get_seed(anc, 0, 0)) return 0;
    // The first family may have left the cursor anywhere in the queue. Taking entries starts again
    // from the front.
    cursor = queue.empty() ? -1 : 0;
    while (!queue.empty()) {
      tab_person* next = linkout();
      // The same ancestor can be queued more than once, so an entry drawn by now is dropped.
      // Persons stand in even columns, so max_posy + 2 is the next free one: after 6 comes 8.
      if (extend && P(next).stat == NOTDONE)
        if (!get_seed(next, static_cast<short>(max_posy + 2), 0)) return 0;
    }
    return 1;
  }

  // The same lines as dump() of the table.
  std::vector<std::string> dump() const {
    std::vector<std::string> out;
    for (short r = 0; r < 2 * R; r++) {
      for (size_t k = 0; k < extra[r].size(); k++) {
        std::string s = "X" + std::to_string(r) + "." + std::to_string(k) + ":";
        // An extra row is printed even when nothing stands in it, whereas an ordinary row without
        // cells is left out.
        for (short c = 0; c < 2 * W; c++)
          if (!extra[r][k][c].empty()) s += " " + std::to_string(c) + "=" + extra[r][k][c];
        out.push_back(s);
      }
      std::string s = "R" + std::to_string(r) + ":";
      bool any = false;
      for (short c = 0; c < 2 * W; c++)
        if (!cells[r][c].name.empty()) {
          s += " " + std::to_string(c) + "=" + cells[r][c].name;
          any = true;
        }
      if (any) out.push_back(s);
    }
    return out;
  }

  // The record is made at the first lookup. Callers hold the returned reference across nested
  // layouts, which works because inserting into a std::map does not move its other elements.
  ref_person& P(person* p) {
    auto it = ps.find(p);
    if (it == ps.end()) {
      ref_person fresh;
      fresh.width = as_tab(p)->width;  // clear() leaves the width
      it = ps.emplace(p, fresh).first;
    }
    return it->second;
  }

  short R, W;
  short max_posy = 0, hi_gen = 0, extend = 0;
  std::string error;  // the first report
  std::vector<std::vector<ref_cell>> cells;
  std::vector<std::vector<std::vector<std::string>>> extra;

 private:
  static tab_person* as_tab(person* p) { return static_cast<tab_person*>(p); }

  short fail(const std::string& msg) {
    // Only the first report is kept, since the test compares it with the first captured message.
    if (error.empty()) error = msg;
    return 0;
  }
  short too_few_columns() { return fail("Too few columns in table (" + std::to_string(W) + ")"); }

  // The cursor list: linkin after the cursor (at the front when there is
  // none), linkout moves to the next entry, else to the previous one.
  void linkin(tab_person* p) {
    // With x, y queued and the cursor on x, adding z gives x, z, y with the cursor on z, so z is
    // taken next and then y.
    if (cursor < 0) {
      queue.insert(queue.begin(), p);
      cursor = 0;
    } else {
      queue.insert(queue.begin() + cursor + 1, p);
      cursor++;
    }
  }
  tab_person* linkout() {
    // The queue must not be empty. Taking the last entry sets the cursor to -1, which sends the
    // next linkin to the front.
    tab_person* p = queue[cursor];
    queue.erase(queue.begin() + cursor);
    if (cursor >= static_cast<int>(queue.size())) cursor = static_cast<int>(queue.size()) - 1;
    return p;
  }

  // A mating not yet in the map reads as 0, that is, not laid out. The count decides whether a
  // marriage is drawn as ONLY, FIRST, MIDDLE or LAST.
  short to_do(tab_person* p, short from) {
    short n = 0;
    for (short i = from; i < p->get_numspo(); i++)
      if (ms[p->get_mating(i)] == 0) n++;
    return n;
  }

  tab_person* set_new_anc(tab_person* p) {
    if (!p->parents) return p;
    tab_person* anc = as_tab(p->find_proband());
    // The ancestor goes one generation above p, but not above 0. Until he is placed, a later call
    // overwrites the value: queued for spouses in generation 2 and then 1, he ends at 0.
    if (P(anc).posy == -1) P(anc).gennum = static_cast<short>(std::max(P(p).gennum - 1, 0));
    return anc;
  }

  void put(short r, short c, const std::string& name, bool person = false) {
    cells[r][c].name = name;
    cells[r][c].person = person;
  }
  static std::string person_name(tab_person* p, bool rep) {
    return std::string(p->get_id()) + (rep ? "*REP" : "");
  }

  short get_seed(tab_person* anc, short miny, short following) {
    ref_person& a = P(anc);
    if (a.gennum >= R) return fail("Too few rows in table (" + std::to_string(R) + ")");
    bool repeating = false;
    // A person met again is placed a second time as REP and gets no marriages there, which is what
    // ends the recursion in families with loops.
    if (a.stat != NOTDONE) {
      a.posy = -1;
      a.stat = REP;
      repeating = true;
    }
    bool was_loose = false;
    // A spouse already has a column from get_couple_seed and is not placed again; this call then
    // only adds the spouse's further marriages.
    if (a.posy == -1) {
      was_loose = true;
      if (miny >= 2 * W) return too_few_columns();
      a.posy = miny;
      put(static_cast<short>(2 * a.gennum), miny, person_name(anc, repeating), true);
    }
    // Nested layouts can reach this person again and change the column and generation in the
    // record, so the first ones are kept here and written back at the end.
    short g = a.gennum, y = a.posy, size = 0;
    if (!repeating) {
      // Set before the marriages are laid out, so that a descendant who leads back here finds the
      // person drawn.
      a.stat = SEEDDONE;
      int hi_row = -1;
      which_marriage kind = to_do(anc, 0) >= 2 ? FIRST : ONLY;
      for (short i = 0; i < anc->get_numspo(); i++) {
        if (ms[anc->get_mating(i)] != 0) continue;
        tab_person* sp = as_tab(anc->get_spouse(i));
        if (kind == FIRST) {
          extra[2 * g].push_back(std::vector<std::string>(2 * W));
          // An index, not a pointer: laying out a spouse's own marriages can add rows to this same
          // list and move the earlier ones in memory.
          hi_row = static_cast<int>(extra[2 * g].size()) - 1;
        }
        short w = get_couple_seed(anc, sp, static_cast<short>(miny + size), kind,
                                  hi_row < 0 ? nullptr : &extra[2 * g][hi_row]);
        if (!w) return 0;
        size = static_cast<short>(size + w);
        if (P(sp).stat == NOTDONE) {
          short w2 = get_seed(sp, static_cast<short>(miny + size), 0);
          if (!w2) return 0;
          // A width of 2 means that the spouse had no further marriage, and those columns are
          // already in the couple's width. A further marriage gives at least 4.
          if (w2 != 2) size = static_cast<short>(size + w2);
        }
        kind = to_do(anc, static_cast<short>(i + 1)) >= 2 ? MIDDLE : LAST;
      }
    }
    short r = static_cast<short>(2 * g);
    // Slides a person placed here to the right, two columns at a time, until the spouse is next.
    // With the spouse at 4, a person at 0 moves to 2 and stops, and the piece at 3 joins them.
    if (was_loose && y + 1 < 2 * W && !cells[r][y + 1].name.empty()) {
      while (y + 2 < 2 * W && !cells[r][y + 2].person) {
        cells[r][y + 1] = ref_cell();
        cells[r][y + 2] = cells[r][y];
        cells[r][y] = ref_cell();
        y = static_cast<short>(y + 2);
      }
    }
    ref_person& b = P(anc);
    b.posy = y;
    b.gennum = g;
    max_posy = std::max(max_posy, y);
    hi_gen = std::max(hi_gen, g);
    if (following) put(static_cast<short>(2 * g - 1), y, "mid_sib");
    short result = size > 2 ? size : 2;
    b.width = result;
    return result;
  }

  // The children come first, because their columns decide where par2 stands. hi_row is null only
  // for an ONLY marriage; a MIDDLE or LAST one follows a FIRST, which made the row.
  short get_couple_seed(tab_person* par1, tab_person* par2, short miny, which_marriage marriage,
                        std::vector<std::string>* hi_row) {
    short size = 0, chminy = -1, chmaxy = -1;
    // Laying out the children can reach either parent again, so these values are taken before and
    // put back after.
    short savposy = P(par1).posy, savgen2 = P(par2).gennum, savgen = P(par1).gennum;
    draw_status savstat = P(par2).stat;
    P(par2).gennum = P(par1).gennum;
    if (extend) {
      person* f = par2->get_father();
      person* m = par2->get_mother();
      if ((f && P(f).stat == NOTDONE) || (m && P(m).stat == NOTDONE)) linkin(set_new_anc(par2));
    }
    for (short i = 0; i < par1->get_numspo(); i++) {
      if (par1->get_spouse(i) != par2) continue;
      mating* m = par1->get_mating(i);
      // Marked before the children are laid out, so that a descendant who reaches this couple does
      // not lay it out again.
      ms[m] = 1;
      for (short k = 0; k < m->get_numch(); k++) {
        short w = do_child(as_tab(m->get_child(k)), static_cast<short>(miny + size), savgen, chminy,
                           chmaxy);
        if (!w) return 0;
        size = static_cast<short>(size + w);
      }
      break;
    }
    P(par1).gennum = savgen;
    P(par2).gennum = savgen;
    P(par1).posy = savposy;
    short g = savgen;
    short cr = static_cast<short>(2 * g + 1);
    ref_person& s = P(par2);
    if (chminy == -1) {
      // The first marriage starts at the column of par1 and must step past it. Later ones start in
      // free columns: three childless marriages from column 0 put the spouses at 2, 4 and 8.
      s.posy = (marriage == ONLY || marriage == FIRST) ? static_cast<short>(miny + 2) : miny;
    } else {
      // Finds the even column left of the middle of the children. With children from 0 to 6 this
      // is 2, so the piece goes to 3 and the spouse to 4; with 0 and 2 it is 0, giving 1 and 2.
      short line = static_cast<short>(2 * ((chminy + chmaxy - 2) / 4));
      if (chmaxy != chminy) {
        put(cr, chmaxy, "last_sib");
        // Only empty cells are filled, which keeps the mid_sib pieces above the children in
        // between.
        for (short c = static_cast<short>(chmaxy - 1); c > chminy; c--)
          if (cells[cr][c].name.empty()) put(cr, c, "between_sibs");
        put(cr, static_cast<short>(line + 1), "many_children");
      } else {
        put(cr, static_cast<short>(chminy + 1), "only_child");
      }
      put(cr, chminy, "first_sib");
      s.posy = std::max(static_cast<short>(line + 2), static_cast<short>(chminy + 2));
    }
    if (s.posy >= 2 * W) return too_few_columns();
    max_posy = std::max(max_posy, s.posy);
    short r = static_cast<short>(2 * g);
    put(r, s.posy, person_name(par2, s.stat != NOTDONE), true);
    std::string fertile = chminy != -1 ? "(1)" : "(0)";
    const char* piece = marriage == ONLY    ? "only_marriage"
                        : marriage == FIRST ? "first_lo"
                        : marriage == MIDDLE ? "middle_lo"
                                             : "last_lo";
    put(r, static_cast<short>(s.posy - 1), piece + fertile);
    if (hi_row)
      (*hi_row)[s.posy - 1] = marriage == FIRST ? "first_hi" : marriage == MIDDLE ? "middle_hi" : "last_hi";
    if (marriage == MIDDLE || marriage == LAST) {
      // Runs left until it meets the piece of the marriage before, or ends at column 0.
      for (short c = static_cast<short>(s.posy - 2); c >= 0 && (*hi_row)[c].empty(); c--)
        (*hi_row)[c] = "between_spouses_hi";
    } else if (P(par1).posy != -1) {
      for (short c = static_cast<short>(s.posy - 2); c > P(par1).posy && cells[r][c].name.empty(); c--)
        put(r, c, "between_spouses_lo");
    }
    // A spouse drawn before this couple keeps the generation of that first place.
    if (savstat != NOTDONE) s.gennum = savgen2;
    short result = size > 4 ? size : 4;
    s.width = result;
    return result;
  }

  short do_child(tab_person* kid, short miny, short pargennum, short& chminy, short& chmaxy) {
    ref_person& k = P(kid);
    // A child drawn already, but no lower than the parents, cannot be reached by a line going
    // down, so get_seed draws it again as REP. One drawn further down gets a drop line instead.
    if (k.stat == NOTDONE || k.gennum <= pargennum) {
      k.gennum = static_cast<short>(pargennum + 1);
      short w = get_seed(kid, miny, 1);
      if (!w) return 0;
      // Read after get_seed, since the slide may have moved the child right of miny.
      if (chminy == -1) chminy = P(kid).posy;
      chmaxy = P(kid).posy;
      return w;
    }
    short y = miny;
    if (y >= 2 * W) return too_few_columns();
    if (chminy == -1) chminy = y;
    chmaxy = y;
    max_posy = std::max(max_posy, y);
    put(static_cast<short>(2 * pargennum + 1), y, "mid_sib");
    // From parents in generation 0 to a child in generation 2 this fills rows 2 and 3. For a child
    // one generation down it fills none, and the extra row alone makes the link.
    for (short r = static_cast<short>(2 * pargennum + 2); r <= 2 * k.gennum - 1; r++) put(r, y, "above_child");
    extra[2 * k.gennum].push_back(std::vector<std::string>(2 * W));
    std::vector<std::string>& x = extra[2 * k.gennum].back();
    x[y] = "only_child";
    // For a child at column 2 and a drop at 4, the extra row gets only_child at 4, between_sibs at
    // 3 and first_sib at 2.
    for (short c = static_cast<short>(y - 1); c >= k.posy + 1; c--) x[c] = "between_sibs";
    if (k.posy < y)
      x[k.posy] = "first_sib";
    else if (y >= 1)
      x[y - 1] = "first_sib";
    return 2;
  }

  std::map<person*, ref_person> ps;
  std::map<mating*, short> ms;
  std::vector<tab_person*> queue;
  int cursor = -1;
};

struct size_case {
  short gens, pairs;
};

class ReferenceLayoutTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ReferenceLayoutTest, SameDrawingAsTheWrittenRules) {
  // Gives families of 24, 36, 48, 60 or 72 members, depending on the seed.
  random_kin rk = make_random_family(GetParam(), 24 + GetParam() % 5 * 12);
  family f(rk.members);
  error_capture cap;
  f.link();
  if (!f.ped.is_valid()) GTEST_SKIP() << "limits reached";
  for (const auto& c : rk.childless) {
    tab_person* h = f[c.first];
    tab_person* w = f[c.second];
    bool married = false;
    for (short i = 0; i < h->get_numspo(); i++)
      if (h->get_spouse(i) == w) married = true;
    // Leaves out couples already married through a child, and persons who have 20 spouses.
    if (!married && h->get_numspo() < 20 && w->get_numspo() < 20) f.marry(c.first, c.second);
  }
  for (short extend = 0; extend <= 1; extend++) {
    for (short root = 0; root < f.ped.size(); root++) {
      for (size_case sz : {size_case{12, 200}, size_case{3, 8}, size_case{4, 3}, size_case{2, 30}}) {
        std::string id = f.ped.member(root)->get_id();
        SCOPED_TRACE("root " + id + " extend " + std::to_string(extend) + " table " +
                     std::to_string(sz.gens) + "x" + std::to_string(sz.pairs));
        tab_person* anc = f.root(id);
        reference ref(sz.gens, sz.pairs);
        // Must run before the table does, because the reference takes over the widths left by the
        // run before, and the table overwrites them.
        short want = ref.sort_table_from(anc, extend);
        table t(sz.gens, sz.pairs);
        cap.reset();
        short got = t.sort_table_from(f.root(id), extend);
        ASSERT_EQ(got, want) << cap.all() << " / " << ref.error;
        if (!got) {
          ASSERT_GE(cap.count(), 1u);
          EXPECT_EQ(cap.messages()[0], ref.error);
        } else {
          EXPECT_EQ(cap.count(), 0u) << cap.all();
        }
        // Cells and persons are compared after a failure too, so both must have stopped at the
        // same step.
        ASSERT_EQ(dump(t), ref.dump());
        EXPECT_EQ(t.get_max_posy(), ref.max_posy);
        EXPECT_EQ(t.get_hi_gen(), ref.hi_gen);
        for (short i = 0; i < f.ped.size(); i++) {
          tab_person* p = f.ped.member(i);
          ref_person& rp = ref.P(p);
          ASSERT_EQ(p->posy, rp.posy) << p->get_id();
          ASSERT_EQ(p->gennum, rp.gennum) << p->get_id();
          ASSERT_EQ(p->width, rp.width) << p->get_id();
          ASSERT_EQ(p->get_draw_stat(), rp.stat) << p->get_id();
        }
        // The pedigree is reset first, as a failed layout can leave persons half laid out that
        // clearing the table alone would not reset.
        if (!got) f.ped.clear_draw_data();
        t.clear();
        ASSERT_TRUE(f.all_clean());
      }
    }
  }
}

// The upper bound is excluded, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, ReferenceLayoutTest, ::testing::Range(1u, 41u));

}  // namespace
