// vmem.cpp: the graphics screen as the bytes of video memory, the way the
// printer capture reads it with peekb and marks it with pokeb.
//
// EGA and VGA (segment A000h): bit plane 0, 80 bytes a row, so the byte of
// row y and byte column c is at y * 80 + c; reading gives a bit for every
// pixel whose colour number is odd; writing sets each pixel to 15 (bit 1) or
// 0 (bit 0).  Hercules (segment B000h): four banks of 8192 bytes, the byte of
// row y, column c at (y mod 4) * 8192 + (y div 4) * 90 + c, 720 pixels a
// row; a bit is set for every pixel that is not 0.  In every byte bit 7 is
// the leftmost pixel.  Bytes that lie on no pixel read 0 and ignore writes.
//
// Exported functions:
//   vmem_hook_on(): hooks the segment of the current screen into the
//     emulated PC (pc_hook_vmem); vmem_hook_off(): removes the hook.
#include "dos.h"
#include "gfx_sys.h"

namespace {

// The row and first pixel of a byte offset, or 0 when it shows no pixel.
int vmem_locate(unsigned off, int *y, int *x) {
  if (canvas.driver == HERCMONO) {
    unsigned bank = off / 8192, within = off % 8192;
    if (bank > 3) return 0;
    *y = static_cast<int>(within / 90 * 4 + bank);
    *x = static_cast<int>(within % 90 * 8);
  } else {
    *y = static_cast<int>(off / 80);
    *x = static_cast<int>(off % 80 * 8);
  }
  return *y < canvas.height && *x + 8 <= canvas.width;
}

uint8_t vmem_read(unsigned off) {
  int y, x;
  if (!vmem_locate(off, &y, &x)) return 0;
  const int mask = canvas.driver == HERCMONO ? 15 : 1;
  uint8_t b = 0;
  for (int i = 0; i < 8; ++i)
    if (canvas.pix[y][x + i] & mask) b |= static_cast<uint8_t>(0x80 >> i);
  return b;
}

void vmem_write(unsigned off, uint8_t value) {
  int y, x;
  if (!vmem_locate(off, &y, &x)) return;
  for (int i = 0; i < 8; ++i) canvas.pix[y][x + i] = (value & (0x80 >> i)) ? 15 : 0;
  canvas_touched();
}

vmem_hook hook;

}  // namespace

void vmem_hook_on() {
  hook = {canvas.driver == HERCMONO ? 0xB000u : 0xA000u, vmem_read, vmem_write};
  pc_hook_vmem(&hook);
}

void vmem_hook_off() { pc_hook_vmem(nullptr); }
