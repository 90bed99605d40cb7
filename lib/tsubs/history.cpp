// history.cpp: former tours for tour-building programs.
//
// Exported functions:
//   loadmap(mapid, loadcity)  reads record mapid of TOURMAP.BIN into mapped
//                 (mapped[kcity] = mapped[0] closes the sequence); with
//                 loadcity set the record becomes the ring (to, from, dist by
//                 span), firstcity = citz[0], and howgood scores it.  A record
//                 that is not a sound tour is never used.  Fatal through error
//                 (status 2): "TOURMAP.BIN not found.  It is created by ZOLT",
//                 "loadmap: record %d lies beyond the end of %s",
//                 "loadmap: city id %d out of range in record %d of %s",
//                 "loadmap: city id %d repeated in record %d of %s";
//                 howgood's "Unexpected distance (%d) passed to howgood()".
//   histor(nlist) clears the text screen and prints the best nlist former
//                 tours of the set (all when fewer) as rank, nhit and totdist
//                 in up to five columns, filled top to bottom.
//   shuffle()     seq[0..kcity-1] = a random order of the real cities (drawn
//                 with irand, 5 x ncity swaps), the stargate of a trip set last.
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "suite_start.h"
#include "tsubs.h"

namespace {

const char *const TOURMAP = SUITE_MAPBIN;

// Each id in range and once, or the ring would leave cities unlinked.
void lm_check(int mapid) {
  int at;
  tm_status st = tm_check(mapped, kcity, &at);
  if (st == TM_ID_RANGE)
    error("loadmap: city id %d out of range in record %d of %s", mapped[at], mapid, TOURMAP);
  if (st == TM_ID_REPEATED)
    error("loadmap: city id %d repeated in record %d of %s", mapped[at], mapid, TOURMAP);
}

}  // namespace

void loadmap(int mapid, int loadcity) {
  // Read under the shared lock, so that no check-in rewrites the record meanwhile.
  pair_lock(0);
  FILE *f = fopen(TOURMAP, "rb");
  if (!f) error("TOURMAP.BIN not found.  It is created by ZOLT");
  int16_t rec[CITYSLOTS];
  bool whole = tm_read(fileno(f), mapid, rec);
  fclose(f);
  pair_unlock();
  if (!whole) error("loadmap: record %d lies beyond the end of %s", mapid, TOURMAP);
  memcpy(mapped, rec, sizeof mapped);
  lm_check(mapid);
  mapped[kcity] = mapped[0];
  if (!loadcity) return;
  ring_link(mapped, kcity);
  firstcity = citz[0];
  howgood();
}

void histor(int nlist) {
  int n = nlist < nmaps ? nlist : nmaps;
  if (n < 0) n = 0;
  int lines = (n + 4) / 5;
  clrscr();
  printf("Best %d of %d former solutions to %s:\n", n, nmaps, matfil);
  printf(" n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist\n");
  printf("-------------  -------------  -------------  -------------  -------------\n");
  for (int j = 0; j < lines; ++j) {
    buf[0] = '\0';
    // Each field starts at its column; a wider field is cut by the next one.
    for (int c = 0; c < 5; ++c) {
      int i = j + c * lines;
      if (i >= n) break;
      char *at = buf + 15 * c;
      size_t room = sizeof buf - static_cast<size_t>(15 * c);
      if (c < 4)
        snprintf(at, room, "%2d %2d %7ld  ", i + 1, mapz[i]->nhit,
                 static_cast<long>(mapz[i]->totdist));
      else
        snprintf(at, room, "%2d %2d %7ld", i + 1, mapz[i]->nhit,
                 static_cast<long>(mapz[i]->totdist));
    }
    printf("%s\n", buf);
  }
}

void shuffle() {
  for (int j = 0; j < kcity; ++j) seq[j] = static_cast<int16_t>(j);
  for (int i = 0; i < 5 * ncity; ++i) {
    int a = irand(0, ncity - 1);
    int b = irand(0, ncity - 1);
    int16_t t = seq[a];
    seq[a] = seq[b];
    seq[b] = t;
  }
}
