// A batch command that includes the forms beside it.
#include "form.h"
