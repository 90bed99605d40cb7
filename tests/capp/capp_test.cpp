// The capture's bytes: window edges, margins, bands, the progress mark and
// the two adapters' memory layouts.
#include "capfix.h"

namespace {

using Cap = CapTest;

TEST_F(Cap, WindowEdgesAreClearedAndTheLeftColumnMarked) {
  struct Case {
    int w1, w3;
    std::string sent;  // the row's bytes
    uint8_t mark;      // left byte column afterwards
  } cases[] = {
      {3, 12, "\x1f\xf8", 0x87},  // three leftmost and three rightmost bits cleared
      {2, 5, "\x3c", 0x87},       // one column: bits 7, 6 and 1, 0 cleared
      {0, 7, "\xff", 0x87},      {8, 15, "\xff", 0x87},  // whole columns lose nothing
      {6, 9, "\x03\xc0", 0x83},  // the mark keeps the cleared byte's low bits
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.w1);
    memset(capfix_vram, 0xFF, 4 * 80);
    int32_t pixels = -1;
    keys("\r");
    capp("CAP.OUT", 1, c.w1, 2, c.w3, 2, 0, 300, &pixels, 1);
    EXPECT_EQ(out(), capfix_pclhead(300) + capfix_pclrow(c.sent, 0) + capfix_pclend + "\f");
    EXPECT_EQ(pixels, static_cast<int32_t>(8 * c.sent.size()));
    EXPECT_EQ(capfix_vram[capfix_vga(2, c.w1 / 8)], c.mark);
    EXPECT_EQ(capfix_vram[capfix_vga(1, c.w1 / 8)], 0xFF) << "rows outside the window kept";
    EXPECT_EQ(capfix_vram[capfix_vga(2, c.w3 / 8)], c.w1 / 8 == c.w3 / 8 ? c.mark : 0xFF);
  }
}

TEST_F(Cap, PclMarginFollowsTheResolution) {
  struct Case {
    int dpi, margin;
  } cases[] = {{75, 4}, {100, 8}, {150, 12}, {300, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.dpi);
    capfix_vram[capfix_vga(0, 1)] = 0xA5;  // again: the last capture left its mark
    capfix_vram[capfix_vga(1, 1)] = 0x5A;
    int32_t pixels = 7;
    keys("\r");
    capp("CAP.OUT", 4, 8, 0, 15, 1, 0, c.dpi, &pixels, 1);
    EXPECT_EQ(out(), capfix_pclhead(c.dpi) + capfix_pclrow("\xa5", c.margin) +
                         capfix_pclrow("\x5a", c.margin) + capfix_pclend + "\f");
    EXPECT_EQ(pixels, 2 * 8 * (1 + c.margin));
  }
}

TEST_F(Cap, MappersWholeScreenCall) {
  for (int y = 0; y < 480; ++y)
    for (int c = 0; c < 80; ++c)
      capfix_vram[capfix_vga(y, c)] = static_cast<uint8_t>(y * 7 + c * 13);
  std::vector<uint8_t> before(capfix_vram, capfix_vram + 480 * 80);
  int32_t pixels = 0;
  capp("CAP.OUT", 1, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
  EXPECT_EQ(pixels, 337920);
  std::string want = capfix_pclhead(100);
  for (int y = 0; y < 480; ++y)
    want += capfix_pclrow(std::string(before.begin() + y * 80, before.begin() + y * 80 + 80), 8);
  want += capfix_pclend + "\f";
  std::string got = out();
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(count_of(got, "\x1b*b88W"), 480);
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(capfix_vram[capfix_vga(y, 0)], (before[static_cast<size_t>(y) * 80] & 7) | 0x80) << y;
    ASSERT_EQ(capfix_vram[capfix_vga(y, 1)], before[static_cast<size_t>(y) * 80 + 1]) << y;
  }
}

TEST_F(Cap, EscpBandsOfTwentyRows) {
  for (int y = 0; y < 24; ++y) capfix_vram[capfix_vga(y, 0)] = 0xFF;  // rows 20..23 lie outside
  capp("CAP.OUT", 2, 0, 0, 7, 19, 0, 0, nullptr, 1);
  std::string full(8, '\xff'), half(8, '\xf0');
  EXPECT_EQ(out(), capfix_escphead + capfix_escpband(full, true) + capfix_escpband(full, true) +
                       capfix_escpband(half, true));
  EXPECT_EQ(capfix_vram[capfix_vga(20, 0)], 0xFF) << "rows below the window are not read";
  EXPECT_EQ(capfix_vram[capfix_vga(19, 0)], 0x87);
}

TEST_F(Cap, EscpColumnByteTenIsSentAsEight) {
  // In the band's second byte column: its leftmost dot column has pixels in
  // band rows 4 and 6 (byte 10), the next in rows 4 and 7 (byte 9, sent as is).
  capfix_vram[capfix_vga(4, 1)] = 0xC0;
  capfix_vram[capfix_vga(6, 1)] = 0x80;
  capfix_vram[capfix_vga(7, 1)] = 0x40;
  capp("CAP.OUT", 2, 0, 0, 15, 7, 0, 0, nullptr, 1);
  std::string cols(16, '\0');
  cols[8] = 8;
  cols[9] = 9;
  std::string got = out();
  EXPECT_EQ(got, capfix_escphead + capfix_escpband(cols, true));
  EXPECT_EQ(count_of(got, "\n"), 1) << "the band's line feed is the only byte 10";
}

TEST_F(Cap, HerculesLayoutAndNoEscpMargin) {
  herc_screen();
  for (int y = 0; y < 8; ++y) capfix_vram[capfix_herc(y, 89)] = static_cast<uint8_t>(1 << y);
  capfix_vram[capfix_herc(5, 88)] = 0x81;
  int32_t pixels = 0;
  capp("CAP.OUT", 1, 704, 0, 719, 7, 0, 300, &pixels, 1);
  std::string want = capfix_pclhead(300);
  for (int y = 0; y < 8; ++y) {
    std::string row = {static_cast<char>(y == 5 ? 0x81 : 0), static_cast<char>(1 << y)};
    want += capfix_pclrow(row, 0);
  }
  EXPECT_EQ(out(), want + capfix_pclend + "\f");
  EXPECT_EQ(capfix_vram[capfix_herc(5, 88)], 0x81);  // (0x81 & 7) | 0x80
  EXPECT_EQ(capfix_vram[capfix_herc(6, 88)], 0x80);

  // The same band as ESC/P: column 89's dots form a diagonal, no margin spaces.
  keys("\r");
  capp("CAP.OUT", 2, 712, 0, 719, 7, 0, 0, nullptr, 1);
  std::string cols;
  for (int bit = 7; bit >= 0; --bit) cols += static_cast<char>(0x80 >> bit);
  EXPECT_EQ(out(), capfix_escphead + capfix_escpband(cols, false));
}

}  // namespace
