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
#include <cstring>

#include "conio.h"
#include "core.h"
#include "numtext.h"
#include "talyx.h"

namespace {

adjtype adjz[MAXMAPS];

// The progress line "%3d-%d\t %3d comlinks" on the bottom row.
void progress(int i, int j, int n) {
  char line[64], *p = put_intw(line, i, 3);
  *p++ = '-';
  p = put_int(p, j);
  memcpy(p, "\t ", 2);
  p = put_intw(p + 2, n, 3);
  memcpy(p, " comlinks", 10);
  gotoxy(1, 25);
  clreol();
  cputs(line);
}

// The pair's line "%d %d %d %ld %ld" of TALYX.TMP, CR LF ended.
void pairline(FILE *tmp, int i, int j, int n) {
  char line[96], *p = put_int(line, i);
  *p++ = ' ';
  p = put_int(p, j);
  *p++ = ' ';
  p = put_int(p, n);
  *p++ = ' ';
  p = put_int(p, mapz[i - 1]->totdist);
  *p++ = ' ';
  p = put_int(p, mapz[j - 1]->totdist);
  memcpy(p, "\r\n", 2);
  txwrite(tmp, "TALYX.TMP", line, static_cast<size_t>(p + 2 - line));
}

void pairlines(FILE *tmp) {
  for (int i = 0; i < nmaps; ++i) adjmake(tourz[i], &adjz[i]);
  for (int i = 0; i + 1 < nmaps; ++i)
    for (int j = i + 1; j < nmaps; ++j) {
      int n = adjpair(tourz[i], &adjz[i], tourz[j], &adjz[j]);
      progress(i + 1, j + 1, n);
      pairline(tmp, i + 1, j + 1, n);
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
  FILE *tmp = txcreate("TALYX.TMP");
  if (!tmp) error("Can't open TALYX.TMP for write output");
  setvbuf(tmp, nullptr, _IOFBF, 1 << 16);  // its 4005 lines in two writes
  printf("Comparing %d pairs of %d tour maps for common links\n", nmaps * (nmaps - 1) / 2, nmaps);
  pairlines(tmp);
  gotoxy(1, 25);
  clreol();
  txclose(logfp, logfil);
  logfp = nullptr;
  txfinish(tmp, "TALYX.TMP");  // pairly must find it whole
  runpairly();
}
