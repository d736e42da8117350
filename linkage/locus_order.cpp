// Ordering loci by kind, chromosome and map position, and listing them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jterror.h"
#include "locus.h"
#include "tessera_pedigree.h"

namespace {

// A map position read from a locus comment.
struct map_position {
  char arm = 0;           // 'p', 'q', or 0 for none
  long band = 0;          // band number; 0 without digits
  bool telomere = false;  // the position is "ter" / "TER"
};

// Reads the position that follows the chromosome word of the comment: after
// the first 'C' or 'c' and its digits (numbered chromosome), or after the
// first 'X' or 'x' (the X chromosome). No arm when the mark is missing.
map_position position_of(const locus& l) {
  map_position pos;
  const char* c = l.comment;
  const char* at = nullptr;
  if (l.chromosome == -1) {
    at = std::strpbrk(c, "Xx");
    if (at) at++;
  } else {
    at = std::strpbrk(c, "Cc");
    if (at) {
      at++;
      while (*at >= '0' && *at <= '9') at++;
    }
  }
  if (!at || !*at) return pos;
  char arm = *at;
  if (arm == 'p' || arm == 'P') pos.arm = 'p';
  else if (arm == 'q' || arm == 'Q') pos.arm = 'q';
  const char* rest = at + 1;
  pos.telomere = std::strncmp(rest, "ter", 3) == 0 || std::strncmp(rest, "TER", 3) == 0;
  if (*rest >= '0' && *rest <= '9') pos.band = std::strtol(rest, nullptr, 10);
  return pos;
}

// The names compared as byte strings, as -1, 0 or 1.
short by_name(const locus& a, const locus& b) {
  int r = std::strcmp(a.name, b.name);
  return static_cast<short>(r < 0 ? -1 : r > 0 ? 1 : 0);
}

// The installed console form of the listing.
loci_console_func console_form = nullptr;

}  // namespace

short locus_compare(locus** l1, locus** l2) {
  const locus& a = **l1;
  const locus& b = **l2;
  if (a.type != b.type) return a.type < b.type ? -1 : 1;
  if (a.chromosome != b.chromosome) {
    if (a.chromosome == -1) return 1;
    if (b.chromosome == -1) return -1;
    return a.chromosome < b.chromosome ? -1 : 1;
  }
  if (a.chromosome == 0) return by_name(a, b);

  map_position pa = position_of(a);
  map_position pb = position_of(b);
  if (pa.arm == 'q' && pb.arm == 'q') {
    if (pa.band != pb.band) {
      if (pa.band == 0) return 1;
      if (pb.band == 0) return -1;
      return pa.band < pb.band ? -1 : 1;
    }
    if (pa.telomere != pb.telomere) return pa.telomere ? -1 : 1;
    return by_name(a, b);
  }
  if (pa.arm == 'p' && pb.arm == 'p') {
    if (pa.telomere || pb.telomere) {
      if (pa.telomere && pb.telomere) return by_name(a, b);
      return pa.telomere ? -1 : 1;
    }
    if (pa.band == pb.band) return by_name(a, b);
    return pa.band > pb.band ? -1 : 1;
  }
  if (pa.arm == 'p') return -1;
  if (pb.arm == 'p') return 1;
  if (pa.arm == 'q') return -1;
  if (pb.arm == 'q') return 1;
  return by_name(a, b);
}

int locus_qsort_compare(const void* a, const void* b) {
  return locus_compare(static_cast<locus**>(const_cast<void*>(a)),
                       static_cast<locus**>(const_cast<void*>(b)));
}

void set_loci_console(loci_console_func f) { console_form = f; }

std::vector<std::string> tessera_pedigree::loci_window_lines() const {
  std::vector<std::string> lines;
  for (short i = 0; loci && i < numloci; i++) {
    const locus& l = loci[i];
    std::string kind = l.type == QUAN ? "Q" : l.type == AFF ? "A" : std::to_string(l.nalleles);
    lines.push_back(jt_format("%2s %-4s %s%s", kind.c_str(), l.name, l.comment,
                              i + 1 < numloci ? "\n" : ""));
  }
  return lines;
}

void tessera_pedigree::show_loci(jtwindow* w) {
  if (w) {
    std::vector<std::string> lines = loci_window_lines();
    if (console_form) {
      console_form(w, lines);
    } else {
      for (const std::string& s : lines) std::fputs(s.c_str(), stdout);
      std::fflush(stdout);
    }
    return;
  }
  for (short i = 0; loci && i < numloci; i++)
    std::printf("%2d %4s %s\n", loci[i].nalleles, loci[i].name, loci[i].comment);
  std::fflush(stdout);
}
