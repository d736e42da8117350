// Fuzz target: the key-file reader, and every cell of the key table it fills
// as the text pedigree prints it.
#include "fuzz_support.h"
#include "keytable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  data_file f;
  if (!fuzz_open_input(f, data, size)) return 0;
  keytable kt(MAX_KEY_LINES + 1, 2);
  kt.input(f);
  char s[32];
  for (short r = 0; r < kt.max_h; r++)
    for (short c = 0; c < kt.max_w; c++)
      for (short l = 0; l < 2; l++) kt.print(s, r, c, l);
  return 0;
}
