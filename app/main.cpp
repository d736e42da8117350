// The program: the application object and the entry point, which hands the
// argument vector (bytes, as the system gave it) to the start-up.
#include "appmain.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
  MyApp::set_arguments(argc, argv);
  return wxEntry(argc, argv);
}
