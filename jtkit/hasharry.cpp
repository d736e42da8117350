/*
 * Keeps a map from label key to position beside the inherited member block, so that which() need
 * not scan. Operations that shift positions only mark the map dirty, and the next which() rebuilds
 * it in one pass; an append to a clean map adds just the new entry. When the map cannot be built,
 * the inherited linear search answers instead.
 */
#include "hasharry.h"

#include <cctype>
#include <new>

hash_jtarray::hash_jtarray(short n) : jtarray(n), dirty(1), hasher_failed(0) { hasher.reserve(1000); }

hash_jtarray::~hash_jtarray() { free_hash(); }

// Must fold case just as same_label() does, or the index and the linear search would disagree.
std::string hash_jtarray::key_of(const char* label) const {
  std::string key(label);
  if (!is_case_sensitive)
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

short hash_jtarray::add_member(data_object* m) {
  if (!jtarray::add_member(m)) return 0;
  if (dirty) return 1;  // the next lookup rebuilds the whole index
  return hash_one(static_cast<short>(count - 1));
}

short hash_jtarray::hash_one(short i) {
  const char* label = mem[i] ? mem[i]->label() : nullptr;
  if (!label) return 1;  // a member without a label is never found by label
  try {
    hasher.emplace(key_of(label), i);  // an earlier (lower) position stays
  } catch (const std::bad_alloc&) {
    // A partial index would answer -1 for a member that exists, so all of it goes.
    free_hash();
    return 0;
  }
  return 1;
}

short hash_jtarray::rehash() {
  dirty = 0;
  hasher_failed = 1;
  hasher.clear();
  try {
    for (short i = 0; i < count; ++i) {
      const char* label = mem[i] ? mem[i]->label() : nullptr;
      if (label) hasher.emplace(key_of(label), i);
    }
  } catch (const std::bad_alloc&) {
    hasher.clear();
    // Lets the next lookup try again, while hasher_failed, still 1, sends this one to the linear
    // search.
    dirty = 1;
    return 0;
  }
  hasher_failed = 0;
  return 1;
}

short hash_jtarray::which(const char* label) {
  if (!label) return -1;
  if (dirty) rehash();
  if (hasher_failed) return linear_which(label);
  auto it = hasher.find(key_of(label));
  return it == hasher.end() ? -1 : it->second;
}

short hash_jtarray::remove(short i) {
  dirty = 1;
  return jtarray::remove(i);
}

short hash_jtarray::move_to_start(short i) {
  dirty = 1;
  return jtarray::move_to_start(i);
}

short hash_jtarray::move_to_end(short i) {
  dirty = 1;
  return jtarray::move_to_end(i);
}

void hash_jtarray::clear() {
  dirty = 1;
  jtarray::clear();
  free_hash();
}

void hash_jtarray::free_hash() {
  hasher.clear();
  dirty = 1;
  hasher_failed = 0;
}
