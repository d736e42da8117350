// A header in a folder the order does not name.
#include "state.h"
