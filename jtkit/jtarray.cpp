/*
 * Manages a block of record pointers and the records behind them. Slots below count hold the
 * members in order; load() asks new_own_type() for an empty record, lets it read itself and hands
 * it to the virtual add_member(). remove() and the moves shift pointers, not records, and rely on
 * the caller for an index from 0 to count - 1.
 */
#include "jtarray.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "jterror.h"

jtarray::jtarray(short n) : maxdim(n > 0 ? n : 0), diminc(0), is_case_sensitive(0), count(0), mem(nullptr) {
  // If 100 slots cannot be had, 50, 25, 12 and so on are tried, and the size that succeeds is also
  // the growth step. With n at 0 or below, diminc stays 0 and every add_member fails.
  while (maxdim > 0) {
    mem = static_cast<data_object**>(std::calloc(maxdim, sizeof(data_object*)));
    if (mem) {
      diminc = maxdim;
      return;
    }
    maxdim /= 2;
  }
  jterror(ERR_NO_MEMORY, "Out of memory in jtarray::jtarray()");
}

jtarray::~jtarray() {
  jtarray::clear();
  std::free(mem);
}

short jtarray::add_member(data_object* m) {
  if (count == maxdim) {
    bool grown = false;
    while (diminc > 0) {
      long wanted = static_cast<long>(maxdim) + diminc;
      // From maxdim 32700 with diminc 100, the sum 32800 is cut to 32767.
      if (wanted > JTARRAY_MAX_MEMBERS) wanted = JTARRAY_MAX_MEMBERS;
      if (wanted <= maxdim) break;  // at the member limit: no growth possible
      void* block = std::realloc(mem, static_cast<size_t>(wanted) * sizeof(data_object*));
      if (block) {
        mem = static_cast<data_object**>(block);
        maxdim = static_cast<short>(wanted);
        grown = true;
        break;
      }
      // A failed realloc leaves the old block intact, so a smaller step can be tried.
      diminc /= 2;
    }
    if (!grown) {
      jterror(ERR_NO_MEMORY);
      return 0;
    }
  }
  mem[count++] = m;
  return 1;
}

bool jtarray::same_label(const char* a, const char* b) const {
  if (!a || !b) return false;
  if (is_case_sensitive) return std::strcmp(a, b) == 0;
  for (;; ++a, ++b) {
    int ca = std::toupper(static_cast<unsigned char>(*a));
    int cb = std::toupper(static_cast<unsigned char>(*b));
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

short jtarray::linear_which(const char* label) {
  for (short i = 0; i < count; ++i)
    if (mem[i] && same_label(label, mem[i]->label())) return i;
  return -1;
}

short jtarray::which(const char* label) { return linear_which(label); }

short jtarray::remove(short i) {
  delete mem[i];
  std::memmove(mem + i, mem + i + 1, static_cast<size_t>(count - i - 1) * sizeof(data_object*));
  mem[--count] = nullptr;
  return 1;
}

short jtarray::move_to_start(short i) {
  data_object* m = mem[i];
  // With i = 2, A B C D becomes C A B D: the shift overwrites only slot i, whose pointer is saved
  // in m.
  std::memmove(mem + 1, mem, static_cast<size_t>(i) * sizeof(data_object*));
  mem[0] = m;
  return 1;
}

short jtarray::move_to_end(short i) {
  data_object* m = mem[i];
  std::memmove(mem + i, mem + i + 1, static_cast<size_t>(count - i - 1) * sizeof(data_object*));
  mem[count - 1] = m;
  return 1;
}

char* jtarray::get_name(short i) { return mem[i]->label(); }

void jtarray::clear() {
  for (short i = 0; i < count; ++i) {
    delete mem[i];
    mem[i] = nullptr;
  }
  count = 0;
}

short jtarray::load(data_file& f) {
  if (!f.fp) {
    jterror(ERR_DATA, "%s is not correctly opened in load()\n", f.filename ? f.filename : "");
    return 0;
  }
  for (;;) {
    data_object* m = new_own_type();
    if (!m) return count;
    // The end of the data shows as a failed input; the record is not yet a member, so it is
    // deleted here.
    if (!m->input(f)) {
      delete m;
      return count;
    }
    const short before = count;
    if (!add_member(m)) {
      // An add that failed only to index the record has appended it, and
      // the array owns it.
      if (count == before) delete m;
      return count;
    }
    if (jterror.stat()) return 0;
  }
}

short jtarray::save(data_file& f) {
  if (!f.fp) {
    jterror(ERR_DATA, "%s is not correctly opened in jtarray.save()\n", f.filename ? f.filename : "");
    return 0;
  }
  for (short i = 0; i < count; ++i)
    if (!mem[i]->output(f)) return 0;
  return 1;
}
