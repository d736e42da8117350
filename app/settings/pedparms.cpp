// The settings record: defaults, copying and the configuration file.
#include "pedparms.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fieldconv.h"
#include "jterror.h"
#include "jtitems.h"
#include "replacefile.h"

// Keeps the settings record and carries it to and from a configuration file. The file is a version
// text, then a 200-byte image with fields at fixed offsets, then up to two strings; save and load
// depend on the same order. load overwrites the record in place, then runs the hook given to
// set_pedparms_check, and puts the earlier values back when reading or the hook fails.
// check_values works on the record itself: it tidies the texts, rebuilds the line flags from their
// text and stops at the first value out of range.
pedparms pparms;

namespace {
// While this is null, load accepts the values as read; a nonzero result from the function makes
// load reject the file.
pedparms_check_func loaded_check = nullptr;  // run by load on what it read
}  // namespace

void set_pedparms_check(pedparms_check_func check) { loaded_check = check; }

pedparms::pedparms()
    : border_w(8), border_h(8),
      ps_x_scale(1.0), ps_y_scale(1.0), ps_x_trans(0.0), ps_y_trans(0.0),
      ps_landscape(1), extend(0), no_diag(0), unsex(0), inset(1),
      default_output_type('P'),
      gen_to_print(6), max_gen(8), max_wid(200),
      sym_h(24), sym_w(24), gap_h(16), gap_w(16), extra_line_h(12) {
  std::memset(title_str, 0, sizeof title_str);
  std::memset(t_line_str, 0, sizeof t_line_str);
  for (int k = 0; k < n_t_lines; k++) t_lines[k] = k < 5 ? 1 : 0;
  make_t_line_str();
}

pedparms::~pedparms() {
  save_file.strfree();
  input_file_name.strfree();
}

// Writes the numbers of the set flags in rising order, counted from 1: with only t_lines[0] and
// t_lines[2] set the text is "1,3". The flags themselves are not changed.
void pedparms::make_t_line_str() {
  std::size_t len = 0;
  t_line_str[0] = '\0';
  for (int k = 0; k < n_t_lines; k++) {
    if (!t_lines[k]) continue;
    char item[8];
    int n = std::snprintf(item, sizeof item, len ? ",%d" : "%d", k + 1);
    // n leaves out the terminator, so len + n must stay below the array size to keep a byte for
    // it. A number that does not fit whole is dropped with those after it, and the text stays
    // terminated because the copy below takes n + 1 bytes.
    if (n < 0 || len + n >= sizeof t_line_str) break;
    std::memcpy(t_line_str + len, item, n + 1);
    len += n;
  }
}

pedparms& pedparms::operator=(const pedparms& old) {
  // Returning here keeps the two strings from being assigned from themselves.
  if (this == &old) return *this;
  border_w = old.border_w;
  border_h = old.border_h;
  ps_x_scale = old.ps_x_scale;
  ps_y_scale = old.ps_y_scale;
  ps_x_trans = old.ps_x_trans;
  ps_y_trans = old.ps_y_trans;
  ps_landscape = old.ps_landscape;
  extend = old.extend;
  no_diag = old.no_diag;
  unsex = old.unsex;
  inset = old.inset;
  default_output_type = old.default_output_type;
  gen_to_print = old.gen_to_print;
  max_gen = old.max_gen;
  max_wid = old.max_wid;
  // A string that cannot be copied is reported, and the remaining fields are still copied.
  if (!save_file.assign(old.save_file))
    jterror(ERR_NO_MEMORY, "Out of memory in pedparms::operator=()");
  if (!input_file_name.assign(old.input_file_name))
    jterror(ERR_NO_MEMORY, "Out of memory in pedparms::operator=()");
  sym_h = old.sym_h;
  sym_w = old.sym_w;
  gap_h = old.gap_h;
  gap_w = old.gap_w;
  extra_line_h = old.extra_line_h;
  std::memcpy(title_str, old.title_str, sizeof title_str);
  std::memcpy(t_lines, old.t_lines, sizeof t_lines);
  std::memcpy(t_line_str, old.t_line_str, sizeof t_line_str);
  return *this;
}

// ------------------------------------------------------------ the check

short pedparms::check_values(const std::function<void(const char* why)>& explain) {
  // The output file name: its first word, or unset when it has none.
  if (!save_file.is_null()) {
    std::string word = first_word(save_file);
    if (word.empty())
      save_file.strfree();
    else if (!save_file.assign(word.c_str()))
      jterror(ERR_NO_MEMORY, "Out of memory in editable_pedparms::check()");
  }

  // The line numbers: pieces between ',' read as numbers, 0 passed over.
  for (int k = 0; k < n_t_lines; k++) t_lines[k] = 0;
  // piece moves from comma to comma through the text as entered, so order and repeats do not
  // matter: "3,1,3" sets t_lines[2] and t_lines[0].
  const char* piece = t_line_str;
  for (;;) {
    long n = field_parse_long(piece);
    // Leaving with 6 keeps t_line_str as it was entered, while t_lines already holds the numbers
    // accepted before this one.
    if (n < 0 || n > n_t_lines) {
      explain(jt_format("Only %d lines", n_t_lines).c_str());
      return 6;
    }
    if (n > 0) t_lines[n - 1] = 1;
    const char* comma = std::strchr(piece, ',');
    if (!comma) break;
    piece = comma + 1;
  }
  // The text is written again from the flags, so it comes out sorted and without repeats: "3,1,3"
  // becomes "1,3".
  make_t_line_str();

  // The values that shape the page and the generations drawn, in the order
  // of their fields.
  const std::string sizes = jt_format(" must be from %d to %d", min_cell_size, max_cell_size);
  const std::string generations = jt_format(" must be from %d to %d", min_gen_to_print, max_gen_to_print);
  const std::string borders = jt_format(" must be from %d to %d", -max_border, max_border);
  const std::string tables = jt_format(" must be from 1 to %d", max_table_size);
  // The range texts are held by reference, so the strings above must live as long as this table.
  // The order of the rows decides which value is reported when several are out of range, and field
  // is the number returned for it.
  const struct {
    short value;
    bool (*ok)(long);
    const char* name;
    const std::string& range;
    short field;
  } shorts[] = {
      {sym_h, cell_size_ok, "Symbol height", sizes, 8},
      {sym_w, cell_size_ok, "Symbol width", sizes, 9},
      {gap_h, cell_size_ok, "Gap height", sizes, 10},
      {gap_w, cell_size_ok, "Gap width", sizes, 11},
      {extra_line_h, cell_size_ok, "Extra line height", sizes, 12},
      {gen_to_print, gen_to_print_ok, "Generations to print", generations, 13},
      {max_gen, table_size_ok, "Max generations", tables, 15},
      {max_wid, table_size_ok, "Max columns", tables, 16},
      {border_h, border_ok, "Border height", borders, 17},
      {border_w, border_ok, "Border width", borders, 18},
  };
  for (const auto& b : shorts) {
    if (b.ok(b.value)) continue;
    explain((b.name + b.range).c_str());
    return b.field;
  }

  // The output type: one of the four letters, in capitals, or none.
  unsigned char c = static_cast<unsigned char>(default_output_type);
  // c is unsigned because the character functions are undefined for negative values other than
  // EOF. The capital is stored before the switch, so 'p' is accepted as 'P'.
  if (std::islower(c)) default_output_type = static_cast<char>(std::toupper(c));
  switch (default_output_type) {
    case 'P':
    case 'B':
    case 'I':
    case 'S':
    case 0:
      break;
    default:
      explain("Output type must be one of PBIS");
      return 19;
  }

  // The PostScript page: finite scales above 0, translations within reach.
  const std::string scales = jt_format(" must be from %g to %g", min_ps_scale, max_ps_scale);
  const std::string moves = jt_format(" must be from %g to %g", -max_ps_trans, max_ps_trans);
  // These rows are reached only when the sizes and the output type have passed, so fields 22 to 25
  // are reported last.
  const struct {
    double value;
    bool (*ok)(double);
    const char* name;
    const std::string& range;
    short field;
  } doubles[] = {
      {ps_x_scale, ps_scale_ok, "X scale", scales, 22},
      {ps_y_scale, ps_scale_ok, "Y scale", scales, 23},
      {ps_x_trans, ps_trans_ok, "X translation", moves, 24},
      {ps_y_trans, ps_trans_ok, "Y translation", moves, 25},
  };
  for (const auto& b : doubles) {
    if (b.ok(b.value)) continue;
    explain((b.name + b.range).c_str());
    return b.field;
  }
  return 0;
}

// ------------------------------------------------------ configuration file

namespace {

// Offsets of the fields in the 200-byte record image. Offsets 0 to 3 and
// the two padding bytes carry nothing.
enum image_offset {
  // These offsets are the file format: moving one makes files already saved read wrongly under the
  // same version text. A field starts at or after the end of the one before, as with the short at
  // 4, the short at 6 and the double at 8.
  IMG_BORDER_W = 4,
  IMG_BORDER_H = 6,
  IMG_PS_X_SCALE = 8,
  IMG_PS_Y_SCALE = 16,
  IMG_PS_X_TRANS = 24,
  IMG_PS_Y_TRANS = 32,
  IMG_PS_LANDSCAPE = 40,
  IMG_EXTEND = 41,
  IMG_NO_DIAG = 42,
  IMG_UNSEX = 43,
  IMG_INSET = 44,
  IMG_OUTPUT_TYPE = 45,
  IMG_GEN_TO_PRINT = 46,
  IMG_MAX_GEN = 48,
  IMG_MAX_WID = 50,
  // Only a 32-bit flag stands here for a string; its text follows the image.
  IMG_HAS_SAVE_FILE = 52,
  IMG_HAS_INPUT_FILE = 56,
  IMG_SYM_H = 60,
  IMG_SYM_W = 62,
  IMG_GAP_H = 64,
  IMG_GAP_W = 66,
  IMG_EXTRA_LINE_H = 68,
  // The title has the 66 bytes up to offset 136, so title_str may not grow beyond that without
  // moving what follows.
  IMG_TITLE = 70,
  // The 22 bytes up to offset 158 hold 11 shorts, which is the most n_t_lines can be in this
  // layout.
  IMG_T_LINES = 136,
  IMG_T_LINE_STR = 158,
  IMG_SIZE = 200
};

// The longest version text that is compared.
constexpr std::size_t max_version = 9;

// Stores the low byte first whatever the machine's own order. Going through an unsigned value
// keeps negative numbers exact: -2 is 0xFFFE, stored as FE FF, and get16 turns it back into -2.
void put16(unsigned char* b, short v) {
  auto u = static_cast<std::uint16_t>(v);
  b[0] = static_cast<unsigned char>(u & 0xFF);
  b[1] = static_cast<unsigned char>(u >> 8);
}

short get16(const unsigned char* b) {
  return static_cast<short>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

void put32(unsigned char* b, std::uint32_t v) {
  for (int i = 0; i < 4; i++) b[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t get32(const unsigned char* b) {
  std::uint32_t v = 0;
  // The cast comes before the shift because a byte of 0x80 or more, promoted to int and shifted by
  // 24, would not fit a signed int.
  for (int i = 0; i < 4; i++) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return v;
}

// Stores the bit pattern, not a decimal text, so the value comes back exactly. With IEEE doubles
// 1.0 is 0x3FF0000000000000, stored as six zero bytes, then F0 and 3F.
void put_double(unsigned char* b, double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  for (int i = 0; i < 8; i++) b[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

double get_double(const unsigned char* b) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; i++) u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

}  // namespace

void pedparms::write_image(unsigned char* b) const {
  // Clearing first gives the bytes that belong to no field a fixed value, so equal settings give
  // equal images. b must have room for IMG_SIZE bytes.
  std::memset(b, 0, IMG_SIZE);
  put16(b + IMG_BORDER_W, border_w);
  put16(b + IMG_BORDER_H, border_h);
  put_double(b + IMG_PS_X_SCALE, ps_x_scale);
  put_double(b + IMG_PS_Y_SCALE, ps_y_scale);
  put_double(b + IMG_PS_X_TRANS, ps_x_trans);
  put_double(b + IMG_PS_Y_TRANS, ps_y_trans);
  b[IMG_PS_LANDSCAPE] = static_cast<unsigned char>(ps_landscape);
  b[IMG_EXTEND] = static_cast<unsigned char>(extend);
  b[IMG_NO_DIAG] = static_cast<unsigned char>(no_diag);
  b[IMG_UNSEX] = static_cast<unsigned char>(unsex);
  b[IMG_INSET] = static_cast<unsigned char>(inset);
  b[IMG_OUTPUT_TYPE] = static_cast<unsigned char>(default_output_type);
  put16(b + IMG_GEN_TO_PRINT, gen_to_print);
  put16(b + IMG_MAX_GEN, max_gen);
  put16(b + IMG_MAX_WID, max_wid);
  put32(b + IMG_HAS_SAVE_FILE, save_file.is_null() ? 0 : 1);
  put32(b + IMG_HAS_INPUT_FILE, input_file_name.is_null() ? 0 : 1);
  put16(b + IMG_SYM_H, sym_h);
  put16(b + IMG_SYM_W, sym_w);
  put16(b + IMG_GAP_H, gap_h);
  put16(b + IMG_GAP_W, gap_w);
  put16(b + IMG_EXTRA_LINE_H, extra_line_h);
  // The texts up to their terminators; the bytes after them stay 0.
  std::memcpy(b + IMG_TITLE, title_str, strnlen(title_str, sizeof title_str - 1));
  for (int k = 0; k < n_t_lines; k++) put16(b + IMG_T_LINES + 2 * k, t_lines[k]);
  std::memcpy(b + IMG_T_LINE_STR, t_line_str, strnlen(t_line_str, sizeof t_line_str - 1));
}

// Takes the values as they stand, without range checks, and leaves the two strings alone; the
// flags tell load which of them to read next.
void pedparms::read_image(const unsigned char* b, bool& has_save_file, bool& has_input_file) {
  border_w = get16(b + IMG_BORDER_W);
  border_h = get16(b + IMG_BORDER_H);
  ps_x_scale = get_double(b + IMG_PS_X_SCALE);
  ps_y_scale = get_double(b + IMG_PS_Y_SCALE);
  ps_x_trans = get_double(b + IMG_PS_X_TRANS);
  ps_y_trans = get_double(b + IMG_PS_Y_TRANS);
  ps_landscape = static_cast<char>(b[IMG_PS_LANDSCAPE]);
  extend = static_cast<char>(b[IMG_EXTEND]);
  no_diag = static_cast<char>(b[IMG_NO_DIAG]);
  unsex = static_cast<char>(b[IMG_UNSEX]);
  inset = static_cast<char>(b[IMG_INSET]);
  default_output_type = static_cast<char>(b[IMG_OUTPUT_TYPE]);
  gen_to_print = get16(b + IMG_GEN_TO_PRINT);
  max_gen = get16(b + IMG_MAX_GEN);
  max_wid = get16(b + IMG_MAX_WID);
  has_save_file = get32(b + IMG_HAS_SAVE_FILE) != 0;
  has_input_file = get32(b + IMG_HAS_INPUT_FILE) != 0;
  sym_h = get16(b + IMG_SYM_H);
  sym_w = get16(b + IMG_SYM_W);
  gap_h = get16(b + IMG_GAP_H);
  gap_w = get16(b + IMG_GAP_W);
  extra_line_h = get16(b + IMG_EXTRA_LINE_H);
  // The texts are terminated at their last byte, whatever the file holds.
  std::memcpy(title_str, b + IMG_TITLE, sizeof title_str);
  title_str[sizeof title_str - 1] = '\0';
  for (int k = 0; k < n_t_lines; k++) t_lines[k] = get16(b + IMG_T_LINES + 2 * k);
  std::memcpy(t_line_str, b + IMG_T_LINE_STR, sizeof t_line_str);
  t_line_str[sizeof t_line_str - 1] = '\0';
}

short pedparms::save(const char* fn, const char* ver) {
  data_file f;
  file_replacement out;
  if (!out.open(f, fn, "wb")) return 0;
  unsigned char image[IMG_SIZE];
  write_image(image);
  // The version goes out without a length or terminator, so load has to take its length from its
  // own ver. It may be at most max_version characters, since load reads no more than that before
  // the image.
  std::size_t vlen = std::strlen(ver);
  bool ok = std::fwrite(ver, 1, vlen, f.fp) == vlen && std::fwrite(image, 1, IMG_SIZE, f.fp) == IMG_SIZE;
  // The strings carry no tag, so their order here must match the order in load.
  if (ok && !save_file.is_null()) ok = save_file.save(f.fp) != 0;
  if (ok && !input_file_name.is_null()) ok = input_file_name.save(f.fp) != 0;
  if (!ok) {
    out.abandon(f);
    return jterror(ERR_GENERAL, "Error writing file %s", fn);
  }
  if (!out.commit(f)) return jterror(ERR_GENERAL, "Error writing file %s", fn);
  return 1;
}

short pedparms::load(const char* fn, const char* ver) {
  data_file f;
  if (!f.open(fn, "rb")) return 0;
  std::size_t vlen = std::strlen(ver);
  if (vlen > max_version) vlen = max_version;
  char got[max_version];
  if (std::fread(got, 1, vlen, f.fp) != vlen) return jterror(ERR_GENERAL, "Error reading file %s", fn);
  if (std::memcmp(got, ver, vlen) != 0)
    return jterror(ERR_DATA, "%s is not correct for this version of KINLOOM", fn);

  pedparms fallback;
  // The copy is taken once the version has matched and before the record is touched; the earlier
  // returns leave the record unchanged and need none.
  fallback = *this;
  unsigned char image[IMG_SIZE];
  bool read_ok = std::fread(image, 1, IMG_SIZE, f.fp) == IMG_SIZE;
  if (read_ok) {
    bool has_save_file = false, has_input_file = false;
    read_image(image, has_save_file, has_input_file);
    // Both strings are emptied first, so a file without one leaves it unset instead of keeping the
    // earlier name.
    save_file.strfree();
    input_file_name.strfree();
    if (has_save_file) read_ok = save_file.load(f.fp) != 0;
    if (read_ok && has_input_file) read_ok = input_file_name.load(f.fp) != 0;
  }
  // A failure in the second string comes after the image and the first string have replaced the
  // old values, so the whole record is put back.
  if (!read_ok) {
    *this = fallback;
    return jterror(ERR_GENERAL, "Error reading file %s", fn);
  }
  f.close();

  // The hook runs last because it needs the complete record, strings included.
  if (loaded_check && loaded_check(*this)) {
    *this = fallback;
    return jterror(ERR_GENERAL, "Bad data in %s", fn);
  }
  return 1;
}
