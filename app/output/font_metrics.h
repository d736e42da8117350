// Font metrics for the PostScript device contexts.
//
// Without metric files the library's PostScript context guesses text
// widths (half an em a glyph), so centred labels and the characters that
// fit under a symbol differ from the printed page. The library looks for
// metric files by its own names (TimesRo.afm, Helv.afm, ...); the URW fonts
// that Ghostscript prints with carry the same metrics under theirs. A
// scratch directory of links with the library's names, made on first use
// and removed at exit, gives it the real widths.
#ifndef KINLOOM_APP_OUTPUT_FONT_METRICS_H
#define KINLOOM_APP_OUTPUT_FONT_METRICS_H

class wxPrintData;

// Points data's PostScript font metric path at the metric files when the
// URW fonts are installed; leaves it alone otherwise.
void use_font_metrics(wxPrintData& data);

#endif  // KINLOOM_APP_OUTPUT_FONT_METRICS_H
