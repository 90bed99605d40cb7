// tourread.cpp: former tours from the open TOURMAP.BIN.
//
// Exported functions:
//   rdindex(): takes the directory's shared lock and re-reads the set's
//     index (nmaps, mapz) as it stands now, so that the records read next
//     are the tours the index names: a check-in in another run may have
//     given a record to a new tour since the set was loaded.
//   rdend(): releases the lock once the records are read.  The records of
//     one such pass are read in one call at its first fetch when they lie
//     close together, and forgotten at rdend.
//   rdtour(rank, ids): reads the 804-byte record of the former tour of that
//     0-based rank (its mapid from mapz) into ids, 402 little-endian ids.
//     Fatal (status 2): "Tour map %d of rank %d missing from %s" when the
//     record lies outside the file.
//   tourfetch(rank, ids): the same read; 0 when the record is missing, so
//     that the caller can save its work before tourmissing(rank) reports it.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

#include "core.h"
#include "talyx.h"
#include "tsubs.h"

int16_t tourz[MAXMAPS][CITYSLOTS];

namespace {

// The records of one pass, read at its first fetch in one call over the
// span from the lowest mapid the index names to the highest (when that span
// is short), and dropped when the pass ends: a record is never taken from
// an earlier pass, where it may since have been given to another tour.
constexpr int SPANMAX = 256;  // records
unsigned char spanbuf[SPANMAX * MAPRECSIZ];
bool spanwanted = false;
int spanlo = 0, spanhi = -1;  // the mapids read
int spanhave = -1;            // the whole records read; -1 for none

void rd_span(const pairfile *f) {
  spanwanted = false;
  int lo = INT16_MAX, hi = -1;
  for (int r = 0; r < nmaps; ++r) {
    lo = std::min<int>(lo, mapz[r]->mapid);
    hi = std::max<int>(hi, mapz[r]->mapid);
  }
  if (lo < 0 || hi < lo || hi - lo >= SPANMAX) return;
  size_t want = static_cast<size_t>(hi - lo + 1) * MAPRECSIZ, got = 0;
  while (got < want) {
    ssize_t k = pread(f->fd, spanbuf + got, want - got, tm_recpos(lo) + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    got += static_cast<size_t>(k);
  }
  spanlo = lo;
  spanhi = hi;
  spanhave = static_cast<int>(got / MAPRECSIZ);
}

}  // namespace

void rdindex() {
  pair_lock(0);
  pairfile f;
  if (!pf_open(&f, setbin, 0)) error("%s not found", setbin);
  reg_reload(&f);
  pf_close(&f);
  spanwanted = true;
  spanhave = -1;
}

void rdend() {
  spanwanted = false;
  spanhave = -1;
  pair_unlock();
}

int tourfetch(int rank, int16_t *ids) {
  int mapid = mapz[rank]->mapid;
  unsigned char raw[MAPRECSIZ];
  // Straight from the file, never from the stream's buffer: a record read
  // near it in an earlier pass may since have been given to another tour.
  pairfile f;
  f.fd = fileno(mapfp);
  f.name = mapbin;
  if (spanwanted) rd_span(&f);
  if (mapid < 0) return 0;
  if (spanhave >= 0 && mapid >= spanlo && mapid <= spanhi) {
    if (mapid - spanlo >= spanhave) return 0;  // the file ends before the record does
    tm_decode(spanbuf + static_cast<size_t>(mapid - spanlo) * MAPRECSIZ, ids);
    return 1;
  }
  if (!pf_read(&f, tm_recpos(mapid), raw, MAPRECSIZ)) return 0;
  tm_decode(raw, ids);
  return 1;
}

void tourmissing(int rank) {
  error("Tour map %d of rank %d missing from %s", mapz[rank]->mapid, rank + 1, mapbin);
}

void rdtour(int rank, int16_t *ids) {
  if (!tourfetch(rank, ids)) tourmissing(rank);
}
