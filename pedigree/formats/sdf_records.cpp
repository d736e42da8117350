// SDF person records (fixed columns) and their conversion into drawable
// persons.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "jterror.h"
#include "jtitems.h"
#include "line_scan.h"
#include "pedlink.h"

tessera_person::tessera_person()
    : ped_num(0), fname{}, tsid{}, group{}, names{}, age{}, sex{}, tsfid{}, tsmid{},
      locphen(nullptr), nloci(0) {}

tessera_person::~tessera_person() { delete[] locphen; }

short tessera_person::alloc_loci(short n) {
  delete[] locphen;
  locphen = nullptr;
  nloci = 0;
  if (n <= 0) return 0;
  locphen = new (std::nothrow) locphen_t[n];
  if (!locphen) return jterror(ERR_NO_MEMORY);
  nloci = n;
  return n;
}

tessera_person& tessera_person::operator=(const tessera_person& other) {
  if (this == &other) return *this;
  person::operator=(other);
  ped_num = other.ped_num;
  std::memcpy(fname, other.fname, sizeof fname);
  std::memcpy(tsid, other.tsid, sizeof tsid);
  std::memcpy(group, other.group, sizeof group);
  std::memcpy(names, other.names, sizeof names);
  std::memcpy(age, other.age, sizeof age);
  std::memcpy(sex, other.sex, sizeof sex);
  std::memcpy(tsfid, other.tsfid, sizeof tsfid);
  std::memcpy(tsmid, other.tsmid, sizeof tsmid);
  // The fields are always terminated; keep them so whatever the source held.
  fname[sizeof fname - 1] = tsid[sizeof tsid - 1] = group[sizeof group - 1] = 0;
  names[sizeof names - 1] = age[sizeof age - 1] = sex[sizeof sex - 1] = 0;
  tsfid[sizeof tsfid - 1] = tsmid[sizeof tsmid - 1] = 0;
  if (alloc_loci(other.nloci) > 0)
    std::memcpy(static_cast<void*>(locphen), other.locphen, sizeof(locphen_t) * nloci);
  return *this;
}

namespace {

// Takes at most width bytes of the line at pos into field (which holds
// width + 1); false when the line has ended ("%<width>[^\n]" converts
// nothing). The columns are bytes; a UTF-8 character that a column's edge
// splits belongs to neither field, so a field holds whole characters.
bool take_column(const std::string& line, size_t& pos, size_t width, char* field) {
  if (pos >= line.size()) return false;
  size_t n = line.size() - pos;
  if (n > width) n = width;
  size_t from = text_whole_from(line.data(), line.size(), pos);
  size_t kept = from < pos + n ? text_cut(line.data() + from, line.size() - from, pos + n - from) : 0;
  std::memcpy(field, line.data() + from, kept);
  field[kept] = 0;
  pos += n;
  return true;
}

// Trims field in place to its first word; false when it has none.
bool first_word(char* field) {
  char* p = field;
  while (is_white(*p)) ++p;
  char* q = p;
  while (*q && !is_white(*q)) ++q;
  size_t n = q - p;
  std::memmove(field, p, n);
  field[n] = 0;
  return n > 0;
}

}  // namespace

short tessera_person::input(data_file& f) {
  std::string line;
  if (!get_line(f, line)) return 0;
  fname[0] = 0;
  const char* text = line.c_str();

  // The fixed columns, up to and including the mother's field.
  size_t pos = 0;
  int fields = 0;
  if (take_column(line, pos, 8, fname)) fields++;
  if (fields == 1 && take_column(line, pos, 4, tsid)) fields++;
  if (fields == 2 && take_column(line, pos, 1, group)) fields++;
  if (fields == 3 && take_column(line, pos, 48, names)) fields++;
  if (fields == 4 && take_column(line, pos, 6, age)) fields++;
  if (fields == 5 && take_column(line, pos, 1, sex)) fields++;
  if (fields == 6 && take_column(line, pos, 4, tsfid)) fields++;
  if (fields == 7 && take_column(line, pos, 4, tsmid)) fields++;
  if (fields < 8) return jterror(ERR_DATA, "Line too short in SDF file: %s", text);

  // The locus blocks: twelve columns each, a shorter last one counting too.
  size_t blocks = (line.size() - pos + 11) / 12;
  if (blocks > static_cast<size_t>(MAX_SDF_LOCI)) blocks = MAX_SDF_LOCI;
  if (!alloc_loci(static_cast<short>(blocks)) && blocks != 0) return 0;
  for (short i = 0; i < nloci; i++) {
    locphen_t& b = locphen[i];
    size_t at = pos + 12 * static_cast<size_t>(i);
    if (take_column(line, at, 4, b.loc)) take_column(line, at, 8, b.phen);
    char* blank = std::strchr(b.loc, ' ');
    if (blank) *blank = 0;
    size_t n = std::strlen(b.phen);
    while (n > 0 && b.phen[n - 1] == ' ') b.phen[--n] = 0;
  }

  // Checked in this order: sex, subject, pedigree.
  // The sex column stays as read; the gender takes the raised letter.
  gender = sex[0] >= 'a' && sex[0] <= 'z' ? static_cast<char>(sex[0] - 'a' + 'A') : sex[0];
  if (gender != 'M' && gender != 'F')
    return jterror(ERR_DATA, "Bad gender code in SDF file: %s", text);
  if (!first_word(tsid)) return jterror(ERR_DATA, "No subject ID in SDF file: %s", text);
  if (!first_word(fname)) return jterror(ERR_DATA, "No pedigree ID in SDF file: %s", text);

  const char* oom = "Out of memory in tessera_person::input()";
  if (!id.assign((std::string(fname) + tsid).c_str())) return jterror(ERR_NO_MEMORY, "%s", oom);
  first_word(tsfid);
  first_word(tsmid);
  if (tsfid[0] && !fid.assign((std::string(fname) + tsfid).c_str()))
    return jterror(ERR_NO_MEMORY, "%s", oom);
  if (tsmid[0] && !mid.assign((std::string(fname) + tsmid).c_str()))
    return jterror(ERR_NO_MEMORY, "%s", oom);
  return 1;
}

tab_person& tab_person::from_ts(const tessera_person& old) {
  person::operator=(old);
  for (short i = 0; i < NUM_TEXT_LINES; i++) {
    std::free(lines[i]);
    lines[i] = nullptr;
  }
  for (short i = 0; i < NUM_TEXT_LINES && i < old.nloci; i++) {
    const char* phen = old.locphen[i].phen;
    if (!phen[0]) continue;
    lines[i] = strdup(phen);
    if (!lines[i]) jterror(ERR_GENERAL, "Out of memory in tab_person::from_ts()");
  }
  if (lines[0]) {
    const char* dash = std::strchr(lines[0], '-');
    char c = dash ? dash[1] : lines[0][0];
    diag = static_cast<short>(c >= '2' && c <= '9' ? c - '1' : 0);
  }
  return *this;
}
