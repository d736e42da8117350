// The bitmap renderer: the page bitmap and its one-bit BMP file.
#include "wxmem_tre_file.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include <cairo.h>
#include <wx/graphics.h>

#include "jterror.h"
#include "one_bit_bmp.h"
#include "replacefile.h"

namespace {

wxBitmap* kept_page = nullptr;  // the bitmap kept for the run; never freed
bool kept_taken = false;        // a renderer draws on it

}  // namespace

wxmem_tre_file::wxmem_tre_file(wxDC* given_context, short gens, pedparms* given_pp, bool keep_page)
    : wx_tre_file(given_context, gens, given_pp),
      buffer(nullptr),
      memdc(dynamic_cast<wxMemoryDC*>(given_context)),
      page_refused(0),
      keep(keep_page),
      holds_kept(false),
      page_w(0),
      page_h(0) {}

wxmem_tre_file::~wxmem_tre_file() { drop_page(); }

void wxmem_tre_file::drop_page() {
  if (memdc) memdc->SelectObject(wxNullBitmap);
  if (holds_kept)
    kept_taken = false;
  else
    delete buffer;
  buffer = nullptr;
  holds_kept = false;
}

wxBitmap* wxmem_tre_file::take_kept(int w, int h) {
  if (kept_taken) return nullptr;
  const long long page = static_cast<long long>(w) * h;
  auto not_far_larger = [page](long long kw, long long kh) { return kw * kh <= 4 * page; };
  if (kept_page && kept_page->GetWidth() >= w && kept_page->GetHeight() >= h &&
      not_far_larger(kept_page->GetWidth(), kept_page->GetHeight())) {
    kept_taken = true;
    return kept_page;
  }
  // A new one: room for the earlier pages too when that is not far larger.
  int kw = w, kh = h;
  if (kept_page && not_far_larger(std::max(w, kept_page->GetWidth()), std::max(h, kept_page->GetHeight()))) {
    kw = std::max(w, kept_page->GetWidth());
    kh = std::max(h, kept_page->GetHeight());
  }
  delete kept_page;
  kept_page = nullptr;
  for (int tries = 0; tries < 2 && !kept_page; tries++, kw = w, kh = h) {
    std::unique_ptr<wxBitmap> b(new (std::nothrow) wxBitmap);
    if (b && b->Create(kw, kh, 1) && b->IsOk()) kept_page = b.release();
  }
  if (!kept_page) return nullptr;
  kept_taken = true;
  return kept_page;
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
  if (buffer) drop_page();  // a page of an earlier output
  page_refused = 0;
  page_w = page_h = 0;
  if (memdc && w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE) {
    if (keep && (buffer = take_kept(w, h)) != nullptr) holds_kept = true;
    if (!buffer) {
      std::unique_ptr<wxBitmap> page(new (std::nothrow) wxBitmap);
      if (page && page->Create(w, h, 1) && page->IsOk()) buffer = page.release();
    }
  }
  if (!buffer) {
    page_refused = 1;
    minr = minc = 0;
    maxr = maxc = -1;
    title = nullptr;
    return jterror(ERR_LIMIT, "A bitmap of %d x %d pixels cannot be made for this drawing", w, h);
  }
  page_w = w;
  page_h = h;
  memdc->SelectObject(*buffer);
  get_surface()->setup();
  if (holds_kept) {
    // Only the page's area: what lies beyond it is never read.
    memdc->SetClippingRegion(0, 0, w, h);
    memdc->Clear();
    memdc->DestroyClippingRegion();
  } else {
    memdc->Clear();
  }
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
  if (img.GetWidth() != page_w || img.GetHeight() != page_h) img = img.GetSubImage(wxRect(0, 0, page_w, page_h));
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

// The BMP file of the w x h page at the top left of the pixels the context
// draws on, read straight from them when they are an image at least that
// large in one of the two formats of 32-bit words; empty otherwise.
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
  if ((f != CAIRO_FORMAT_RGB24 && f != CAIRO_FORMAT_ARGB32) || cairo_image_surface_get_width(s) < w ||
      cairo_image_surface_get_height(s) < h)
    return std::string();
  return one_bit_bmp(cairo_image_surface_get_data(s), w, h, cairo_image_surface_get_stride(s),
                     f == CAIRO_FORMAT_ARGB32);
}

}  // namespace

short wxmem_tre_file::save_bmp(const char* fn) {
  if (!fn || !buffer || !memdc) return 0;
  std::string file = file_of_drawn_pixels(*memdc, page_w, page_h);
  if (file.empty()) {
    // The bitmap is read while no context draws on it.
    memdc->SelectObject(wxNullBitmap);
    wxImage img = buffer->ConvertToImage();
    memdc->SelectObject(*buffer);
    get_surface()->setup();
    if (img.IsOk() && (img.GetWidth() != page_w || img.GetHeight() != page_h))
      img = img.GetSubImage(wxRect(0, 0, page_w, page_h));
    file = one_bit_bmp(img);
  }
  size_t n = file.size();
  if (n == 0) return 0;
  // The name is bytes, written as given; an earlier file survives a failure.
  return write_whole_file(fn, file.data(), n) ? 1 : 0;
}
