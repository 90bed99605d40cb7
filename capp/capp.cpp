// capp.cpp: the capture call: its checks, the file, and the printer language.
//
// Exported functions:
//   capp(capfil, prid, w1, w2, w3, w4, iomode, dpi, pixels, pause): copies
//     the window (w1, w2)-(w3, w4) of the graphics screen into capfil.
//     Checks, in this order, each fatal through errorg (exit status 2):
//       "\ncapp window (%d, %d, %d, %d) out of range (0, 0, %d, %d)"
//       "Only Hercules and VGA video drivers are supported"
//       "Program error -- prid %d out of range 1..4"
//       "Program error -- iomode %d is negative"
//       modes 0, 1: "Unable to open %s" when capfil cannot be created;
//         a file still open from an earlier call is closed first, whole.
//         The file is written under a temporary name and appears under
//         capfil only once it is closed whole (whole.h), so a capture cut
//         short by a key, an error or a full disk leaves no file;
//       modes 2, 3: "capp: mode %d needs a capture file left open by an
//         earlier call" when none is open;
//       PCL: "dpi arg (%d) to capp out of range 75, 100, 150, 300" (a file
//         just begun is not left).
//     prid 1 and 4 write PCL, 2 ESC/P, 3 nothing at all.  pixels may be
//     null when the count is not wanted.  The closing
//     message and key wait are cap_finish's.
#include "capp.h"
#include "core.h"
#include "gfx.h"
#include "whole.h"

FILE *fcap = nullptr;
const char *capname = "";
int16_t colum1 = 0, colum2 = 0, nchars = 0, nranks = 0, capw1 = 0, capw3 = 0;

namespace {

void cap_checks(int prid, int w1, int w2, int w3, int w4, int iomode) {
  if (!(0 <= w1 && w1 <= w3 && w3 <= maxx && 0 <= w2 && w2 <= w4 && w4 <= maxy))
    errorg("\ncapp window (%d, %d, %d, %d) out of range (0, 0, %d, %d)", w1, w2, w3, w4, maxx,
           maxy);
  if (gdriv != HERCMONO && gdriv != VGA)
    errorg("Only Hercules and VGA video drivers are supported");
  if (prid < 1 || prid > 4) errorg("Program error -- prid %d out of range 1..4", prid);
  if (iomode < 0) errorg("Program error -- iomode %d is negative", iomode);
}

void cap_open(const char *capfil, int iomode) {
  capname = capfil;
  if (iomode >= 2) {
    if (!fcap) errorg("capp: mode %d needs a capture file left open by an earlier call", iomode);
    return;
  }
  if (fcap) whole_close(fcap);
  fcap = whole_open(capfil);  // the capture appears whole once it is closed
  if (!fcap) errorg("Unable to open %s", capfil);
}

bool cap_dpiok(int dpi) { return dpi == 75 || dpi == 100 || dpi == 150 || dpi == 300; }

void cap_window(int w1, int w2, int w3, int w4) {
  colum1 = static_cast<int16_t>(w1 / 8);
  colum2 = static_cast<int16_t>(w3 / 8);
  nchars = static_cast<int16_t>(colum2 - colum1 + 1);
  nranks = static_cast<int16_t>((w4 - w2) / 8 + 1);
  capw1 = static_cast<int16_t>(w1);
  capw3 = static_cast<int16_t>(w3);
}

}  // namespace

void capp(const char *capfil, int prid, int w1, int w2, int w3, int w4, int iomode, int dpi,
          int32_t *pixels, int pause) {
  cap_checks(prid, w1, w2, w3, w4, iomode);
  cap_open(capfil, iomode);
  bool pcl = prid == 1 || prid == 4;
  if (pcl && !cap_dpiok(dpi)) errorg("dpi arg (%d) to capp out of range 75, 100, 150, 300", dpi);
  cap_window(w1, w2, w3, w4);
  int32_t unwanted = 0;
  if (pcl)
    cap_pcl(w2, w4, iomode, dpi, pixels ? pixels : &unwanted);
  else if (prid == 2)
    cap_escp(w2, w4, iomode);
  cap_finish(capfil, prid, iomode, pause);
}
