// The locus library: its record reader and writer, and the lookup of the
// export pedigree's loci.
#include "jterror.h"
#include "locus.h"
#include "tessera_pedigree.h"

short locus::input(data_file& f) { return 0; }

short locus::output(data_file& f) { return 0; }
