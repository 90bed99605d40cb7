// capvid.cpp: the screen as the capture sees it, one byte for eight pixels.
//
// Exported functions:
//   cap_vbyte(y, c): the byte of pixel row y and byte column c of the
//     window, bit 7 the leftmost pixel.  Pixels left of capw1 (in column
//     colum1) and right of capw3 (in column colum2) read as clear.  Reading
//     column colum1 writes the progress mark back into video memory: the
//     byte's three lowest bits with bit 7 set, so a line grows down the
//     window's left edge as the capture proceeds.  VGA (driver 9) is read at
//     A000h, 80 bytes a row, from the plane the adapter presents (plane 0);
//     Hercules (driver 7) at B000h in its four interleaved banks of 8192
//     bytes, 90 bytes a row.  The caller has refused every other driver.
#include "capp.h"
#include "core.h"
#include "dos.h"
#include "gfx.h"

namespace {

unsigned cap_seg() { return gdriv == HERCMONO ? 0xB000u : 0xA000u; }

unsigned cap_offset(int y, int c) {
  if (gdriv == HERCMONO) return static_cast<unsigned>((y % 4) * 8192 + (y / 4) * 90 + c);
  return static_cast<unsigned>(y * 80 + c);
}

}  // namespace

uint8_t cap_vbyte(int y, int c) {
  unsigned seg = cap_seg(), off = cap_offset(y, c);
  uint8_t b = peekb(seg, off);
  if (c == colum1) {
    b &= static_cast<uint8_t>(0xFFu >> (capw1 % 8));
    pokeb(seg, off, static_cast<uint8_t>((b & 0x07u) | 0x80u));
  }
  if (c == colum2) b &= static_cast<uint8_t>(0xFFu << (7 - capw3 % 8));
  return b;
}
