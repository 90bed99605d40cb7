// checkin.cpp: check-in of the current tour into the tour history.
//
// Exported functions:
//   checkout()    1 when the ring equals (from city 0, in either direction) a
//                 recorded tour of the set with the same totdist, oldrank set
//                 to its rank; else 0 and oldrank -1.  Reads TOURMAP.BIN.  A
//                 record holding a city id the set does not have (the matrix
//                 was edited to fewer cities) is simply another tour.
//                 With trace set, each same-distance mismatch is appended to
//                 MATCH.LOG while that file is at most 50000 bytes long.
//                 Fatal (status 2): "%s not found" (mapbin, through error);
//                 through errorg: "checkout: record %d lies beyond the end
//                 of %s", "Unexpected first city (cid %d) in map %d of %s",
//                 "Unexpected cid (%d) for citz[0]", "Unable to append to
//                 MATCH.LOG", and the write failures of tourio.cpp.
//   ck_again()    checkout's comparison alone, repeated by the check-in under
//                 the directory's lock: no message, no MATCH.LOG, no pause.
//   asclog(drag, rank)  with drag >= 0 appends the run's line to tourlog and
//                 one to DLOG; fatal "Unable to open %s", "Unable to open DLOG".
//   mapsort(a, b) -1 when *a's totdist is below *b's, else 1 (never 0).
// Text logs are written with CR LF line ends.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "conio.h"
#include "core.h"
#include "tsubs.h"

namespace {

const char MATCHLOG[] = "MATCH.LOG";

}  // namespace

// ---- checkout ----

namespace {

void ck_readrec(int r, int16_t binmap[CITYSLOTS]) {
  FILE *f = fopen(mapbin, "rb");
  if (!f) error("%s not found", mapbin);
  bool whole = tm_read(fileno(f), mapz[r]->mapid, binmap);
  fclose(f);
  if (!whole) errorg("checkout: record %d lies beyond the end of %s", mapz[r]->mapid, mapbin);
  if (binmap[0] != 0)
    errorg("Unexpected first city (cid %d) in map %d of %s", binmap[0], r + 1, mapbin);
  if (citz[0]->cid != 0) errorg("Unexpected cid (%d) for citz[0]", citz[0]->cid);
}

int ck_walk(const int16_t *binmap, int forward) {
  citytype *c = citz[0];
  for (int j = 0; j < ncity; ++j) {
    if (c->cid != binmap[j]) return 0;
    c = forward ? c->to : c->from;
  }
  return 1;
}

void ck_pause() {
  message(buf, msgwait);
  if (!msgwait && ckdelay > 0) delay(static_cast<unsigned>(ckdelay));
}

void ck_trace(int r, const int16_t *binmap) {
  long size = filsiz(MATCHLOG);
  if (size > 50000) return;
  FILE *f = fopen(MATCHLOG, "ab");
  if (!f) errorg("Unable to append to MATCH.LOG");
  tio_printf(f, "checkout", MATCHLOG, "\r\nSame tour distance %ld with rank %d\r\n",
             static_cast<long>(totdist), r + 1);
  tio_printf(f, "checkout", MATCHLOG, "trace = %d\r\n", trace);
  tio_printf(f, "checkout", MATCHLOG, "nnn tourid binmap(map->mapid = %d)\r\n", mapz[r]->mapid);
  citytype *c = citz[0];
  for (int j = 0; j < ncity; ++j) {
    tio_printf(f, "checkout", MATCHLOG, "%3d %6d %6d%s\r\n", j + 1, c->cid, binmap[j],
               c->cid != binmap[j] ? " *" : "");
    c = c->to;
  }
  tio_close(f, "checkout", MATCHLOG);
  snprintf(buf, sizeof buf, "Logged comparison with tour %d, same dist %ld, to MATCH.LOG", r + 1,
           static_cast<long>(totdist));
  ck_pause();
}

int ck_compare(int loud) {
  oldrank = -1;
  for (int r = 0; r < nmaps; ++r) {
    if (mapz[r]->totdist != totdist) continue;
    int16_t binmap[CITYSLOTS];
    ck_readrec(r, binmap);
    if (ck_walk(binmap, 1) || ck_walk(binmap, 0)) {
      if (loud && video) {
        snprintf(buf, sizeof buf, "%ld checked out rank %d of %d", static_cast<long>(totdist),
                 r + 1, static_cast<int>(nmaps));
        ck_pause();
      }
      oldrank = static_cast<int16_t>(r);
      return 1;
    }
    if (loud && trace) ck_trace(r, binmap);
  }
  return 0;
}

}  // namespace

int checkout() { return ck_compare(1); }

int ck_again() { return ck_compare(0); }

// ---- mapsort ----

int mapsort(const void *a, const void *b) {
  const maptype *ma = *static_cast<maptype *const *>(a);
  const maptype *mb = *static_cast<maptype *const *>(b);
  return ma->totdist < mb->totdist ? -1 : 1;
}

// ---- asclog ----

void asclog(float drag, int rank) {
  if (drag < 0) return;
  long now = static_cast<long>(time(nullptr));
  // With no tour completed there is no time per tour to show.
  int pertour = ntour > 0 ? iround(static_cast<double>(now - t0) / ntour) : 0;
  FILE *f = fopen(tourlog, "ab");
  if (!f) errorg("Unable to open %s", tourlog);
  tio_printf(f, "asclog", tourlog, "drag %d, %d sec/tour, %ld start, %ld end (rank %d)\r\n",
             iround(drag * 1000.0), pertour, static_cast<long>(totdist0),
             static_cast<long>(totdist), rank);
  tio_close(f, "asclog", tourlog);
  f = fopen("DLOG", "ab");
  if (!f) errorg("Unable to open DLOG");
  tio_printf(f, "asclog", "DLOG", "%4d %6ld\r\n", ntour, static_cast<long>(totdist));
  tio_close(f, "asclog", "DLOG");
}
