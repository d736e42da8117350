// The GEDCOM reader: individual records into drawable persons (first pass)
// and family records into the children's parents' IDs (second pass).
//
// A record starts at a line "0 <xref> INDI" or "0 <xref> FAM" and ends before
// the next line whose first byte is '0', or at the end of the file. Only the
// level 1 lines SEX and NAME (individuals) and HUSB, WIFE and CHIL (families)
// are read; every other line is skipped.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jterror.h"
#include "line_scan.h"
#include "pedigree.h"

namespace {

// A cross-reference as an ID: cut at the first '@' after the first byte,
// then a leading '@' dropped ("@I12@" gives "I12"; "I12" stays). IDs of
// individuals and of family references follow this one rule at any length.
std::string xref_id(const std::string& ref) {
  std::string s = ref;
  size_t at = s.find('@', 1);
  if (at != std::string::npos) s.resize(at);
  if (!s.empty() && s[0] == '@') s.erase(0, 1);
  return s;
}

// True when the line starts a record of the given type ("0 <xref> type");
// xref receives the second word.
bool record_start(const std::string& line, const char* type, std::string& xref) {
  line_scanner s(line.c_str());
  std::string level, third;
  if (!s.word(level) || !s.word(xref) || !s.word(third)) return false;
  return level == "0" && third == type;
}

// The next line of the current record, split into level, tag and value
// (the rest of the line after the blanks that follow the tag). false where
// the record ends: before a line starting with '0', or at the end of the
// file (*at_end set).
bool record_line(data_file& f, std::string& line, std::string& level, std::string& tag,
                 std::string& value, bool& has_value, bool& at_end) {
  int c = std::fgetc(f.fp);
  if (c == EOF) {
    at_end = true;
    return false;
  }
  std::ungetc(c, f.fp);
  if (c == '0') return false;
  get_line(f, line);
  line_scanner s(line.c_str());
  has_value = false;
  level.clear();
  tag.clear();
  if (s.word(level) && s.word(tag)) {
    s.skip_white();
    has_value = s.run_until("", value);
  }
  return true;
}

}  // namespace

short tab_person::ged_input(data_file& f) {
  const char* oom = "Out of memory in tab_person::ged_input()";
  std::string line, xref;
  if (!f.fp) return 0;
  for (;;) {
    if (std::feof(f.fp)) return 0;
    if (!get_line(f, line)) return 0;
    if (record_start(line, "INDI", xref)) break;
  }
  if (!id.assign(xref_id(xref).c_str())) return jterror(ERR_NO_MEMORY, "%s", oom);

  std::string level, tag, value;
  bool has_value, at_end = false;
  while (record_line(f, line, level, tag, value, has_value, at_end)) {
    if (!has_value || level != "1") continue;
    if (tag == "SEX") {
      char g = value[0];
      if (g >= 'a' && g <= 'z') g = static_cast<char>(g - 'a' + 'A');
      // "U", the standard's unknown sex, is the unspecified sex.
      if (g == 'U') g = 'X';
      gender = g;
      if (g != 'M' && g != 'F' && g != 'X')
        jterror(ERR_BAD_GENDER, "Bad gender : %c in %s", g, static_cast<char*>(id));
    } else if (tag == "NAME") {
      for (char& ch : value)
        if (ch == '/') ch = ' ';
      line_scanner words(value.c_str());
      std::string w;
      // One word a text line; words after the tenth are ignored.
      for (short i = 0; i < NUM_TEXT_LINES && words.word(w); i++) {
        std::free(lines[i]);
        lines[i] = strdup(w.c_str());
        if (!lines[i]) return jterror(ERR_NO_MEMORY, "%s", oom);
      }
    }
  }
  return 1;
}

short tab_pedigree::read_ged_fams(data_file& f) {
  const char* oom = "Out of memory in tab_pedigree::read_ged_fams()";
  if (!f.fp) return 1;
  std::string line, xref, level, tag, value;
  for (;;) {
    bool found = false;
    while (get_line(f, line))
      if (record_start(line, "FAM", xref)) {
        found = true;
        break;
      }
    if (!found) return 1;

    jtstring husband, wife;
    bool has_value, at_end = false;
    while (record_line(f, line, level, tag, value, has_value, at_end)) {
      if (!has_value || level != "1") continue;
      if (tag == "HUSB") {
        if (!husband.assign(xref_id(value).c_str())) return jterror(ERR_NO_MEMORY, "%s", oom);
      } else if (tag == "WIFE") {
        if (!wife.assign(xref_id(value).c_str())) return jterror(ERR_NO_MEMORY, "%s", oom);
      } else if (tag == "CHIL") {
        short i = which(xref_id(value).c_str());
        if (i < 0) continue;  // a child the file does not hold
        tab_person* child = get_anc(i);
        if (!child->fid.assign(husband) || !child->mid.assign(wife))
          return jterror(ERR_NO_MEMORY, "%s", oom);
      }
    }
    if (at_end) return 1;
  }
}
