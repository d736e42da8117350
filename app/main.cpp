// The program: the application object and the entry point, which hands the
// argument vector (bytes, as the system gave it) to the start-up.
// It is the only file of app/ itself and the only one that includes the
// shell (app/shell).
#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "appmain.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace {

// Every drawing allocates and frees page-sized buffers (the bitmap of a BMP
// file and its conversions, several megabytes each). By default the C
// library hands such memory back to the system when it is freed, and the
// next drawing faults every page in again: most of a batch run of BMP
// files. Freed memory up to these sizes is kept for reuse instead (a run
// keeps at most its largest drawing's buffers).
void keep_freed_memory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // blocks below this come from the heap
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);  // free memory kept at the heap's top
#endif
}

// The program draws nothing through OpenGL, but the toolkit loads and
// probes the GL libraries when it opens the display, to choose its windows'
// visuals: about a third of the start-up. Unless the user asked otherwise,
// it is told not to.
void no_gl_probe() { setenv("GDK_GL", "disable", 0); }

}  // namespace

int main(int argc, char** argv) {
  keep_freed_memory();
  no_gl_probe();
  MyApp::set_arguments(argc, argv);
  std::vector<char*> library_argv = library_arguments(argc, argv);
  int library_argc = static_cast<int>(library_argv.size()) - 1;
  return wxEntry(library_argc, library_argv.data());
}
