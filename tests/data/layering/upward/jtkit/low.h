// A toolkit header that includes the family model above it.
#include "high.h"
