// pedparms: every drawing and output setting of the program.
//
// Its single instance `pparms` is the settings in force. Settings are
// changed by the configuration file, the command-line switches, the
// settings form and, for the PostScript values, by PostScript output. The
// record owns its two strings; copying copies their texts.
//
// Folder app/settings: the settings record with its configuration file, and
// the switch parser (switches.h). It builds without wx: it stands on jtkit
// and, of app/state, on the wx-free run_state.h only. What it needs of the
// windowed program comes in from above: the settings form (app/forms)
// installs the check of loaded files and holds the form's half of the
// record (revise).
#ifndef KINLOOM_APP_SETTINGS_PEDPARMS_H
#define KINLOOM_APP_SETTINGS_PEDPARMS_H

#include <functional>

#include "datafile.h"
#include "jtstr.h"

class editable_pedparms;

// Number of selectable text lines under a symbol: the ID and ten text lines.
constexpr int n_t_lines = 11;

// Bounds of the settings that shape the page; the switches, the settings
// form's check and a configuration file being loaded refuse values outside.
// The largest page they allow, with the table at its largest (16383 rows
// and columns, that is 16383 generations and column pairs) and 11 text
// lines of a character height h under each symbol, is 16383 x 2000 + 2000
// units wide and 16383 x (2000 + 11h) + 2000 high, plus the extra rows: at
// most two for each of the 32767 members (one over a member's marriages, one
// for a drop line to it), 65534 x 1000. With h up to 500 (12-point letters
// are about 16 units high) that is below 2^28, the range the graphic device
// holds its sums in, so no page coordinate can leave the range of int.
constexpr short min_cell_size = 4;       // symbol, gap and extra-line sizes, at least
constexpr short max_cell_size = 1000;    // and at most
constexpr short max_border = 1000;       // borders from -1000 to 1000
constexpr short max_table_size = 16383;  // rows (max_gen) and columns (max_wid), from 1
constexpr double min_ps_scale = 0.001;   // PostScript scales from 0.001
constexpr double max_ps_scale = 100;     // to 100
constexpr double max_ps_trans = 100000;  // PostScript translations from -100000 to 100000
constexpr short min_gen_to_print = 2;    // generations to print, at least
constexpr short max_gen_to_print = 200;  // and at most, as the settings form takes them

// Whether v is a symbol, gap or extra-line size within the bounds.
inline bool cell_size_ok(long v) { return min_cell_size <= v && v <= max_cell_size; }
// Whether v is a border within the bounds.
inline bool border_ok(long v) { return -max_border <= v && v <= max_border; }
// Whether v is a number of table rows or columns within the bounds.
inline bool table_size_ok(long v) { return 1 <= v && v <= max_table_size; }
// Whether v is a number of generations to print within the bounds.
inline bool gen_to_print_ok(long v) { return min_gen_to_print <= v && v <= max_gen_to_print; }
// Whether v is a PostScript scale within the bounds (not NaN, not infinite).
inline bool ps_scale_ok(double v) { return min_ps_scale <= v && v <= max_ps_scale; }
// Whether v is a PostScript translation within the bounds.
inline bool ps_trans_ok(double v) { return -max_ps_trans <= v && v <= max_ps_trans; }

class pedparms : public data_object {
 public:
  // The defaults.
  pedparms();
  // Releases both strings.
  ~pedparms() override;
  pedparms(const pedparms&) = delete;

  // Copies every field of old; the strings as texts (an unset one stays
  // unset). A string that cannot be copied stays unset and is reported
  // (code 12 "Out of memory in pedparms::operator=()"), once for each.
  pedparms& operator=(const pedparms& old);

  // Writes the configuration file fn: the version text ver, the 200-byte
  // record image, then the set strings. 1 when the whole file was written;
  // on 0 (reported) an old file fn is as it was.
  short save(const char* fn, const char* ver);
  // Reads the configuration file fn written with version text ver and
  // validates it with the installed check (set_pedparms_check). 1 when read
  // and accepted; on 0 the record is as it was before the call.
  short load(const char* fn, const char* ver);
  // Runs the settings form on this record; see editable_pedparms (defined
  // with the form, in app/forms).
  short revise(editable_pedparms& parmed);

  // The settings form's check, without the form: normalises the record (the
  // output file name to its first word, or unset when it has none; t_lines
  // from t_line_str and t_line_str rebuilt; the output type in capitals) and
  // checks its values. 0 accepts; else the number of the form's field
  // objected to, after explain(why): 6 "Only 11 lines", 19 "Output type must
  // be one of PBIS", and the first value out of its bounds, in field order,
  // by its prompt and range: 8 to 12 "Symbol height must be from 4 to 1000"
  // and the like, 13 "Generations to print must be from 2 to 200", 15 and 16
  // "Max generations must be from 1 to 16383", 17 and 18 "Border height must
  // be from -1000 to 1000", 22 and 23 "X scale must be from 0.001 to 100",
  // 24 and 25 "X translation must be from -100000 to 100000". What it
  // normalised before an objection stays.
  short check_values(const std::function<void(const char* why)>& explain);

  // Rebuilds t_line_str from t_lines: the shown line numbers, ascending,
  // joined by ','.
  void make_t_line_str();

  // The 200-byte record image of the configuration file (little-endian,
  // field by field; the unused bytes are 0).
  void write_image(unsigned char* image) const;
  // Takes the fields from an image; tells whether string blocks follow.
  void read_image(const unsigned char* image, bool& has_save_file, bool& has_input_file);

  short border_w;             // border left and right of a graphic drawing (device units)
  short border_h;             // border above and below
  double ps_x_scale;          // PostScript horizontal scale
  double ps_y_scale;          // PostScript vertical scale
  double ps_x_trans;          // PostScript horizontal translation
  double ps_y_trans;          // PostScript vertical translation
  char ps_landscape;          // 1: PostScript in landscape orientation
  char extend;                // 1: also lay out the families that marry in
  char no_diag;               // 1: conceal diagnoses (no shading)
  char unsex;                 // 1: conceal sex (every symbol a diamond)
  char inset;                 // 1: show the inset text inside the symbol
  char default_output_type;   // batch output: 'P', 'B', 'I', 'S', else text
  short gen_to_print;         // generations drawn
  short max_gen;              // generations of the layout table
  short max_wid;              // columns of the layout table
  jtstring save_file;         // output file name of drawings; null: from the member's ID
  jtstring input_file_name;   // command file to run next; released once opened
  short sym_h;                // symbol height
  short sym_w;                // symbol width
  short gap_h;                // gap height between rows of symbols
  short gap_w;                // gap width between columns of symbols
  short extra_line_h;         // height of an extra line of the table
  char title_str[65];         // title of the drawing (64 characters)
  short t_lines[n_t_lines];   // non-zero: text line k+1 is shown under each symbol
  char t_line_str[41];        // the shown line numbers as text, e.g. "1,2,3,4,5"
};

extern pedparms pparms;  // the settings in force

// The check of a loaded record: 0 accepts it; else the objection has been
// explained to the user. It looks at its own copy; `loaded` stays as read.
typedef short (*pedparms_check_func)(pedparms& loaded);

// Installs the check that load runs on every record it has read. The
// settings form installs its own check (check_values on a copy, with the
// form's message box) as the program starts; with none installed (null)
// every record that reads completely is accepted.
void set_pedparms_check(pedparms_check_func check);

#endif  // KINLOOM_APP_SETTINGS_PEDPARMS_H
