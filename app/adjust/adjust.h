// "Adjust pedigree": editing the working pedigree member by member.
//
// do_revising shows a small menu of six items until the user cancels it:
// add members through the person form, remove, edit, move members to the
// start or the end of the member list (the order decides the layout and the
// DAT file), or empty the pedigree. The pedigree is unlinked for the whole
// command and relinked by the next display, whatever the user does. One
// person form serves every Add and Edit of the command.
//
// Folder app/adjust: the adjust-pedigree command. Stands on app/batch and
// app/forms (and what they stand on).
#ifndef KINLOOM_APP_ADJUST_ADJUST_H
#define KINLOOM_APP_ADJUST_ADJUST_H

#include "pedigree.h"

class editable_tab_person;

// The adjust menu's items, numbered 1 to 6 in this order.
extern const char adjust_items[];

// Runs the adjust menu on ped (the working pedigree) until it is cancelled;
// 1. Unlinks ped and sets changed first.
short do_revising(tab_pedigree& ped);

// The items. `c` is the index of the member last chosen, the starting point
// of the next choice; every success sets changed = 1 and saved = 0, except
// where said.
//
// Offers a fresh empty person in the form again and again; OK appends it to
// ped, Cancel ends the item. The person not added (Cancel, or no room in
// ped) is freed. No memory for a person: code 12 "Out of memory making temp
// tab_person".
void add_members(tab_pedigree& ped, editable_tab_person& form);
// Asks for members and deletes each, until none is chosen.
void remove_members(tab_pedigree& ped, int& c);
// Asks for members and edits each in the form, until none is chosen. Only OK
// changes anything; the ID index is then rebuilt, since the ID may have
// changed.
void edit_members(tab_pedigree& ped, editable_tab_person& form, int& c);
// Asks for members and moves each to the start of the list, until none is
// chosen.
void promote_members(tab_pedigree& ped, int& c);
// The same, moving each to the end of the list.
void demote_members(tab_pedigree& ped, int& c);
// Deletes every member; with unsaved edits only after Yes to "Really clear
// current data without saving?". Sets saved = 1 and changed = 1.
void clear_data(tab_pedigree& ped);

#endif  // KINLOOM_APP_ADJUST_ADJUST_H
