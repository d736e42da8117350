/*
 * Forwards reading and writing to the shared DAT routines, with this object as the stream.
 */
#include "tree_data_file.h"

#include "dat_record.h"

short tree_data_file::input(tab_person& p) {
  return dat_read_record(p, *this, false, "Out of memory in tree_data_file::input()");
}

short tree_data_file::output(tab_person& p) { return dat_write_record(p, *this, " \"%s\""); }
