// The DAT pedigree file: the drawable person's reader and writer, and the
// whole-pedigree save.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dat_record.h"
#include "jterror.h"
#include "jtitems.h"
#include "line_scan.h"
#include "pedigree.h"

namespace {

// An ID line begins with a printable ASCII byte or any byte from 0x80 up
// (IDs written in a national character set are IDs too).
bool starts_id(const std::string& w) {
  unsigned char c = static_cast<unsigned char>(w[0]);
  return (c > 0x20 && c < 0x7f) || c >= 0x80;
}

// strdup of at most DAT_TEXT_MAX bytes of s, never half a UTF-8 character.
char* dup_field(const std::string& s) {
  return strndup(s.c_str(), text_cut(s.data(), s.size(), DAT_TEXT_MAX));
}

}  // namespace

short dat_read_record(tab_person& p, data_file& f, bool test_end, const char* oom_message) {
  std::string line;
  std::string word;

  // 1. The ID line: skip blank lines and lines starting with a control byte.
  for (;;) {
    if (test_end && (f.fp == nullptr || std::feof(f.fp))) return 0;
    if (!get_line(f, line)) return 0;
    line_scanner s(line.c_str());
    if (!s.word(word)) continue;
    if (word == "END" || word == "end") return 0;
    if (starts_id(word)) break;
  }

  // 2. The ID, at whatever length it was written.
  if (!p.id.assign(word.c_str())) return jterror(ERR_NO_MEMORY, "%s", oom_message);

  // 3. Gender, diagnosis and inset: " %c , %d \"%[^\n\"]".
  if (!get_line(f, line)) return 1;
  bool diag_bad = false;
  std::string diag_text;
  {
    line_scanner s(line.c_str());
    s.skip_white();
    char g;
    if (s.character(g)) {
      p.gender = g;
      s.skip_white();
      if (s.literal(',')) {
        s.skip_white();
        const char* num_start = s.rest();
        long v;
        bool fits;
        if (s.number(v, fits)) {
          if (fits) {
            p.diag = static_cast<short>(v);
          } else {
            diag_bad = true;
            diag_text.assign(num_start, s.rest() - num_start);
          }
          s.skip_white();
          std::string inset;
          if (s.literal('"') && s.run_until("\"", inset)) {
            std::free(p.inset_str);
            p.inset_str = dup_field(inset);
            if (!p.inset_str) return jterror(ERR_NO_MEMORY, "%s", oom_message);
          }
        }
      }
    }
  }

  // 4. The gender letter, raised; another letter is reported and kept.
  if (p.gender >= 'a' && p.gender <= 'z') p.gender = static_cast<char>(p.gender - 'a' + 'A');
  if (p.gender != 'M' && p.gender != 'F' && p.gender != 'X')
    jterror(ERR_BAD_GENDER, "Bad gender : %c in %s", p.gender, static_cast<char*>(p.id));
  // A diagnosis that a 16-bit code cannot hold is reported, never wrapped.
  if (diag_bad)
    jterror(ERR_DATA, "Bad diagnosis : %s in %s", diag_text.c_str(), static_cast<char*>(p.id));

  // 5. Parents: " %[^ ,] , %s", both IDs at any length.
  if (!get_line(f, line)) return 1;
  {
    line_scanner s(line.c_str());
    s.skip_white();
    std::string father, mother;
    bool got_father = s.run_until(" ,", father);
    bool got_mother = false;
    if (got_father) {
      s.skip_white();
      if (s.literal(',')) got_mother = s.word(mother);
    }
    if (got_father && got_mother) {
      if (!p.fid.assign(father.c_str()) || !p.mid.assign(mother.c_str()))
        return jterror(ERR_NO_MEMORY, "%s", oom_message);
    } else if (got_father) {
      jterror(ERR_NO_MOTHER, "Father but no mother in %s", static_cast<char*>(p.id));
    }
  }

  // 6. Up to ten text lines, each its first 20 bytes; an empty line is none.
  for (short i = 0; i < NUM_TEXT_LINES; i++) {
    if (!get_line(f, line)) break;
    if (line.empty()) continue;
    std::free(p.lines[i]);
    p.lines[i] = dup_field(line);
    if (!p.lines[i]) return jterror(ERR_NO_MEMORY, "%s", oom_message);
  }
  return 1;
}

short dat_write_record(const tab_person& p, data_file& f, const char* inset_format) {
  FILE* fp = f.fp;
  if (!fp) return jterror(ERR_LIMIT, "Error writing file");
  const char* id = p.id;
  const char* fid = p.fid;
  const char* mid = p.mid;
  std::fprintf(fp, "%s\n%c,%d", id ? id : "", p.gender, p.diag);
  if (p.inset_str) std::fprintf(fp, inset_format, p.inset_str);
  std::fprintf(fp, "\n%s,%s\n", fid ? fid : "", mid ? mid : "");
  for (short i = 0; i < NUM_TEXT_LINES; i++) std::fprintf(fp, "%s\n", p.lines[i] ? p.lines[i] : "");
  std::fputs("\n", fp);
  if (std::ferror(fp)) return jterror(ERR_LIMIT, "Error writing file");
  return 1;
}

short tab_person::input(data_file& f) {
  return dat_read_record(*this, f, true, "Out of memory in tab_person::input()");
}

short tab_person::output(data_file& f) { return dat_write_record(*this, f, "\"%s\""); }

short tab_pedigree::save(data_file& f) {
  for (short i = 0; i < size(); i++)
    if (!member(i)->output(f)) return 0;
  // Buffered records reach the file only now: a full disk shows here.
  if (!f.fp || std::fflush(f.fp) != 0 || std::ferror(f.fp))
    return jterror(ERR_LIMIT, "Error writing file");
  return 1;
}
