// checkin.cpp: check-in of the current tour into the tour history.
//
// Exported functions:
//   checkout()    1 when the ring equals (from city 0, in either direction) a
//                 recorded tour of the set with the same totdist, oldrank set
//                 to its rank; else 0 and oldrank -1.  Reads TOURMAP.BIN.
//                 With trace set, each same-distance mismatch is appended to
//                 MATCH.LOG while that file is at most 50000 bytes long.
//                 Fatal (status 2): "%s not found" (mapbin, through error);
//                 through errorg: "checkout: record %d lies beyond the end
//                 of %s", "checkout: city id %d out of range in record %d of
//                 %s", "Unexpected first city (cid %d) in map %d of %s",
//                 "Unexpected cid (%d) for citz[0]", "Unable to append to
//                 MATCH.LOG", and the write failures of tourio.cpp.
//   logtour(drag) ranks the tour after checkout: a new tour enters the index
//                 (or, with 90 recorded, displaces the worst and takes over
//                 its record, unless it is no shorter: "New tour found but %ld
//                 totdist not among %d best %ld" and nothing is written); a
//                 repeated one gets its nhit raised.  Writes the new tour's
//                 record to TOURMAP.BIN first and then the set's block in
//                 TOURSET.BIN, so that no index entry ever points at a record
//                 that was not written.  Calls asclog and prints
//                 " %s, Rank %d, [New Best ]Dist %ld".  Fatal: "%s not found"
//                 (setbin or mapbin, through error), "logtour: Out of memory",
//                 "logtour: no city 0 in the tour", tourio.cpp's failures.
//   asclog(drag, rank)  with drag >= 0 appends the run's line to tourlog and
//                 one to DLOG; fatal "Unable to open %s", "Unable to open DLOG".
//   mapsort(a, b) -1 when *a's totdist is below *b's, else 1 (never 0).
// Text logs are written with CR LF line ends.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "conio.h"
#include "core.h"
#include "tsubs.h"

static const char MATCHLOG[] = "MATCH.LOG";

// ---- checkout ----

static void ck_readrec(int r, int16_t binmap[CITYSLOTS]) {
  FILE *f = fopen(mapbin, "rb");
  if (!f) error("%s not found", mapbin);
  int whole = tio_readrec(f, mapz[r]->mapid, binmap);
  fclose(f);
  if (!whole) errorg("checkout: record %d lies beyond the end of %s", mapz[r]->mapid, mapbin);
  if (binmap[0] != 0) errorg("Unexpected first city (cid %d) in map %d of %s", binmap[0], r + 1, mapbin);
  if (citz[0]->cid != 0) errorg("Unexpected cid (%d) for citz[0]", citz[0]->cid);
  int bad = tio_badid(binmap);
  if (bad >= 0)
    errorg("checkout: city id %d out of range in record %d of %s", binmap[bad], mapz[r]->mapid, mapbin);
}

static int ck_walk(const int16_t *binmap, int forward) {
  citytype *c = citz[0];
  for (int j = 0; j < ncity; ++j) {
    if (c->cid != binmap[j]) return 0;
    c = forward ? c->to : c->from;
  }
  return 1;
}

static void ck_pause() {
  message(buf, msgwait);
  if (!msgwait) delay(1000);
}

static void ck_trace(int r, const int16_t *binmap) {
  long size = filsiz(MATCHLOG);
  if (size > 50000) return;
  FILE *f = fopen(MATCHLOG, "ab");
  if (!f) errorg("Unable to append to MATCH.LOG");
  tio_printf(f, "checkout", MATCHLOG, "\r\nSame tour distance %ld with rank %d\r\n", long(totdist), r + 1);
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
           long(totdist));
  ck_pause();
}

int checkout() {
  oldrank = -1;
  for (int r = 0; r < nmaps; ++r) {
    if (mapz[r]->totdist != totdist) continue;
    int16_t binmap[CITYSLOTS];
    ck_readrec(r, binmap);
    if (ck_walk(binmap, 1) || ck_walk(binmap, 0)) {
      if (video) {
        snprintf(buf, sizeof buf, "%ld checked out rank %d of %d", long(totdist), r + 1, int(nmaps));
        ck_pause();
      }
      oldrank = static_cast<int16_t>(r);
      return 1;
    }
    if (trace) ck_trace(r, binmap);
  }
  return 0;
}

// ---- logtour ----

int mapsort(const void *a, const void *b) {
  const maptype *ma = *static_cast<maptype *const *>(a);
  const maptype *mb = *static_cast<maptype *const *>(b);
  return ma->totdist < mb->totdist ? -1 : 1;
}

// Ranks a new tour; returns its entry, or null when a full history keeps it out.
static maptype *lt_enter(float drag) {
  maptype *m;
  if (nmaps >= MAXMAPS) {
    m = mapz[MAXMAPS - 1];
    if (m->totdist <= totdist) {
      asclog(drag, 999);
      snprintf(buf, sizeof buf, "New tour found but %ld totdist not among %d best %ld", long(totdist),
               MAXMAPS, long(m->totdist));
      message(buf, msgwait);
      if (video && !msgwait) delay(1000);
      return nullptr;
    }
  } else {
    m = static_cast<maptype *>(calloc(1, sizeof(maptype)));
    if (!m) error("logtour: Out of memory");
    mapz[nmaps++] = m;
    tourset.nmaps = nmaps;
    m->mapid = ntourmap++;
  }
  m->nhit = -1;
  m->totdist = totdist;
  // A stable sort on mapsort's order: a new tour ranks after the recorded
  // tours of equal length.
  std::stable_sort(mapz, mapz + nmaps, [](const maptype *x, const maptype *y) {
    return mapsort(&x, &y) < 0;
  });
  for (int r = 0; r < nmaps; ++r)
    if (mapz[r]->nhit == -1) {
      oldrank = static_cast<int16_t>(r);
      mapz[r]->nhit = 1;
      break;
    }
  return m;
}

// The record from city 0 along `to`; entries from kcity on are zero.
static void lt_record(FILE *f, int mapid) {
  citytype *c = nullptr;
  for (int n = 0; n < kcity && !c; ++n)
    if (citz[n]->cid == 0) c = citz[n];
  if (!c) errorg("logtour: no city 0 in the tour");
  for (int j = 0; j < CITYSLOTS; ++j) mapped[j] = 0;
  for (int j = 0; j < kcity; ++j, c = c->to) mapped[j] = c->cid;
  unsigned char raw[MAPRECSIZ];
  for (int j = 0; j < CITYSLOTS; ++j) le_put16(raw + 2 * j, mapped[j]);
  tio_seek(f, long(MAPRECSIZ) * mapid, "logtour", mapbin);
  tio_write(f, raw, sizeof raw, "logtour", mapbin);
}

static void lt_block(FILE *f) {
  unsigned char words[4];
  le_put16(words, ntourset);
  le_put16(words + 2, ntourmap);
  tio_seek(f, 0, "logtour", setbin);
  tio_write(f, words, sizeof words, "logtour", setbin);
  unsigned char block[TOURSETSIZ + MAPTYPESIZ * MAXMAPS];
  put_tourset(block, &tourset);
  for (int r = 0; r < nmaps; ++r) put_maptype(block + TOURSETSIZ + MAPTYPESIZ * r, mapz[r]);
  tio_seek(f, 10 + toursetblk * setid, "logtour", setbin);
  tio_write(f, block, size_t(TOURSETSIZ + MAPTYPESIZ * nmaps), "logtour", setbin);
}

static void lt_report() {
  if (oldrank == 0 && score > bestscore)
    snprintf(buf, sizeof buf, " %.150s, Rank %d, New Best Dist %ld", matfil, oldrank + 1, long(totdist));
  else
    snprintf(buf, sizeof buf, " %.150s, Rank %d, Dist %ld", matfil, oldrank + 1, long(totdist));
  if (video) {
    message(buf, msgwait);
    if (!msgwait) delay(1000);
  } else {
    printf("%s\n", buf);
  }
}

void logtour(float drag) {
  maptype *m = nullptr;
  if (oldrank < 0) {
    m = lt_enter(drag);
    if (!m) return;
  } else {
    mapz[oldrank]->nhit++;
  }
  // Both files are opened before anything is written, so that a missing one
  // leaves the other untouched.
  FILE *sf = fopen(setbin, "r+b");
  if (!sf) error("%s not found", setbin);
  if (m) {
    FILE *mf = fopen(mapbin, "r+b");
    if (!mf) error("%s not found", mapbin);
    lt_record(mf, m->mapid);
    tio_close(mf, "logtour", mapbin);
  }
  lt_block(sf);
  tio_close(sf, "logtour", setbin);
  asclog(drag, oldrank + 1);
  lt_report();
  bestscore = std::max(score, bestscore);
}

// ---- asclog ----

void asclog(float drag, int rank) {
  if (drag < 0) return;
  long now = long(time(nullptr));
  // With no tour completed there is no time per tour to show.
  int pertour = ntour > 0 ? iround(double(now - t0) / ntour) : 0;
  FILE *f = fopen(tourlog, "ab");
  if (!f) errorg("Unable to open %s", tourlog);
  tio_printf(f, "asclog", tourlog, "drag %d, %d sec/tour, %ld start, %ld end (rank %d)\r\n",
             iround(drag * 1000.0), pertour, long(totdist0), long(totdist), rank);
  tio_close(f, "asclog", tourlog);
  f = fopen("DLOG", "ab");
  if (!f) errorg("Unable to open DLOG");
  tio_printf(f, "asclog", "DLOG", "%4d %6ld\r\n", ntour, long(totdist));
  tio_close(f, "asclog", "DLOG");
}
