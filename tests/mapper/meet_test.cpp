// The mapper and the tour library in one program: each keeps its own span,
// score and mapped, so a program can draw a recorded tour on a mapped set.
#include <gtest/gtest.h>

#include "mapnet.h"
#include "tsubsgfx.h"
#include "xyforge.h"

namespace {

// Cities 1 and 2 list each other; city 3 lists 1 (distance 30), which does
// not list it back.  The mapper asks only the first city's list; the tour
// library asks the other list too.
void three_cities() { net_load({{{2, 10}, {3, 20}}, {{1, 10}, {3, 25}}, {{1, 30}, {2, 25}}}, 2); }

TEST(MapperAndTours, EachKeepsItsOwnSpan) {
  net_load({{{2, 10}}, {{1, 10}}, {{1, 30}}}, 1);
  EXPECT_EQ(xyforge::span(citz[0], citz[2]), -1);
  EXPECT_EQ(::span(citz[0], citz[2]), 30);
  EXPECT_EQ(xyforge::span(citz[2], citz[0]), 30);
  EXPECT_EQ(::span(citz[2], citz[0]), 30);
  three_cities();
  EXPECT_EQ(xyforge::span(citz[0], citz[1]), ::span(citz[0], citz[1]));
}

TEST(MapperAndTours, EachKeepsItsOwnScoreAndMapped) {
  three_cities();
  ::score = 42.5f;
  ::mapped[1] = 7;
  xyforge::score = 3.25f;
  xyforge::mapped[1] = 1;
  EXPECT_EQ(::score, 42.5f);
  EXPECT_EQ(::mapped[1], 7);
  EXPECT_NE(static_cast<const void *>(&::mapped), static_cast<const void *>(&xyforge::mapped));
}

}  // namespace
