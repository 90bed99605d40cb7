// The graphics screen as video-memory bytes through peekb and pokeb.
#include "gfxfix.h"

using Vmem = Screen;

TEST_F(Vmem, VgaPlaneZeroHoldsTheOddColours) {
  // Row 2, byte column 3: pixels 24..31 in colours 15 0 1 2 3 14 5 8.
  const int colours[8] = {15, 0, 1, 2, 3, 14, 5, 8};
  for (int i = 0; i < 8; ++i) putpixel(24 + i, 2, colours[i]);
  EXPECT_EQ(peekb(0xA000, 2 * 80 + 3), 0xAA);  // 1010 1010
  EXPECT_EQ(peekb(0xA000, 2 * 80 + 2), 0x00);
  putpixel(639, 479, 15);
  EXPECT_EQ(peekb(0xA000, 479 * 80 + 79), 0x01);
  EXPECT_EQ(peekb(0xA000, 480 * 80), 0x00);  // past the last row
}

TEST_F(Vmem, AByteWrittenSetsEightPixelsWhiteOrBlack) {
  for (int i = 0; i < 8; ++i) putpixel(80 + i, 10, 6);
  pokeb(0xA000, 10 * 80 + 10, 0x81);
  const int want[8] = {15, 0, 0, 0, 0, 0, 0, 15};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(at(80 + i, 10), want[i]) << i;
  EXPECT_EQ(peekb(0xA000, 10 * 80 + 10), 0x81);
  pokeb(0xA000, 480 * 80 + 5, 0xFF);  // no pixel there: ignored
  EXPECT_EQ(lit(), 2);
}

TEST_F(Vmem, EgaHasTheSameRowsFor350Lines) {
  closegraph();
  gfx_start(PC_EGA);
  putpixel(8, 349, 9);
  EXPECT_EQ(peekb(0xA000, 349 * 80 + 1), 0x80);
  EXPECT_EQ(peekb(0xA000, 350 * 80 + 1), 0x00);
}

TEST_F(Vmem, HerculesUsesFourBanksOf90BytesARow) {
  closegraph();
  gfx_start(PC_HERCULES);
  struct {
    int x, y;
    unsigned off;
    uint8_t bit;
  } cases[] = {
      {0, 0, 0, 0x80},         {7, 1, 8192, 0x01},    {719, 2, 16384 + 89, 0x01},
      {9, 3, 24576 + 1, 0x40}, {16, 4, 90 + 2, 0x80}, {715, 347, 24576 + 86 * 90 + 89, 0x10}};
  for (auto c : cases) {
    putpixel(c.x, c.y, 14);  // an even colour is lit too
    EXPECT_EQ(peekb(0xB000, c.off), c.bit) << c.x << "," << c.y;
  }
  EXPECT_EQ(peekb(0xB000, 87 * 90), 0x00);  // row 348 does not exist
  pokeb(0xB000, 8192 + 90 + 1, 0xFF);       // row 5, pixels 8..15
  for (int x = 8; x < 16; ++x) EXPECT_EQ(at(x, 5), 15);
  pokeb(0xA000, 0, 0x00);  // A000h is not this screen's
  EXPECT_EQ(at(0, 0), 14);
}

TEST_F(Vmem, ClosingGraphicsRemovesTheHook) {
  closegraph();
  pokeb(0xA000, 0, 0xFF);
  EXPECT_EQ(at(0, 0), 0);
  gfx_start(PC_VGA);
}
