// The map's bounding box, screen positions and redraw marks.
#include <gtest/gtest.h>

#include <ostream>

#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "mapnet.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

// net_load zeroes mapped, vx and vy for every slot and sets ncity to the number of points, so this
// has to run before a test marks cities as placed. With depth 0 and empty lists the cities have
// positions but no neighbours.
void put_cities(const std::vector<mat_point> &at) {
  net_load(std::vector<mat_pairs>(at.size()), 0);
  for (size_t j = 0; j < at.size(); j++) {
    vx[j] = static_cast<float>(at[j].first);
    vy[j] = static_cast<float>(at[j].second);
  }
}

struct box_case {
  const char *what;
  std::vector<mat_point> at;
  int xlo, xhi, ylo, yhi;
};
void PrintTo(const box_case &c, std::ostream *os) { *os << c.what; }

class MinmaxTest : public ::testing::TestWithParam<box_case> {
 protected:
  // The screen size is set by hand, so the scaling is checked without opening the graphics screen.
  // 639 less two margins of 20 gives the 599 used below, and 479 gives 439.
  void SetUp() override {
    maxx = 639;
    maxy = 479;
  }
};

TEST_P(MinmaxTest, TruncatesTowardZeroAndScalesToTheMargins) {
  const box_case &c = GetParam();
  put_cities(c.at);
  minmax();
  EXPECT_EQ(xmin, c.xlo);
  EXPECT_EQ(xmax, c.xhi);
  EXPECT_EQ(ymin, c.ylo);
  EXPECT_EQ(ymax, c.yhi);
  int xext = c.xhi - c.xlo, yext = c.yhi - c.ylo;
  // An extent of 0 is replaced by 1 as the divisor, so the factor is then the full 599 or 439. For
  // X from -3 to 10 it is 599 / 13, about 46.08.
  EXPECT_DOUBLE_EQ(xf, 599.0 / (xext ? xext : 1));
  EXPECT_DOUBLE_EQ(yf, 439.0 / (yext ? yext : 1));
  // The truncated box corners land exactly on the 20-pixel margins.
  EXPECT_EQ(vdx(xmin), 20);
  EXPECT_EQ(vdy(ymin), 459);
  // With zero extent both corners are one value and land on the same margin, so the opposite
  // margin is checked only for a real extent.
  if (xext) {
    EXPECT_EQ(vdx(xmax), 619);
  }
  if (yext) {
    EXPECT_EQ(vdy(ymax), 20);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MinmaxTest,
    ::testing::Values(
        box_case{"negative minima", {{-3.7, 0}, {10.2, 5.9}, {0, -0.5}}, -3, 10, 0, 5},
        box_case{
            "unplaced cities at the origin count", {{100, 50}, {300.9, 80}, {0, 0}}, 0, 300, 0, 80},
        box_case{"zero extent in Y", {{0, 0}, {1, 0}, {0.5f, 0.87f}}, 0, 1, 0, 0},
        box_case{"zero extent in X and Y", {{0, 0}, {0.4f, 0.3f}, {-0.9f, 0.87f}}, 0, 0, 0, 0},
        box_case{"all negative", {{-250.5, -90}, {-20, -10.99}, {-100, -50}}, -250, -20, -90, -10}),
    [](const auto &tp) {
      // GoogleTest accepts only letters, digits and underscores here, so the spaces of each
      // description are replaced.
      std::string n = tp.param.what;
      for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Vdx, CityLeftOfTruncatedMinimumFallsInsideTheMargin) {
  maxx = 639;
  maxy = 479;
  put_cities({{-3.7, 0}, {10, 0}});
  minmax();
  // (-3.7 - -3) * 599 / 13 = -32.25 pixels from the margin.
  EXPECT_EQ(vdx(-3.7f), 20 - 32);
  // Map Y grows upwards: a larger Y is a smaller row.
  put_cities({{0, 0}, {0, 100}});
  minmax();
  EXPECT_EQ(vdy(25), 459 - 110);  // 25 * 4.39 = 109.75
  EXPECT_LT(vdy(100), vdy(0));
}

class NewdxyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vidinit(); }
  static void TearDownTestSuite() { closegraph(); }
  void SetUp() override {
    cleardevice();
    put_cities({{0, 0}, {100, 0}, {50, 80}, {20, 80}});
    mapped[0] = mapped[1] = mapped[2] = 1;  // city 3 unplaced
    lastchosen = 0;
  }
};

TEST_F(NewdxyTest, DrawsPlacedCitiesWithTheChosenOneInYellow) {
  newdxy(1);
  EXPECT_EQ(getpixel(dx[1], dy[1]), YELLOW);
  EXPECT_EQ(getpixel(dx[1] + 2, dy[1]), YELLOW);
  for (int j : {0, 2}) {
    EXPECT_EQ(getpixel(dx[j] - 1, dy[j] - 1), WHITE) << j;
    EXPECT_EQ(getpixel(dx[j] + 1, dy[j] + 1), WHITE) << j;
    EXPECT_EQ(getpixel(dx[j], dy[j]), BLACK) << j;  // an outline only
    EXPECT_EQ(lastdx[j], dx[j]);
    EXPECT_EQ(lastdy[j], dy[j]);
  }
  // The box runs from 0 to 100 and from 0 to 80, which puts city 0 in the lower left corner, city
  // 1 on the right margin and city 2 on the top one.
  EXPECT_EQ(dx[0], 20);
  EXPECT_EQ(dy[0], maxy - 20);
  EXPECT_EQ(dx[1], maxx - 20);
  EXPECT_EQ(dy[2], 20);
  EXPECT_EQ(lastchosen, 1);
}

TEST_F(NewdxyTest, RedrawWithoutChoiceErasesTheYellowDisc) {
  newdxy(1);
  int x = dx[1], y = dy[1];
  // No coordinate has changed, so x and y still name the centre of city 1. The old disc must be
  // gone there, with the plain white outline in its place.
  newdxy(-1);
  EXPECT_EQ(getpixel(x, y), BLACK);
  EXPECT_EQ(getpixel(x + 2, y), BLACK);
  EXPECT_EQ(getpixel(x - 1, y - 1), WHITE);
  EXPECT_EQ(lastchosen, -1);
}

TEST_F(NewdxyTest, EraseLeavesNoMarkWhereACityWas) {
  newdxy(-1);
  int x = dx[2], y = dy[2];
  // Without city 3 at Y 80 the box would shrink to 40 and city 2 would stay on row 20, leaving no
  // old spot to check.
  vy[2] = 40;  // moves down the screen; city 3 holds the box
  newdxy(-1);
  EXPECT_NE(dy[2], y);
  EXPECT_EQ(getpixel(x - 1, y - 1), BLACK);
  EXPECT_EQ(getpixel(dx[2] - 1, dy[2] - 1), WHITE);
}

TEST_F(NewdxyTest, UnplacedCityIsNotDrawn) {
  newdxy(-1);
  // City 3 would sit at (20, 80) in map units; nothing is drawn around it.
  int x = vdx(20), y = vdy(80);
  // A placed city would show white at the corners of this three by three block.
  for (int ddx = -1; ddx <= 1; ddx++)
    for (int ddy = -1; ddy <= 1; ddy++) EXPECT_EQ(getpixel(x + ddx, y + ddy), BLACK);
}

}  // namespace
