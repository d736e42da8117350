// hash_jtarray: a jtarray with an index from upper-cased label to position.
//
// The index is rebuilt lazily: construction, free_hash, clear, remove and the
// moves mark it dirty, and the next lookup rebuilds it from all members;
// add_member keeps a clean index current. Of two members with equal keys the
// lower position is found, as with the linear search. When a rebuild fails
// lookups fall back to the linear search.
#ifndef JTKIT_HASHARRY_H
#define JTKIT_HASHARRY_H

#include <string>
#include <unordered_map>

#include "jtarray.h"

class hash_jtarray : public jtarray {
 public:
  explicit hash_jtarray(short n);
  ~hash_jtarray() override;

  // jtarray::add_member, then indexes m; 0 when either fails. When only the
  // index entry fails, m stays appended and owned (the index is rebuilt at
  // the next lookup).
  short add_member(data_object* m) override;
  short which(const char* label) override;
  short remove(short i) override;
  short move_to_start(short i) override;
  short move_to_end(short i) override;
  void clear() override;

  void free_hash();       // empties the index; dirty 1, hasher_failed 0
  short rehash();         // rebuilds the index; 1 / 0
  short hash_one(short i);  // indexes member i; 1 / 0

 private:
  std::string key_of(const char* label) const;  // upper-cased unless case-sensitive

  std::unordered_map<std::string, short> hasher;  // key -> lowest position
  short dirty;          // 1: the index must be rebuilt before use
  short hasher_failed;  // 1: being built or last build failed
};

#endif  // JTKIT_HASHARRY_H
