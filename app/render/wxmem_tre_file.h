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
// A renderer made with keep_page draws on a bitmap kept for the run rather
// than one of its own (the BMP files of a batch run, one after another):
// the next such renderer draws on it again when its page fits and the kept
// bitmap is not far larger (4 times the page's area at most), and only the
// page's area, at the top left, is cleared, drawn on, read and saved; a
// page that does not fit makes a new kept bitmap, large enough for it and,
// when not far larger, for the earlier ones. While one renderer holds the
// kept bitmap another makes a bitmap of its own.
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
  wxmem_tre_file(wxDC* given_context, short gens, pedparms* given_pp, bool keep_page = false);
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

  // The page bitmap; null until the section is set, and when refused. The
  // kept bitmap may be larger than the page, which is its top left.
  wxBitmap* get_bitmap() { return buffer; }
  // 1 when the page was refused.
  short refused() const { return page_refused; }

  // Largest side of a page bitmap, in pixels.
  static const int MAX_SIDE = 32767;

 private:
  // Frees the page bitmap, or gives the kept one back; none selected after.
  void drop_page();
  // The kept bitmap for a page of w x h pixels, taken; null when another
  // renderer holds it or no such bitmap can be made.
  wxBitmap* take_kept(int w, int h);

  wxBitmap* buffer;     // the page, one bit per pixel; null until set
  wxMemoryDC* memdc;    // the context as a memory context; null if it is none
  short page_refused;   // the page could not be made
  bool keep;            // draws on the kept bitmap when it can
  bool holds_kept;      // buffer is the kept bitmap (not owned), else owned
  int page_w, page_h;   // the page's size in the bitmap
};

#endif  // KINLOOM_APP_RENDER_WXMEM_TRE_FILE_H
