// hash_file: a data_file of variable-length records fetched by label.
//
// The first fill reads every record once from the start and remembers, under
// each record's label (exact, with case), the offset at which that record
// begins; every later fill seeks there and reads that one record. Of two
// records with the same label the first is found; indexing reports the
// duplicate with code 1.
#ifndef JTKIT_HASHFILE_H
#define JTKIT_HASHFILE_H

#include <memory>
#include <string>
#include <unordered_map>

#include "datafile.h"

class hash_file : public data_file {
 public:
  hash_file();
  ~hash_file() override;

  // Reads the record labelled lab into ob: 1 found and read, 0 otherwise
  // (not open, not in the index, or the re-read failed).
  short fill(data_object* ob, const char* lab);
  // Builds the index by reading every record with ob; always 1.
  short set_up_hasher(data_object* ob);

 private:
  // The index: label -> offset of the record's first byte; null until built.
  std::unique_ptr<std::unordered_map<std::string, long>> hasher;
};

#endif  // JTKIT_HASHFILE_H
