// gfxfix.h: a graphics screen opened headless on a chosen adapter, and a few
// ways of looking at its pixels.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "dos.h"
#include "gfx.h"
#include "gfx_sys.h"

inline void gfx_start(pc_adapter_kind kind) {
  registerbgidriver(&EGAVGA_driver);
  registerbgidriver(&Herc_driver);
  registerbgifont(&small_font);
  pc_set_adapter(kind);
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  ASSERT_EQ(graphresult(), grOk);
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { gfx_start(PC_VGA); }
  void TearDown() override {
    closegraph();
    pc_set_adapter(PC_VGA);
  }
  // Pixels of colour c within the absolute rectangle (all of the screen by
  // default).
  static int count(int c, int l = 0, int t = 0, int r = -1, int b = -1) {
    if (r < 0) r = getmaxx();
    if (b < 0) b = getmaxy();
    int n = 0;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) n += canvas.pix[y][x] == c;
    return n;
  }
  static int lit() { return canvas.width * canvas.height - count(0); }
  static int at(int x, int y) { return canvas.pix[y][x]; }
};
