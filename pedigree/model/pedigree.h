// The family model: persons, matings and pedigrees, and the drawable person.
//
// A `person` is one member of a family, known by its ID, naming its father
// and mother by their IDs. A `mating` is one couple with the children they
// have together; matings never come from a file: `pedigree::do_pointers`
// builds them from the parents' IDs and points each child at its parents'
// mating. A `pedigree` is an owning array of persons with a case-insensitive
// index from ID to position.
//
// `tab_person` is the person that gets drawn: a person plus its layout state
// in the current drawing, ten text lines shown under its symbol and a short
// inset text shown inside it. `tab_pedigree` is the pedigree of drawable
// persons; the application's working pedigree is one.
//
// Mating ownership: a mating is made by linking and shared by its two
// partners and its children. Its `numrefs` counts the spouse slots that hold
// a counted reference to it: the father's slot from linking, plus one slot
// for every male copy (operator=) of a partner. Each such slot is released
// exactly once (clear_pointers, operator=, destructor); the mating is deleted
// when the count drops to 0. The mother's slot and the children's `parents`
// pointers are never counted. A slot that was stored directly (not by
// linking or assignment) counts when its holder is male.
//
// Links (parents, spouse slots, matings) exist only between do_pointers and
// the next clear_pointers; members are added, removed or edited only while
// the pedigree is unlinked. Deleting the whole pedigree is allowed in any
// state.
//
// Folder pedigree/model: this model. Stands on jtkit; no wx.
#ifndef KINLOOM_PEDIGREE_MODEL_PEDIGREE_H
#define KINLOOM_PEDIGREE_MODEL_PEDIGREE_H

#include <string>

#include "datafile.h"
#include "hasharry.h"
#include "jtstr.h"

class mating;
class person;
class tab_person;
class data_file;
class ped_person;
class tessera_person;
class editable_tab_person;

// Matings a person can be a parent in.
const short MAX_SPOUSES = 20;
// Children a mating can hold.
const short MAX_CHILDREN = 20;
// Text lines under a drawable person's symbol (lines 2 to 11 of its cell).
const short NUM_TEXT_LINES = 10;

// One member of a family.
class person : public data_object {
 public:
  // Null IDs, gender 'X', no parents, 20 empty spouse slots, counts 0.
  person();
  // A copy made as by operator= (shares the source's matings).
  person(const person& old);
  // Releases the matings whose counted references it holds; frees the IDs.
  ~person() override;

  // The text of `id` (null when the ID is null).
  char* label() override;
  // Resets the per-drawing state; a plain person has none.
  virtual void clear();
  // This object's own address.
  virtual void* base();

  // Copies gender, diag, numch, numspo, parents and the IDs (id, mid, fid)
  // of old; the target drops its own matings and shares old's, adding one
  // count to each when its new gender is 'M'. A failed ID copy reports code
  // 12 "Out of memory in person::operator=()"; the IDs copied so far stay.
  person& operator=(const person& old);

  // Drops every link: parents null, counted matings released, every spouse
  // slot null, numspo and numch 0.
  void clear_pointers();
  // The top ancestor: itself without parents; else the mother's top ancestor
  // when she has parents, otherwise the father's. Needs the links. Stops
  // where the next step would revisit a person (an ancestry cycle).
  person* find_proband();

  char* get_id() { return id; }
  char* get_father_id() { return fid; }
  char* get_mother_id() { return mid; }
  char get_gender() { return gender; }
  short get_diag() { return diag; }
  short get_numch() { return numch; }
  short get_numspo() { return numspo; }
  // spouse[i]; null when i is outside 0 .. 19.
  mating* get_mating(short i);
  // The other partner of spouse[i]: the mating's mother when this person is
  // 'M', otherwise its father; null for an empty slot.
  person* get_spouse(short i);
  // The father / mother of `parents`; null without parents.
  person* get_father();
  person* get_mother();

  jtstring id;                    // the person's ID; the pedigree's key
  jtstring fid;                   // the father's ID; null = none recorded
  jtstring mid;                   // the mother's ID; null = none recorded
  char gender;                    // 'M', 'F' or 'X' (another letter is kept as read)
  mating* parents;                // the mating this person is a child of; not owned
  mating* spouse[MAX_SPOUSES];    // matings as a parent, in linking order
  short numch;                    // held at 0; copied by assignment
  short numspo;                   // spouse slots in use, 0 to 20
  short diag;                     // diagnosis code; 100 for a parent added by linking

 private:
  friend class pedigree;
  // Stores m in spouse[k], noting whether the slot holds a counted reference.
  void hold(short k, mating* m, bool counts);
  // Whether spouse[k] holds a counted reference; a slot stored directly
  // counts when g is 'M' and k is below limit.
  bool holds_count(short k, short limit, char g) const;
  // Releases the counted slots and nulls every slot.
  void release_spouses(short limit, char g);
  // What linking or assignment stored in each slot, and whether it counts;
  // a slot whose pointer differs was stored directly.
  mating* held[MAX_SPOUSES];
  unsigned char counted[MAX_SPOUSES];
};

// One couple and their children.
class mating {
 public:
  // Father f, mother m, no children, numrefs 1, status 0.
  mating(person* f, person* m);

  // Stores p in the next child slot and counts it (ignored when full).
  void add_child(person* p);
  short get_numch() { return numch; }
  // child[i]; null when i is outside 0 .. numch - 1.
  person* get_child(short i);
  short get_stat() { return status; }
  void set_stat(short s) { status = s; }

  // A counted release: one reference fewer; deletes m at 0. Null is ignored.
  static void release(mating* m);
  ~mating() = default;
  mating(const mating&) = delete;
  mating& operator=(const mating&) = delete;

  person* father;                // not owned
  person* mother;                // not owned
  person* child[MAX_CHILDREN];   // children in the order linking met them
  short numch;                   // children in use, 0 to 20
  short numrefs;                 // counted references; deleted at 0
  short status;                  // 0 not yet laid out in this drawing, 1 laid out
};

// An owning array of persons with a case-insensitive index by ID.
class personghash_jtarray : public hash_jtarray {
 public:
  // Empty, with room for md members before it grows.
  explicit personghash_jtarray(short md);
  ~personghash_jtarray() override;

  // A new empty person; null when no memory is left (nothing reported).
  person* new_own_type() override;
  // Member i; no range check (callers pass 0 .. size() - 1).
  person* member(short i) { return static_cast<person*>(mem[i]); }
};

// A family: persons that name their parents by ID, and the links between
// them once do_pointers has run.
class pedigree : public personghash_jtarray {
 public:
  // Empty, with room for dim members; unlinked.
  explicit pedigree(short dim);
  ~pedigree() override;

  void validate() { valid = 1; }
  void invalidate() { valid = 0; }
  short is_valid() { return valid; }

  // Undoes every link (also the partial links of a failed linking);
  // pointers_done becomes 0.
  void clear_pointers();
  // Links parents, matings and children by ID, adds missing parents and
  // checks genders and limits; sets valid, and pointers_done when valid.
  // A parent that would pass the member limit (JTARRAY_MAX_MEMBERS) is not
  // added: code 3 "More than 32767 members in %s" (file_name), once, and
  // the pedigree is invalid; every member stays.
  // 1 when the error status is 0 afterwards, else 0 (an added parent is a
  // report, so a valid pedigree may give 0). 1 at once when already linked;
  // partial links of an unsuccessful linking are cleared first.
  virtual short do_pointers();
  // Clears member i's drawing state and returns it; null when i is out of
  // range.
  person* get_anc(short i);

  char valid;          // last linking: 1 consistent, 0 not
  char pointers_done;  // 1 while the links of a successful linking stand
  jtstring file_name;  // the file the members were read from, as the loader names it; null: none
};

// Layout progress of a drawable person (and of a table item).
enum draw_status { NOTDONE = 0, SEEDDONE = 1, DONE = 2, REP = 3 };

// The person the system draws.
class tab_person : public person {
 public:
  // An empty person without texts, cleared (posy -1, gennum 0, NOTDONE).
  tab_person();
  // A copy made as by operator=.
  tab_person(const tab_person& old);
  // Frees the text lines and the inset text.
  ~tab_person() override;

  // draw_stat NOTDONE, gennum 0, posy -1; a male also resets the status of
  // his matings. width is left alone.
  void clear() override;
  // Reads one DAT record into this fresh person; 1 read, 0 at the end or
  // after an out-of-memory report. (With the DAT format.)
  short input(data_file& f) override;
  // Writes this person's DAT record; 1 written, 0 on a write error.
  short output(data_file& f) override;

  // person::operator=, then posy, gennum, the inset and the ten lines as
  // fresh copies (a failed copy: code 1 "Out of memory in
  // tab_person::operator=()", that text null). width and draw_stat stay.
  tab_person& operator=(const tab_person& old);
  // Fills this person from a PED record (with the PED format).
  tab_person& from_ped(const ped_person& old);
  // Fills this person from an SDF record (with the SDF format).
  tab_person& from_ts(const tessera_person& old);
  // Reads the next GEDCOM individual record (with the GEDCOM reader).
  short ged_input(data_file& f);
  // Runs the person form on this person; 1 after OK, 0 after Cancel
  // (with the forms).
  short revise(editable_tab_person& tp_ed);
  // The top ancestor to queue for a spouse who marries in (with the layout).
  tab_person* set_new_anc();

  // gender g, diag d.
  void set_diag(short d, char g) { gender = g; diag = d; }
  char* get_inset_str() { return inset_str; }
  draw_status get_draw_stat() { return draw_stat; }
  void set_draw_stat(draw_status s) { draw_stat = s; }

  // Line l (0 the ID, 1 to 10 the text lines) of the person's cell into s,
  // a field of |length| characters plus the terminating zero, which s must
  // hold. A positive length keeps the left end of a long text (and puts the
  // gender after a short ID), a negative one the right end (dropping leading
  // zeros of an ID without '-'). A cut keeps whole UTF-8 characters (the
  // toolkit's text_cut), blanks filling the field. Width 0 gives an empty
  // text.
  void print(char* s, short l, short length);
  // The whole text of line l as print shows it at a width that cuts
  // nothing: the ID, a blank and the gender for line 0, text line l for 1
  // to 10 ("" when empty or l is outside 0 to 10).
  std::string line_text(short l) const;
  // Writes lines 0 to 10 at width 79 to the standard output.
  void print();

  short posy;                     // table column of the cell; -1 = not placed
  short width;                    // columns of the block laid out for the person
  short gennum;                   // generation; the person row is twice this
  draw_status draw_stat;          // layout progress in the current drawing
  char* lines[NUM_TEXT_LINES];    // text lines 2 to 11; null = empty; strdup/free
  char* inset_str;                // text inside the symbol; null = none; strdup/free
};

// The pedigree of drawable persons.
class tab_pedigree : public pedigree {
 public:
  // Empty, with room for dim members before it grows.
  explicit tab_pedigree(short dim);
  ~tab_pedigree() override;

  // A new empty drawable person; null when no memory is left.
  tab_person* new_own_type() override;

  // Member i as a drawable person; no range check.
  tab_person* member(short i) { return static_cast<tab_person*>(mem[i]); }
  // Clears member i's drawing state and returns it; null out of range.
  tab_person* get_anc(short i) { return static_cast<tab_person*>(pedigree::get_anc(i)); }
  // Appends p and indexes its ID; 1, or 0 on failure.
  short add_member(tab_person* p) { return hash_jtarray::add_member(p); }
  using hash_jtarray::add_member;
  // clear() on every member in array order.
  void clear_draw_data();

  // Runs the person form on member i (with the forms).
  short edit(short i, editable_tab_person& form);
  // Writes every member as a DAT record (with the DAT format).
  short save(data_file& f);
  // Reads the GEDCOM family records (with the GEDCOM reader).
  short read_ged_fams(data_file& f);
};

#endif  // KINLOOM_PEDIGREE_MODEL_PEDIGREE_H
