// The display command and the key output.
#include "display.h"

#include <memory>
#include <new>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "choose.h"
#include "datafile.h"
#include "draw_ped.h"
#include "jterror.h"
#include "keytable.h"
#include "kinloom.h"
#include "output_file.h"
#include "pedparms.h"
#include "pedtable.h"
#include "wxstr.h"

namespace {

// The extension and selector wildcard of the file types (codes 1 to 3).
struct file_kind {
  const char* ext;
  const char* wildcard;
};

const file_kind* file_kind_of(int output_type) {
  static const file_kind kinds[] = {{"tre", "*.tre"}, {"ps", "*.ps"}, {"bmp", "*.bmp"}};
  if (output_type >= OUT_TEXT && output_type <= OUT_BMP) return &kinds[output_type - OUT_TEXT];
  return nullptr;
}

// The output's name before the user is asked: for a file type save_file
// when set, else the member's ID made a file name with the type's
// extension; the member's ID as it stands for the screen's title.
std::string proposed_name(const char* id, int output_type) {
  if (const file_kind* kind = file_kind_of(output_type)) {
    if (!pparms.save_file.is_null()) return static_cast<const char*>(pparms.save_file);
    return member_file_name(id, kind->ext);
  }
  if (output_type == OUT_BITMAP_4 || output_type == OUT_BITMAP_5) return member_file_name(id, nullptr);
  return id ? id : "";
}

// Asks "Choose file to write to", offering name; false when cancelled.
bool ask_output_file(std::string& name, const char* wildcard) {
  wxFileName offered(to_wx(name));
  wxString path = wxFileSelector(wxASCII_STR("Choose file to write to"), offered.GetPath(),
                                 offered.GetFullName(), wxString(), to_wx(wildcard), wxFD_SAVE, nullptr);
  if (path.empty()) return false;
  name = from_wx(path);
  return true;
}

// The table of the display commands. It is kept from one command to the
// next while the settings ask for the same size (each command leaves it
// empty), so that a batch run of many drawings does not make, fill and free
// a table for each; a table that could not be made is made again by the
// next command, which reports again why it cannot be.
table* command_table() {
  static std::unique_ptr<table> kept;
  static short kept_gen = 0, kept_wid = 0;  // the size it was made for
  if (kept && kept->is_complete() && kept_gen == pparms.max_gen && kept_wid == pparms.max_wid)
    return kept.get();
  kept.reset();
  kept.reset(new (std::nothrow) table(pparms.max_gen, pparms.max_wid));
  kept_gen = pparms.max_gen;
  kept_wid = pparms.max_wid;
  return kept.get();
}

// Ends the command; tab refers to no table afterwards.
int end_display(int result) {
  tab = nullptr;
  return result;
}

}  // namespace

int display(tab_pedigree& ped, int output_type) {
  tab = command_table();
  if (!tab || jterror.stat() != 0) return end_display(0);

  if (changed) {
    ped.clear_pointers();
    jterror.set_display(vlog);
    ped.do_pointers();
    jterror.reset_display();
    if (!ped.is_valid()) {
      jterror(ERR_DATA, "There are problems with the data");
      return end_display(0);
    }
    if (jterror.stat() != 0) jterror(ERR_DATA, "The data may be incomplete");
    changed = 0;
  }

  prompt("Select an individual whose descendants will be displayed");
  int c = choose_member(ped, 0);
  if (c == -1) return end_display(0);

  if (output_type == OUT_DEFAULT) output_type = default_output_code(pparms.default_output_type);

  tab_person* root = ped.get_anc(static_cast<short>(c));
  std::string name = proposed_name(root ? root->get_id() : nullptr, output_type);
  if (const file_kind* kind = file_kind_of(output_type)) {
    if (!input_file && !ask_output_file(name, kind->wildcard)) return end_display(0);
  }

  if (!root || !tab->sort_table_from(root, pparms.extend)) {
    ped.clear_draw_data();
    tab->clear();
    return end_display(0);
  }
  int result = draw_ped(*tab, name.c_str(), 0, output_type);
  tab->clear();
  return end_display(result);
}

int sortkey(int output_type) {
  static std::string keyfrom;  // the key file last read
  static std::string keyto;    // the output file last chosen
  keytable key(12, 4);
  data_file f;
  prompt("Select the file to read the key data from");
  if (!choose_file(keyfrom, nullptr, nullptr)) return 0;
  if (!f.open(keyfrom.c_str(), "r") || !key.input(f) || jterror.stat() != 0) return 0;
  prompt("Will read data from %s\nSelect the file to write the key to", keyfrom.c_str());
  if (!choose_file(keyto, nullptr, nullptr)) return 0;
  return draw_ped(key, keyto == "0" ? "" : keyto.c_str(), 1, output_type);
}
