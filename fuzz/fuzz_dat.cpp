// Fuzz target: the start of a text file and the DAT readers (the drawable
// person's and tree_data_file's) and the round trip, through both writers,
// of every record read without a report.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pedigree.h"
#include "tree_data_file.h"
#include "wide_text.h"

namespace {

// The fields a save and a reload keep. reloaded: the key the record has
// after a save and a reload, where a text line has lost one trailing
// carriage return (every line read drops one).
std::string key(const tab_person& p, bool reloaded) {
  auto s = [](const char* t) { return t ? std::string(t) : std::string("\x01"); };
  std::string k = s(p.id) + '\0' + p.gender + std::to_string(p.diag) + '\0' + s(p.fid) + '\0' + s(p.mid) +
                  '\0' + s(p.inset_str);
  for (const char* l : p.lines) {
    std::string t = l ? l : "";
    if (reloaded && !t.empty() && t.back() == '\r') t.pop_back();
    k += '\0' + (t.empty() ? std::string("\x01") : t);
  }
  return k;
}

// Reads records with the person's own reader (tree = false) or with
// tree_data_file; the keys of the records read without a report into keys
// (as they read, or as they will after a reload), the records themselves
// into ped when given. as_loaded: the input is started as the loader starts
// a file (a wide text refused, a UTF-8 mark passed over).
void read_all(const void* data, size_t size, bool tree, std::vector<std::string>& keys, tab_pedigree* ped,
              bool reloaded = false, bool as_loaded = false) {
  tree_data_file f;
  f.fp = memory_reader(data, size);
  if (!f.fp) return;
  if (as_loaded && text_file_start(f.fp) != 0) return;
  for (;;) {
    jterror.clear();
    std::unique_ptr<tab_person> p(new tab_person);
    if (!(tree ? f.input(*p) : p->input(f))) break;
    if (jterror.stat() != 0) continue;
    keys.push_back(key(*p, reloaded));
    if (ped) ped->add_member(p.release());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  tab_pedigree clean(20);
  std::vector<std::string> as_read, want;
  read_all(data, size, false, as_read, &clean, false, true);
  for (short i = 0; i < clean.size(); i++) want.push_back(key(*clean.member(i), true));

  // tree_data_file reads the same records.
  std::vector<std::string> tree_keys;
  read_all(data, size, true, tree_keys, nullptr, false, true);
  if (tree_keys != as_read) __builtin_trap();

  // Saved by the pedigree, read back by tree_data_file.
  {
    data_file f;
    memory_output out(f);
    jterror.clear();
    if (!clean.save(f)) __builtin_trap();
    std::vector<std::string> got;
    read_all(out.text(), out.size(), true, got, nullptr);
    if (got != want) __builtin_trap();
  }
  // Written by tree_data_file, read back by the person.
  {
    tree_data_file f;
    memory_output out(f);
    for (short i = 0; i < clean.size(); i++)
      if (!f.output(*clean.member(i))) __builtin_trap();
    std::vector<std::string> got;
    read_all(out.text(), out.size(), false, got, nullptr);
    if (got != want) __builtin_trap();
  }
  return 0;
}
