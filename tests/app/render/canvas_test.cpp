// The screen window: size hints, scroll units and the copied region from
// the measured page, painting, several windows that close on their own,
// and what the X server shows of the page as the canvas scrolls.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/weakref.h>

#include "error_capture.h"
#include "jterror_wx.h"
#include "ped_canvas.h"
#include "render_support.h"
#include "wxstr.h"

namespace {

// One male person, laid out by hand, drawn with the given sizes and no
// text lines or borders: the page is (sym_w + gap_w) x (sym_h + gap_h).
struct one_person {
  one_person(short sym_w, short gap_w, short sym_h, short gap_h) : h(4, 4) {
    h.put_person(0, 0, h.person("A", 'M', 1));
    for (int k = 0; k < n_t_lines; k++) pp.t_lines[k] = 0;
    pp.border_w = pp.border_h = 0;
    pp.sym_w = sym_w;
    pp.gap_w = gap_w;
    pp.sym_h = sym_h;
    pp.gap_h = gap_h;
    apply_settings(h.t, pp, nullptr);
  }
  hand_table h;
  pedparms pp;
};

// Runs pending events and deletions for a moment.
void pump() {
  for (int i = 0; i < 5; i++) {
    wxYield();
    wxTheApp->ProcessIdle();
  }
}

struct window_case {
  const char* name;
  short sym_w, gap_w, sym_h, gap_h;
  int page_w, page_h;
  int max_w, max_h;    // the size hints' maximum
  int units_x, units_y;
  int copy_w, copy_h;  // the copied region
};

class ScreenWindow : public testing::TestWithParam<window_case> {};

TEST_P(ScreenWindow, FollowsThePage) {
  const window_case& c = GetParam();
  one_person p(c.sym_w, c.gap_w, c.sym_h, c.gap_h);
  ped_canvas* pc = new ped_canvas(nullptr, p.pp.gen_to_print, &p.pp, "A");
  // The frame starts at (20, 20), 200 x 200, with no canvas.
  EXPECT_EQ(pc->GetPosition(), wxPoint(20, 20));
  EXPECT_EQ(pc->GetSize(), wxSize(200, 200));
  EXPECT_EQ(pc->viewer, nullptr);
  EXPECT_EQ(pc->drawer.output(p.h.t, 0), 1);
  EXPECT_EQ(pc->drawer.get_max_width(), c.page_w);
  EXPECT_EQ(pc->drawer.get_max_height(), c.page_h);
  pc->display();
  ASSERT_NE(pc->viewer, nullptr);
  EXPECT_TRUE(pc->IsShown());
  EXPECT_EQ(pc->GetMinSize(), wxSize(50, 50));
  EXPECT_EQ(pc->GetMaxSize(), wxSize(c.max_w, c.max_h));
  int ux = 0, uy = 0;
  pc->viewer->GetScrollPixelsPerUnit(&ux, &uy);
  EXPECT_EQ(ux, 20);
  EXPECT_EQ(uy, 20);
  EXPECT_EQ(pc->viewer->units_x, c.units_x);
  EXPECT_EQ(pc->viewer->units_y, c.units_y);
  EXPECT_EQ(pc->viewer->width, c.copy_w);
  EXPECT_EQ(pc->viewer->height, c.copy_h);
  // Painting copies the page without complaint.
  pc->viewer->Refresh();
  pc->viewer->Update();
  pump();
  pc->Close(true);
  pump();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ScreenWindow,
    testing::Values(window_case{"page_100_by_40", 60, 40, 24, 16, 100, 40, 130, 70, 6, 3, 120, 60},
                    window_case{"page_10_by_10", 5, 5, 5, 5, 10, 10, 50, 50, 1, 1, 20, 20},
                    window_case{"page_400_wide", 300, 100, 24, 16, 400, 40, 430, 70, 21, 3, 420, 60}),
    [](const testing::TestParamInfo<window_case>& i) { return i.param.name; });

TEST(ScreenWindows, CloseIndependently) {
  one_person p(24, 16, 24, 16);
  ped_canvas* first = new ped_canvas(nullptr, 6, &p.pp, "first");
  ped_canvas* second = new ped_canvas(nullptr, 6, &p.pp, "second \xe9");
  for (ped_canvas* pc : {first, second}) {
    pc->drawer.output(p.h.t, 0);
    pc->display();
  }
  EXPECT_EQ(from_wx(second->GetTitle()), "second \xc3\xa9");
  wxWeakRef<ped_canvas> one(first), two(second);
  ASSERT_NE(first->drawer.get_bitmap(), second->drawer.get_bitmap());
  first->Close(false);
  pump();
  EXPECT_FALSE(one);
  ASSERT_TRUE(two);
  EXPECT_TRUE(two->drawer.get_bitmap()->IsOk());
  EXPECT_NE(two->viewer, nullptr);
  two->viewer->Refresh();
  two->viewer->Update();
  pump();
  two->Close(false);
  pump();
  EXPECT_FALSE(two);
}

TEST(ScreenWindows, RefusedPageIsNotShown) {
  one_person p(30000, 16, 24, 16);
  p.pp.gap_w = 30000;
  ped_canvas* pc = new ped_canvas(nullptr, 6, &p.pp, "too wide");
  wxWeakRef<ped_canvas> w(pc);
  {
    error_capture e;
    pc->drawer.output(p.h.t, 0);
    EXPECT_EQ(e.codes(), std::vector<short>{ERR_LIMIT});
  }
  pc->display();
  pump();
  EXPECT_FALSE(w);
}

}  // namespace

// What the X server shows of a window, read back with ImageMagick's import:
// the canvas shows the page from its scroll position on.
namespace {

// The screen as an image; not ok when it cannot be read.
wxImage screenshot() {
  std::string path = testing::TempDir() + "render_screen.bmp";
  std::string cmd = "import -window root bmp3:'" + path + "' 2>/dev/null";
  wxImage img;
  if (std::system(cmd.c_str()) == 0) img.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_BMP);
  std::remove(path.c_str());
  return img;
}

bool dark(const wxImage& img, int x, int y) {
  int grey = (img.GetRed(x, y) * 299 + img.GetGreen(x, y) * 587 + img.GetBlue(x, y) * 114) / 1000;
  return grey < 128;
}

// The pixels of the canvas's visible area that differ from the page at the
// canvas's scroll position; -1 when the screen cannot be read.
long differences(ped_canvas* pc, const wxImage& page) {
  pc->viewer->Refresh();
  pc->viewer->Update();
  pump();
  wxImage screen = screenshot();
  if (!screen.IsOk()) return -1;
  wxPoint origin = pc->viewer->ClientToScreen(wxPoint(0, 0));
  wxSize client = pc->viewer->GetClientSize();
  int vx = 0, vy = 0;
  pc->viewer->GetViewStart(&vx, &vy);
  long diff = 0, seen = 0;
  for (int y = 0; y < client.GetHeight(); y++)
    for (int x = 0; x < client.GetWidth(); x++) {
      int px = x + vx * 20, py = y + vy * 20, sx = origin.x + x, sy = origin.y + y;
      if (px >= page.GetWidth() || py >= page.GetHeight()) continue;
      if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight()) continue;
      seen++;
      if (dark(screen, sx, sy) != dark(page, px, py)) diff++;
    }
  EXPECT_GT(seen, 100 * 100);
  return diff;
}

}  // namespace

TEST(ScreenWindows, ShowThePageFromTheScrollPosition) {
  // A couple and two children with large symbols: a page larger than the
  // window, with fills, hatches and texts.
  family f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}});
  ASSERT_EQ(f.link(), 1);
  f["A"]->diag = 1;
  f["B"]->diag = 4;
  f["C1"]->diag = 102;
  table t(8, 20);
  ASSERT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  pedparms pp;
  pp.sym_w = pp.sym_h = 100;
  char title[] = "Family";
  apply_settings(t, pp, title);
  ped_canvas* pc = new ped_canvas(nullptr, pp.gen_to_print, &pp, "family");
  wxWeakRef<ped_canvas> w(pc);
  pc->drawer.output(t, 0);
  wxImage page = pc->drawer.page_image();
  ASSERT_TRUE(page.IsOk());
  pc->display();
  ASSERT_NE(pc->viewer, nullptr);
  pump();
  wxSize client = pc->viewer->GetClientSize();
  ASSERT_LT(client.GetWidth(), page.GetWidth());
  ASSERT_LT(client.GetHeight(), page.GetHeight());
  long at_origin = differences(pc, page);
  if (at_origin < 0) {
    pc->Close(true);
    pump();
    GTEST_SKIP() << "the screen cannot be read back";
  }
  EXPECT_EQ(at_origin, 0);
  pc->viewer->Scroll(2, 3);
  int vx = 0, vy = 0;
  pc->viewer->GetViewStart(&vx, &vy);
  EXPECT_EQ(vx, 2);
  EXPECT_EQ(vy, 3);
  EXPECT_EQ(differences(pc, page), 0);
  pc->Close(true);
  pump();
  EXPECT_FALSE(w);
  t.clear();
}
