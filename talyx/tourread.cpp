// tourread.cpp: former tours from the open TOURMAP.BIN.
//
// Exported functions:
//   rdindex(): takes the directory's shared lock and re-reads the set's
//     index (nmaps, mapz) as it stands now, so that the records read next
//     are the tours the index names: a check-in in another run may have
//     given a record to a new tour since the set was loaded.
//   rdend(): releases the lock once the records are read.
//   rdtour(rank, ids): reads the 804-byte record of the former tour of that
//     0-based rank (its mapid from mapz) into ids, 402 little-endian ids.
//     Fatal (status 2): "Tour map %d of rank %d missing from %s" when the
//     record lies outside the file.
//   tourfetch(rank, ids): the same read; 0 when the record is missing, so
//     that the caller can save its work before tourmissing(rank) reports it.
#include <cstdio>

#include "core.h"
#include "talyx.h"
#include "tsubs.h"

int16_t tourz[MAXMAPS][CITYSLOTS];

void rdindex() {
  pair_lock(0);
  pairfile f;
  if (!pf_open(&f, setbin, 0)) error("%s not found", setbin);
  reg_reload(&f);
  pf_close(&f);
}

void rdend() { pair_unlock(); }

int tourfetch(int rank, int16_t *ids) {
  int mapid = mapz[rank]->mapid;
  unsigned char raw[MAPRECSIZ];
  // Straight from the file, never from the stream's buffer: a record read
  // near it in an earlier pass may since have been given to another tour.
  pairfile f;
  f.fd = fileno(mapfp);
  f.name = mapbin;
  if (mapid < 0 || !pf_read(&f, tm_recpos(mapid), raw, MAPRECSIZ)) return 0;
  tm_decode(raw, ids);
  return 1;
}

void tourmissing(int rank) {
  error("Tour map %d of rank %d missing from %s", mapz[rank]->mapid, rank + 1, mapbin);
}

void rdtour(int rank, int16_t *ids) {
  if (!tourfetch(rank, ids)) tourmissing(rank);
}
