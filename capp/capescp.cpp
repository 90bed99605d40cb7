// capescp.cpp: Epson ESC/P bit-image graphics.
//
// Exported functions:
//   cap_escp(w2, w4, iomode): in modes 0 and 1 resets the printer (ESC @)
//     and sets a line spacing of 24/216 inch (ESC 3 24), one band of eight
//     dots; then for each band of eight pixel rows from w2: on VGA five
//     spaces of margin, ESC * 6 with the dot-column count (low byte first),
//     one byte per dot column with bit 7 the band's top row, and a line
//     feed.  Rows below w4 are blank and not read.  A dot column whose byte
//     would be 10 is sent as 8: some printer paths take a lone 10 for a line
//     end.  A key pressed before a band ends the program (cap_keytest).
//     There is no closing sequence and no form feed.
#include "capp.h"
#include "core.h"
#include "gfx.h"

namespace {

// The eight dot columns of one byte column of a band, rows[0] the top row.
void cap_columns(const uint8_t rows[8], uint8_t out[8]) {
  for (int bit = 7; bit >= 0; --bit) {
    unsigned v = 0;
    for (int i = 0; i < 8; ++i) v |= ((rows[i] >> bit) & 1u) << (7 - i);
    out[7 - bit] = static_cast<uint8_t>(v == 10 ? 8 : v);
  }
}

void cap_band(int y, int w4) {
  if (gdriv == VGA) cap_write("     ", 5);
  int n = nchars * 8;
  cap_byte(27);
  cap_byte('*');
  cap_byte(6);
  cap_byte(n % 256);
  cap_byte(n / 256);
  for (int c = colum1; c <= colum2; ++c) {
    uint8_t rows[8] = {}, out[8];
    for (int i = 0; i < 8 && y + i <= w4; ++i) rows[i] = cap_vbyte(y + i, c);
    cap_columns(rows, out);
    cap_write(out, 8);
  }
  cap_byte(10);
}

}  // namespace

void cap_escp(int w2, int w4, int iomode) {
  if (iomode == 0 || iomode == 1) {
    cap_byte(27);
    cap_byte('@');
    cap_byte(27);
    cap_byte('3');
    cap_byte(24);
  }
  for (int r = 0; r < nranks; ++r) {
    cap_keytest();
    cap_band(w2 + 8 * r, w4);
  }
}
