// A toolkit file that includes the family model above it by its path below
// a code folder.
#include <model/high.h>
