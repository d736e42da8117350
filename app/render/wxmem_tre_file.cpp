// The bitmap renderer: the page bitmap and its one-bit BMP file.
#include "wxmem_tre_file.h"

#include <memory>
#include <string>

#include <cairo.h>
#include <wx/graphics.h>

#include "jterror.h"
#include "one_bit_bmp.h"
#include "replacefile.h"

wxmem_tre_file::wxmem_tre_file(wxDC* given_context, short gens, pedparms* given_pp)
    : wx_tre_file(given_context, gens, given_pp),
      buffer(nullptr),
      memdc(dynamic_cast<wxMemoryDC*>(given_context)),
      page_refused(0) {}

wxmem_tre_file::~wxmem_tre_file() {
  if (memdc) memdc->SelectObject(wxNullBitmap);
  delete buffer;
}

short wxmem_tre_file::get_no_sections(table& tab, short forkey) {
  if (!memdc) return 0;
  wxBitmap temp(100, 100, 1);
  memdc->SelectObject(temp);
  short n = wx_tre_file::get_no_sections(tab, forkey);
  memdc->SelectObject(wxNullBitmap);
  return n;
}

short wxmem_tre_file::set_section(short s, table& tab, short forkey) {
  int w = get_max_width(), h = get_max_height();
  if (buffer) {  // a page of an earlier output
    memdc->SelectObject(wxNullBitmap);
    delete buffer;
    buffer = nullptr;
  }
  page_refused = 0;
  if (memdc && w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE) {
    std::unique_ptr<wxBitmap> page(new (std::nothrow) wxBitmap);
    if (page && page->Create(w, h, 1) && page->IsOk()) buffer = page.release();
  }
  if (!buffer) {
    page_refused = 1;
    minr = minc = 0;
    maxr = maxc = -1;
    title = nullptr;
    return jterror(ERR_LIMIT, "A bitmap of %d x %d pixels cannot be made for this drawing", w, h);
  }
  memdc->SelectObject(*buffer);
  get_surface()->setup();
  memdc->Clear();
  return wx_tre_file::set_section(s, tab, forkey);
}

wxImage wxmem_tre_file::page_image() {
  if (!buffer || !memdc) return wxImage();
  // The bitmap is read while no context draws on it.
  memdc->SelectObject(wxNullBitmap);
  wxImage img = buffer->ConvertToImage();
  memdc->SelectObject(*buffer);
  get_surface()->setup();
  if (!img.IsOk()) return img;
  unsigned char* p = img.GetData();
  long n = static_cast<long>(img.GetWidth()) * img.GetHeight();
  for (long i = 0; i < n; i++, p += 3) {
    unsigned char v = is_black(p[0], p[1], p[2]) ? 0 : 255;
    p[0] = p[1] = p[2] = v;
  }
  if (img.HasAlpha()) img.ClearAlpha();
  return img;
}

namespace {

// The BMP file of the page read straight from the pixels the context draws
// on, when they are an image of the page's size in one of the two formats
// of 32-bit words; empty otherwise.
std::string file_of_drawn_pixels(wxMemoryDC& dc, int w, int h) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  if (!gc) return std::string();
  gc->Flush();
  cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (!cr) return std::string();
  cairo_surface_t* s = cairo_get_target(cr);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return std::string();
  cairo_surface_flush(s);
  cairo_format_t f = cairo_image_surface_get_format(s);
  if ((f != CAIRO_FORMAT_RGB24 && f != CAIRO_FORMAT_ARGB32) || cairo_image_surface_get_width(s) != w ||
      cairo_image_surface_get_height(s) != h)
    return std::string();
  return one_bit_bmp(cairo_image_surface_get_data(s), w, h, cairo_image_surface_get_stride(s),
                     f == CAIRO_FORMAT_ARGB32);
}

}  // namespace

short wxmem_tre_file::save_bmp(const char* fn) {
  if (!fn || !buffer || !memdc) return 0;
  std::string file = file_of_drawn_pixels(*memdc, buffer->GetWidth(), buffer->GetHeight());
  if (file.empty()) {
    // The bitmap is read while no context draws on it.
    memdc->SelectObject(wxNullBitmap);
    file = one_bit_bmp(buffer->ConvertToImage());
    memdc->SelectObject(*buffer);
    get_surface()->setup();
  }
  size_t n = file.size();
  if (n == 0) return 0;
  // The name is bytes, written as given; an earlier file survives a failure.
  return write_whole_file(fn, file.data(), n) ? 1 : 0;
}
