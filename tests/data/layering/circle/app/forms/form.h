// A form that includes the batch commands beside it.
#include "batch.h"
