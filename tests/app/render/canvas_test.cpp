// The screen window: size hints, scroll units and the copied region from
// the measured page, painting, and several windows that close on their own.
#include <gtest/gtest.h>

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
