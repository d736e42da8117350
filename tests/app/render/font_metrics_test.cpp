// The font metrics of PostScript pages: read from the URW AFM file as the
// library's PostScript context read it, so that texts measure (and lines are
// cut) as they always have; the guess without the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/dcps.h>
#include <wx/generic/prntdlgg.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "font_metrics.h"
#include "jtitems.h"

namespace {

// Measures as the library's PostScript context did: the text handed over in
// Latin-1, the metric file found in a folder of the names it looks for.
class library_measure {
 public:
  explicit library_measure(const std::string& afm) {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    dir_ = std::filesystem::path(testing::TempDir()) / ("kinloom_afm_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::create_symlink(afm, dir_ / "TimesRo.afm");
    wxPrintData pd;
    pd.SetFilename(wxString::FromUTF8((dir_ / "scratch.ps").string().c_str()));
    pd.SetPrintMode(wxPRINT_MODE_FILE);
    pd.SetPaperId(wxPAPER_A4);
    dc_ = new wxPostScriptDC(pd);
    auto* impl = static_cast<wxPostScriptDCImpl*>(dc_->GetImpl());
    auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(impl->GetPrintData().GetNativeData());
    native->SetFontMetricPath(wxString::FromUTF8(dir_.string().c_str()));
    dc_->StartDoc(wxString::FromUTF8("measure"));
    dc_->SetUserScale(600.0 / 96, 600.0 / 96);
    dc_->SetFont(*wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_NORMAL, false));
  }
  ~library_measure() {
    dc_->EndDoc();
    delete dc_;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Width and height of the Latin-1 bytes s.
  void extent(const std::string& s, int* w, int* h) {
    wxMBConv* saved = &wxConvLibc;
    wxConvLibcPtr = &wxConvISO8859_1;
    wxCoord tw = 0, th = 0;
    dc_->GetTextExtent(wxString(s.data(), wxConvISO8859_1, s.size()), &tw, &th);
    wxConvLibcPtr = saved;
    *w = tw;
    *h = th;
  }

 private:
  std::filesystem::path dir_;
  wxPostScriptDC* dc_;
};

const char* installed_afm() {
  for (const char* const* p = ROMAN_AFM_FILES; *p; ++p)
    if (std::filesystem::exists(*p)) return *p;
  return nullptr;
}

// A spread of texts, each measured by the library and by the program's
// metrics: every byte alone and ten times over, words, IDs, marks.
TEST(FontMetrics, MeasureAsTheLibrarysContext) {
  const char* afm = installed_afm();
  if (!afm) GTEST_SKIP() << "no URW font metrics installed";
  ASSERT_TRUE(roman_metrics().from_file);
  std::vector<std::string> texts = {"M", "MM", "Hello", "(a)\\b", "REP", "F1", "?", "!", "X", "1890-1961",
                                    "Johann Weber", "  ", "abcdefghijklmnopqrstuvwxyz",
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789", "W.w,i;l:j|"};
  for (int c = 32; c < 256; ++c) {
    texts.push_back(std::string(1, static_cast<char>(c)));
    texts.push_back(std::string(10, static_cast<char>(c)));
  }
  texts.push_back("M\xfcller \xc4rger \xdf\xe9t\xe9 \xa0\xff");
  library_measure lib(afm);
  for (const std::string& t : texts) {
    int w = 0, h = 0;
    lib.extent(t, &w, &h);
    EXPECT_EQ(roman_metrics().measure_width(t.data(), t.size()), w) << "'" << t << "'";
    EXPECT_EQ(font_metrics::MEASURE_HEIGHT, h) << "'" << t << "'";
  }
}

// A small AFM text: widths by code of the standard encoding; the umlauts as
// their base letters; codes it leaves out as the space; glyph boxes by
// name for Latin-1.
TEST(FontMetrics, ParsedFromTheFile) {
  const std::string afm =
      "StartFontMetrics 3.0\n"
      "FontName Test\n"
      "EncodingScheme AdobeStandardEncoding\n"
      "Descender -250\n"
      "StartCharMetrics 8\n"
      "C 32 ; WX 300 ; N space ; B 0 0 0 0 ;\n"
      "C 65 ; WX 700 ; N A ; B 10 0 690 660 ;\n"
      "C 77 ; WX 900 ; N M ; B 12 0 863 662 ;\n"
      "C 97 ; WX 450 ; N a ; B 30 -10 440 460 ;\n"
      "C 233 ; WX 720 ; N Oslash ; B 34 -80 688 734 ;\n"
      "C 251 ; WX 510 ; N germandbls ; B 12 -9 468 683 ;\n"
      "C -1 ; WX 444 ; N eacute ; B 25 -10 424 678 ;\n"
      "C -1 ; WX 444 ; N adieresis ; B 37 -10 442 622 ;\n"
      "Comment C 66 ; WX 999 ; N B ; lines not starting with C and a blank are no metrics\n"
      "EndCharMetrics\n";
  font_metrics m;
  ASSERT_TRUE(parse_afm(afm, &m));
  EXPECT_TRUE(m.from_file);
  struct {
    int code, measure;
  } cases[] = {
      {'A', 700}, {'M', 900}, {'a', 450}, {' ', 300},
      {'B', 300},             // not in the file: the space
      {233, 720},             // Latin-1 e acute measures as the standard code 233
      {0xC4, 700}, {0xE4, 450},  // umlauts as their base letters
      {0xDF, 510},            // the sharp s as the standard germandbls
      {0xD6, 300},            // O umlaut, and O is not in the file
  };
  for (const auto& c : cases) EXPECT_EQ(m.measure[c.code], c.measure) << c.code;
  EXPECT_EQ(m.descender, -250);
  EXPECT_EQ(m.descent(), 4);  // 250 / 1000 of 16
  // Glyph boxes by the Latin-1 glyph's name.
  EXPECT_EQ(m.latin1[0xE9].advance, 444);
  EXPECT_EQ(m.latin1[0xE9].ury, 678);
  EXPECT_TRUE(m.latin1[0xE9].ink);
  EXPECT_EQ(m.latin1['A'].llx, 10);
  EXPECT_FALSE(m.latin1[' '].ink);
  EXPECT_FALSE(m.latin1['B'].ink);  // no such glyph in the file
  EXPECT_EQ(m.measure_width("AMa", 3), (700 + 900 + 450) * 16 / 1000);
}

TEST(FontMetrics, GuessWithoutTheFile) {
  font_metrics m;
  EXPECT_FALSE(parse_afm("", &m));
  EXPECT_FALSE(parse_afm("StartFontMetrics 3.0\nC 65 WX 700\n", &m));
  EXPECT_FALSE(m.from_file);
  EXPECT_EQ(m.measure_width("M", 1), 8);  // half of the 16-unit em
  EXPECT_EQ(m.measure_width("Hello", 5), 40);
  EXPECT_EQ(m.descent(), 2);
  font_metrics g = guessed_metrics();
  EXPECT_EQ(g.measure['W'], 500);
  EXPECT_TRUE(g.latin1['W'].ink);
  EXPECT_GE(g.latin1['W'].urx, 944);  // room for the widest glyph
}

// The metrics come from the installed file, wherever the temporary folder
// points.
TEST(FontMetrics, IndependentOfTheTemporaryFolder) {
  if (!installed_afm()) GTEST_SKIP() << "no URW font metrics installed";
  setenv("TMPDIR", "/no/such/folder", 1);
  const font_metrics& m = roman_metrics();
  unsetenv("TMPDIR");
  EXPECT_TRUE(m.from_file);
  EXPECT_EQ(m.measure_width("M", 1), 14);
}

}  // namespace
