// A family model header.
#include "low.h"
