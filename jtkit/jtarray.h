// jtarray: a growable array of records that owns its members.
//
// Members are `data_object` pointers at positions 0 to size() - 1; removing a
// member or clearing the array deletes the record through its virtual
// destructor. Members are found by label, compared without regard to case.
// The capacity grows linearly by the initial size and never passes
// JTARRAY_MAX_MEMBERS; an add that would fails as a failed growth.
#ifndef JTKIT_JTARRAY_H
#define JTKIT_JTARRAY_H

#include "datafile.h"

class jtwindow;
class winmenu;
class db_editor;

// The largest number of members an array holds (positions are 16-bit).
const short JTARRAY_MAX_MEMBERS = 32767;

class jtarray {
 public:
  // Empty array with room for n members; halves n until a block is had
  // (code 12 "Out of memory in jtarray::jtarray()" when none is).
  explicit jtarray(short n);
  virtual ~jtarray();
  jtarray(const jtarray&) = delete;
  jtarray& operator=(const jtarray&) = delete;

  // Makes an empty record of the member type, to be filled by input.
  virtual data_object* new_own_type() = 0;
  // Position of the first member whose label equals label, or -1.
  virtual short which(const char* label);

  // The changing operations are virtual so that an index kept by a derived
  // class stays current whichever type they are called through.
  // Appends m and owns it; 1 added, 0 when the array cannot grow (code 12).
  // A derived index may answer 0 with m appended (size() grew): the array
  // then owns m, so a caller deletes m after a 0 only when size() is unchanged.
  virtual short add_member(data_object* m);
  virtual short remove(short i);      // deletes member i, later ones move down; 1
  virtual short move_to_start(short i);  // member i to position 0; 1
  virtual short move_to_end(short i);    // member i to position size() - 1; 1
  char* get_name(short i);       // label of member i
  data_object* operator[](short i) { return mem[i]; }
  short size() const { return count; }
  virtual void clear();          // deletes every member; capacity stays

  // Asks the user for a member: a typed label, or a list on a blank answer.
  // A position, or -1. (Defined by the toolkit's GUI half.)
  short select(jtwindow& input_window, const char* lab, winmenu& chooser,
               const char* emptymess, short start);
  // Lets the user pick from the list of all labels; a position or -1.
  short select(winmenu& wm, short start);
  // Edits member i with the form e; the form's result.
  short edit(short i, db_editor* e);

  // Reads members until the data ends; the count (0 after a report).
  short load(data_file& f);
  // Writes every member; 1, or 0 at the first failure.
  short save(data_file& f);

  short capacity() const { return maxdim; }

 protected:
  // Linear, whole-label search.
  short linear_which(const char* label);
  // Label comparison under the array's case rule; null labels never match.
  bool same_label(const char* a, const char* b) const;

  short maxdim;                     // capacity in pointer slots
  short diminc;                     // growth step; halved for good on failure
  unsigned char is_case_sensitive;  // 0: labels compared ignoring case
  short count;                      // members at 0 .. count - 1
  data_object** mem;                // the pointer block (calloc / realloc)
};

#endif  // JTKIT_JTARRAY_H
