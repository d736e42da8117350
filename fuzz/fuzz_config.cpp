// Fuzz target: the configuration file reader (pedparms::load). The program
// reads "kinloom.cfg" of the current directory at every start-up, so the
// file is outside input. The input is the file. A refused file must leave
// the record as it was; a record that loads is saved and loaded again and
// must come back the same.
#include <cstdlib>

#include "fuzz_settings.h"
#include "fuzz_support.h"
#include "run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  const std::string in = fuzz_settings_dir() + "/in.cfg";
  const std::string again = fuzz_settings_dir() + "/again.cfg";
  if (!fuzz_write_file(in, data, size)) return 0;

  pedparms p;
  if (!p.save_file.assign("before.ps") || !p.input_file_name.assign("before.inp")) return 0;
  p.max_gen = 5;
  pedparms before;
  before = p;
  if (!p.load(in.c_str(), kinloom_version)) {
    if (!fuzz_same_settings(p, before)) std::abort();  // a refused file changed the record
    return 0;
  }
  if (!p.save(again.c_str(), kinloom_version)) std::abort();
  pedparms q;
  if (!q.load(again.c_str(), kinloom_version) || !fuzz_same_settings(p, q)) std::abort();
  return 0;
}
