#include "jthistory.h"

#include <cstdlib>
#include <cstring>

short history_store(jtzGDListchar& list, short history_size, short& history_used, const char* t) {
  if (!t) return 0;
  size_t n = std::strlen(t);
  // Compared as unsigned numbers: a negative budget stores nothing useful
  // either way, and a line never outgrows a 16-bit count.
  if (n == 0 || n >= static_cast<unsigned short>(history_size)) return 0;
  while (static_cast<long>(n) + history_used > history_size && list.size() > 0) {
    list.end();
    char* oldest = list.linkout();
    if (oldest) {
      history_used = static_cast<short>(history_used - static_cast<short>(std::strlen(oldest)));
      std::free(oldest);
    }
  }
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return 0;
  std::memcpy(copy, t, n + 1);
  // The list inserts after its cursor; to put the copy first, the first
  // node takes the copy and the old first line goes in right after it.
  if (list.start() == 0) {
    char* first = list.get();
    list.update(copy);
    if (list.linkin(first) != 0) {  // no node: undo, store nothing
      list.start();
      list.update(first);
      std::free(copy);
      return 0;
    }
  } else if (list.linkin(copy) != 0) {
    std::free(copy);
    return 0;
  }
  history_used = static_cast<short>(history_used + static_cast<short>(n));
  return 1;
}
