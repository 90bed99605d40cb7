// video.cpp: the display adapter, the text mode and direct text-screen writes.
//
// Exported functions:
//  vidstruc()  fills vidpac from the adapter, the video mode and the BIOS data
//      area (and, when vidpac.dvcheck is set, the DESQview window buffer);
//      returns the adapter code.
//  vidtype()   the adapter code: 0 none, 1 MDA, 2 EGA mono, 3 MCGA mono,
//      4 VGA mono, 5-7 Hercules cards, 8 CGA and anything else, 9 EGA colour,
//      10 MCGA colour, 11 VGA colour.
//  vidmode()   the current video mode.
//  mapattr(attr)  the attribute to use on this screen: unchanged in colour;
//      in mode 7 black on light grey for green, cyan, brown and light grey
//      backgrounds, else light grey on black (intensity and blink kept).
//      Mapping its own result gives the same result.
//  charat(x, y, ch, attr)  ch with attr at column x, row y (1-based) of the
//      text screen, through video memory (or the BIOS when vidpac.usebios);
//      positions off the screen are left alone.
//  putchat(ch, attr)  ch with attr at the cursor, which moves one column.
//  box(left, top, rite, bot, style, attr)  a frame of single (style 0) or
//      double (style 1) lines with the given corners.
#include <cstdint>

#include "conio.h"
#include "core.h"
#include "dos.h"

namespace {

int vid_dcc(int code) {
  switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 8;
    case 4: return 9;
    case 5: return 2;
    case 7: return 4;
    case 8: return 11;
    case 10: return 10;
    case 11: return 3;
    case 12: return 10;
    default: return 8;
  }
}

// An MDA whose status bit 7 (vertical retrace) moves is a Hercules card;
// bits 4-6 then tell which one.
int vid_hercules() {
  uint8_t before = inportb(0x3BA) & 0x80;
  for (int i = 0; i < 32767; ++i) {
    if ((inportb(0x3BA) & 0x80) != before) {
      int id = inportb(0x3BA) & 0x70;
      return id == 0x00 ? 5 : id == 0x10 ? 6 : 7;
    }
  }
  return 1;
}

void vid_dvcheck() {
  REGS r = {};
  r.x.ax = 0x2B01;
  r.x.cx = 0x4445;
  r.x.dx = 0x5351;
  int86(0x21, &r, &r);
  if (r.h.al == 0xFF) return;
  REGS b = {};
  SREGS s = {};
  b.h.ah = 0xFE;
  s.es = vidpac.vidseg;
  int86x(0x10, &b, &b, &s);
  vidpac.vidseg = s.es;
  vidpac.dvexist = 1;
}

}  // namespace

int vidstruc() {
  vidpac.adapter = static_cast<uint8_t>(vidtype());
  int mode = vidmode();
  vidpac.vidseg = mode == 7 ? 0xB000 : 0xB800;
  vidpac.nrow = static_cast<uint8_t>(peekb(0x40, 0x84) + 1);
  vidpac.ncol = peekb(0x40, 0x4A);
  vidpac.mono = vidpac.mapattr = mode == 7 ? 1 : 0;
  vidpac.dvexist = vidpac.usebios = vidpac.cgasnow = 0;
  int nrow = vidpac.nrow;
  if (nrow != 25 && nrow != 43 && nrow != 50 && nrow != 60) vidpac.nrow = 25;
  if (vidpac.dvcheck) vid_dvcheck();
  return vidpac.adapter;
}

int vidtype() {
  REGS r = {};
  r.x.ax = 0x1A00;
  int86(0x10, &r, &r);
  int result;
  if (r.h.al == 0x1A) {
    result = vid_dcc(r.h.bl);
  } else {
    r = {};
    r.h.ah = 0x12;
    r.x.bx = 0x0010;
    int86(0x10, &r, &r);
    if (r.x.bx != 0x0010) {
      result = r.h.bh ? 2 : 9;
    } else {
      r = {};
      int86(0x11, &r, &r);
      int initial = (r.x.ax >> 4) & 3;
      result = initial == 3 ? 1 : initial == 0 ? 0 : 8;
    }
  }
  if (result == 1) result = vid_hercules();
  return result;
}

int vidmode() {
  REGS r = {};
  r.h.ah = 0x0F;
  int86(0x10, &r, &r);
  return r.h.al;
}

int mapattr(int attr) {
  if (vidpac.vidseg == 0) vidstruc();
  if (!vidpac.mapattr) return attr;
  int back = attr & 0x70;
  if (back == 0x20 || back == 0x30 || back == 0x60 || back == 0x70) return (attr & 0xF0) | 0x70;
  if ((attr & 0x0F) == 0x08) attr &= ~0x08;
  return (attr | 0x07) & 0x8F;
}

void charat(int x, int y, int ch, int attr) {
  attr = mapattr(attr);
  if (x < 1 || y < 1 || x > vidpac.ncol || y > vidpac.nrow) return;
  if (vidpac.usebios) {
    int oldx = wherex(), oldy = wherey();
    gotoxy(x, y);
    putchat(ch, attr);
    gotoxy(oldx, oldy);
    return;
  }
  unsigned off = static_cast<unsigned>(((y - 1) * vidpac.ncol + x - 1) * 2);
  poke(vidpac.vidseg, off, static_cast<unsigned>((attr & 0xFF) * 256 + (ch & 0xFF)));
}

void putchat(int ch, int attr) {
  REGS r = {};
  r.h.ah = 0x09;
  r.h.al = static_cast<uint8_t>(ch);
  r.h.bl = static_cast<uint8_t>(mapattr(attr));
  r.h.bh = 0;
  r.x.cx = 1;
  int86(0x10, &r, &r);
  gotoxy(wherex() + 1, wherey());
}

void box(int left, int top, int rite, int bot, int style, int attr) {
  static const uint8_t sets[2][6] = {
      {0xC4, 0xB3, 0xC0, 0xD9, 0xBF, 0xDA},
      {0xCD, 0xBA, 0xC8, 0xBC, 0xBB, 0xC9},
  };
  const uint8_t *c = sets[style == 1 ? 1 : 0];
  attr = mapattr(attr);
  for (int x = left + 1; x < rite; ++x) {
    charat(x, bot, c[0], attr);
    charat(x, top, c[0], attr);
  }
  for (int y = top + 1; y < bot; ++y) {
    charat(left, y, c[1], attr);
    charat(rite, y, c[1], attr);
  }
  charat(left, bot, c[2], attr);
  charat(rite, bot, c[3], attr);
  charat(rite, top, c[4], attr);
  charat(left, top, c[5], attr);
}
