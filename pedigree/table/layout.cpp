// The layout: fills a drawing table with a member and its descendants.
//
// Blocks are laid side by side from left to right: every step is given the
// first free column and returns the (even) width in columns of what it
// filled, or 0 for a failure it has reported; a failure makes every caller
// return 0 at once. Persons stand in even columns of person rows.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "jterror.h"
#include "pedtable.h"

namespace {

tab_person* as_tab(person* p) { return static_cast<tab_person*>(p); }

// Matings of p in spouse slots from `from` on that are not laid out yet.
short matings_to_do(tab_person* p, short from) {
  short n = 0;
  for (short i = from; i < p->get_numspo(); i++) {
    mating* m = p->get_mating(i);
    if (m && m->get_stat() == 0) n++;
  }
  return n;
}

// The result of a failed allocation or placement: reports the step's
// out-of-memory message when put() gave 0 (put reports its own -1).
short placed(short put_result, const char* oom) {
  if (put_result > 0) return 1;
  if (put_result == 0) jterror(ERR_NO_MEMORY, oom);
  return 0;
}

const char OOM_SEED[] = "Out of memory in table::get_seed()";
const char OOM_COUPLE[] = "Out of memory in table::get_couple_seed()";
const char OOM_CHILD[] = "Out of memory in table::do_child()";

// The layout recurses about three frames for each person it lays out, so
// its depth grows with the pedigree: up to a person for every person cell
// of the table, and never more than the 32767 members of an array (the
// deepest table, 16383 generations, holds a chain of them). It runs on a
// thread of its own whose stack is sized for the table: STACK_PER_PERSON is
// several times what a sanitizer build uses. The stack is only reserved;
// pages are used as the recursion reaches them. The thread is made once and
// kept (layout_thread), so a run of many drawings does not make, map and
// unmap a thread and its stack for each.
const size_t STACK_PER_PERSON = 8 * 1024;
const size_t STACK_BASE = 1024 * 1024;

size_t layout_stack_bytes(const table& t) {
  size_t persons = size_t(t.max_h / 2) * size_t(t.max_w / 2);
  if (persons > size_t(JTARRAY_MAX_MEMBERS)) persons = JTARRAY_MAX_MEMBERS;
  return STACK_BASE + persons * STACK_PER_PERSON;
}

// A report made on the layout's thread, shown on the caller's afterwards:
// the error channel's display (a message box, say) belongs to the caller's
// thread.
struct layout_report {
  short code;
  std::string text;
};

// The reports of the layout running on this thread; null on other threads.
thread_local std::vector<layout_report>* reports_here = nullptr;

void keep_report(const char* format, va_list args) {
  if (reports_here) reports_here->push_back({jterror.stat(), jt_vformat(format, args)});
}

struct layout_job {
  table* tab;
  tab_person* anc;
  short extending;
  short result;
  std::vector<layout_report> reports;
};

void* run_layout(void* p) {
  layout_job* job = static_cast<layout_job*>(p);
  reports_here = &job->reports;
  job->result = job->tab->lay_out(job->anc, job->extending);
  reports_here = nullptr;
  return nullptr;
}

// The layout's thread, made for the first layout and kept for the later
// ones: it waits for a job, runs it while the caller waits, and waits again.
// It is made again, with a larger stack, only for a table that needs more
// stack than it has. It lives for the run (it is never stopped; the
// process ends it). A child process made by fork after the thread was made
// has no such thread: it makes its own.
class layout_thread {
 public:
  // Runs job on the thread, made or made larger as needed for stack_bytes;
  // false when no such thread can be made (job has not run).
  static bool run(layout_job& job, size_t stack_bytes);

 private:
  layout_thread() = default;
  // Starts the thread with a stack of stack_bytes; false when it cannot be.
  bool start(size_t stack_bytes);
  // Ends the thread and waits for it.
  void stop();
  static void* thread_main(void* self);

  std::mutex m;
  std::condition_variable cv;
  layout_job* job = nullptr;  // the job to run or running; null when idle
  bool quit = false;          // the thread is to end
  pthread_t thread{};         // the thread, while running
  bool running = false;       // the thread exists
  size_t stack = 0;           // its stack size
};

// The thread of this process; replaced (not freed: a child of fork must
// not touch its parent's locks) when the process is not the one that made
// it.
layout_thread* the_layout_thread = nullptr;
pid_t layout_thread_owner = 0;

bool layout_thread::run(layout_job& j, size_t stack_bytes) {
  pid_t me = getpid();
  if (!the_layout_thread || layout_thread_owner != me) {
    the_layout_thread = new (std::nothrow) layout_thread;
    layout_thread_owner = me;
    if (!the_layout_thread) return false;
  }
  layout_thread& t = *the_layout_thread;
  if (t.running && t.stack < stack_bytes) t.stop();
  if (!t.running && !t.start(stack_bytes)) return false;
  std::unique_lock<std::mutex> lock(t.m);
  t.job = &j;
  t.cv.notify_all();
  t.cv.wait(lock, [&t] { return t.job == nullptr; });
  return true;
}

bool layout_thread::start(size_t stack_bytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  running = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
            pthread_create(&thread, &attr, thread_main, this) == 0;
  pthread_attr_destroy(&attr);
  if (running) stack = stack_bytes;
  return running;
}

void layout_thread::stop() {
  {
    std::lock_guard<std::mutex> lock(m);
    quit = true;
  }
  cv.notify_all();
  pthread_join(thread, nullptr);
  running = false;
  quit = false;
}

void* layout_thread::thread_main(void* self) {
  layout_thread& t = *static_cast<layout_thread*>(self);
  std::unique_lock<std::mutex> lock(t.m);
  for (;;) {
    t.cv.wait(lock, [&t] { return t.job != nullptr || t.quit; });
    if (t.quit) return nullptr;
    layout_job* j = t.job;
    lock.unlock();
    run_layout(j);
    lock.lock();
    t.job = nullptr;
    t.cv.notify_all();
  }
}

// Runs the layout on its thread; false when no such thread can be had.
bool run_on_layout_thread(layout_job& job) { return layout_thread::run(job, layout_stack_bytes(*job.tab)); }

// A layout reaches only the persons linked to its member through parents,
// matings and children, and recurses no deeper than their number allows. A
// family of at most SMALL_FAMILY persons needs SMALL_FAMILY * STACK_PER_PERSON
// of stack at most, which the caller's thread has to spare: it is laid out
// there, without handing it to the layout's thread and waiting for it.
const size_t SMALL_FAMILY = 64;

// Whether the persons linked to p number at most SMALL_FAMILY.
bool in_small_family(person* p) {
  if (!p) return true;
  std::vector<person*> seen{p};  // every person met, each once
  auto meet = [&seen](person* q) {
    if (q && std::find(seen.begin(), seen.end(), q) == seen.end()) seen.push_back(q);
  };
  auto meet_mating = [&meet](mating* m) {
    if (!m) return;
    meet(m->father);
    meet(m->mother);
    for (short i = 0; i < m->get_numch(); i++) meet(m->get_child(i));
  };
  for (size_t k = 0; k < seen.size() && seen.size() <= SMALL_FAMILY; k++) {
    person* q = seen[k];
    meet_mating(q->parents);
    for (short i = 0; i < q->get_numspo(); i++) meet_mating(q->get_mating(i));
  }
  return seen.size() <= SMALL_FAMILY;
}

}  // namespace

tab_person* tab_person::set_new_anc() {
  if (!parents) return this;
  tab_person* anc = as_tab(find_proband());
  if (anc->posy == -1) {
    short g = static_cast<short>(gennum - 1);
    anc->gennum = g < 0 ? 0 : g;
  }
  return anc;
}

short table::sort_table_from(tab_person* anc, short extending) {
  // While the layout runs the caller waits: its reports are kept, without
  // ending the program, and made again here in their order with the
  // channel as it was (so a fatal mode ends the program at the first).
  layout_job job{this, anc, extending, 0, {}};
  error_display_func display = jterror.get_display();
  short fatal = jterror.is_fatal(), showing = jterror.is_showing();
  // A small family is laid out here, reporting as it goes.
  if (in_small_family(anc)) return lay_out(anc, extending);
  jterror.set_display(keep_report);
  jterror.warn();
  jterror.show();
  bool threaded = run_on_layout_thread(job);
  jterror.set_display(display);
  if (fatal) jterror.kill();
  if (!showing) jterror.hide();
  if (!threaded) return lay_out(anc, extending);  // as deep as this thread's stack allows
  for (const layout_report& r : job.reports) jterror(r.code, "%s", r.text.c_str());
  return job.result;
}

short table::lay_out(tab_person* anc, short extending) {
  extend = extending;
  if (!is_complete()) return jterror(ERR_GENERAL, "Not enough memory for table");
  if (!anc) return 0;
  if (extend) anc = as_tab(anc->find_proband());
  if (!get_seed(anc, 0, 0)) return 0;
  // The queue's order comes from the cursor rules: the entry under the
  // cursor is taken out, and ancestors queued while it is laid out go in
  // after the cursor, which moves onto each; so the last one queued is
  // taken next.
  ancs_to_do.start();
  while (ancs_to_do.size()) {
    tab_person* next = ancs_to_do.linkout();
    if (extend && next->get_draw_stat() == NOTDONE) {
      if (!get_seed(next, static_cast<short>(max_posy + 2), 0)) return 0;
    }
  }
  return 1;
}

short table::get_seed(tab_person* anc, short miny, short following) {
  short R = static_cast<short>(max_h / 2);
  if (anc->gennum >= R) return jterror(ERR_LIMIT, "Too few rows in table (%d)", R);

  short repeating = 0;
  if (anc->get_draw_stat() != NOTDONE) {
    anc->posy = -1;
    anc->set_draw_stat(REP);
    repeating = 1;
  }

  short was_loose = 0;
  if (anc->posy == -1) {
    was_loose = 1;
    if (miny >= max_w || miny < 0) return too_few_columns();
    person_ptr* pp = new (std::nothrow) person_ptr(anc);
    if (pp && repeating) pp->draw_stat = REP;
    if (!placed(put(static_cast<short>(2 * anc->gennum), miny, pp), OOM_SEED)) return 0;
    anc->posy = miny;
  }

  short g = anc->gennum;
  short y = anc->posy;
  short size = 0;

  if (!repeating) {
    anc->set_draw_stat(SEEDDONE);
    extra_row* hi_row = nullptr;
    which_marriage kind = matings_to_do(anc, 0) >= 2 ? FIRST : ONLY;
    for (short i = 0; i < anc->get_numspo(); i++) {
      mating* m = anc->get_mating(i);
      if (!m || m->get_stat() != 0) continue;
      tab_person* sp = as_tab(anc->get_spouse(i));
      if (!sp) continue;
      if (kind == FIRST) {
        if (!add_extra_line(static_cast<short>(2 * g), 0)) return 0;
        hi_row = extra_line[2 * g]->get();
      }
      short w = get_couple_seed(anc, sp, static_cast<short>(miny + size), kind, hi_row);
      if (!w) return 0;
      size = static_cast<short>(size + w);
      if (sp->get_draw_stat() == NOTDONE) {
        short w2 = get_seed(sp, static_cast<short>(miny + size), 0);
        if (!w2) return 0;
        if (w2 != 2) size = static_cast<short>(size + w2);
      }
      kind = matings_to_do(anc, static_cast<short>(i + 1)) >= 2 ? MIDDLE : LAST;
    }
  }

  // The slide: a person placed here moves right over its own marriage line
  // until it stands just left of its first spouse.
  short r = static_cast<short>(2 * g);
  if (was_loose && get_item(r, static_cast<short>(y + 1))) {
    while (y + 2 < max_w) {
      table_item* next = item[r][y + 2];
      if (next && next->is_a_person()) break;
      drop(r, static_cast<short>(y + 1));
      drop(r, static_cast<short>(y + 2));
      item[r][y + 2] = item[r][y];
      item[r][y] = nullptr;
      note_used(r, static_cast<short>(y + 2));
      y = static_cast<short>(y + 2);
    }
  }

  anc->posy = y;
  anc->gennum = g;
  if (y > max_posy) max_posy = y;
  if (g > hi_gen) hi_gen = g;

  if (following) {
    if (!placed(put(static_cast<short>(2 * g - 1), y, new (std::nothrow) symbol_mid_sib), OOM_SEED))
      return 0;
  }

  short result = size > 2 ? size : 2;
  anc->width = result;
  return result;
}

short table::get_couple_seed(tab_person* par1, tab_person* par2, short miny,
                             which_marriage marriage, extra_row* hi_row) {
  short size = 0, chminy = -1, chmaxy = -1;
  short savposy = par1->posy;
  short savgen2 = par2->gennum;
  short savgen = par1->gennum;
  draw_status savstat = par2->get_draw_stat();
  par2->gennum = par1->gennum;

  if (extend) {
    tab_person* f = as_tab(par2->get_father());
    tab_person* m = as_tab(par2->get_mother());
    if ((f && f->get_draw_stat() == NOTDONE) || (m && m->get_draw_stat() == NOTDONE)) {
      if (ancs_to_do.linkin(par2->set_new_anc()) != 0) return jterror(ERR_NO_MEMORY, OOM_COUPLE);
    }
  }

  for (short i = 0; i < par1->get_numspo(); i++) {
    if (par1->get_spouse(i) != par2) continue;
    mating* m = par1->get_mating(i);
    m->set_stat(1);
    for (short k = 0; k < m->get_numch(); k++) {
      tab_person* kid = as_tab(m->get_child(k));
      if (!kid) continue;
      // The couple's own generation: nested steps may have moved par1 (a
      // person who is its own descendant is drawn again further down).
      short w = do_child(kid, static_cast<short>(miny + size), savgen, chminy, chmaxy);
      if (!w) return 0;
      size = static_cast<short>(size + w);
    }
    break;
  }

  par1->gennum = savgen;
  par2->gennum = savgen;
  par1->posy = savposy;
  short g = savgen;
  short cr = static_cast<short>(2 * g + 1);  // the connector row

  if (chminy == -1) {
    par2->posy = (marriage == ONLY || marriage == FIRST) ? static_cast<short>(miny + 2) : miny;
  } else {
    short line = static_cast<short>(2 * ((chminy + chmaxy - 2) / 4));
    if (chmaxy != chminy) {
      if (!placed(put(cr, chmaxy, new (std::nothrow) symbol_last_sib), OOM_COUPLE)) return 0;
      for (short c = static_cast<short>(chmaxy - 1); c > chminy; c--) {
        if (get_item(cr, c)) continue;
        if (!placed(put(cr, c, new (std::nothrow) symbol_between_sibs), OOM_COUPLE)) return 0;
      }
      if (!placed(put(cr, static_cast<short>(line + 1), new (std::nothrow) symbol_many_children),
                  OOM_COUPLE))
        return 0;
    } else {
      if (!placed(put(cr, static_cast<short>(chminy + 1), new (std::nothrow) symbol_only_child),
                  OOM_COUPLE))
        return 0;
    }
    if (!placed(put(cr, chminy, new (std::nothrow) symbol_first_sib), OOM_COUPLE)) return 0;
    short right = static_cast<short>(line + 2);
    short above = static_cast<short>(chminy + 2);
    par2->posy = right > above ? right : above;
  }

  if (par2->posy >= max_w || par2->posy < 1) return too_few_columns();
  if (par2->posy > max_posy) max_posy = par2->posy;

  short r = static_cast<short>(2 * g);
  person_ptr* pp = new (std::nothrow) person_ptr(par2);
  if (pp && par2->get_draw_stat() != NOTDONE) pp->draw_stat = REP;
  if (!placed(put(r, par2->posy, pp), OOM_COUPLE)) return 0;

  short fertile = chminy != -1 ? 1 : 0;
  short mc = static_cast<short>(par2->posy - 1);
  table_item* piece = nullptr;
  switch (marriage) {
    case ONLY: piece = new (std::nothrow) symbol_only_marriage(fertile); break;
    case FIRST: piece = new (std::nothrow) symbol_first_marriage_lo_half(fertile); break;
    case MIDDLE: piece = new (std::nothrow) symbol_middle_marriage_lo_half(fertile); break;
    case LAST: piece = new (std::nothrow) symbol_last_marriage_lo_half(fertile); break;
  }
  if (!placed(put(r, mc, piece), OOM_COUPLE)) return 0;

  if (hi_row) {
    table_item* hi = nullptr;
    if (marriage == FIRST)
      hi = new (std::nothrow) symbol_first_marriage_hi_half;
    else if (marriage == MIDDLE)
      hi = new (std::nothrow) symbol_middle_marriage_hi_half;
    else
      hi = new (std::nothrow) symbol_last_marriage_hi_half;
    if (!hi || !hi_row->set(mc, hi)) {
      delete hi;
      return jterror(ERR_NO_MEMORY, OOM_COUPLE);
    }
  }

  if (marriage == MIDDLE || marriage == LAST) {
    // Back along the overhead row to the previous spouse's piece.
    // Every empty cell from par2.posy - 2 down to that piece (or to column
    // 0) gets the filler: one run.
    short hi = static_cast<short>(par2->posy - 2);
    if (hi_row && hi >= 0 && !hi_row->get(hi)) {
      short lo = static_cast<short>(hi_row->used_before(hi) + 1);
      table_item* fill = new (std::nothrow) symbol_between_spouses_hi_half;
      if (!fill || !hi_row->fill(lo, hi, fill)) {
        delete fill;
        return jterror(ERR_NO_MEMORY, OOM_COUPLE);
      }
    }
  } else if (par1->posy != -1) {
    for (short c = static_cast<short>(par2->posy - 2); c > par1->posy && c >= 0 && !item[r][c]; c--) {
      if (!placed(put(r, c, new (std::nothrow) symbol_between_spouses_lo_half), OOM_COUPLE)) return 0;
    }
  }

  if (savstat != NOTDONE) par2->gennum = savgen2;

  short result = size > 4 ? size : 4;
  par2->width = result;
  return result;
}

short table::do_child(tab_person* kid, short miny, short pargennum, short& chminy, short& chmaxy) {
  if (kid->get_draw_stat() == NOTDONE || kid->gennum <= pargennum) {
    kid->gennum = static_cast<short>(pargennum + 1);
    short w = get_seed(kid, miny, 1);
    if (!w) return 0;
    if (chminy == -1) chminy = kid->posy;
    chmaxy = kid->posy;
    return w;
  }

  // The child was drawn further down: a drop line in column y.
  short y = miny;
  if (y >= max_w || y < 0) return too_few_columns();
  if (chminy == -1) chminy = y;
  chmaxy = y;
  if (y > max_posy) max_posy = y;

  if (!placed(put(static_cast<short>(2 * pargennum + 1), y, new (std::nothrow) symbol_mid_sib),
              OOM_CHILD))
    return 0;
  for (short r = static_cast<short>(2 * pargennum + 2); r < 2 * kid->gennum; r++) {
    if (!placed(put(r, y, new (std::nothrow) symbol_above_child), OOM_CHILD)) return 0;
  }

  short kr = static_cast<short>(2 * kid->gennum);
  if (!add_extra_line(kr, 0)) return 0;
  extra_row* run = extra_line[kr]->get();
  table_item* corner = new (std::nothrow) symbol_only_child;
  if (!corner || !run->set(y, corner)) {
    delete corner;
    return jterror(ERR_NO_MEMORY, OOM_CHILD);
  }
  // The run between the corner and the child, then its end above the child
  // (in column y - 1 when the child is not left of y).
  short c = static_cast<short>(y - 1);
  if (kid->posy + 1 <= y - 1) {
    table_item* fill = new (std::nothrow) symbol_between_sibs;
    if (!fill || !run->fill(static_cast<short>(kid->posy + 1), c, fill)) {
      delete fill;
      return jterror(ERR_NO_MEMORY, OOM_CHILD);
    }
    c = kid->posy;
  }
  if (c >= 0) {
    table_item* end = new (std::nothrow) symbol_first_sib;
    if (!end || !run->set(c, end)) {
      delete end;
      return jterror(ERR_NO_MEMORY, OOM_CHILD);
    }
  }
  return 2;
}
