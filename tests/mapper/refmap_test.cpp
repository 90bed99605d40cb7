// The refinement's glue in the mapper: the core's error is the mapper's
// score, and blocked cities are placed by the refinement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "keys.h"
#include "mapnet.h"
#include "refine.h"
#include "screen.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

class RefmapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vidinit(); }
  static void TearDownTestSuite() { closegraph(); }
  void TearDown() override {
    refswi = 0;
    key_reset();
  }
  // The network's lists as the core reads them.
  static void lists(std::vector<int> &nbr, std::vector<int> &dist) {
    for (int j = 0; j < ncity; j++)
      for (int k = 0; k < depth; k++) {
        nbr.push_back(citz[j]->nz[k]->cid);
        dist.push_back(diz[j][k]);
      }
  }
};

TEST_F(RefmapTest, CoreErrorIsTheMapperScore) {
  net_load(mat_lists(net_grid(8, 5, 1500, 400, 5), 10), 10);
  con_reset(SCR_CAPTURE, -1);
  place_first3();
  place_loop();
  ASSERT_EQ(nmapped, 40);
  getscore();
  std::vector<int> nbr, dist;
  lists(nbr, dist);
  // The same float, bit for bit, so the figure shown is the figure compared.
  EXPECT_EQ(refine_error(ncity, depth, nbr.data(), dist.data(), vx, vy), score);
  EXPECT_GT(score, 0.01f);
}

TEST_F(RefmapTest, BlockedCityPlacedByTheRefinement) {
  // City 4 keeps only cities 1 and 2: the greedy cannot tell its two spots apart.
  net_load(mat_lists({{0, 0}, {30, 0}, {0, 40}, {15, -60}}, 2), 2);
  refswi = 1;
  key_script(" ", 1);  // the key of the "Blocked!" pause
  con_reset(SCR_CAPTURE, -1);
  place_first3();
  place_loop();
  EXPECT_EQ(nmapped, 3);
  refmap();
  EXPECT_EQ(nmapped, 4);
  for (int j = 0; j < 4; j++) EXPECT_EQ(mapped[j], 1) << j;
  EXPECT_LT(score, 1e-3f);
  // Turned as the greedy started: its first city at the origin, its second on +X.
  EXPECT_NEAR(vx[firstz[0]], 0, 1e-3);
  EXPECT_NEAR(vy[firstz[0]], 0, 1e-3);
  EXPECT_NEAR(vy[firstz[1]], 0, 1e-3);
  EXPECT_GT(vx[firstz[1]], 0);
  EXPECT_GE(vy[firstz[2]], 0);
  const std::string shown = scr_captured();
  EXPECT_NE(shown.find("Blocked!  Skipping ahead to try next city.  Press key"), std::string::npos);
  EXPECT_NE(shown.find("Refining map ... 100.000% Success"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Unable to place"), std::string::npos);
}

}  // namespace
