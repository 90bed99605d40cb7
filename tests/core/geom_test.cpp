// Circle intersection and polar form.
#include <gtest/gtest.h>

#include <cmath>

#include "core.h"

// Each row gives two circles, the number of points expected and their coordinates. In the first,
// radius 5 about (0,0) and (8,0), they cross at x = 4, y = ±sqrt(25 - 16) = ±3.
TEST(Geom, Xcir2Table) {
  struct {
    float x1, y1, r1, x2, y2, r2;
    int result;
    float s1, s2, s3, s4;
  } cases[] = {
      {0, 0, 5, 8, 0, 5, 2, 4, 3, 4, -3},  // same y: larger y first
      {0, 0, 5, 0, 8, 5, 2, 3, 4, -3, 4},  // same x
      {0, 0, 5, 6, 8, 5, 1, 3, 4, 3, 4},   // touching
      {0, 0, 5, 4, 4, 5, 2, 4.9155f, -0.9155f, -0.9155f, 4.9155f},
      {0, 0, 1, 10, 0, 1, 0, 0, 0, 0, 0},  // apart
      {0, 0, -1, 1, 0, 1, 0, 0, 0, 0, 0},  // negative radius
      {2, 3, 4, 2, 3, 4, 0, 0, 0, 0, 0},   // one centre
      {1, 1, 2, 1, 1, 7, 0, 0, 0, 0, 0},
      {0, 0, 0, 3, 0, 3, 1, 0, 0, 0, 0},  // zero radius on the other circle
  };
  for (auto &c : cases) {
    // Preset to 9, so the rows with result 0 pass only if xcir2 writes zeros to the outputs.
    float s[4] = {9, 9, 9, 9};
    int got = xcir2(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, &s[0], &s[1], &s[2], &s[3]);
    EXPECT_EQ(got, c.result) << c.x1 << "," << c.y1 << " r" << c.r1 << " / " << c.x2 << "," << c.y2;
    float want[4] = {c.s1, c.s2, c.s3, c.s4};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], want[i], 1e-4) << "output " << i;
  }
}

TEST(Geom, FtopolTable) {
  struct {
    float ox, oy, x, y, r;
    // Angles run from 0 up to a full turn, so straight down is three quarters of it, not negative.
    // The table's 6.283185312 differs from 2*M_PI by about 5e-9, more than the tolerance of 1e-9,
    // so the two cannot be swapped.
    double ang;
  } cases[] = {
      {0, 0, 0, -1, 1, 6.283185312 - M_PI / 2}, {0, 0, 0, 0, 0, 0}, {0, 0, -1, 0, 1, M_PI},
      {1, 1, 4, 5, 5, std::atan2(4.0, 3.0)},    {5, 5, 5, 5, 0, 0},
  };
  for (auto &c : cases) {
    float r = -1;
    double ang = -1;
    ftopol(c.ox, c.oy, c.x, c.y, &r, &ang);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_NEAR(ang, c.ang, 1e-9) << c.x << "," << c.y;
  }
}
