// The command-line switches.
#include "switches.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fieldconv.h"
#include "jterror.h"
#include "jtitems.h"
#include "pedigree_file.h"
#include "pedparms.h"
#include "run_state.h"

const char flag_help_str[] =
    "-b or -b1       Blank out diagnoses (no shading)\n"
    "-b0             show diagnoses\n"
    "-a or -a1       show All pedigree, including pedigrees marrying in\n"
    "-a0             show only descendants of named individual\n"
    "-l0 to -l11     show numbered Line (0 is inset in symbol, 1 is ID)\n"
    "-l-0 to -l-11   don't show numbered Line\n"
    "-g#             number of Generations to print\n"
    "-ttitle         Title for picture\n"
    "-ffilename      save to filename, just -f for default\n"
    "-c#   -r#       maximum number of Columns and Rows in table\n"
    "-sh#  -sw#      Symbol Height and Symbol Width\n"
    "-gh#  -gw# -h#  Gap Height, Gap Width, extra line Height\n"
    "-bh#  -bw#      Border Height and Border Width\n"
    "-psx# -psy#     Postscript X and Y Scales\n"
    "-ptx# -pty#     Postscript X and Y Translation\n"
    "-pl or -pl1     Postscript Landscape orientation\n"
    "-pl0            Postscript portrait orientation\n"
    "-oP/B/I/S       Output to Postscript/BMP/prInter/Screen\n"
    "-cfilename      read in given Configuration file\n"
    "-m or -m1       use Menus\n"
    "-mfilename      don't use Menus (i.e. batch mode)\n";

namespace {

// The longest token a switch other than -c, -f and -m reads.
constexpr std::size_t max_token = 30;
// What ends a switch's token: a blank (a tab is one too) or a line end.
const char token_end[] = " \t\n\r";
// The longest title the title switch reads.
constexpr std::size_t max_title = 64;

// A number read from a switch: the standard decimal conversion, and
// whether it fits in 16 bits.
struct switch_number {
  long value;
  bool fits;
};

switch_number number_at(const std::string& token, std::size_t pos) {
  long v = field_parse_long(pos < token.size() ? token.c_str() + pos : "");
  return {v, SHRT_MIN <= v && v <= SHRT_MAX};
}

// Sets *field to the number at pos when it fits and `ok` accepts it.
void set_if(short* field, const std::string& token, std::size_t pos, bool (*ok)(long)) {
  switch_number n = number_at(token, pos);
  if (n.fits && ok(n.value)) *field = static_cast<short>(n.value);
}

// Sets *field to the double after the three letters of `prefix` ("PSX%lf"
// and its kin) when one follows and `ok` accepts it.
void set_double(double* field, const std::string& token, const char* prefix, bool (*ok)(double)) {
  std::string format = std::string(prefix) + "%lf";
  double d;
  if (std::sscanf(token.c_str(), format.c_str(), &d) == 1 && ok(d)) *field = d;
}

// Whether the switch of a token with this first character (in capitals)
// names a file and so takes the whole token.
bool takes_whole_token(char first) { return first == 'C' || first == 'F' || first == 'M'; }

// Applies one switch: token in capitals, typed as the user typed it.
// 0 when it is rejected (reported).
short apply_token(const std::string& token, const std::string& typed) {
  char c1 = token.size() > 1 ? token[1] : '\0';
  char c2 = token.size() > 2 ? token[2] : '\0';
  switch (token[0]) {
    case 'A':
      pparms.extend = c1 == '0' ? 0 : 1;
      return 1;
    case 'B':
      if (c1 == '0')
        pparms.no_diag = 0;
      else if (c1 == '\0' || (c1 == '1' && token.size() == 2))
        pparms.no_diag = 1;
      else if (c1 == 'H')
        set_if(&pparms.border_h, token, 2, border_ok);
      else if (c1 == 'W')
        set_if(&pparms.border_w, token, 2, border_ok);
      return 1;
    case 'C': {
      switch_number n = number_at(token, 1);
      if (n.value > 0) {
        if (table_size_ok(n.value)) pparms.max_wid = static_cast<short>(n.value);
        return 1;
      }
      std::string name = typed.size() > 1 ? typed.substr(1) : std::string("kinloom.cfg");
      if (!load_configuration(name.c_str())) {
        jterror(ERR_GENERAL, "Problem with %s - could not load configuration file %s\n", token.c_str(),
                name.c_str());
        return 0;
      }
      return 1;
    }
    case 'F':
      if (typed.size() > 1 && !pparms.save_file.assign(typed.c_str() + 1)) {
        jterror(ERR_NO_MEMORY, "Out of memory setting file name");
        return 0;
      }
      return 1;
    case 'G':
      if (c1 == 'H')
        set_if(&pparms.gap_h, token, 2, cell_size_ok);
      else if (c1 == 'W')
        set_if(&pparms.gap_w, token, 2, cell_size_ok);
      else
        set_if(&pparms.gen_to_print, token, 1, gen_to_print_ok);
      return 1;
    case 'H':
      set_if(&pparms.extra_line_h, token, 1, cell_size_ok);
      return 1;
    case 'L': {
      switch_number n = number_at(token, 1);
      if (n.value != 0 && n.value >= -n_t_lines && n.value <= n_t_lines) {
        long m = n.value < 0 ? -n.value : n.value;
        pparms.t_lines[m - 1] = n.value > 0 ? 1 : 0;
        pparms.make_t_line_str();
      } else if (c1 == '0') {
        pparms.inset = 1;
      } else if (c1 == '-' && c2 == '0') {
        pparms.inset = 0;
      }
      return 1;
    }
    case 'M':
      if (c1 == '\0' || (c1 == '1' && token.size() == 2)) {
        pparms.input_file_name.strfree();
        if (input_file) std::fclose(input_file);
        input_file = nullptr;
      } else if (!pparms.input_file_name.assign(typed.c_str() + 1)) {
        jterror(ERR_NO_MEMORY, "Out of memory setting input file name");
        return 0;
      }
      return 1;
    case 'O':
      if (c1 == '\0') {
        pparms.default_output_type = 0;
      } else if (std::strchr("PBIS", c1)) {
        pparms.default_output_type = c1;
      } else {
        jterror(ERR_GENERAL, "Bad output type %c (must be one of %s)", c1, "PBIS");
        return 0;
      }
      return 1;
    case 'P':
      if (c1 == 'L')
        pparms.ps_landscape = c2 == '0' ? 0 : 1;
      else if (c1 == 'S' && c2 == 'X')
        set_double(&pparms.ps_x_scale, token, "PSX", ps_scale_ok);
      else if (c1 == 'S' && c2 == 'Y')
        set_double(&pparms.ps_y_scale, token, "PSY", ps_scale_ok);
      else if (c1 == 'T' && c2 == 'X')
        set_double(&pparms.ps_x_trans, token, "PTX", ps_trans_ok);
      else if (c1 == 'T' && c2 == 'Y')
        set_double(&pparms.ps_y_trans, token, "PTY", ps_trans_ok);
      return 1;
    case 'R': {
      switch_number n = number_at(token, 1);
      if (table_size_ok(n.value)) pparms.max_gen = static_cast<short>(n.value);
      return 1;
    }
    case 'S':
      if (c1 == 'H')
        set_if(&pparms.sym_h, token, 2, cell_size_ok);
      else if (c1 == 'W')
        set_if(&pparms.sym_w, token, 2, cell_size_ok);
      return 1;
    case 'U':
      pparms.unsex = c1 == '0' ? 0 : 1;
      return 1;
    default:
      jterror(ERR_DATA, "\nBad switch: -%s\n%s\n", token.c_str(), flag_help_str);
      return 0;
  }
}

// The title switch: the text after the letter up to '/' or a line end, at
// most 64 bytes of whole characters; nothing there leaves the title as it
// was.
void apply_title(const char* after_letter) {
  std::size_t n = std::strcspn(after_letter, "/\n\r");
  if (n == 0) return;
  n = text_cut(after_letter, n, max_title);
  std::memcpy(pparms.title_str, after_letter, n);
  pparms.title_str[n] = '\0';
}

}  // namespace

short load_configuration(const char* s) {
  if (!pparms.load(s, kinloom_version)) return 0;
  note_configuration_file(s);
  return 1;
}

short save_configuration(const char* s) {
  if (!may_replace(s, GUARD_PEDIGREE | GUARD_COMMAND_FILE)) return 0;
  return pparms.save(s, kinloom_version);
}

short do_switch(const char* s) {
  if (!s) return 1;
  const char* p = s;
  while ((p = std::strchr(p, '-')) != nullptr) {
    ++p;
    std::size_t len = std::strcspn(p, token_end);
    if (len == 0) continue;  // a bare '-'
    if (!takes_whole_token(static_cast<char>(std::toupper(static_cast<unsigned char>(*p)))))
      len = text_cut(p, len, max_token);
    std::string typed(p, len);
    std::string token = typed;
    for (char& ch : token) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (token[0] == 'T') {
      apply_title(p + 1);
      return 1;
    }
    if (!apply_token(token, typed)) return 0;
    p += len;
  }
  return 1;
}
