// Polar form, turning the map, the rotation dialogue's keys and the final
// shift, and the coordinate file's failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "files.h"
#include "gfx.h"
#include "keys.h"
#include "mapnet.h"
#include "screen.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

// x and y are offsets from the centre the test passes to rtopol; r and a are the distance and
// angle expected for them.
struct polar_case {
  float x, y;
  float r;
  double a;
};

TEST(Rtopol, DistanceAndAngleInZeroToTwoPi) {
  // Negative angles are brought into range by adding 6.283185312, not 2 * pi. The two differ by
  // about 5e-9, more than the 1e-9 tolerance below, so the expected values need the same literal.
  // For (0, -1), -pi/2 becomes about 4.712388985.
  const polar_case cases[] = {
      {0, -1, 1, 6.283185312 - std::numbers::pi / 2},
      {0, 0, 0, 0},
      {-1, 0, 1, std::numbers::pi},
      {3, 4, 5, std::atan2(4.0, 3.0)},
      {-2, -2, std::sqrt(8.0f), 6.283185312 - 3 * std::numbers::pi / 4},
  };
  for (const polar_case &c : cases) {
    // Both results start at -1, which no case expects, so an output left unwritten fails even for
    // the zero offset.
    float r = -1;
    double a = -1;
    rtopol(1, 1, c.x + 1, c.y + 1, &r, &a);  // about an origin other than (0, 0)
    EXPECT_FLOAT_EQ(r, c.r) << c.x << "," << c.y;
    EXPECT_NEAR(a, c.a, 1e-9) << c.x << "," << c.y;
  }
}

// A small map on the graphics screen, for the turns and the dialogue.
class TurnTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vidinit(); }
  static void TearDownTestSuite() { closegraph(); }
  void SetUp() override {
    net_load(std::vector<mat_pairs>(4), 0);
    const float at[4][2] = {{0, 0}, {300, 0}, {310, 220}, {-3.7f, 150}};
    for (int j = 0; j < 4; j++) {
      vx[j] = at[j][0];
      vy[j] = at[j][1];
      mapped[j] = 1;
    }
    // The dialogue shows 100 less this error, hence the 87.500% looked for below.
    score = 12.5f;
    cleardevice();
    newdxy(-1);
  }
  static double dist(int a, int b) { return std::hypot(vx[a] - vx[b], vy[a] - vy[b]); }
  // Differences of this angle can be taken directly: cities 0 and 1 start at angle 0 and turn by a
  // degree or so, far from the jump at pi.
  static double dir(int a, int b) { return std::atan2(vy[b] - vy[a], vx[b] - vx[a]); }
};

TEST_F(TurnTest, OneDegreeAboutTheTruncatedMeanCentredOnTheOrigin) {
  double d01 = dist(0, 1), d23 = dist(2, 3), a01 = dir(0, 1);
  // Mean (151.575, 92.5) truncates to (151, 92); city 0 is (-151, -92) from it.
  double r0 = std::hypot(151.0, 92.0), a0 = std::atan2(-92.0, -151.0);
  rot_turn(std::numbers::pi / 180);
  // Absolute positions pin down the centre: an untruncated mean would move city 0 by about half a
  // unit, far beyond the tolerance.
  EXPECT_NEAR(vx[0], r0 * std::cos(a0 + std::numbers::pi / 180), 1e-3);
  EXPECT_NEAR(vy[0], r0 * std::sin(a0 + std::numbers::pi / 180), 1e-3);
  EXPECT_NEAR(dir(0, 1) - a01, std::numbers::pi / 180, 1e-6);  // counter-clockwise
  EXPECT_NEAR(dist(0, 1), d01, 1e-3);
  EXPECT_NEAR(dist(2, 3), d23, 1e-3);
}

TEST_F(TurnTest, LeftThenRightRestoresTheShape) {
  float before[4][2];
  for (int j = 0; j < 4; j++) before[j][0] = vx[j], before[j][1] = vy[j];
  rot_turn(std::numbers::pi / 180);
  rot_turn(-std::numbers::pi / 180);
  for (int j = 1; j < 4; j++) {
    // Offsets from city 0 are compared because each turn moves the map's centre to the origin, so
    // the old positions do not come back.
    EXPECT_NEAR(vx[j] - vx[0], before[j][0] - before[0][0], 1e-3) << j;
    EXPECT_NEAR(vy[j] - vy[0], before[j][1] - before[0][1], 1e-3) << j;
  }
}

TEST_F(TurnTest, DialogueTurnsOnArrowsIgnoresOtherKeysAndShiftsOnF1) {
  // x, Up, Left, Left, Right, Enter, F1: one degree counter-clockwise in all.
  static const char keys[] = "x\0H\0K\0K\0M\r\0;";
  key_script(keys, sizeof keys - 1);
  con_reset(SCR_CAPTURE, -1);
  double a01 = dir(0, 1), d01 = dist(0, 1);
  rotation();
  EXPECT_NE(scr_captured().find("4 Cities 87.500% Success.  Use arrows to rotate, F1 to accept"),
            std::string::npos);
  EXPECT_NEAR(dir(0, 1) - a01, std::numbers::pi / 180, 1e-5);
  EXPECT_NEAR(dist(0, 1), d01, 1e-3);
  // The final shift puts the truncated minima of the last redraw at 0.5.
  float lox = vx[0], loy = vy[0];
  for (int j = 1; j < 4; j++) lox = std::min(lox, vx[j]), loy = std::min(loy, vy[j]);
  EXPECT_GE(lox, -0.5f);
  EXPECT_LT(lox, 1.5f);
  EXPECT_GE(loy, -0.5f);
  EXPECT_LT(loy, 1.5f);
  key_reset();
}

TEST_F(TurnTest, AcceptedUnturnedMapShiftsByTruncatedMinima) {
  static const char keys[] = "\0;";
  key_script(keys, 2);
  con_reset(SCR_CAPTURE, -1);
  rotation();
  // xmin -3 from -3.7, ymin 0: X moves by +3.5, Y by +0.5.
  EXPECT_FLOAT_EQ(vx[3], -0.2f);
  EXPECT_FLOAT_EQ(vx[1], 303.5f);
  EXPECT_FLOAT_EQ(vy[0], 0.5f);
  EXPECT_FLOAT_EQ(vy[2], 220.5f);
  key_reset();
}

TEST_F(TurnTest, CtrlCInTheDialogueEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        key_script("\0K\x03", 3);
        rotation();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(TurnTest, CoordinateFileThatCannotBeCreatedEndsTheRun) {
  scratch_dir d;
  d.enter();
  std::strcpy(vxyfil, "nodir/T.VXY");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        writevxy();
      },
      ::testing::ExitedWithCode(2), "writevxy: Cannot create nodir/T.VXY");
}

}  // namespace
