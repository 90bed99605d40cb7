// graph.cpp: entering graphics mode, clearing part of the graphics screen
// and choosing the printer output.
//
// Exported functions:
//   vidinit(): registers the linked EGA/VGA and Hercules drivers and the
//     small font, enters graphics mode by detection (gdriv 0), installs the
//     Ctrl-C handler (leaves graphics through graceful and ends with status
//     2), waits 800 ms (not with nopause), sets maxx and maxy and fills vidpac; returns the
//     adapter code of vidstruc.  Fatal, through error (status 2):
//     "vidinit: Cannot register EGAVGA driver", "vidinit: Cannot register
//     Hercules driver", "vidinit: Cannot register SMALL_FONT", and
//     "vidinit: Unable to enter graphics mode -- error #%d" with the graphics
//     library's code (the screen is back in text mode first).
//   erase(l, t, r, b): clears a rectangle of the graphics screen (through a
//     clipping viewport; the viewport in force is put back).
//   getprid(capfil): the printer id from PRINTER (any case; not set or
//     empty: 1): HP 1, EP 2, OK 3, HP3 4.  capfil (13 characters or more)
//     gets "PRN" for id 3, else the first of CAP00 to CAP99 with the tag HP
//     (ids 1 and 4) or EP (id 2) that does not exist; when all hundred do,
//     capfil is left empty, so that no capture replaces a user's file.
//     Another value ends the run: "getprid: Environment PRINTER=%s unknown",
//     the value in capitals (status 2).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "conio.h"
#include "coregfx.h"
#include "core.h"
#include "gfx.h"

namespace {

void vid_onintr(int sig) { graceful(sig); }

}  // namespace

int vidinit() {
  if (registerbgidriver(&EGAVGA_driver) < 0) error("vidinit: Cannot register EGAVGA driver");
  if (registerbgidriver(&Herc_driver) < 0) error("vidinit: Cannot register Hercules driver");
  if (registerbgifont(&small_font) < 0) error("vidinit: Cannot register SMALL_FONT");
  gdriv = 0;
  initgraph(&gdriv, &gmode, "");
  int code = graphresult();
  if (code != 0) {
    graceful(0);
    error("vidinit: Unable to enter graphics mode -- error #%d", code);
  }
  signal(SIGINT, vid_onintr);
  if (!nopause) delay(800);
  maxx = getmaxx();
  maxy = getmaxy();
  return vidstruc();
}

void erase(int w1, int w2, int w3, int w4) {
  viewporttype vp;
  getviewsettings(&vp);
  setviewport(w1, w2, w3, w4, 1);
  clearviewport();
  setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
}

int getprid(char *capfil) {
  int id = 1;
  const char *value = getenv("PRINTER");
  // An empty value is what DOS cannot hold: it counts as not set.
  if (value && *value) {
    std::string up(value);
    for (char &c : up)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (up == "HP")
      id = 1;
    else if (up == "EP")
      id = 2;
    else if (up == "OK")
      id = 3;
    else if (up == "HP3")
      id = 4;
    else
      error("getprid: Environment PRINTER=%s unknown", up.c_str());
  }
  if (id == 3) {
    strcpy(capfil, "PRN");
    return 3;
  }
  const char *tag = id == 2 ? "EP" : "HP";
  for (int n = 0; n <= 99; ++n) {
    snprintf(capfil, 13, "CAP%02d.%s", n, tag);
    if (access(capfil, F_OK) != 0) return id;
  }
  capfil[0] = '\0';
  return id;
}
