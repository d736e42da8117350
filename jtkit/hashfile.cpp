/*
 * Fetches records by label through an index of file offsets that the first fill() builds. The
 * caller's ob serves as the reading buffer for both the indexing pass and the final read, so its
 * former contents are lost even when the label is not found.
 */
#include "hashfile.h"

#include <new>

#include "jterror.h"

hash_file::hash_file() {}

hash_file::~hash_file() {}

short hash_file::set_up_hasher(data_object* ob) {
  hasher.reset(new (std::nothrow) std::unordered_map<std::string, long>());
  if (!hasher) return 1;  // no index: nothing will be found
  hasher->reserve(1000);
  fseek(0, SEEK_SET);
  long pos = 0;
  while (ob->input(*this)) {
    const char* lab = ob->label();
    std::string key = lab ? lab : "";
    try {
      if (hasher->count(key)) {
        jterror(ERR_GENERAL, "hasher error - %s is duplicated)", key.c_str());
      } else {
        hasher->emplace(key, pos);
      }
    } catch (const std::bad_alloc&) {
      // An entry that cannot be made is simply not found.
    }
    // The next record starts where this one ended; taken after input, so pos is a record's start
    // when it is stored.
    pos = ftell();
  }
  return 1;
}

short hash_file::fill(data_object* ob, const char* lab) {
  if (!fp) return 0;
  if (!hasher) set_up_hasher(ob);
  if (!hasher || !lab) return 0;
  auto it = hasher->find(lab);
  if (it == hasher->end()) return 0;
  fseek(it->second, SEEK_SET);
  return ob->input(*this) ? 1 : 0;
}
