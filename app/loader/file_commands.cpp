// The File menu's load and save items.
#include "file_commands.h"

#include <string>

#include "choose.h"
#include "kinloom.h"
#include "loader.h"
#include "menu_ids.h"

namespace {

struct load_item {
  int id;                  // the menu item
  const char* prompt;      // the file selector's message
  const char* wildcard;    // its wildcard
  pedigree_format format;  // the format the file is read in
};

const load_item load_items[] = {
    {ID_LOAD_PED, "Select the pre-MAKEPED pedigree file to load in", "*.ped", FORMAT_PED},
    {ID_LOAD_PPD, "Select the post-MAKEPED pedigree file to load in", "*.ppd", FORMAT_PPD},
    {ID_LOAD_SDF, "Select the VESTRA SDF file to load in", "*.sdf", FORMAT_SDF},
    {ID_LOAD_DAT, "Select the KINLOOM DAT to load in", "*.dat", FORMAT_DAT},
    {ID_LOAD_GED, "Select the GEDCOM to load in", "*.ged", FORMAT_GEDCOM},
};

}  // namespace

short run_pedigree_file_command(int id) {
  std::string s;
  if (id == ID_SAVE_PEDIGREE) {
    if (choose_save_file(s, "Select the file to save the pedigree to", "*.dat") && savefile(s.c_str(), ped))
      saved = 1;
    return 1;
  }
  for (const load_item& item : load_items) {
    if (item.id != id) continue;
    if (choose_file(s, item.prompt, item.wildcard)) loadfile(s.c_str(), ped, item.format);
    return 1;
  }
  return 0;
}
