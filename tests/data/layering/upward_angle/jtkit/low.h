// A toolkit header that includes the family model above it, by its plain
// name in angle brackets; the system headers beside it are passed over.
#include <cstdio>
#include <wx/string.h>
#include <high.h>
