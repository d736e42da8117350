// The PostScript font metric files.
#include "font_metrics.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>

#include "wxstr.h"

namespace {

const char urw_dir[] = "/usr/share/fonts/type1/urw-base35/";

// The library's metric file names and the URW files with their metrics.
const struct {
  const char* name;
  const char* urw;
} metric_files[] = {
    {"TimesRo.afm", "NimbusRoman-Regular.afm"},  {"TimesBo.afm", "NimbusRoman-Bold.afm"},
    {"TimesO.afm", "NimbusRoman-Italic.afm"},    {"TimesBoO.afm", "NimbusRoman-BoldItalic.afm"},
    {"Helv.afm", "NimbusSans-Regular.afm"},      {"HelvBo.afm", "NimbusSans-Bold.afm"},
    {"HelvO.afm", "NimbusSans-Italic.afm"},      {"HelvBoO.afm", "NimbusSans-BoldItalic.afm"},
    {"Cour.afm", "NimbusMonoPS-Regular.afm"},    {"CourBo.afm", "NimbusMonoPS-Bold.afm"},
    {"CourO.afm", "NimbusMonoPS-Italic.afm"},    {"CourBoO.afm", "NimbusMonoPS-BoldItalic.afm"},
    {"Zapf.afm", "Z003-MediumItalic.afm"},
};

// The scratch directory of links; removed when the program ends.
class metric_dir {
 public:
  metric_dir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The first file stands for the whole set: when it is absent, no directory is made and path_
    // stays empty.
    if (!fs::exists(std::string(urw_dir) + metric_files[0].urw, ec)) return;
    std::string pattern = (fs::temp_directory_path(ec) / "kinloom-afm-XXXXXX").string();
    // mkdtemp creates the directory and writes its real name over the X's in pattern. path_ is set
    // only after that succeeds, so the destructor never removes a directory this object did not
    // make.
    if (ec || !mkdtemp(&pattern[0])) return;
    path_ = pattern;
    for (const auto& f : metric_files)
      fs::create_symlink(std::string(urw_dir) + f.urw, fs::path(path_) / f.name, ec);
  }
  ~metric_dir() {
    std::error_code ec;
    // remove_all deletes the links themselves without following them, so the installed URW files
    // stay.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;  // "" when there are no metric files
};

}  // namespace

void use_font_metrics(wxPrintData& data) {
  // Built on the first call and shared by later ones, so the links are made once per run.
  static metric_dir dir;
  if (dir.path().empty()) return;
  // The cast gives null for native data of another class, which is left unchanged.
  if (auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(data.GetNativeData()))
    native->SetFontMetricPath(to_wx(dir.path() + "/"));
}
