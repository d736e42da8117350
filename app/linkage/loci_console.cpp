// The console form of the locus listing.
#include "loci_console.h"

#include "jtwindow.h"
#include "tessera_pedigree.h"

void show_loci_in_console(jtwindow* w, const std::vector<std::string>& lines) {
  w->clear();
  for (const std::string& line : lines) w->printf("%s", line.c_str());
}

void install_loci_console() { set_loci_console(&show_loci_in_console); }
