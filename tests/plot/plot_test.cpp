// ray on a map drawn for the purpose, and the plot phase's question and
// title.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "capp.h"
#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "files.h"
#include "gfx.h"
#include "gfx_sys.h"
#include "keys.h"
#include "screen.h"
#include "xyforge.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

citytype cities[CITYSLOTS];

// Four cities placed where the matrix says: a 300-400-500 triangle and a
// fourth city on the line through the first two, 600 beyond the second.
// Each lists two neighbours; d01 replaces the first city's distance to the
// second.
void load_map(int d01 = 300) {
  memset(cities, 0, sizeof cities);
  memset(diz, 0, sizeof diz);
  ncity = 4;
  depth = 2;
  const float x[4] = {0, 300, 0, 900}, y[4] = {0, 0, 400, 0};
  const int nb[4][2] = {{1, 2}, {0, 2}, {0, 1}, {1, 0}};
  const int d[4][2] = {{d01, 400}, {300, 500}, {400, 500}, {600, 900}};
  for (int i = 0; i < 4; ++i) {
    cities[i].cid = static_cast<int16_t>(i);
    citz[i] = &cities[i];
    vx[i] = x[i];
    vy[i] = y[i];
    mapped[i] = 1;
  }
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 2; ++k) {
      citz[i]->nz[k] = citz[nb[i][k]];
      diz[i][k] = static_cast<int16_t>(d[i][k]);
    }
}

class Plot : public testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
    vidinit();
    load_map();
    lastchosen = -1;
    cleardevice();
    newdxy(-1);
  }
  void TearDown() override {
    closegraph();
    key_reset();
  }
  static int count(int color) {
    int n = 0;
    for (int y = 0; y <= maxy; ++y)
      for (int x = 0; x <= maxx; ++x) n += getpixel(x, y) == color;
    return n;
  }
};

TEST_F(Plot, RayOfAnExactPairHasNoErrorSegment) {
  ray(0, 1, 0, 5, 14);
  EXPECT_GT(count(5), 100) << "the true distance drawn";
  EXPECT_LE(count(14), 1) << "at most the neighbour's centre dot";
  EXPECT_EQ(getpixel(dx[1] + 1, dy[1] + 1), 15) << "marks drawn again";
}

TEST_F(Plot, ErrorSegmentRunsOnOrBack) {
  // City 2 is 300 away on the map: a matrix distance of 150 ends the first
  // segment halfway and the yellow runs on to the mark; 450 overshoots and
  // the yellow comes back over the first segment's end.
  for (int trued : {150, 450}) {
    SCOPED_TRACE(trued);
    load_map(trued);
    cleardevice();
    newdxy(-1);
    ray(0, 1, 0, 5, 14);
    int px = vdx(static_cast<float>(trued)), py = vdy(0);
    int mid1 = (dx[0] + px) / 2, mid2 = (px + dx[1]) / 2;
    EXPECT_EQ(getpixel(mid1, py), 5);
    EXPECT_EQ(getpixel(mid2, py), 14);
    EXPECT_GT(count(14), 20);
    ray(0, 1, 0, 0, 0);
    EXPECT_EQ(count(14) + count(5), 0) << "erased";
    EXPECT_EQ(getpixel(dx[1] - 1, dy[1] - 1), 15);
  }
}

TEST_F(Plot, OnlyLowerCaseYMakesAPlot) {
  for (const char *key : {"Y", "n", "\r", "\x03"}) {
    key_script(key, 1);
    plotphase();
    EXPECT_FALSE(file_exists(dir.file("CAP00.HP"))) << key;
  }
  EXPECT_EQ(count_of(scr_captured(), "Create a plotfile ? [N] "), 4);
  EXPECT_EQ(scr_captured().find("XYFORGE\n"), std::string::npos);
}

TEST_F(Plot, CtrlCDuringTheBurstsEndsTheRunAsAKeyDoes) {
  // Between two key waits Ctrl-C comes as the signal: from a terminal, or
  // from the window's pump, as here, on the first key test of the bursts.
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        key_script("y", 1);
        key_set_pump([](int) { gfx_ctrlc(); });
        burstphase();
      },
      ::testing::ExitedWithCode(1), "City [0-9]+");
}

TEST_F(Plot, TitleIsCentredAndAWideOneCut) {
  struct Case {
    std::string name;
  } cases[] = {{"TRI.VXY"}, {std::string(70, 'W') + ".VXY"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.size());
    strcpy(vxyfil, c.name.c_str());
    basesum = 812;
    sidesum = 1000;
    std::string full = c.name + ", 4 Cities, 0.812 ATR, 100.000% Success by XYFORGE";
    std::string shown = full.substr(0, 80);
    scr_capture_clear();
    remove("CAP00.HP");
    key_script("y\r", 2);
    plotphase();
    EXPECT_NE(scr_captured().find("\n" + shown + "\n"), std::string::npos) << scr_captured();
    std::string cap = read_file(dir.file("CAP00.HP"));
    ASSERT_EQ(cap.size(), 12u + 480u * 94u + 5u);
    // The title's row of dots in the capture: its first and last lit dot.
    int first = 9999, last = -1;
    for (int y = maxy - 10; y <= maxy; ++y) {
      const char *row = cap.data() + 12 + static_cast<size_t>(y) * 94 + 6 + 8;
      for (int x = 0; x < 640; ++x)
        if (row[x / 8] & (0x80 >> (x % 8))) first = std::min(first, x), last = std::max(last, x);
    }
    int width = static_cast<int>(shown.size()) * 8;
    int left = (639 - width) / 2;
    EXPECT_GE(first, left);
    EXPECT_LE(last, left + width - 1);
    EXPECT_LE(first, left + 8) << "the title starts in its first letter cell";
  }
}

}  // namespace
