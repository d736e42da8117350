// The adjust-pedigree command and its six items.
#include "adjust.h"

#include <memory>
#include <new>

#include "allwx.h"
#include "choose.h"
#include "jterror.h"
#include "kinloom.h"
#include "person_form.h"
#include "winmenu.h"

// Runs a menu in a loop and hands each answer to a function that changes the pedigree, with the
// outcome noted in the global flags changed and saved. The position of a text between the ^ marks
// is the number the switch in do_revising tests, so "Add member" is 1 and "Clear data" is 6; the
// two must be reordered together. Four of the items share one index c, so a member chosen in one
// is where the choice in the next begins.
const char adjust_items[] =
    "Add member^Remove member^Edit member^Promote member^Demote member^Clear data";

namespace {

void mark_edited() {
  changed = 1;
  saved = 0;
}

}  // namespace

void add_members(tab_pedigree& ped, editable_tab_person& form) {
  for (;;) {
    std::unique_ptr<tab_person> temp(new (std::nothrow) tab_person);
    if (!temp) {
      jterror(ERR_NO_MEMORY, "Out of memory making temp tab_person");
      return;
    }
    if (!temp->revise(form)) return;  // Cancel: the person goes
    // add_member can return 0 although the list has grown, so the size, not the result, decides
    // who owns temp. With the size unchanged, the unique_ptr deletes the person on return.
    short before = ped.size();
    short added = ped.add_member(temp.get());
    if (ped.size() != before) {
      temp.release();  // ped owns it, even when only its index entry failed
      mark_edited();
    }
    if (!added) return;  // the reason has been reported
  }
}

void remove_members(tab_pedigree& ped, int& c) {
  for (;;) {
    prompt("Select an individual to remove (ESC when finished)");
    int i = choose_member(ped, c);
    if (i < 0) return;
    c = i;
    ped.remove(static_cast<short>(i));
    mark_edited();
  }
}

void edit_members(tab_pedigree& ped, editable_tab_person& form, int& c) {
  for (;;) {
    prompt("Select an individual to edit (ESC when finished)");
    int i = choose_member(ped, c);
    if (i < 0) return;
    c = i;
    if (ped.edit(static_cast<short>(i), form)) {
      // Reached only when the form was accepted; a cancelled edit leaves the index and both flags
      // as they were.
      ped.free_hash();
      mark_edited();
    }
  }
}

namespace {

// Asks for members and moves each to the start or the end of the list.
void move_members(tab_pedigree& ped, int& c, const char* ask, bool to_start) {
  prompt("%s", ask);
  for (;;) {
    int i = choose_member(ped, c);
    if (i < 0) return;
    c = i;
    if (to_start)
      ped.move_to_start(static_cast<short>(i));
    else
      ped.move_to_end(static_cast<short>(i));
    mark_edited();
  }
}

}  // namespace

void promote_members(tab_pedigree& ped, int& c) {
  move_members(ped, c, "Select an individual to move to start of list (ESC when finished)", true);
}

void demote_members(tab_pedigree& ped, int& c) {
  move_members(ped, c, "Select an individual to move to end of list (ESC when finished)", false);
}

void clear_data(tab_pedigree& ped) {
  if (!saved) {
    int answer = wxMessageBox(wxASCII_STR("Really clear current data without saving?"),
                              wxASCII_STR("KINLOOMW message"), wxYES_NO, nullptr);
    if (answer != wxYES) return;
  }
  ped.clear();
  // With saved at 1, neither this function nor loadfile asks about unsaved data until the next
  // edit resets it.
  saved = 1;
  changed = 1;
}

short do_revising(tab_pedigree& ped) {
  editable_tab_person form(&mainframeptr, 5, 5, 23, 55, 2);
  winmenu menu(6, 7, adjust_items, &mainframeptr);
  // Comes before the menu opens, so every item works on an unlinked pedigree, and changed is set
  // even if the user cancels at once.
  ped.clear_pointers();
  changed = 1;
  int c = -1;
  short ach = 0;
  for (;;) {
    input_window.suspend();
    ach = menu.choose(ach);
    switch (ach) {
      case 1: add_members(ped, form); break;
      case 2: remove_members(ped, c); break;
      case 3: edit_members(ped, form, c); break;
      case 4: promote_members(ped, c); break;
      case 5: demote_members(ped, c); break;
      case 6: clear_data(ped); break;
      default: return 1;  // the menu was cancelled
    }
  }
}
