// tree_data_file: a data file that reads and writes DAT records itself.
//
// The same record format as the drawable person's own input and output
// (see dat_record.h), seen from the file's side. Its writer puts one blank
// before the opening quote of the inset text, which both readers accept; its
// reader does not test for the end of the stream before looking for the ID
// line (an empty read ends it just the same).
#ifndef KINLOOM_PEDIGREE_FORMATS_TREE_DATA_FILE_H
#define KINLOOM_PEDIGREE_FORMATS_TREE_DATA_FILE_H

#include "datafile.h"
#include "pedigree.h"

class tree_data_file : public data_file {
 public:
  tree_data_file() = default;
  ~tree_data_file() override = default;

  // Reads the next record into the fresh person p. 1 read; 0 at the end of
  // the data, or after code 12 "Out of memory in tree_data_file::input()".
  virtual short input(tab_person& p);
  // Writes p's record. 1 written; 0 after code 3 "Error writing file".
  virtual short output(tab_person& p);
};

#endif  // KINLOOM_PEDIGREE_FORMATS_TREE_DATA_FILE_H
