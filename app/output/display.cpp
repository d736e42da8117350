// The display command (for now it only takes the member; nothing is drawn).
#include "display.h"

#include "choose.h"

int display(tab_pedigree& ped, int output_type) {
  (void)output_type;
  choose_member(ped, 0);
  return 0;
}
