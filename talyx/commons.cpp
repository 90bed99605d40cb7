// commons.cpp: report 4, the common links between every pair of former
// tours, written to TALYX.TMP and handed to pairly.
//
// Exported functions:
//   commons(): with fewer than two former tours shows "Not enough tours (%d)
//     to list common links" and returns.  Otherwise prints "Comparing %d
//     pairs of %d tour maps for common links\n", writes one line
//     "%d %d %d %ld %ld" per pair i < j (ranks, common links, both lengths)
//     to TALYX.TMP with a progress line on the bottom row for each, closes
//     the log and TALYX.TMP, and runs pairly.  Fatal (status 2): "Can't open
//     TALYX.TMP for write output", "Unable to write %s" (the log or
//     TALYX.TMP), and rdtour's message for a missing record.
#include <cstdio>

#include "conio.h"
#include "core.h"
#include "talyx.h"
#include "whole.h"

namespace {

adjtype adjz[MAXMAPS];

void pairlines(FILE *tmp) {
  for (int i = 0; i < nmaps; ++i) adjmake(tourz[i], &adjz[i]);
  for (int i = 0; i + 1 < nmaps; ++i)
    for (int j = i + 1; j < nmaps; ++j) {
      int n = adjcount(tourz[i], tourz[j], &adjz[j]);
      gotoxy(1, 25);
      clreol();
      cprintf("%3d-%d\t %3d comlinks", i + 1, j + 1, n);
      txprintf(tmp, "TALYX.TMP", "%d %d %d %ld %ld\n", i + 1, j + 1, n,
               static_cast<long>(mapz[i]->totdist), static_cast<long>(mapz[j]->totdist));
    }
}

}  // namespace

void commons() {
  rdindex();
  for (int i = 0; i < nmaps; ++i) rdtour(i, tourz[i]);
  rdend();
  if (nmaps <= 1) {
    rsay("Not enough tours (%d) to list common links", nmaps);
    return;
  }
  FILE *tmp = whole_open("TALYX.TMP");
  if (!tmp) error("Can't open TALYX.TMP for write output");
  printf("Comparing %d pairs of %d tour maps for common links\n", nmaps * (nmaps - 1) / 2, nmaps);
  pairlines(tmp);
  gotoxy(1, 25);
  clreol();
  txclose(logfp, logfil);
  logfp = nullptr;
  if (whole_close(tmp) != 0) error("Unable to write %s", "TALYX.TMP");  // pairly must find it whole
  runpairly();
}
