// A toolkit header that includes a header no folder has.
#include "nowhere.h"
