// The program: the application object and the entry point, which hands the
// argument vector (bytes, as the system gave it) to the start-up.
// It is the only file of app/ itself and the only one that includes the
// shell (app/shell).
#include <vector>

#include "appmain.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
  MyApp::set_arguments(argc, argv);
  std::vector<char*> library_argv = library_arguments(argc, argv);
  int library_argc = static_cast<int>(library_argv.size()) - 1;
  return wxEntry(library_argc, library_argv.data());
}
