// The emulated PC: video BIOS, equipment word, DESQview check, BIOS data
// area, text video memory and the Hercules status port.
#include <gtest/gtest.h>
#include <set>

#include "conio.h"
#include "dos.h"
#include "screen.h"

namespace {
class Bios : public ::testing::Test {
 protected:
  void SetUp() override {
    pc_set_adapter(PC_VGA);
    con_reset(SCR_CAPTURE);
  }
  void TearDown() override { pc_set_adapter(PC_VGA); }
  static REGS call(int intno, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    REGS r = {};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    int86(intno, &r, &r);
    return r;
  }
};

TEST_F(Bios, CursorSetAndGetAreZeroBasedRowAndColumn) {
  call(0x10, 0x0200, 0, 0, 0x0409);  // row 4, column 9
  EXPECT_EQ(wherex(), 10);
  EXPECT_EQ(wherey(), 5);
  gotoxy(80, 25);
  REGS r = call(0x10, 0x0300);
  EXPECT_EQ(r.h.dh, 24);
  EXPECT_EQ(r.h.dl, 79);
}

TEST_F(Bios, WriteCharacterRepeatsWithoutMovingAndReadsBack) {
  gotoxy(79, 1);
  // AL is the character, BL the attribute, CX the count: three cells from column 79 fill 79 and 80
  // and wrap to column 1 of row 2, so column 2 there stays blank.
  call(0x10, 0x0900 | 'X', 0x0070, 3);
  EXPECT_EQ(scr_getcell(79, 1).ch, 'X');
  EXPECT_EQ(scr_getcell(80, 1).attr, 0x70);
  EXPECT_EQ(scr_getcell(1, 2).ch, 'X');
  EXPECT_EQ(scr_getcell(2, 2).ch, ' ');
  EXPECT_EQ(wherex(), 79);
  EXPECT_EQ(wherey(), 1);
  REGS r = call(0x10, 0x0800);
  EXPECT_EQ(r.h.al, 'X');
  EXPECT_EQ(r.h.ah, 0x70);
  gotoxy(80, 25);
  call(0x10, 0x0900 | 'E', 0x0007, 500);  // stops at the end of the screen
  EXPECT_EQ(scr_getcell(80, 25).ch, 'E');
  // BIOS writes change the cells but add nothing to the captured text.
  EXPECT_EQ(scr_captured(), "");
}

TEST_F(Bios, EachAdapterAnswersAsItsBiosWould) {
  struct {
    pc_adapter_kind k;
    bool dcc;  // answers the display combination call
    uint8_t dcc_bl;
    bool ega_info;  // answers AH=12h BL=10h
    int mode, equip, rows_byte;
    uint16_t text_seg;
  } cases[] = {
      {PC_VGA, true, 0x08, false, 3, 2, 24, 0xB800},
      {PC_EGA, false, 0, true, 3, 2, 24, 0xB800},  // the call is the VGA BIOS's
      {PC_CGA, false, 0, false, 3, 2, 0, 0xB800},
      {PC_MDA, false, 0, false, 7, 3, 0, 0xB000},
      {PC_HERCULES, false, 0, false, 7, 3, 0, 0xB000},
  };
  for (auto &c : cases) {
    pc_set_adapter(c.k);
    SCOPED_TRACE(c.k);
    REGS r = call(0x10, 0x1A00);
    EXPECT_EQ(r.h.al == 0x1A, c.dcc);
    if (c.dcc) {
      EXPECT_EQ(r.h.bl, c.dcc_bl);
    }
    r = call(0x10, 0x1200, 0x0010);
    // BL=10h goes in, so BX still at 0010h means the call was not answered.
    EXPECT_EQ(r.x.bx != 0x0010, c.ega_info);
    if (c.ega_info) {
      EXPECT_EQ(r.h.bh, 0);
    }
    EXPECT_EQ(call(0x10, 0x0F00).h.al, c.mode);
    EXPECT_EQ(call(0x10, 0x0F00).h.ah, 80);
    // Bits 4 and 5 of the equipment word hold the start-up video mode: 2 for 80-column colour, 3
    // for monochrome.
    EXPECT_EQ((call(0x11, 0).x.ax >> 4) & 3, c.equip);
    EXPECT_EQ(peekb(0x40, 0x49), c.mode);
    EXPECT_EQ(peek(0x40, 0x4A), 80u);
    EXPECT_EQ(peekb(0x40, 0x84), c.rows_byte);
    EXPECT_EQ(scr_mono(), c.mode == 7);
    poke(c.text_seg, 0, 0x0741);
    EXPECT_EQ(scr_getcell(1, 1).ch, 'A');
    EXPECT_EQ(scr_getcell(1, 1).attr, 0x07);
    // The XOR swaps B800h and B000h; offset 2 is the character byte of column 2, which must stay
    // blank.
    pokeb(c.text_seg ^ 0x0800, 2, 'Z');  // the other adapter's segment
    EXPECT_EQ(scr_getcell(2, 1).ch, ' ');
  }
}

TEST_F(Bios, TextMemoryIsTheCellModel) {
  // A cell lies at 2 * (80 * row + column), counted from 0: 2 * (80 * 24 + 79) = 3998 is the last
  // one, and 4000 is already past the screen.
  poke(0xB800, 3998, 0x1E41);
  EXPECT_EQ(scr_getcell(80, 25).ch, 'A');
  EXPECT_EQ(scr_getcell(80, 25).attr, 0x1E);
  pokeb(0xB800, 2 * 81 + 1, 0x4F);  // the attribute of column 2, row 2
  EXPECT_EQ(scr_getcell(2, 2).attr, 0x4F);
  gotoxy(5, 3);
  cprintf("Q");
  EXPECT_EQ(peek(0xB800, 2 * (2 * 80 + 4)), 0x0700u + 'Q');
  EXPECT_EQ(peekb(0xB800, 4000), 0);
  EXPECT_EQ(scr_captured(), "    Q");  // column 5 of a new line
}

TEST_F(Bios, DesqviewIsAbsent) {
  // CX and DX spell DESQ, an impossible date for DOS function 2Bh; AL=FFh is the plain refusal, so
  // no DESQview took the call.
  EXPECT_EQ(call(0x21, 0x2B01, 0, 0x4445, 0x5351).h.al, 0xFF);
  REGS r = {};
  SREGS s = {};
  r.h.ah = 0xFE;
  s.es = 0xB800;
  int86x(0x10, &r, &r, &s);
  EXPECT_EQ(s.es, 0xB800);
}

TEST_F(Bios, HerculesStatusToggles) {
  pc_set_adapter(PC_HERCULES);
  std::set<int> bit7;
  for (int i = 0; i < 4; ++i) {
    uint8_t v = inportb(0x3BA);
    bit7.insert(v & 0x80);
    EXPECT_EQ(v & 0x70, 0);
  }
  EXPECT_EQ(bit7.size(), 2u);
  // On the MDA bit 7 holds still, which is how a program tells it from a Hercules card.
  pc_set_adapter(PC_MDA);
  uint8_t first = inportb(0x3BA) & 0x80;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(inportb(0x3BA) & 0x80, first);
}

uint8_t hooked_mem[16];
uint8_t hook_read(unsigned off) { return hooked_mem[off % 16]; }
void hook_write(unsigned off, uint8_t v) { hooked_mem[off % 16] = v; }

TEST_F(Bios, GraphicsSegmentGoesToItsHook) {
  pc_set_adapter(PC_HERCULES);
  vmem_hook h = {0xB000, hook_read, hook_write};
  pc_hook_vmem(&h);
  pokeb(0xB000, 3, 0x5A);
  EXPECT_EQ(hooked_mem[3], 0x5A);
  EXPECT_EQ(peekb(0xB000, 3), 0x5A);
  // Offset 3 is also the attribute byte of column 2 in text memory, so a write that missed the
  // hook would show here as 5Ah.
  EXPECT_EQ(scr_getcell(2, 1).attr, 0x07);  // not the text screen
  pc_hook_vmem(nullptr);
  EXPECT_EQ(peekb(0xB000, 3), 0x07);
}
}  // namespace
