// The program's PostScript pages of the bundled example and of a pedigree
// of every diagnosis class, mark and row kind, in portrait and landscape with
// scales and translations, drawn by the command files that drew the
// reference pages through the library's own context (tests/data/output/
// postscript), and rendered by Ghostscript: the texts where the reference
// has them, the marks where the reference has them (its circles aside) and
// where the renderer's geometry puts them, the bounding box as Ghostscript
// finds it, and no fill leaving its circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../render/ps_render_support.h"
#include "loader.h"
#include "output_support.h"
#include "ps_setup.h"

namespace {

const std::string data_dir = std::string(KINLOOM_TEST_DATA) + "/output";
const std::string reference_dir = data_dir + "/postscript";

struct page_case {
  const char* name;
  std::string dat;        // the pedigree file
  const char* commands;   // the command file, in reference_dir
  int page;               // which of its drawings (from 0)
  const char* reference;  // the reference page, in reference_dir
};

void PrintTo(const page_case& c, std::ostream* os) { *os << c.name; }

// The command file's lines up to its drawing number page (the switches
// before it included): its member line last; *member is that member.
std::string commands_up_to(const std::string& text, int page, std::string* member) {
  std::istringstream in(text);
  std::string line, out;
  int seen = 0;
  while (std::getline(in, line)) {
    out += line + "\n";
    if (line.empty() || line[0] == '-' || line == "EXIT") continue;
    if (seen++ == page) {
      *member = line;
      return out;
    }
  }
  return std::string();
}

// The renderer's calls for the page, measured as PostScript measures.
struct geometry {
  std::vector<std::string> calls;
};

geometry record_page(const std::string& member) {
  geometry g;
  table t(pparms.max_gen, pparms.max_wid);
  for (short i = 0; i < NUM_T_LINES; ++i) t.set_t_line(i, pparms.t_lines[i]);
  t.set_title(pparms.title_str);
  short at = ped.which(member.c_str());
  EXPECT_GE(at, 0);
  if (at < 0) return g;
  EXPECT_EQ(t.sort_table_from(ped.get_anc(at), pparms.extend), 1);
  ps_check::metric_recording rec;
  {
    wx_tre_file dev(&rec, pparms.gen_to_print, &pparms);
    dev.output(t, 0);
  }
  t.clear();
  g.calls = rec.calls;
  return g;
}

// A text call's text and position.
bool text_call(const std::string& call, std::string* text, int* x, int* y) {
  if (call.compare(0, 6, "text '") != 0) return false;
  size_t end = call.rfind("' ");
  *text = call.substr(6, end - 6);
  return std::sscanf(call.c_str() + end + 2, "%d,%d", x, y) == 2;
}

// The distance from (px, py) to the segment (ax, ay)-(bx, by).
double distance_to(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
  double t = l > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l, 0.0, 1.0) : 0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

class postscript_page : public output_test, public testing::WithParamInterface<page_case> {
 protected:
  void SetUp() override {
    output_test::SetUp();
    if (!ps_check::have_gs() || !have_tool("convert")) GTEST_SKIP() << "Ghostscript is not installed";
    const page_case& c = GetParam();
    ASSERT_EQ(loadfile(c.dat.c_str(), ped, 0), 1);
    std::string text = commands_up_to(read_file(reference_dir + "/" + c.commands), c.page, &member_);
    ASSERT_FALSE(text.empty());
    open_commands(text);
    run_commands();
    ASSERT_EQ(jterror.stat(), 0);
    page_file_ = path(c.reference);
    ASSERT_TRUE(file_exists(page_file_));
    reference_file_ = reference_dir + "/" + c.reference;
    page_ = ps_file_page(the_ps_setup);
    geometry_ = record_page(member_);
    ASSERT_FALSE(geometry_.calls.empty());
  }

  // The boxes of the circles (renderer units: x, y, w, h).
  std::vector<std::vector<int>> circles() const {
    std::vector<std::vector<int>> out;
    for (const std::string& call : geometry_.calls)
      if (call.compare(0, 7, "ellipse") == 0) out.push_back(ps_check::numbers_of(call));
    return out;
  }

  std::string member_, page_file_, reference_file_;
  ps_page page_;
  geometry geometry_;
};

// The texts come out where the reference has them, as txtwrite reads them:
// the same characters at the same points.
TEST_P(postscript_page, texts_as_in_the_reference) {
  std::string now = ps_check::txtwrite(page_file_);
  std::string then = ps_check::txtwrite(reference_file_);
  ASSERT_NE(now.find("<span"), std::string::npos) << now;
  EXPECT_EQ(now, then);
}

// Every text where the renderer put it: its baseline starts 12 units below
// the text's top (the URW font has no descent); the title as written.
TEST_P(postscript_page, texts_where_the_geometry_puts_them) {
  std::vector<ps_check::span> spans = ps_check::spans(ps_check::txtwrite(page_file_));
  ps_check::page_map map(page_, 72);
  int texts = 0;
  for (const std::string& call : geometry_.calls) {
    std::string text;
    int x, y;
    if (!text_call(call, &text, &x, &y) || text.empty()) continue;  // an empty title draws nothing
    ++texts;
    int tx, ty;
    map.text_point(x, y + 12 - roman_metrics().descent(), &tx, &ty);
    bool found = false;
    for (const ps_check::span& s : spans) found = found || (std::abs(s.x0 - tx) <= 1 && std::abs(s.y0 - ty) <= 1);
    EXPECT_TRUE(found) << call << " expected at " << tx << "," << ty;
  }
  EXPECT_GT(texts, 20);
  if (pparms.title_str[0]) {
    bool title = false;
    for (const ps_check::span& s : spans) title = title || s.text == "Features (Gr\xc3\xb6\xc3\x9f" "e) a\\b \xc3\xa9";
    EXPECT_TRUE(title);
    EXPECT_NE(read_file(page_file_).find("(Features \\(Gr\\366\\337e\\) a\\\\b \\351) "), std::string::npos);
  }
}

// Lines, polygons and circles where the renderer put them: black at every
// line's middle, every polygon's corner and every circle's four extremes.
TEST_P(postscript_page, marks_where_the_geometry_puts_them) {
  const int dpi = 300;
  ps_check::bitmap img;
  ASSERT_TRUE(ps_check::render(page_file_, dpi, &img));
  ps_check::page_map map(page_, dpi);
  int checked = 0;
  auto expect_black = [&](int x, int y, const std::string& call) {
    double px, py;
    map.pixel(x, y, &px, &py);
    ++checked;
    EXPECT_TRUE(img.black_near(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), 2))
        << call << " at " << x << "," << y;
  };
  for (const std::string& call : geometry_.calls) {
    std::vector<int> v = ps_check::numbers_of(call);
    if (call.compare(0, 5, "line ") == 0 && v.size() == 4) {
      // The middle of the line as the page draws it: between its device ends.
      double ax, ay, bx, by;
      map.pixel(v[0], v[1], &ax, &ay);
      map.pixel(v[2], v[3], &bx, &by);
      ++checked;
      EXPECT_TRUE(img.black_near(static_cast<int>(std::lround((ax + bx) / 2)),
                                 static_cast<int>(std::lround((ay + by) / 2)), 2))
          << call;
    } else if (call.compare(0, 7, "polygon") == 0) {
      for (size_t i = 0; i + 1 < v.size(); i += 2) expect_black(v[i], v[i + 1], call);
    } else if (call.compare(0, 7, "ellipse") == 0 && v.size() == 4) {
      double x0, y0, x1, y1;
      map.pixel(v[0], v[1], &x0, &y0);
      map.pixel(v[0] + v[2], v[1] + v[3], &x1, &y1);
      double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      for (auto [px, py] : {std::make_pair(x0, cy), std::make_pair(x1, cy), std::make_pair(cx, y0), std::make_pair(cx, y1)}) {
        ++checked;
        EXPECT_TRUE(img.black_near(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), 2)) << call;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// The page as the reference renders (within two pixels at 150 dpi), its
// circles aside: the library drew those smaller than their box and the
// half fill as a half-disc rising above them.
TEST_P(postscript_page, marks_as_in_the_reference_but_the_circles) {
  const int dpi = 150;
  ps_check::bitmap now, then;
  ASSERT_TRUE(ps_check::render(page_file_, dpi, &now));
  ASSERT_TRUE(ps_check::render(reference_file_, dpi, &then));
  ASSERT_EQ(now.w, then.w);
  ASSERT_EQ(now.h, then.h);
  ps_check::page_map map(page_, dpi);
  // The circles' regions in pixels: their box, the old half-disc above it.
  std::vector<std::vector<double>> aside;
  for (const std::vector<int>& b : circles()) {
    int rise = b[2] - b[2] / 2 + 1;
    double ax, ay, bx, by;
    map.pixel(b[0] - 1, b[1] - rise, &ax, &ay);
    map.pixel(b[0] + b[2] + 1, b[1] + b[3] + 1, &bx, &by);
    aside.push_back({std::min(ax, bx) - 3, std::min(ay, by) - 3, std::max(ax, bx) + 3, std::max(ay, by) + 3});
  }
  auto set_aside = [&](int x, int y) {
    for (const auto& r : aside)
      if (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]) return true;
    return false;
  };
  int compared = 0, only_now = 0, only_then = 0;
  for (int y = 0; y < now.h; ++y)
    for (int x = 0; x < now.w; ++x) {
      bool a = now.black(x, y), b = then.black(x, y);
      if ((!a && !b) || set_aside(x, y)) continue;
      ++compared;
      if (a && !then.black_near(x, y, 2)) ++only_now;
      if (b && !now.black_near(x, y, 2)) ++only_then;
    }
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(only_now, 0);
  EXPECT_EQ(only_then, 0);
}

// Ghostscript's box of the marks lies on the page and agrees with the
// page's own bounding box comment.
TEST_P(postscript_page, bounding_box_agrees_with_ghostscript) {
  ps_box b = postscript_bbox(page_file_);
  ASSERT_TRUE(b.ok) << b.gs_output;
  EXPECT_GE(b.x0, 0);
  EXPECT_GE(b.y0, 0);
  EXPECT_LE(b.x1, 595.3);
  EXPECT_LE(b.y1, 841.9);
  std::string ps = read_file(page_file_);
  double h[4];
  const char* bb = std::strstr(ps.c_str(), "\n%%BoundingBox: ");
  ASSERT_NE(bb, nullptr);
  ASSERT_EQ(std::sscanf(bb, "\n%%%%BoundingBox: %lf %lf %lf %lf", &h[0], &h[1], &h[2], &h[3]), 4);
  double g[4] = {b.x0, b.y0, b.x1, b.y1};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], h[k], 1.5) << "side " << k;
  EXPECT_LE(h[0], g[0] + 0.01);
  EXPECT_LE(h[1], g[1] + 0.01);
  EXPECT_GE(h[2], g[2] - 0.01);
  EXPECT_GE(h[3], g[3] - 0.01);
  EXPECT_NE(ps.find(page_.landscape ? "\n%%Orientation: Landscape\n" : "\n%%Orientation: Portrait\n"), std::string::npos);
}

// At 600 dpi, just outside every circle's outline the page is white: no
// hatch line, half fill or dot leaves its circle. Places where other marks
// meet the circle (lines ending at it, the deceased stroke, texts) are left
// out; hatch lines are those drawn after the circle with both ends in its
// box.
TEST_P(postscript_page, fills_stay_inside_their_circles) {
  const int dpi = 600;
  ps_check::bitmap img;
  ASSERT_TRUE(ps_check::render(page_file_, dpi, &img));
  ps_check::page_map map(page_, dpi);
  const double half_pen = 6.25 * page_.x_scale / 2;
  // The other marks, in pixels: segments (polygon edges too) and text boxes.
  struct seg {
    double ax, ay, bx, by;
  };
  std::vector<seg> others;
  std::vector<std::vector<double>> text_boxes;
  const std::vector<std::string>& calls = geometry_.calls;
  std::vector<bool> hatch(calls.size(), false);
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].compare(0, 7, "ellipse") != 0) continue;
    std::vector<int> b = ps_check::numbers_of(calls[i]);
    for (size_t j = i + 1; j < calls.size() && calls[j].compare(0, 5, "line ") == 0; ++j) {
      std::vector<int> v = ps_check::numbers_of(calls[j]);
      auto in = [&](int x, int y) { return x >= b[0] && x <= b[0] + b[2] && y >= b[1] && y <= b[1] + b[3]; };
      hatch[j] = in(v[0], v[1]) && in(v[2], v[3]);
    }
  }
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    std::vector<int> v = ps_check::numbers_of(call);
    auto add = [&](int x1, int y1, int x2, int y2) {
      seg s;
      map.pixel(x1, y1, &s.ax, &s.ay);
      map.pixel(x2, y2, &s.bx, &s.by);
      others.push_back(s);
    };
    std::string text;
    int x, y;
    if (call.compare(0, 5, "line ") == 0 && !hatch[i]) {
      add(v[0], v[1], v[2], v[3]);
    } else if (call.compare(0, 7, "polygon") == 0) {
      for (size_t k = 0; k + 1 < v.size(); k += 2)
        add(v[k], v[k + 1], v[(k + 2) % v.size()], v[(k + 3) % v.size()]);
    } else if (text_call(call, &text, &x, &y)) {
      double ax, ay, bx, by;
      map.pixel(x, y, &ax, &ay);
      map.pixel(x + roman_metrics().measure_width(text.data(), text.size()) + 4, y + 18, &bx, &by);
      text_boxes.push_back({std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)});
    }
  }
  int circles_checked = 0, samples = 0;
  for (const std::vector<int>& b : circles()) {
    double x0, y0, x1, y1;
    map.pixel(b[0], b[1], &x0, &y0);
    map.pixel(b[0] + b[2], b[1] + b[3], &x1, &y1);
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = std::fabs(x1 - x0) / 2, ry = std::fabs(y1 - y0) / 2;
    ++circles_checked;
    int black = 0;
    for (int deg = 0; deg < 360; ++deg) {
      double a = deg * 3.14159265358979 / 180, ca = std::cos(a), sa = std::sin(a);
      double nx = ca / rx, ny = sa / ry, nl = std::hypot(nx, ny);
      double d = half_pen + 2.5;
      double px = cx + rx * ca + nx / nl * d, py = cy + ry * sa + ny / nl * d;
      bool near_other = false;
      for (const seg& s : others) near_other = near_other || distance_to(px, py, s.ax, s.ay, s.bx, s.by) < half_pen + 4;
      for (const auto& t : text_boxes) near_other = near_other || (px >= t[0] && px <= t[2] && py >= t[1] && py <= t[3]);
      if (near_other) continue;
      ++samples;
      if (img.black(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) ++black;
    }
    EXPECT_EQ(black, 0) << "circle at " << b[0] << "," << b[1];
  }
  EXPECT_GT(circles_checked, 3);
  EXPECT_GT(samples, 200 * circles_checked);
}

const std::string example = std::string(KINLOOM_SOURCE_DIR) + "/examples/family.dat";

INSTANTIATE_TEST_SUITE_P(
    pages, postscript_page,
    testing::Values(page_case{"example_portrait", example, "family.inp", 0, "family_portrait.ps"},
                    page_case{"example_landscape_scaled_moved", example, "family.inp", 1, "family_landscape.ps"},
                    page_case{"features_portrait_scaled_moved", data_dir + "/features.dat", "features.inp", 0,
                              "features_portrait.ps"},
                    page_case{"features_landscape_scaled_moved", data_dir + "/features.dat", "features.inp", 1,
                              "features_landscape.ps"}),
    [](const testing::TestParamInfo<page_case>& i) { return std::string(i.param.name); });

}  // namespace
