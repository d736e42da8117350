// The bitmap renderer under the GUI library: pixels of the page, the one-bit
// BMP file, and pages that cannot be bitmaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "error_capture.h"
#include "render_support.h"
#include "wxmem_tre_file.h"

namespace {

// The couple A + B with children C1 and C2, laid out.
struct small_family {
  small_family() : f({{"A", 'M', "", ""}, {"B", 'F', "", ""}, {"C1", 'M', "A", "B"}, {"C2", 'F', "A", "B"}}), t(8, 20) {
    EXPECT_EQ(f.link(), 1);
    EXPECT_EQ(t.sort_table_from(f.root("A"), 0), 1);
  }
  ~small_family() { t.clear(); }
  family f;
  table t;
};

// The output of a shell command.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char b[512];
  while (std::fgets(b, sizeof b, p)) out += b;
  pclose(p);
  return out;
}

TEST(BitmapOutput, SmallFamilyIsWrittenAsOneBitBmp) {
  small_family k;
  pedparms pp;
  apply_settings(k.t, pp, nullptr);
  wxMemoryDC dc;
  wxmem_tre_file dev(&dc, pp.gen_to_print, &pp);
  EXPECT_EQ(dev.output(k.t, 0), 1);
  ASSERT_NE(dev.get_bitmap(), nullptr);
  std::string path = testing::TempDir() + "render_small.bmp";
  ASSERT_EQ(dev.save_bmp(path.c_str()), 1);
  std::string id = run("identify -format '%w %h %z %[type]' '" + path + "' 2>&1");
  EXPECT_EQ(id, std::to_string(dev.get_max_width()) + " " + std::to_string(dev.get_max_height()) +
                    " 1 Bilevel");
  std::remove(path.c_str());
}

}  // namespace
