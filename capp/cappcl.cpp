// cappcl.cpp: HP PCL raster graphics.
//
// Exported functions:
//   cap_pcl(w2, w4, iomode, dpi, pixels): in modes 0 and 1 sets *pixels to
//     0 and starts the raster (ESC *t<dpi>R, ESC *r0A); then one transfer
//     ESC *b<n>W per pixel row w2..w4, each of n = margin + nchars bytes,
//     the margin's zero bytes first (75 dpi 4, 100 dpi 8, 150 dpi 12,
//     300 dpi 0), adding n * 8 to *pixels; ends the raster (ESC *rB) and in
//     modes 0 and 2 ejects the page (form feed).  A key pressed before a row
//     ends the program (cap_keytest).  The caller has checked dpi.
#include "capp.h"

namespace {

int cap_margin(int dpi) {
  switch (dpi) {
    case 75: return 4;
    case 100: return 8;
    case 150: return 12;
    default: return 0;
  }
}

void cap_pclrow(int y, int margin) {
  cap_printf("%c*b%dW", 27, nchars + margin);
  for (int i = 0; i < margin; ++i) cap_byte(0);
  for (int c = colum1; c <= colum2; ++c) cap_byte(cap_vbyte(y, c));
}

}  // namespace

void cap_pcl(int w2, int w4, int iomode, int dpi, int32_t *pixels) {
  int margin = cap_margin(dpi);
  if (iomode == 0 || iomode == 1) {
    *pixels = 0;
    cap_printf("%c*t%dR", 27, dpi);
    cap_printf("%c*r0A", 27);
  }
  for (int y = w2; y <= w4; ++y) {
    cap_keytest();
    *pixels += (nchars + margin) * 8;
    cap_pclrow(y, margin);
  }
  cap_printf("%c*rB", 27);
  if (iomode == 0 || iomode == 2) cap_byte(12);
}
