// Run scripts for the LINKAGE programs: a DOS batch file and two Unix shell
// scripts (plain, and through the tsp wrapper), each running one MLINK
// analysis or a series of LINKMAP analyses with the trait at each position
// among the markers.
//
// A script runs programs, so every name that goes into one (the analysis's
// base name, the locus names, the program directory) is checked first:
// letters, digits, '_', '.', '-' and the form's path separator only (and a
// drive such as "C:" at the start of a DOS path), never a leading '-'.
// Nothing is written for a refused name.
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "jterror.h"
#include "tessera_pedigree.h"

namespace {

// A script built in memory, one line at a time, with the form's line end.
class script_text {
 public:
  explicit script_text(const char* eol) : eol_(eol) {}
  // Appends formatted text without a line end.
  void put(const char* format, ...) {
    va_list args;
    va_start(args, format);
    text_ += jt_vformat(format, args);
    va_end(args);
  }
  // Ends the line in hand.
  void end() { text_ += eol_; }
  // Appends one whole line (formatted text and the line end).
  void line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    text_ += jt_vformat(format, args);
    va_end(args);
    end();
  }
  const std::string& text() const { return text_; }

 private:
  const char* eol_;
  std::string text_;
};

// The platform a script is for.
struct script_form {
  char sep;         // path separator of the program directory
  bool dos;         // DOS: a drive may open a path, CR LF line ends
  const char* eol;  // line end
};

const script_form DOS_FORM = {'\\', true, "\r\n"};
const script_form UNIX_FORM = {'/', false, "\n"};

// Highest number of loci a script names.
const short SCRIPT_MAX_LOCI = 100;

// true for an ASCII letter (whatever the locale says of other bytes).
bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// true when s may stand in a script of form f (see above).
bool safe_name(const char* s, const script_form& f) {
  if (s[0] == '-') return false;
  if (f.dos && ascii_letter(s[0]) && s[1] == ':') s += 2;
  for (; *s; s++) {
    char c = *s;
    if (ascii_letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-' || c == f.sep) continue;
    return false;
  }
  return true;
}

// Everything a script is written from, checked.
struct script_input {
  std::string base;    // the analysis's base name
  std::string prefix;  // program directory with its separator, or empty
  short n;             // number of loci
  std::vector<std::string> names;  // the locus names, trait first
  float* rf;           // n - 2 recombination fractions between markers
};

// Cuts fn at the first '.' of its last path component (fn keeps the text
// before it), checks every name and fills in. false after a report: code 3
// for a number of loci outside 1 to 100 or missing fractions, code 2
// "Name not allowed in a run script: %s".
bool prepare(char* fn, short n, char (*names)[5], float* rf, const char* linkpath,
             const script_form& f, script_input& in, std::string& path) {
  if (n < 1 || n > SCRIPT_MAX_LOCI || !names || (n > 2 && !rf)) {
    jterror(ERR_LIMIT, "A run script takes 1 to %d loci and their recombination fractions (%d given)",
            SCRIPT_MAX_LOCI, n);
    return false;
  }
  path = fn;
  const char* last = std::strrchr(fn, '/');
  if (f.dos) {
    const char* back = std::strrchr(fn, '\\');
    if (back && (!last || back > last)) last = back;
  }
  char* dot = std::strchr(last ? const_cast<char*>(last) : fn, '.');
  if (dot) *dot = 0;
  in.base = fn;
  const char* lp = linkpath ? linkpath : "";
  in.prefix = lp;
  if (!in.prefix.empty() && in.prefix.back() != f.sep) in.prefix += f.sep;
  if (in.base.empty() || !safe_name(in.base.c_str(), f)) {
    jterror(ERR_DATA, "Name not allowed in a run script: %s", in.base.c_str());
    return false;
  }
  if (!safe_name(lp, f)) {
    jterror(ERR_DATA, "Name not allowed in a run script: %s", lp);
    return false;
  }
  in.names.clear();
  for (short j = 0; j < n; j++) {
    // An entry without its zero is cut at 4 bytes.
    const std::string name(names[j], strnlen(names[j], 4));
    if (!safe_name(name.c_str(), f)) {
      jterror(ERR_DATA, "Name not allowed in a run script: %s", name.c_str());
      return false;
    }
    in.names.push_back(name);
  }
  in.n = n;
  in.rf = rf;
  return true;
}

// Writes the script text to path ("wb": the text holds its own line ends).
// 1; 0 after code 2 (cannot create) or a reported write error.
short write_script(const std::string& path, const std::string& text) {
  data_file f;
  if (!f.open(path.c_str(), "wb")) return 0;
  size_t put = std::fwrite(text.data(), 1, text.size(), f.fp);
  if (!f.close_checked() || put != text.size())
    return jterror(ERR_DATA, "Could not write file %s", path.c_str());
  return 1;
}

// The LINKMAP runs' lists for the trait at position i.
std::string name_list(const script_input& in, short i) {
  std::string s;
  for (short j = 0; j < in.n; j++) {
    if (j > 0) s += jt_format("%s ", in.names[j].c_str());
    if (j == i) s += jt_format("[%s] ", in.names[0].c_str());
  }
  return s;
}

std::string order_list(const script_input& in, short i) {
  std::string s;
  for (short j = 0; j < in.n; j++) {
    if (j > 0) s += jt_format("%d ", j + 1);
    if (j == i) s += "1 ";
  }
  return s;
}

std::string theta_list(const script_input& in, short i) {
  std::string s;
  for (short j = 0; j < in.n; j++) {
    if (j > 1) s += jt_format("%5.3f ", in.rf[j - 2]);
    if (j == i) s += jt_format("%s ", i == 0 ? "0.5" : "0");
  }
  return s;
}

double start_value(const script_input& in, short i) {
  if (i == 0) return 0;
  if (i == in.n - 1) return 0.5;
  return in.rf[i - 1];
}

// true when the MLINK run is written rather than LINKMAP runs.
bool mlink_only(const script_input& in, short use_mlink) { return in.n == 2 || use_mlink != 0; }

// true when the LINKMAP run with the trait at i is left out: an inner
// position where the markers around it are too close.
bool skipped(const script_input& in, short i) {
  return i > 0 && i < in.n - 1 && in.rf[i - 1] < 0.0015f;
}

std::string all_names(const script_input& in) {
  std::string s;
  for (short j = 0; j < in.n; j++) s += jt_format("%s ", in.names[j].c_str());
  return s;
}

std::string fractions(const script_input& in) {
  std::string s;
  for (short j = 0; j + 2 < in.n; j++) s += jt_format("%6.4f ", in.rf[j]);
  return s;
}

std::string numbers(const script_input& in) {
  std::string s;
  for (short j = 1; j <= in.n; j++) s += jt_format("%d ", j);
  return s;
}

const char* const BANNER_STARS = "**************************************************************************";

// The trial values of the MLINK setup, one line each.
const char* const MLINK_TRIALS[] = {"0.001", "0.01", "0.05", "0.1", "0.2", "0.3", "0.4"};

// ---- DOS ----

void dos_delete(script_text& s, const char* const* files, size_t n) {
  for (size_t i = 0; i < n; i++) s.line("DEL %s", files[i]);
}

const char* const DOS_RUN_FILES[] = {"IPEDFILE.DAT", "PEDFILE.DAT", "DATAFILE.DAT",
                                     "SPEEDFILE.DAT", "OUTFILE.DAT", "STREAM.DAT"};

// The programs of one run: setup, UNKNOWN, the analysis; labels a and b.
void dos_run_block(script_text& s, const script_input& in, const char* program, const std::string& a,
                   const std::string& b) {
  const char* base = in.base.c_str();
  s.line("%sSETUP @$$$SETUP.TMP", in.prefix.c_str());
  s.line("IF ERRORLEVEL 1 GOTO %s", b.c_str());
  s.line("TYPE SETUP.LOG >> %s.RES", base);
  s.line("TYPE STREAM.DAT >> %s.OUT", base);
  s.line("IF \"%%1\" == \"NODELETE\" GOTO %s", a.c_str());
  s.line("DEL $$$SETUP.TMP");
  s.line("DEL SETUP.LOG");
  s.line("DEL STREAM.DAT");
  s.line(":%s", a.c_str());
  s.line("%sUNKNOWN", in.prefix.c_str());
  s.line("IF ERRORLEVEL 2 GOTO %s", b.c_str());
  s.line("IF ERRORLEVEL 1 GOTO LEXIT");
  s.line("%s%s", in.prefix.c_str(), program);
  s.line("IF ERRORLEVEL 2 GOTO %s", b.c_str());
  s.line("IF ERRORLEVEL 1 GOTO LEXIT");
  s.line("TYPE OUTFILE.DAT >> %s.RES", base);
  s.line("TYPE STREAM.DAT >> %s.OUT", base);
  s.line("IF \"%%1\" == \"NODELETE\" GOTO %s", b.c_str());
  dos_delete(s, DOS_RUN_FILES, sizeof DOS_RUN_FILES / sizeof *DOS_RUN_FILES);
  s.line(":%s", b.c_str());
  s.line("");
}

void dos_epilogue(script_text& s, bool final_line_end) {
  static const char* const files[] = {
      "STREAM.DAT",   "IPEDFILE.DAT", "PEDFILE.DAT",  "DATAFILE.DAT", "TEMPPED.DAT",  "TEMPDAT.DAT",
      "DIAGFILE.DAT", "SPEEDFILE.DAT", "OUTFILE.DAT", "FINAL.DAT",    "STREAM.DAT",   "$$$SETUP.TMP",
      "SETUP.LOG",    "PPPEDIN.DAT",  "PPDATAIN.DAT", "MPPEDIN.DAT",  "MPDATAIN.DAT", "IPPEDIN.DAT",
      "IPDATAIN.DAT", "MIPEDIN.DAT",  "MIDATAIN.DAT"};
  s.line(":LEXIT");
  s.line("");
  s.line("IF \"%%1\" == \"NODELETE\" GOTO LEND");
  dos_delete(s, files, sizeof files / sizeof *files);
  s.put(":LEND");
  if (final_line_end) s.end();
}

std::string dos_script(const script_input& in, float sexratio, short use_mlink) {
  script_text s(DOS_FORM.eol);
  const char* base = in.base.c_str();
  const std::string banner = std::string("ECHO ") + BANNER_STARS;
  s.line("ECHO OFF");
  s.line("BREAK ON");
  s.line("DEL SETUP.LOG");
  s.line("DEL STREAM.DAT");
  s.line("DEL FINAL.DAT");
  s.line("DEL OUTFILE.DAT");
  s.line("");
  s.line("REM IF EXIST %s.RES COPY %s.RES %s.BAK", base, base, base);
  s.line("TYPE NUL > %s.RES", base);
  s.line("");
  s.line("REM IF EXIST %s.OUT COPY %s.OUT %s.BAK", base, base, base);
  s.line("TYPE NUL > %s.OUT", base);
  s.line("");
  s.line("COPY %s.PPD PPPEDIN.DAT", base);
  s.line("COPY %s.PAR PPDATAIN.DAT", base);
  s.line("");

  if (mlink_only(in, use_mlink)) {
    s.line("ECHO. ");
    s.line("ECHO. ");
    s.line("%s", banner.c_str());
    s.line("ECHO Run   1 - MLINK : %s", all_names(in).c_str());
    s.line("ECHO Run   1 - MLINK : %s>> %s.RES", all_names(in).c_str(), base);
    s.line("%s", banner.c_str());
    s.line("ECHO. ");
    s.line("ECHO MLINK PPPEDIN.DAT PPDATAIN.DAT SETUP.LOG %d 0 1 2 1 7 > $$$SETUP.TMP", in.n);
    s.line("ECHO %s>> $$$SETUP.TMP", numbers(in).c_str());
    s.line("ECHO 0 %s>> $$$SETUP.TMP", fractions(in).c_str());
    for (const char* t : MLINK_TRIALS) s.line("ECHO %s 2.0 1.0 >> $$$SETUP.TMP", t);
    dos_run_block(s, in, "MLINK", "L0", "L1");
    dos_epilogue(s, true);
    return s.text();
  }

  int k = 0;
  for (short i = 0; i < in.n; i++) {
    if (skipped(in, i)) continue;
    const std::string a = jt_format("L%d", 2 * k);
    const std::string b = jt_format("L%d", 2 * k + 1);
    const std::string names = name_list(in, i);
    s.line("ECHO ");
    s.line("ECHO. ");
    s.line("%s", banner.c_str());
    s.line("ECHO Run   %d - LINKMAP : %s", i + 1, names.c_str());
    s.line("ECHO Run   %d - LINKMAP : %s >> %s.RES", i + 1, names.c_str(), base);
    s.line("%s", banner.c_str());
    s.line("ECHO. ");
    s.line("ECHO LINKMAP PPPEDIN.DAT PPDATAIN.DAT SETUP.LOG %d 1 1 %5.3f 5 > $$$SETUP.TMP", in.n,
           start_value(in, i));
    s.line("ECHO. %s>> $$$SETUP.TMP", order_list(in, i).c_str());
    s.line("ECHO %s>> $$$SETUP.TMP", theta_list(in, i).c_str());
    s.line("ECHO %4.2f >> $$$SETUP.TMP", sexratio);
    dos_run_block(s, in, "LINKMAP", a, b);
    k++;
  }
  dos_epilogue(s, false);
  return s.text();
}

// ---- Unix ----

const char* const UNIX_CLEAN_HEAD[] = {
    "setup.log stream stream.dat final final.dat final \\",
    "    pedfile pedfile.dat pedfile ipedfile.dat outfile.dat outfile \\"};

const char* const UNIX_CLEAN_TAIL[] = {
    "   %s stream pedfile ipedfile datafile tempped tempdat diagfile speedfile outfile \\",
    "final stream pppedin ppdatain ippedin ipdatain mppedin mpdatain mipedin midatain \\",
    "pedfile.dat ipedfile.dat speedfile.dat datafile.dat outfile.dat stream.dat \\",
    "   setup.tmp setup.log "};

// The opening of both Unix forms: old results removed, inputs copied. rm
// is "for fn in" (a loop follows) or "rm -f".
void unix_prologue(script_text& s, const script_input& in, const char* rm, bool loop) {
  const char* base = in.base.c_str();
  s.line("%s %s", rm, UNIX_CLEAN_HEAD[0]);
  s.line("%s", UNIX_CLEAN_HEAD[1]);
  s.line("    speedfile speedfile.dat %s.res %s.out ", base, base);
  if (loop) {
    s.line("do ");
    s.line("if test -s $fn ");
    s.line("then rm $fn ");
    s.line("fi ");
    s.line("done ");
  }
  s.line("");
  s.line("cp %s.ppd pppedin ", base);
  s.line("cp %s.par ppdatain ", base);
  s.line("");
}

void unix_epilogue(script_text& s, const char* rm, bool loop) {
  s.line("if test \"$1\" != \"nodelete\" ");
  s.line("   then ");
  s.line(UNIX_CLEAN_TAIL[0], rm);
  for (int i = 1; i < 4; i++) s.line("%s", UNIX_CLEAN_TAIL[i]);
  if (loop) {
    s.line("   do ");
    s.line("   if test -s $fn ");
    s.line("      then rm $fn ");
    s.line("   fi ");
    s.line("   done ");
  }
  s.line("fi ");
}

// The banner and the two title lines of a run; lead goes before the second.
void unix_title(script_text& s, const script_input& in, const std::string& title, const char* lead,
                const char* sep) {
  const std::string banner = std::string("echo \"") + BANNER_STARS + "\"";
  s.line("%s", banner.c_str());
  s.line("echo Run   %s", title.c_str());
  s.line("%secho Run   %s%s>> %s.res", lead, title.c_str(), sep, in.base.c_str());
  s.line("%s", banner.c_str());
  s.line("echo ");
}

void unix_run_block(script_text& s, const script_input& in, const char* program, const char* stream) {
  const char* base = in.base.c_str();
  const char* p = in.prefix.c_str();
  s.line("if %ssetup @setup.tmp", p);
  s.line("   then ");
  s.line("   for fn in stream pedfile datafile ");
  s.line("   do ");
  s.line("   if test -s $fn ");
  s.line("   then cp $fn $fn.dat ");
  s.line("   fi ");
  s.line("   done ");
  s.line("   cat setup.log >> %s.res", base);
  s.line("   cat stream.dat >> %s.out", base);
  s.line("   if test \"$1\" != \"nodelete\" ");
  s.line("      then ");
  s.line("      rm setup.tmp");
  s.line("      rm setup.log");
  s.line("      rm %s", stream);
  s.line("   fi ");
  s.line("   if %sunknown", p);
  s.line("      then ");
  s.line("      for fn in ipedfile speedfile ");
  s.line("        do ");
  s.line("        if test -s $fn ");
  s.line("         then cp $fn $fn.dat ");
  s.line("        fi ");
  s.line("        done ");
  s.line("      if %s%s", p, program);
  s.line("         then ");
  s.line("         for fn in outfile stream ");
  s.line("           do ");
  s.line("           if test -s $fn ");
  s.line("             then cp $fn $fn.dat ");
  s.line("           fi ");
  s.line("           done ");
  s.line("         cat outfile.dat >> %s.res", base);
  s.line("         cat stream.dat >> %s.out", base);
  s.line("      fi ");
  s.line("   fi ");
  s.line("fi ");
}

std::string unix_script(const script_input& in, float sexratio, short use_mlink, short sex_linked) {
  script_text s(UNIX_FORM.eol);
  unix_prologue(s, in, "for fn in", true);
  if (mlink_only(in, use_mlink)) {
    unix_title(s, in, "1 - MLINK : " + all_names(in), " ", "");
    s.line("echo mlink pppedin ppdatain setup.log %d 0 1 2 1 7 > setup.tmp", in.n);
    s.line("echo %s>> setup.tmp", numbers(in).c_str());
    s.line("echo 0 %s>> setup.tmp", fractions(in).c_str());
    for (const char* t : MLINK_TRIALS) s.line("echo %s 2.0 1.0 >> setup.tmp", t);
    unix_run_block(s, in, "mlink", "stream.dat");
  } else {
    for (short i = 0; i < in.n; i++) {
      if (skipped(in, i)) continue;
      unix_title(s, in, jt_format("%d - LINKMAP : ", i + 1) + name_list(in, i), "", " ");
      s.line("echo linkmap pppedin ppdatain setup.log %d %d 1 %5.3f 5 > setup.tmp", in.n, sex_linked,
             start_value(in, i));
      s.line("echo %s>> setup.tmp", order_list(in, i).c_str());
      s.line("echo %s>> setup.tmp", theta_list(in, i).c_str());
      s.line("echo %4.2f >> setup.tmp", sexratio);
      unix_run_block(s, in, "linkmap", "stream");
    }
  }
  unix_epilogue(s, "for fn in", true);
  return s.text();
}

// The results of a tsp run appended; then the programs.
void tsp_results(script_text& s, const script_input& in) {
  s.line("if [ $? = '0' -o $? = '1' ]");
  s.line("then");
  s.line("   cat tsp.log >> %s.res", in.base.c_str());
  s.line("   cat tsp.stm >> %s.out", in.base.c_str());
}

void tsp_outputs(script_text& s, const script_input& in) {
  s.line("     cat outfile.dat >> %s.res", in.base.c_str());
  s.line("     cat stream.dat >> %s.out", in.base.c_str());
}

std::string tsp_script(const script_input& in, float sexratio, short use_mlink) {
  script_text s(UNIX_FORM.eol);
  unix_prologue(s, in, "rm -f", false);
  const bool even = sexratio == 1.0f;
  if (mlink_only(in, use_mlink)) {
    unix_title(s, in, "1 - MLINK : " + all_names(in), " ", "");
    s.line("tsp mlink pppedin ppdatain %d \\", in.n);
    s.line("   %s\\", numbers(in).c_str());
    s.put("%s%s", even ? "   0 0 " : "   1 0 ", fractions(in).c_str());
    if (even) s.line("1 2 1 7 \\");
    else s.line("1 %6.4f 2 1 7 \\", sexratio);
    const size_t trials = sizeof MLINK_TRIALS / sizeof *MLINK_TRIALS;
    for (size_t t = 0; t < trials; t++) s.line("%s 2.0 1.0 %s", MLINK_TRIALS[t], t + 1 < trials ? "\\" : "");
    tsp_results(s, in);
    s.line("   unknown");
    s.line("   if [ $? = '0' ]");
    s.line("   then");
    s.line("   mlink");
    s.line("   if [ $? = '0' ]");
    s.line("   then");
    tsp_outputs(s, in);
    s.line("     fi");
    s.line("     fi");
    s.line("fi");
    s.line("");
  } else {
    for (short i = 0; i < in.n; i++) {
      if (skipped(in, i)) continue;
      unix_title(s, in, jt_format("%d - LINKMAP : ", i + 1) + name_list(in, i), "", " ");
      s.line("tsp linkmap %s ppdatain \\", i == 0 ? "pppedin" : "=");
      s.line("  %d \\", in.n);
      s.line("%s\\", order_list(in, i).c_str());
      s.line("  1  %5.3f 5 %d \\", start_value(in, i), 1);
      s.line("   %s\\", theta_list(in, i).c_str());
      s.line("  %5.3f ", sexratio);
      tsp_results(s, in);
      if (i == 0) {
        s.line("   unknown");
        s.line("   if [ $? = '0' ]");
        s.line("   then");
      }
      s.line("   linkmap");
      s.line("   if [ $? = '0' ]");
      s.line("   then");
      tsp_outputs(s, in);
      s.line("     fi");
      if (i == 0) s.line("   fi");
      s.line("fi");
      s.line("");
    }
  }
  unix_epilogue(s, "rm -f", false);
  return s.text();
}

}  // namespace

short tessera_pedigree::output_bat(char* fn, short loc_to_do, char (*locname)[5], float* rf, float sexratio,
                                   char* linkpath, short use_mlink) {
  script_input in;
  std::string path;
  if (!prepare(fn, loc_to_do, locname, rf, linkpath, DOS_FORM, in, path)) return 0;
  return write_script(path, dos_script(in, sexratio, use_mlink));
}

short tessera_pedigree::output_script(char* fn, short loc_to_do, char (*locname)[5], float* rf,
                                      float sexratio, char* linkpath, short use_mlink, short sex_linked) {
  script_input in;
  std::string path;
  if (!prepare(fn, loc_to_do, locname, rf, linkpath, UNIX_FORM, in, path)) return 0;
  return write_script(path, unix_script(in, sexratio, use_mlink, sex_linked));
}

short tessera_pedigree::output_tsp_script(char* fn, short loc_to_do, char (*locname)[5], float* rf,
                                          float sexratio, char* linkpath, short use_mlink, short sex_linked) {
  script_input in;
  std::string path;
  if (!prepare(fn, loc_to_do, locname, rf, linkpath, UNIX_FORM, in, path)) return 0;
  return write_script(path, tsp_script(in, sexratio, use_mlink));
}
