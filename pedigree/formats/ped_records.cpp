// LINKAGE PED and PPD records and their conversion into drawable persons.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jterror.h"
#include "line_scan.h"
#include "pedlink.h"

// Parses one PED or PPD line into a record and turns such a record into a drawable person. Both
// `input` methods go through `read_line_record`, which lets `read_fixed_fields` fill the numbers,
// gender and IDs, then hands the leftover text to `fill_markers`. The `ppd` pointer selects the
// form: null means PED, otherwise it also receives the extra numbers. `from_ped` takes over the
// person part and shows the first values as text lines.
ped_person::ped_person() : numloci(0), idnum(0), fidnum(0), midnum(0) {}

ped_person::~ped_person() {}

ppd_person::ppd_person() {}

ppd_person::~ppd_person() {}

short ped_person::input(data_file& f) { return read_line_record(f, nullptr); }

short ppd_person::input(data_file& f) { return read_line_record(f, this); }

namespace {

// famnum followed by n printed with at least three digits.
std::string linkage_id(const char* famnum, short n) {
  char num[16];
  std::snprintf(num, sizeof num, "%03d", n);
  return std::string(famnum ? famnum : "") + num;
}

// The gender of a LINKAGE sex character: 0 is the unknown sex.
char linkage_gender(char sex) {
  if (sex == '0') return 'X';
  return sex == '1' ? 'M' : 'F';
}

}  // namespace

short ped_person::read_line_record(data_file& f, ppd_links* ppd) {
  std::string rest;
  if (!read_fixed_fields(f, ppd, PED_PHENOTYPES_MAX, rest)) return 0;
  if (!rest.empty()) fill_markers(rest.c_str());
  else numloci = 0;
  return 1;
}

// famnum and the numbers are stored before the line is judged, so after a format report they hold
// the refused line's values, while gender and the IDs are still untouched.
short ped_person::read_fixed_fields(data_file& f, ppd_links* ppd, size_t rest_max, std::string& rest) {
  const char* bad_format = ppd ? "Bad PPD file format" : "Bad PED file format";
  const char* oom = ppd ? "Out of memory in ppd_person::input()" : "Out of memory in ped_person::input()";
  // Numbers before the sex and after it; PED: 3 + 0, PPD: 6 + 1.
  const int before_sex = ppd ? 6 : 3;
  const int after_sex = ppd ? 1 : 0;
  // PED: 1 + 3 + 1 + 0 = 5; PPD: 1 + 6 + 1 + 1 = 9. Phenotypes are optional and not counted.
  const int fields_needed = 1 + before_sex + 1 + after_sex;

  std::string line;
  std::string word;
  int n;
  bool bad;
  char sex = 0;
  for (;;) {
    if (!get_line(f, line)) return 0;
    line_scanner s(line.c_str());
    n = 0;
    bad = false;
    rest.clear();
    long nums[8] = {0};
    if (s.word(word, PED_FAMILY_MAX)) {
      n = 1;
      // A longer word would shift every field after it.
      if (s.word_cut()) bad = true;
    }
    int k = 0;
    for (; !bad && n >= 1 && k < before_sex + 1 + after_sex; k++) {
      if (k == before_sex) {
        // Exactly one byte is taken, so in a PED line "12" here gives sex '1' and phenotypes that
        // start with "2".
        s.skip_white();
        if (!s.character(sex)) break;
        n++;
        continue;
      }
      bool fits;
      long v;
      if (!s.number(v, fits)) break;
      if (!fits) {
        bad = true;
        break;
      }
      // The sex uses up a step of k but no slot, so the PPD proband status, read at k = 7, lands
      // in nums[6].
      nums[k < before_sex ? k : k - 1] = v;
      n++;
    }
    if (!bad && n == fields_needed) {
      s.skip_white();
      if (s.run_until("", rest, rest_max)) n++;
    }
    // The casts lose nothing: a value outside 16 bits ended the loop before it was stored, and
    // fields not reached are 0.
    idnum = static_cast<short>(nums[0]);
    fidnum = static_cast<short>(nums[1]);
    midnum = static_cast<short>(nums[2]);
    if (ppd) {
      ppd->offnum = static_cast<short>(nums[3]);
      ppd->psnum = static_cast<short>(nums[4]);
      ppd->msnum = static_cast<short>(nums[5]);
      ppd->probnum = static_cast<short>(nums[6]);
    }
    if (n >= 1) break;  // a blank line is skipped
  }

  // The pedigree identifier: a leading number as at least three digits.
  bool fits_int;
  int famval = leading_int(word.c_str(), fits_int);
  if (!fits_int) bad = true;
  // "7" becomes "007" and "12B" becomes "012"; a word without a leading number, or with the number
  // 0, is kept as it is.
  if (famval != 0) {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", famval);
    if (!famnum.assign(num)) return jterror(ERR_NO_MEMORY);
  } else {
    if (!famnum.assign(word.c_str())) return jterror(ERR_NO_MEMORY);
  }

  if (bad || n < fields_needed) return jterror(ERR_DATA, "%s", bad_format);

  gender = linkage_gender(sex);
  if (!id.assign(linkage_id(famnum, idnum).c_str())) jterror(ERR_NO_MEMORY, "%s", oom);
  // Parent number 0 must leave a null ID: linking skips a null one, but would add a missing parent
  // for an ID such as "001000".
  if (fidnum != 0) {
    if (!fid.assign(linkage_id(famnum, fidnum).c_str())) jterror(ERR_NO_MEMORY, "%s", oom);
  } else {
    fid.strfree();
  }
  if (midnum != 0) {
    if (!mid.assign(linkage_id(famnum, midnum).c_str())) jterror(ERR_NO_MEMORY, "%s", oom);
  } else {
    mid.strfree();
  }
  return 1;
}

short ped_person::fill_markers(const char* rest) {
  numloci = 0;
  std::string value;
  auto store = [&]() {
    if (numloci < MAX_PED_VALUES) {
      if (!bin[numloci].value.assign(value.c_str())) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::fill_markers()");
      numloci++;
    }
    value.clear();
  };
  const char* p = rest;
  // "1 2  3" gives "12" and "3": the single blank is dropped, the double one ends a value. Looking
  // at p[1] stays inside the text, since *p is not its final zero.
  while (*p) {
    if (!is_white(*p)) {
      value.push_back(*p++);
    } else if (!is_white(p[1])) {
      ++p;  // one white space byte between values: dropped
    } else {
      store();
      while (is_white(*p)) ++p;
    }
  }
  // The last value has no separator after it; text ending in two blanks has already stored it, and
  // the test avoids an extra empty one.
  if (!value.empty()) store();
  return 1;
}

ped_person& ped_person::operator=(const ped_person& old) {
  if (this == &old) return *this;
  person::operator=(old);
  numloci = old.numloci;
  bool ok = famnum.assign(old.famnum) != 0;
  idnum = old.idnum;
  fidnum = old.fidnum;
  midnum = old.midnum;
  // Values the target held past the new numloci are not cleared, so readers of bin must stop at
  // numloci.
  for (short i = 0; i < numloci && i < MAX_PED_VALUES; i++) {
    if (!bin[i].value.assign(old.bin[i].value)) ok = false;
    bin[i].type = old.bin[i].type;
  }
  if (!ok) jterror(ERR_NO_MEMORY, "Out of memory in ped_person::operator=()");
  return *this;
}

tab_person& tab_person::from_ped(const ped_person& old) {
  person::operator=(old);
  for (short i = 0; i < NUM_TEXT_LINES; i++) {
    std::free(lines[i]);
    lines[i] = nullptr;
  }
  // Values past the tenth are not shown, and a null value leaves its line empty without moving up
  // the later ones.
  for (short i = 0; i < old.numloci && i < NUM_TEXT_LINES; i++) {
    const char* v = old.bin[i].value;
    if (!v) continue;
    lines[i] = strdup(v);
    if (!lines[i]) jterror(ERR_NO_MEMORY, "Out of memory in tab_person::from_ped()");
  }
  // The first value doubles as the diagnosis: '1' gives 0, '2' gives 1, '0' gives 0. Without a
  // first line, diag stays as copied from the record.
  if (lines[0]) {
    // The byte taken as signed: 0x80 and up give 0.
    int d = static_cast<signed char>(lines[0][0]) - '1';
    diag = static_cast<short>(d < 0 ? 0 : d);
  }
  return *this;
}
