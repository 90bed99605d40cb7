// The placement's score kept step by step against the score taken afresh
// over every placed pair: the same float, bit for bit, after every step of
// whole runs, blocked steps and trip sets' stargates included.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "mapnet.h"
#include "screen.h"

using namespace xyforge;

namespace {

class ScoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vidinit(); }
  static void TearDownTestSuite() { closegraph(); }
};

struct score_run {
  const char *what;
  std::vector<mat_pairs> lists;
  int depth;
};

// Bits, not values: a kept figure that rounds differently is a fault even
// where it prints the same.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST_F(ScoreTest, KeptScoreIsTheFreshScoreAfterEveryStep) {
  const score_run runs[] = {
      {"random cities", mat_lists(net_points(120, 5000, 11), 12), 12},
      {"a jittered grid", mat_lists(net_grid(12, 9, 1000, 300, 4), 10), 10},
      {"few neighbours, some steps blocked", mat_lists(net_points(60, 3000, 7), 4), 4},
  };
  for (const score_run &r : runs) {
    SCOPED_TRACE(r.what);
    net_load(r.lists, r.depth);
    con_reset(SCR_CAPTURE, -1);
    nopause = 1;
    batch = 1;
    place_first3();
    score_start();
    float kept = score;
    getscore();
    ASSERT_EQ(bits(kept), bits(score)) << "after the first three";
    int steps = 0, blocked = 0;
    while (nmapped < ncity) {
      citytype *c = place_choose();
      if (!c) break;
      if (!place_step(c)) ++blocked;
      kept = score;
      getscore();
      ASSERT_EQ(bits(kept), bits(score)) << "step " << steps << ", " << nmapped << " placed";
      ++steps;
    }
    EXPECT_GT(steps, 10);
    EXPECT_GT(score, 0.0f);
    if (r.depth == 4) {
      EXPECT_GT(blocked, 0);
    }
  }
  nopause = 0;
  batch = 0;
}

}  // namespace
