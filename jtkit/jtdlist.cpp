/*
 * Keeps a chain of heap nodes and a cursor, and does its edits where the cursor stands. Every
 * method leaves the cursor on a node while the chain has one, so a null cursor means an empty
 * list. The nodes belong to the list; the pointers they carry are freed only by cleanup, and only
 * when purge is set.
 */
#include "jtdlist.h"

#include <cstdlib>
#include <new>

#include "jterror.h"

jtzDList::jtzDList(short purge_)
    : err(0), purge(purge_ ? 1 : 0), first(nullptr), last(nullptr), current(nullptr), count(0) {}

jtzDList::jtzDList(void* p, short purge_) : jtzDList(purge_) { linkin(p); }

jtzDList::~jtzDList() { cleanup(); }

short jtzDList::linkin(void* p) {
  node* n = new (std::nothrow) node;
  if (!n) {
    err = ERR_NO_MEMORY;
    jterror(ERR_NO_MEMORY);
    return ERR_NO_MEMORY;
  }
  n->data = p;
  if (!current) {
    n->prev = nullptr;
    n->next = first;
    if (first) first->prev = n; else last = n;
    first = n;
  } else {
    n->prev = current;
    n->next = current->next;
    if (current->next) current->next->prev = n; else last = n;
    current->next = n;
  }
  current = n;
  ++count;
  return 0;
}

void* jtzDList::linkout() {
  if (!current) {
    err = ERR_LIST_EMPTY;
    jterror(ERR_LIST_EMPTY, "dlist is empty (linkout)");
    return nullptr;
  }
  node* n = current;
  // The cursor moves while n's links still hold. In a, b, c with the cursor on b it goes to c; a
  // second call removes c and falls back to a.
  current = n->next ? n->next : n->prev;
  if (n->prev) n->prev->next = n->next; else first = n->next;
  if (n->next) n->next->prev = n->prev; else last = n->prev;
  // The caller receives the pointer unfreed, even from an owning list.
  void* data = n->data;
  delete n;
  --count;
  return data;
}

void* jtzDList::get() {
  if (!current) {
    err = ERR_LIST_EMPTY;
    jterror(ERR_LIST_EMPTY, "dlist is empty (get)");
    return nullptr;
  }
  return current->data;
}

void* jtzDList::update(void* p) {
  if (!current) {
    err = ERR_LIST_EMPTY;
    jterror(ERR_LIST_EMPTY, "dlist is empty (update)");
    return nullptr;
  }
  void* old = current->data;
  current->data = p;
  return old;
}

short jtzDList::fwd() {
  if (!current || !current->next) return ERR_LIST_END;
  current = current->next;
  return 0;
}

short jtzDList::bkwd() {
  if (!current || !current->prev) return ERR_LIST_END;
  current = current->prev;
  return 0;
}

short jtzDList::start() {
  current = first;
  return first ? 0 : ERR_LIST_EMPTY;
}

short jtzDList::end() {
  current = last;
  return last ? 0 : ERR_LIST_EMPTY;
}

short jtzDList::atend() { return current && !current->next ? 1 : 0; }

void jtzDList::cleanup() {
  node* n = first;
  while (n) {
    // Read the link before the node is deleted.
    node* next = n->next;
    if (purge) std::free(n->data);
    delete n;
    n = next;
  }
  first = last = current = nullptr;
  count = 0;
}
