// The hatch routine: families of lines clipped to squares, diamonds and
// ellipses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hatch.h"

namespace {

const device_point SQUARE[4] = {{0, 24}, {24, 24}, {24, 0}, {0, 0}};
const device_point DIAMOND[4] = {{0, 12}, {12, 0}, {24, 12}, {12, 24}};

TEST(Hatch, OnlyShadesThreeToEightAreHatches) {
  for (int shade : {-5, 0, 1, 2, 9, 20, 23, 99, 103})
    EXPECT_TRUE(hatch_polygon(shade, 4, SQUARE).empty()) << shade;
  for (int shade = 3; shade <= 8; shade++) {
    EXPECT_FALSE(hatch_polygon(shade, 4, SQUARE).empty()) << shade;
    EXPECT_FALSE(hatch_polygon(shade, 4, DIAMOND).empty()) << shade;
    EXPECT_FALSE(hatch_ellipse(shade, 0, 0, 24, 23).empty()) << shade;
  }
}

TEST(Hatch, DegenerateShapesHaveNoLines) {
  const device_point flat[4] = {{0, 5}, {24, 5}, {24, 5}, {0, 5}};
  EXPECT_TRUE(hatch_polygon(7, 4, flat).empty());
  EXPECT_TRUE(hatch_polygon(7, 2, SQUARE).empty());
  EXPECT_TRUE(hatch_polygon(7, 4, nullptr).empty());
  EXPECT_TRUE(hatch_ellipse(7, 0, 0, 0, 10).empty());
  EXPECT_TRUE(hatch_ellipse(7, 0, 0, 10, -1).empty());
}

// Horizontal lines a sixth of the side apart, centred, none on the outline.
TEST(Hatch, HorizontalLinesInASquare) {
  std::vector<hatch_segment> s = hatch_polygon(7, 4, SQUARE);
  ASSERT_EQ(s.size(), 5u);
  for (size_t i = 0; i < s.size(); i++) {
    int y = 4 + 4 * static_cast<int>(i);
    EXPECT_EQ(s[i].y1, y);
    EXPECT_EQ(s[i].y2, y);
    EXPECT_EQ(std::min(s[i].x1, s[i].x2), 0);
    EXPECT_EQ(std::max(s[i].x1, s[i].x2), 24);
  }
}

TEST(Hatch, SpacingGrowsWithTheShape) {
  const device_point big[4] = {{0, 60}, {60, 60}, {60, 0}, {0, 0}};
  std::vector<hatch_segment> s = hatch_polygon(8, 4, big);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[1].x1 - s[0].x1, 10);
  // A small shape keeps lines 3 units apart.
  const device_point tiny[4] = {{0, 9}, {9, 9}, {9, 0}, {0, 0}};
  std::vector<hatch_segment> t = hatch_polygon(8, 4, tiny);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[1].x1 - t[0].x1, 3);
}

// Every end of every line lies inside (or on) the shape.
TEST(Hatch, LinesStayInsideTheDiamond) {
  for (int shade = 3; shade <= 8; shade++)
    for (const hatch_segment& g : hatch_polygon(shade, 4, DIAMOND))
      for (auto p : {std::make_pair(g.x1, g.y1), std::make_pair(g.x2, g.y2)})
        EXPECT_LE(std::abs(p.first - 12) + std::abs(p.second - 12), 12 + 1) << shade;
}

TEST(Hatch, LinesStayInsideTheEllipse) {
  for (int shade = 3; shade <= 8; shade++) {
    std::vector<hatch_segment> s = hatch_ellipse(shade, 10, 20, 40, 30);
    EXPECT_GE(s.size(), 4u) << shade;
    for (const hatch_segment& g : s)
      for (auto p : {std::make_pair(g.x1, g.y1), std::make_pair(g.x2, g.y2)}) {
        double u = (p.first - 30) / 20.5, v = (p.second - 35) / 15.5;
        EXPECT_LE(u * u + v * v, 1.0) << shade << " " << p.first << "," << p.second;
      }
  }
}

// Cross-hatches are the two single families together.
TEST(Hatch, CrossHatchesCombineTheirFamilies) {
  EXPECT_EQ(hatch_polygon(4, 4, SQUARE).size(),
            hatch_polygon(3, 4, SQUARE).size() + hatch_polygon(5, 4, SQUARE).size());
  EXPECT_EQ(hatch_polygon(6, 4, SQUARE).size(),
            hatch_polygon(7, 4, SQUARE).size() + hatch_polygon(8, 4, SQUARE).size());
  // The two diagonals are mirror images.
  EXPECT_EQ(hatch_polygon(3, 4, SQUARE).size(), hatch_polygon(5, 4, SQUARE).size());
}

// A diagonal through the corners of the square is kept; lines that only
// touch a corner are not.
TEST(Hatch, DiagonalsOfTheSquare) {
  std::vector<hatch_segment> s = hatch_polygon(3, 4, SQUARE);
  bool corner_to_corner = false;
  for (const hatch_segment& g : s) {
    EXPECT_FALSE(g.x1 == g.x2 && g.y1 == g.y2);
    if ((g.x1 == 0 && g.y1 == 24 && g.x2 == 24 && g.y2 == 0) || (g.x1 == 24 && g.y1 == 0 && g.x2 == 0 && g.y2 == 24))
      corner_to_corner = true;
  }
  EXPECT_TRUE(corner_to_corner);
}

}  // namespace
