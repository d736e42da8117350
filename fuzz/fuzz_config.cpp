// Fuzz target: the configuration file reader (pedparms::load). The program
// reads "kinloom.cfg" of the current directory at every start-up, so the
// file is outside input. The input is the file.
//
// The target decodes the input itself, field by field as the file's layout
// gives it (the version text, the 200-byte image, the string blocks), and
// judges it by the settings form's rules, written out here again: the
// loader must accept exactly the files those rules accept, with every field
// as the bytes give it, and refuse every other file with its report and the
// record as it was. It runs with the settings form's check installed, as
// the program does. A record that loads is saved again, and the saved
// bytes, decoded the same way, must give the record back.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_settings.h"
#include "fuzz_support.h"
#include "run_state.h"

namespace {

double double_of(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// ----------------------------------------------------- the file's layout

// What the bytes of a file are, by the layout alone.
enum class file_kind {
  cut_short,      // shorter than the version text, the image or a string block
  wrong_version,  // the first three bytes are not "1.8"
  whole           // a version, an image and the blocks it announces
};

struct decoded_file {
  file_kind kind = file_kind::cut_short;
  settings_fields fields;
  size_t used = 0;  // bytes of a whole file that the layout accounts for
};

int16_t le16(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8)); }

uint32_t le32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

uint64_t le64(const uint8_t* b) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--) v = v << 8 | b[i];
  return v;
}

// A string block at pos: a 16-bit length L counting the terminator, then L
// bytes ending with the zero (L = 0: no text). False when the bytes end
// first or the last byte is not the zero.
bool block_at(const uint8_t* data, size_t size, size_t& pos, bool& set, std::string& text) {
  if (size - pos < 2) return false;
  size_t len = static_cast<uint16_t>(data[pos] | data[pos + 1] << 8);
  pos += 2;
  set = len != 0;
  if (!set) return true;
  if (size - pos < len || data[pos + len - 1] != 0) return false;
  text = text_in(reinterpret_cast<const char*>(data + pos), len + 1);
  pos += len;
  return true;
}

decoded_file decode(const uint8_t* data, size_t size) {
  decoded_file d;
  if (size < 3) return d;
  if (std::memcmp(data, "1.8", 3) != 0) {
    d.kind = file_kind::wrong_version;
    return d;
  }
  if (size < 203) return d;
  const uint8_t* m = data + 3;  // the image
  settings_fields& f = d.fields;
  f.border_w = le16(m + 4);
  f.border_h = le16(m + 6);
  f.ps_x_scale = le64(m + 8);
  f.ps_y_scale = le64(m + 16);
  f.ps_x_trans = le64(m + 24);
  f.ps_y_trans = le64(m + 32);
  f.ps_landscape = m[40];
  f.extend = m[41];
  f.no_diag = m[42];
  f.unsex = m[43];
  f.inset = m[44];
  f.output_type = m[45];
  f.gen_to_print = le16(m + 46);
  f.max_gen = le16(m + 48);
  f.max_wid = le16(m + 50);
  bool save_block = le32(m + 52) != 0;
  bool input_block = le32(m + 56) != 0;
  f.sym_h = le16(m + 60);
  f.sym_w = le16(m + 62);
  f.gap_h = le16(m + 64);
  f.gap_w = le16(m + 66);
  f.extra_line_h = le16(m + 68);
  f.title = text_in(reinterpret_cast<const char*>(m + 70), 65);
  for (int k = 0; k < 11; k++) f.t_lines[k] = le16(m + 136 + 2 * k);
  f.line_str = text_in(reinterpret_cast<const char*>(m + 158), 41);
  size_t pos = 203;
  if (save_block && !block_at(data, size, pos, f.has_save_file, f.save_file)) return d;
  if (input_block && !block_at(data, size, pos, f.has_input_file, f.input_file)) return d;
  d.kind = file_kind::whole;
  d.used = pos;
  return d;
}

// ---------------------------------------------------- the form's rules

// The standard decimal conversion of a piece of text: leading white space,
// a sign, digits; 0 without digits; held at the ends of long.
long leading_number(const char* s) {
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') s++;
  long v = 0;
  for (; *s >= '0' && *s <= '9'; s++) {
    int digit = *s - '0';
    if (negative)
      v = v < (LONG_MIN + digit) / 10 ? LONG_MIN : v * 10 - digit;
    else
      v = v > (LONG_MAX - digit) / 10 ? LONG_MAX : v * 10 + digit;
  }
  return v;
}

// Whether the settings form accepts these settings: line numbers from 0 to
// 11, symbol, gap and extra-line sizes from 4 to 1000, generations to print
// from 2 to 200, table rows and columns from 1 to 16383, borders within
// 1000, an output type of P, B, I or S in either case or none, PostScript
// scales from 0.001 to 100 and translations within 100000.
bool form_accepts(const settings_fields& f) {
  for (const char* piece = f.line_str.c_str();;) {
    long n = leading_number(piece);
    if (n < 0 || n > 11) return false;
    piece = std::strchr(piece, ',');
    if (!piece) break;
    piece++;
  }
  for (int16_t v : {f.sym_h, f.sym_w, f.gap_h, f.gap_w, f.extra_line_h})
    if (v < 4 || v > 1000) return false;
  if (f.gen_to_print < 2 || f.gen_to_print > 200) return false;
  for (int16_t v : {f.max_gen, f.max_wid})
    if (v < 1 || v > 16383) return false;
  for (int16_t v : {f.border_h, f.border_w})
    if (v < -1000 || v > 1000) return false;
  if (f.output_type != 0 && !std::strchr("PBISpbis", f.output_type)) return false;
  for (uint64_t u : {f.ps_x_scale, f.ps_y_scale}) {
    double v = double_of(u);
    if (!(v >= 0.001 && v <= 100)) return false;
  }
  for (uint64_t u : {f.ps_x_trans, f.ps_y_trans}) {
    double v = double_of(u);
    if (!(v >= -100000 && v <= 100000)) return false;
  }
  return true;
}

// --------------------------------------------------------------- the run

std::string last_report;  // the text of the last report, formatted

void keep_report(const char* format, va_list args) { last_report = jt_vformat(format, args); }

// Ends the run when the last report is not code with this text (%s: fn).
void expect_report(short code, const char* message, const std::string& fn) {
  std::string want = message;
  want.replace(want.find("%s"), 2, fn);
  if (jterror.stat() != code || last_report != want) std::abort();
}

// A record with every setting unlike the defaults, within the bounds, and
// both strings set: a field the loader leaves alone shows.
void make_distinct(pedparms& p) {
  p.border_w = 3;
  p.border_h = -7;
  p.ps_x_scale = 0.5;
  p.ps_y_scale = 2.5;
  p.ps_x_trans = 11;
  p.ps_y_trans = -13;
  p.ps_landscape = 0;
  p.extend = 1;
  p.no_diag = 1;
  p.unsex = 1;
  p.inset = 0;
  p.default_output_type = 'S';
  p.gen_to_print = 9;
  p.max_gen = 5;
  p.max_wid = 77;
  p.sym_h = 41;
  p.sym_w = 43;
  p.gap_h = 17;
  p.gap_w = 19;
  p.extra_line_h = 23;
  std::strcpy(p.title_str, "before");
  for (int k = 0; k < n_t_lines; k++) p.t_lines[k] = k % 3 == 1;
  p.make_t_line_str();
  if (!p.save_file.assign("before.ps") || !p.input_file_name.assign("before.inp")) std::abort();
}

// The bytes of the file at path; false when it cannot be read.
bool read_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  out.clear();
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_install_settings_check();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  jterror.set_display(&keep_report);
  last_report.clear();
  const std::string in = fuzz_settings_dir() + "/in.cfg";
  const std::string again = fuzz_settings_dir() + "/again.cfg";
  if (!fuzz_write_file(in, data, size)) return 0;

  pedparms p;
  make_distinct(p);
  const settings_fields before = fields_of(p);
  const decoded_file file = decode(data, size);
  const bool accepted = file.kind == file_kind::whole && form_accepts(file.fields);

  short loaded = p.load(in.c_str(), kinloom_version);
  if (!accepted) {
    if (loaded != 0 || !(fields_of(p) == before)) std::abort();  // a refused file changed the record
    if (file.kind == file_kind::wrong_version)
      expect_report(ERR_DATA, "%s is not correct for this version of KINLOOM", in);
    else if (file.kind == file_kind::cut_short)
      expect_report(ERR_GENERAL, "Error reading file %s", in);
    else
      expect_report(ERR_GENERAL, "Bad data in %s", in);
    return 0;
  }
  if (loaded != 1 || jterror.stat() != 0) std::abort();     // a good file refused
  if (!(fields_of(p) == file.fields)) std::abort();         // a field not as the file gives it

  // Saved again: the bytes by the layout, and loaded again, the same record.
  if (!p.save(again.c_str(), kinloom_version)) std::abort();
  std::string bytes;
  if (!read_file(again, bytes)) std::abort();
  const decoded_file saved = decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (saved.kind != file_kind::whole || saved.used != bytes.size() || !(saved.fields == file.fields)) std::abort();
  pedparms q;
  if (!q.load(again.c_str(), kinloom_version) || !(fields_of(q) == file.fields)) std::abort();
  return 0;
}
