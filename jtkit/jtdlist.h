// jtzDList: a doubly linked list of untyped pointers with a cursor.
//
// Insertion and removal happen at the cursor, which then moves by fixed
// rules that callers rely on (the layout's queue of ancestors takes its
// order from them):
//  - linkin(p) with no current element puts p at the front; otherwise p goes
//    directly after the current element. p becomes current.
//  - linkout() removes the current element; the cursor moves to the next
//    element, or to the previous one when there is none.
// An owning list (purge 1) releases its elements' storage with free() when
// emptied or destroyed, without running any destructor; a borrowing list
// leaves them to their owners. The typed forms jtzGDList<T> put the element
// type into the signatures.
#ifndef JTKIT_JTDLIST_H
#define JTKIT_JTDLIST_H

class jtzDList {
 public:
  explicit jtzDList(short purge);
  jtzDList(void* first, short purge);
  virtual ~jtzDList();
  jtzDList(const jtzDList&) = delete;
  jtzDList& operator=(const jtzDList&) = delete;

  // Inserts p at the cursor (rules above); 0, or 12 when no node can be made.
  short linkin(void* p);
  // Removes and returns the current element; null and code 60 when none.
  void* linkout();
  // The current element; null and code 60 when none.
  void* get();
  // Replaces the current element by p and returns the old; null and code 60.
  void* update(void* p);
  short fwd();    // to the next element; 61 (cursor unchanged) at the last
  short bkwd();   // to the previous element; 61 at the first
  short start();  // to the first element; 60 on an empty list (no report)
  short end();    // to the last element; 60 on an empty list (no report)
  short atend();  // 1 when the current element is the last one
  long size() const { return count; }
  // Empties the list, releasing the elements when owning.
  void cleanup();

  unsigned char err;    // last error of this list: 0, 12 or 60
  unsigned char purge;  // 1: the list owns its elements

 private:
  struct node {
    node* prev;
    node* next;
    void* data;
  };
  node* first;    // head of the chain
  node* last;     // tail of the chain
  node* current;  // the cursor; null = no current element
  long count;     // number of elements
};

template <class T>
class jtzGDList : public jtzDList {
 public:
  explicit jtzGDList(short purge) : jtzDList(purge) {}
  short linkin(T p) { return jtzDList::linkin(const_cast<void*>(static_cast<const void*>(p))); }
  short operator<<(T p) { return linkin(p); }
  T linkout() { return static_cast<T>(jtzDList::linkout()); }
  T operator*() { return linkout(); }
  T get() { return static_cast<T>(jtzDList::get()); }
  T operator()() { return get(); }
  short operator++() { return fwd(); }
};

typedef jtzGDList<char*> jtzGDListchar;

#endif  // JTKIT_JTDLIST_H
