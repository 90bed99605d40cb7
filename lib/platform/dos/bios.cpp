// bios.cpp: the emulated PC of dos.h, over the text screen model.
//
// Exported functions (dos.h):
//   int86, int86x  INT 10h: AH=02h set cursor (DH row, DL column, 0-based),
//         AH=03h get cursor (and CX the cursor shape), AH=08h character (AL)
//         and attribute (AH) at the cursor, AH=09h AL with attribute BL CX
//         times from the cursor without moving it (to the end of the screen
//         at most), AH=0Fh mode (AL 3 or 7 in text; 12h or 10h while the
//         graphics screen is on in VGA or EGA graphics, 7 on a Hercules card;
//         AH 80 columns, BH page 0), AX=1A00h display combination (AL 1Ah
//         with BL 08h on a VGA; the older BIOSes of EGA, CGA, MDA and
//         Hercules leave AL alone), AH=12h BL=10h EGA information (answered
//         on an EGA only), AH=FEh DESQview's buffer
//         (ES unchanged: DESQview is absent).  INT 11h the equipment word,
//         bits 4-5 = 2 (80-column colour) or 3 (monochrome).  INT 21h
//         AX=2B01h AL=FFh (no DESQview).  Anything else leaves the registers
//         as they came.  Returns AX.
//   peekb, pokeb, peek, poke  the BIOS data area at 0040h (mode at 49h,
//         columns at 4Ah, rows-1 at 84h: 24 on VGA and EGA, 29 in mode 12h, 0
//         where the BIOS keeps no row count; read-only), text video memory at
//         B800h (colour) or B000h (mono), two bytes a cell, offset
//         ((row-1)*80+col-1)*2,
//         read from and written to the screen model; a hooked graphics
//         segment goes to its hook first.  Other memory reads 0, writes are
//         dropped.
//   inportb  3BAh: on a Hercules card bit 7 (vertical retrace) changes
//         between reads and bits 4-6 are 0; on an MDA it never changes.  3DAh
//         toggles its retrace bits so that any wait for retrace ends.  Other
//         ports read FFh, as an empty bus does.
//   pc_hook_vmem.
#include "dos.h"
#include "display.h"
#include "screen.h"

namespace {
vmem_hook hook = {0, nullptr, nullptr};
uint8_t herc_status = 0;
uint8_t colour_status = 0;

// The mode the BIOS was last set to: the graphics library sets 12h (VGA
// 640 x 480) or 10h (EGA 640 x 350); a Hercules card is programmed around
// the BIOS, which still holds its mode 7.
int video_mode() {
  if (display_gfx && display_gfx->bios_mode) return display_gfx->bios_mode;
  return scr_mono() ? 7 : 3;
}

// Rows minus one as EGA and VGA BIOSes keep it: 25 text rows, or the rows
// of 16-pixel characters in 640 x 480 (30); other BIOSes keep none.
uint8_t rows_byte() {
  if (pc_adapter() != PC_VGA && pc_adapter() != PC_EGA) return 0;
  return video_mode() == 0x12 ? 29 : SCR_ROWS - 1;
}
unsigned text_base() { return scr_mono() ? 0xB0000u : 0xB8000u; }

void bios_write(uint8_t ch, uint8_t attr, unsigned count) {
  int col = scr_col(), row = scr_row();
  for (unsigned i = 0; i < count && row <= SCR_ROWS; ++i) {
    scr_putcell(col, row, ch, attr);
    if (++col > SCR_COLS) {
      col = 1;
      ++row;
    }
  }
}

void int10(REGS &r, SREGS *) {
  switch (r.h.ah) {
    case 0x02: scr_setcursor(r.h.dl + 1, r.h.dh + 1); break;
    case 0x03:
      r.h.dh = static_cast<uint8_t>(scr_row() - 1);
      r.h.dl = static_cast<uint8_t>(scr_col() - 1);
      r.x.cx = scr_mono() ? 0x0B0C : 0x0607;
      break;
    case 0x08: {
      scr_cell c = scr_getcell(scr_col(), scr_row());
      r.h.al = c.ch;
      r.h.ah = c.attr;
      break;
    }
    case 0x09: bios_write(r.h.al, r.h.bl, r.x.cx); break;
    case 0x0F:
      r.h.al = static_cast<uint8_t>(video_mode());
      r.h.ah = SCR_COLS;
      r.h.bh = 0;
      break;
    case 0x1A:
      if (r.h.al != 0x00) break;
      // Only a VGA BIOS knows this call; EGA and CGA BIOSes leave AL alone.
      if (pc_adapter() == PC_VGA) {
        r.h.al = 0x1A;
        r.h.bl = 0x08;
        r.h.bh = 0;
      }
      break;
    case 0x12:
      if (r.h.bl == 0x10 && pc_adapter() == PC_EGA) {
        r.h.bh = 0;     // colour display
        r.h.bl = 0x03;  // 256K of memory
        r.x.cx = 0x0009;
      }
      break;
    default: break;  // AH=FEh among them: ES stays, DESQview is absent
  }
}

// Memory at a linear address outside any hook.
uint8_t *bda_byte(unsigned lin, uint8_t *scratch) {
  switch (lin) {
    case 0x449: *scratch = static_cast<uint8_t>(video_mode()); return scratch;
    case 0x44A: *scratch = SCR_COLS; return scratch;
    case 0x484: *scratch = rows_byte(); return scratch;
  }
  return nullptr;
}

bool text_cell(unsigned lin, int *col, int *row, bool *attr) {
  unsigned base = text_base();
  if (lin < base || lin >= base + SCR_COLS * SCR_ROWS * 2) return false;
  unsigned off = lin - base;
  *col = static_cast<int>((off / 2) % SCR_COLS) + 1;
  *row = static_cast<int>((off / 2) / SCR_COLS) + 1;
  *attr = off & 1;
  return true;
}
}  // namespace

int int86x(int intno, REGS *in, REGS *out, SREGS *seg) {
  REGS r = *in;
  if (intno == 0x10) int10(r, seg);
  if (intno == 0x11) r.x.ax = scr_mono() ? 0x0030 : 0x0020;
  if (intno == 0x21 && r.x.ax == 0x2B01) r.h.al = 0xFF;
  *out = r;
  return r.x.ax;
}

int int86(int intno, REGS *in, REGS *out) {
  SREGS seg = {};
  return int86x(intno, in, out, &seg);
}

uint8_t peekb(unsigned seg, unsigned off) {
  if (hook.seg && seg == hook.seg && hook.read) return hook.read(off);
  unsigned lin = seg * 16u + off;
  uint8_t scratch;
  if (uint8_t *b = bda_byte(lin, &scratch)) return *b;
  int col, row;
  bool attr;
  if (!text_cell(lin, &col, &row, &attr)) return 0;
  scr_cell c = scr_getcell(col, row);
  return attr ? c.attr : c.ch;
}

void pokeb(unsigned seg, unsigned off, uint8_t value) {
  if (hook.seg && seg == hook.seg) {
    if (hook.write) hook.write(off, value);
    return;
  }
  int col, row;
  bool attr;
  if (!text_cell(seg * 16u + off, &col, &row, &attr)) return;
  scr_cell c = scr_getcell(col, row);
  if (attr)
    scr_putcell(col, row, c.ch, value);
  else
    scr_putcell(col, row, value, c.attr);
}

unsigned peek(unsigned seg, unsigned off) {
  return peekb(seg, off) | (static_cast<unsigned>(peekb(seg, off + 1)) << 8);
}

void poke(unsigned seg, unsigned off, unsigned value) {
  int col, row;
  bool attr;
  bool hooked = hook.seg && seg == hook.seg;
  if (!hooked && text_cell(seg * 16u + off, &col, &row, &attr) && !attr) {
    scr_putcell(col, row, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8));
    return;
  }
  pokeb(seg, off, static_cast<uint8_t>(value));
  pokeb(seg, off + 1, static_cast<uint8_t>(value >> 8));
}

uint8_t inportb(int port) {
  if (port == 0x3BA) {
    if (pc_adapter() == PC_HERCULES) herc_status ^= 0x80;
    if (pc_adapter() == PC_HERCULES || pc_adapter() == PC_MDA) return herc_status;
  }
  if (port == 0x3DA && !scr_mono()) return colour_status ^= 0x09;
  return 0xFF;
}

void pc_hook_vmem(const vmem_hook *h) { hook = h ? *h : vmem_hook{0, nullptr, nullptr}; }
