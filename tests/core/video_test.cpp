// The adapter, the text mode and direct text-screen writes on the emulated PC.
#include <gtest/gtest.h>

#include "conio.h"
#include "core.h"
#include "dos.h"
#include "screen.h"

class Video : public testing::Test {
 protected:
  void SetUp() override { use(PC_VGA); }
  void TearDown() override { use(PC_VGA); }
  static void use(pc_adapter_kind k) {
    pc_set_adapter(k);
    vidpac = {};
    con_reset(SCR_CAPTURE);
  }
};

TEST_F(Video, AdapterAndRecordPerDisplay) {
  // rowbyte: the BIOS's rows-minus-one byte; 0 where the BIOS keeps none,
  // which still makes 25 rows.
  struct {
    pc_adapter_kind kind;
    int adapter;
    unsigned seg;
    int mono, rowbyte;
  } cases[] = {
      {PC_VGA, 11, 0xB800, 0, 24},
      {PC_EGA, 9, 0xB800, 0, 24},
      {PC_CGA, 8, 0xB800, 0, 0},
      {PC_MDA, 1, 0xB000, 1, 0},
  };
  for (auto &c : cases) {
    use(c.kind);
    EXPECT_EQ(vidtype(), c.adapter) << c.kind;
    ASSERT_EQ(peekb(0x40, 0x84), c.rowbyte);
    EXPECT_EQ(vidstruc(), c.adapter);
    EXPECT_EQ(vidmode(), c.mono ? 7 : 3);
    EXPECT_EQ(vidpac.vidseg, c.seg);
    EXPECT_EQ(vidpac.mono, c.mono);
    EXPECT_EQ(vidpac.mapattr, c.mono);
    EXPECT_EQ(vidpac.nrow, 25);
    EXPECT_EQ(vidpac.ncol, 80);
    // The flags are joined with OR, so 0 means that each of them is 0.
    EXPECT_EQ(vidpac.usebios | vidpac.cgasnow | vidpac.dvexist | vidpac.charhit, 0);
  }
  use(PC_HERCULES);  // an MDA whose retrace bit moves
  int herc = vidstruc();
  EXPECT_GE(herc, 5);
  EXPECT_LE(herc, 7);
  EXPECT_EQ(vidpac.vidseg, 0xB000);
}

TEST_F(Video, DesqviewCheckOnlyWhenAsked) {
  vidpac.dvcheck = 1;
  vidstruc();
  EXPECT_EQ(vidpac.dvexist, 0);  // no DESQview on this PC
  EXPECT_EQ(vidpac.vidseg, 0xB800);
}

TEST_F(Video, MapattrOnMonoAndColour) {
  use(PC_MDA);
  struct {
    // Backgrounds 2, 3, 6 and 7 become reverse video, the others black with normal or bright text,
    // and the blink bit 0x80 is kept. 0xE5 is blink with background 6, so it gives 0xF0; 0x4F has
    // background 4 and gives 0x0F.
    int in, out;
  } mono[] = {
      {0x1E, 0x0F}, {0x2F, 0x70}, {0x08, 0x07}, {0x8C, 0x8F}, {0x3A, 0x70},
      {0xE5, 0xF0}, {0x70, 0x70}, {0x4F, 0x0F}, {0x07, 0x07}, {0x00, 0x07},
  };
  for (auto &c : mono) EXPECT_EQ(mapattr(c.in), c.out) << std::hex << c.in;
  EXPECT_EQ(vidpac.vidseg, 0xB000);  // filled on first use
  // Mapping a mapped attribute must change nothing, so a value that passes through twice is still
  // right.
  for (int a = 0; a < 256; ++a) EXPECT_EQ(mapattr(mapattr(a)), mapattr(a)) << std::hex << a;
  use(PC_VGA);
  for (int a = 0; a < 256; ++a) EXPECT_EQ(mapattr(a), a);
}

TEST_F(Video, CharatWritesVideoMemory) {
  charat(1, 1, 'A', 0x07);
  // A cell is one word, the character in the low byte and the attribute in the high one.
  EXPECT_EQ(peek(0xB800, 0), 0x0741u);
  charat(80, 25, 'Z', 0x1E);
  // Cell (80, 25) lies at ((25 - 1) * 80 + 79) * 2 = 3998, the last word of the screen.
  EXPECT_EQ(peek(0xB800, 3998), 0x1E5Au);
  scr_cell c = scr_getcell(80, 25);
  EXPECT_EQ(c.ch, 'Z');
  EXPECT_EQ(c.attr, 0x1E);
  // Without a range check, column 81 of row 1 would land at offset 160, which is the first cell of
  // row 2.
  charat(81, 1, 'Q', 0x07);  // off the screen: nothing
  charat(1, 0, 'Q', 0x07);
  EXPECT_EQ(scr_getcell(1, 2).ch, ' ');
  EXPECT_EQ(peek(0xB800, 160), 0x0720u);
}

TEST_F(Video, CharatOnMonoMapsTheAttribute) {
  use(PC_MDA);
  charat(2, 3, 'M', 0x1E);
  EXPECT_EQ(peek(0xB000, ((3 - 1) * 80 + 1) * 2), 0x0F4Du);
}

TEST_F(Video, PutchatAndBiosCharat) {
  gotoxy(10, 5);
  // putchat writes at the cursor and moves it on by one column; charat below leaves it where it
  // was.
  putchat('P', 0x4E);
  EXPECT_EQ(scr_getcell(10, 5).ch, 'P');
  EXPECT_EQ(scr_getcell(10, 5).attr, 0x4E);
  EXPECT_EQ(wherex(), 11);
  vidpac.usebios = 1;  // vidpac was filled by putchat
  charat(30, 7, 'B', 0x2F);
  EXPECT_EQ(scr_getcell(30, 7).ch, 'B');
  EXPECT_EQ(scr_getcell(30, 7).attr, 0x2F);
  EXPECT_EQ(wherex(), 11);  // the cursor comes back
  EXPECT_EQ(wherey(), 5);
  EXPECT_EQ(scr_captured(), "");  // cells, not text
}

TEST_F(Video, BoxCells) {
  box(1, 1, 3, 3, 0, 0x1E);
  const int want[3][3] = {{0xDA, 0xC4, 0xBF}, {0xB3, ' ', 0xB3}, {0xC0, 0xC4, 0xD9}};
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) {
      EXPECT_EQ(scr_getcell(x, y).ch, want[y - 1][x - 1]) << x << "," << y;
      // The inside of the box keeps its blank and its attribute 0x07; only the frame takes 0x1E.
      EXPECT_EQ(scr_getcell(x, y).attr, x == 2 && y == 2 ? 0x07 : 0x1E);
    }
  // Adjacent columns: corners and verticals only, double lines.
  box(10, 5, 11, 8, 1, 0x07);
  // Columns 10 and 11 are both sides of the box, so no column is left between them for a
  // horizontal line.
  const int col10[4] = {0xC9, 0xBA, 0xBA, 0xC8}, col11[4] = {0xBB, 0xBA, 0xBA, 0xBC};
  for (int y = 5; y <= 8; ++y) {
    EXPECT_EQ(scr_getcell(10, y).ch, col10[y - 5]) << y;
    EXPECT_EQ(scr_getcell(11, y).ch, col11[y - 5]) << y;
  }
  EXPECT_EQ(scr_getcell(9, 5).ch, ' ');
  EXPECT_EQ(scr_getcell(12, 5).ch, ' ');
}
