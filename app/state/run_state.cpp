// The program-wide run state.
#include "run_state.h"

const char kinloom_version[] = "1.8";

tab_pedigree ped(20);

// Starts at 1, so closing before anything is edited raises no question about unsaved data.
short saved = 1;
short changed = 0;
short im_busy = 0;
std::FILE* input_file = nullptr;
short I_want_to_exit = 0;
table* tab = nullptr;

const char command_spec[] = "*.inp";
const char cfg_spec[] = "*.cfg";
