// Which format a pedigree file is in: from its name, or from the user.
#include <cstring>
#include <string>

#include "jtwindow.h"
#include "kinloom.h"
#include "loader.h"
#include "winmenu.h"

// Finds a pedigree file's format code from its extension or by asking; the order of these items
// must match the codes, because choose_format returns the menu's answer unchanged.
const char format_items[] =
    "DAT file (KINLOOM)^SDF file (TESSERA)^PED file (before MAKEPED)^PPD file (after MAKEPED)^GED file (GEDCOM)";

int format_from_name(const char* s) {
  if (!s) return FORMAT_ASK;
  const char* base = std::strrchr(s, '/');
  // Looking for the dot only after the last slash keeps folder names out of it: "data.ped/family"
  // has no extension and gives FORMAT_ASK, while "family.ped.DAT" gives FORMAT_DAT.
  base = base ? base + 1 : s;
  const char* dot = std::strrchr(base, '.');
  if (!dot) return FORMAT_ASK;
  const std::string ext(dot + 1);
  static const struct {
    const char* upper;
    const char* lower;
    int format;
  } known[] = {{"DAT", "dat", FORMAT_DAT}, {"PED", "ped", FORMAT_PED}, {"PPD", "ppd", FORMAT_PPD},
               {"SDF", "sdf", FORMAT_SDF}, {"GED", "ged", FORMAT_GEDCOM}};
  for (const auto& k : known)
    if (ext == k.upper || ext == k.lower) return k.format;
  return FORMAT_ASK;
}

int choose_format() {
  prompt("Indicate format of file");
  winmenu chooser(6, 7, format_items, &mainframeptr);
  return chooser.choose(0);
}
