// The console form of the linkage export's locus listing.
//
// tessera_pedigree::show_loci(w) with a console w shows its lines through the
// form installed here: the console is cleared, then each line is printed.
//
// Folder app/linkage: the console form of the linkage export. Stands on
// linkage and app/state.
#ifndef KINLOOM_APP_LINKAGE_LOCI_CONSOLE_H
#define KINLOOM_APP_LINKAGE_LOCI_CONSOLE_H

#include <string>
#include <vector>

class jtwindow;

// Clears w and prints the lines in order.
void show_loci_in_console(jtwindow* w, const std::vector<std::string>& lines);

// Makes show_loci list on consoles through show_loci_in_console.
void install_loci_console();

#endif  // KINLOOM_APP_LINKAGE_LOCI_CONSOLE_H
