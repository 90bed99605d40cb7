// capfin.cpp: the end of a capture call.
//
// Exported functions:
//   cap_finish(capfil, prid, iomode, pause): sets the whole-screen viewport;
//     modes 0 and 2 close the file ("Unable to write %s" when the last bytes
//     cannot be written) and, unless the output is the printer (prid 3),
//     warn with "WARNING -- ONLY %ld BYTES FREE ON DRIVE %c.  PRESS ANY KEY"
//     through message with a pause when fewer than 200000 bytes are free on
//     the file system of capfil; the closing text is "Created %s".  Mode 1
//     says "Opened %s", modes 3 and more "Appended to %s"; the file stays
//     open, flushed.  The text is drawn at (8, maxy-10) on a cleared bottom
//     strip (and echoed for a headless run).  With pause it ends in
//     " -- Press any key..." and waits for a key; Ctrl-C there leaves
//     graphics mode and ends the program with "Program terminated by
//     keystroke" (exit status 2).  Without pause it stays one second.
//     Linux has no drive letters: the warning names drive C.
#include <cstring>

#include "capp.h"
#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "dos.h"
#include "gfx.h"
#include "whole.h"

namespace {

void cap_close(const char *capfil) {
  int bad = whole_close(fcap);
  fcap = nullptr;
  if (bad) errorg("Unable to write %s", capfil);
}

void cap_freetest(const char *capfil) {
  long long avail = dos_freespace(capfil);
  if (avail < 0 || avail >= 200000) return;
  char warn[120];
  snprintf(warn, sizeof warn, "WARNING -- ONLY %ld BYTES FREE ON DRIVE %c.  PRESS ANY KEY",
           static_cast<long>(avail), 'C');
  message(warn, 1);
}

void cap_keywait() {
  int key = getch();
  if (key == 0) getch();  // an extended key is one key: its scan code goes with it
  if (key == 3) {
    graceful(0);
    error("Program terminated by keystroke");
  }
}

}  // namespace

void cap_finish(const char *capfil, int prid, int iomode, int pause) {
  char text[FILENAME_MAX + 40];
  setviewport(0, 0, maxx, maxy, 1);
  if (iomode == 0 || iomode == 2) {
    cap_close(capfil);
    if (prid != 3) cap_freetest(capfil);
    snprintf(text, sizeof text, "Created %s", capfil);
  } else {
    if (fflush(fcap)) errorg("Unable to write %s", capfil);
    snprintf(text, sizeof text, iomode == 1 ? "Opened %s" : "Appended to %s", capfil);
  }
  erase(0, maxy - 10, maxx, maxy);
  if (pause) strncat(text, " -- Press any key...", sizeof text - strlen(text) - 1);
  outtextxy(8, maxy - 10, text);
  gfx_echo_line(text);
  if (pause)
    cap_keywait();
  else
    delay(1000);
  erase(8, maxy - 10, maxx, maxy);
}
