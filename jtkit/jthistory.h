// The input history of a console: earlier answers, newest first.
//
// The history is an owning cursor list of lines allocated with malloc (the
// list frees them). It holds at most `history_size` characters in all; a new
// answer pushes out the oldest lines until it fits. Equal answers are kept
// twice.
#ifndef JTKIT_JTHISTORY_H
#define JTKIT_JTHISTORY_H

#include "jtdlist.h"

// Stores the answer t (n characters) when 0 < n < history_size: removes the
// oldest lines while n + history_used > history_size, then puts a copy of t
// first and adds n to history_used. 1 stored; 0 not stored (too short, too
// long, or no memory, which is not reported).
short history_store(jtzGDListchar& list, short history_size, short& history_used, const char* t);

#endif  // JTKIT_JTHISTORY_H
