// wxmem_tre_file: the graphic renderer drawing into a one-bit page bitmap.
//
// It draws on a memory device context into a bitmap it creates and owns:
// the page of a BMP file and of the screen window. While measuring, a
// temporary 100 x 100 bitmap is selected (the context needs one to measure
// text); setting the section creates the page bitmap at the measured size,
// selects it and clears it white. A page that cannot be a bitmap (a side of
// 0 or less, above 32767 pixels, or more than the library can allocate) is
// refused with code 3 and a message naming its size; nothing is then drawn
// and there is no page.
//
// save_bmp writes the page as a true one-bit BMP file (two-entry palette,
// black then white, see one_bit_bmp.h): grey pixels of the library's
// antialiased drawing are turned black or white on the way. The pixels are
// read where the context draws them (its cairo image), without the library
// making an image of the page first; a context that keeps them otherwise
// goes through the library's image. The file is encoded in memory and
// written whole (replacefile.h), so a failed write leaves an earlier file as
// it was.
#ifndef KINLOOM_APP_RENDER_WXMEM_TRE_FILE_H
#define KINLOOM_APP_RENDER_WXMEM_TRE_FILE_H

#include "allwx.h"
#include "wx_tre_file.h"

class wxmem_tre_file : public wx_tre_file {
 public:
  // The renderer on the memory context given_context (not owned; a context
  // that is no wxMemoryDC draws nothing).
  wxmem_tre_file(wxDC* given_context, short gens, pedparms* given_pp);
  // Deselects the page from the context and frees it.
  ~wxmem_tre_file() override;

  // Measures with a temporary bitmap selected; leaves none selected.
  short get_no_sections(table& tab, short forkey) override;
  // Creates, selects and clears the page bitmap, then sets the section; 0
  // (after a report, with an empty section) when the page is refused.
  short set_section(short s, table& tab, short forkey) override;

  // Writes the page to fn as a one-bit BMP file; 1 written, 0 when there
  // is no page or the file could not be written (not reported: the caller
  // reports; an earlier file at fn is then as it was).
  short save_bmp(const char* fn);
  // The page as a black-and-white image; an empty image when there is none.
  wxImage page_image();

  // The page bitmap; null until the section is set, and when refused.
  wxBitmap* get_bitmap() { return buffer; }
  // 1 when the page was refused.
  short refused() const { return page_refused; }

  // Largest side of a page bitmap, in pixels.
  static const int MAX_SIDE = 32767;

 private:
  wxBitmap* buffer;     // the page, one bit per pixel; owned; null until set
  wxMemoryDC* memdc;    // the context as a memory context; null if it is none
  short page_refused;   // the page could not be made
};

#endif  // KINLOOM_APP_RENDER_WXMEM_TRE_FILE_H
