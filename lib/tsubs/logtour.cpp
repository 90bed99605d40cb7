// logtour.cpp: ranking and recording the current tour in the history.
//
// The whole check-in runs under the pair's exclusive lock (pairfile.cpp)
// on the pair as it is now, not as it was when the set was loaded: the
// header words, the set's block and its index are re-read and the comparison
// with recorded tours of equal length is made again, since another run may
// have recorded tours, or this very tour, meanwhile.  Writes are ordered so
// that a run killed at any point leaves the history as before, as after, or
// without the tour a full history gives up, and never an entry that claims a
// record holding another tour:
//   a new record is written and synced, then the raised record count, then
//   the block that points at it;
//   in a full history the worst entry first leaves the index (block written
//   and synced), then its record is overwritten, then the new index written.
// Nothing is reported while the lock is held; a rank is printed only for a
// tour that was kept.
//
// Exported functions:
//   logtour(drag) ranks the tour: one equal to a recorded tour (checkout's
//                 comparison against the current index) gets its nhit raised; a new one
//                 enters the index, or with 90 recorded displaces the worst
//                 and takes over its record, unless it is no shorter: "New
//                 tour found but %ld totdist not among %d best %ld" and
//                 nothing is written.  Calls asclog and prints " %s, Rank %d,
//                 [New Best ]Dist %ld".
//   checkin(drag, hit) the same for a tour that is to be recorded only when
//                 new: CHECKIN_MATCHED when it equals a recorded tour (oldrank
//                 its rank; nothing printed, and nothing written unless hit,
//                 which raises that tour's nhit as logtour does, at most
//                 32767), else after logtour's work CHECKIN_NEW when it was
//                 recorded, CHECKIN_OUT when a full history kept it out (the
//                 worst recorded tour is then mapz[nmaps - 1]).
//                 It compares under the directory's shared lock first and
//                 takes the exclusive lock only for a tour it may write (with
//                 hit, any tour).
// Fatal (status 2): "%s not found" (setbin or mapbin, through error);
// "logtour: Out of memory", "logtour: no city 0 in the tour", "logtour: %s is
// full (%d tour records); the tour was not recorded" (a new record would take
// the record count past 32767);
// pairfile.cpp's write failures and its stop on a file changed by another
// program; the registry's damage messages; checkout's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "conio.h"
#include "core.h"
#include "tsubs.h"

namespace {

pairfile setf, mapf;
int32_t worstdist;  // the worst recorded length when a full history keeps a tour out

// The pair under the directory's lock, the index as it stands now: shared
// to compare, exclusive to write.
void lt_open(int exclusive = 1) {
  pair_lock(exclusive);
  if (!pf_open(&setf, setbin, exclusive)) error("%s not found", setbin);
  if (!pf_open(&mapf, mapbin, exclusive)) error("%s not found", mapbin);
  reg_reload(&setf);
}

void lt_close() {
  pf_close(&mapf);
  pf_close(&setf);
  pair_unlock();
}

// The record of the ring from city 0 along `to`; entries from kcity on are zero.
void lt_image(unsigned char raw[MAPRECSIZ]) {
  citytype *c = nullptr;
  for (int n = 0; n < kcity && !c; ++n)
    if (citz[n]->cid == 0) c = citz[n];
  if (!c) errorg("logtour: no city 0 in the tour");
  for (int j = 0; j < CITYSLOTS; ++j) mapped[j] = 0;
  for (int j = 0; j < kcity; ++j, c = c->to) mapped[j] = c->cid;
  tm_encode(raw, mapped);
}

void lt_record(const unsigned char raw[MAPRECSIZ], int mapid) {
  pf_write(&mapf, tm_recpos(mapid), raw, MAPRECSIZ);
  pf_sync(&mapf);
}

void lt_words() {
  unsigned char words[4];
  put_tswords(words, ntourset, ntourmap);
  pf_write(&setf, 0, words, sizeof words);
  pf_sync(&setf);
}

// The set's header and its nmaps entries in rank order.
void lt_block() {
  unsigned char block[TOURSETSIZ + MAPTYPESIZ * MAXMAPS];
  tourset.nmaps = nmaps;
  put_tourset(block, &tourset);
  for (int r = 0; r < nmaps; ++r) put_maptype(block + TOURSETSIZ + MAPTYPESIZ * r, mapz[r]);
  pf_write(&setf, ts_blockpos(setid), block, static_cast<size_t>(TOURSETSIZ + MAPTYPESIZ * nmaps));
  pf_sync(&setf);
}

// The entry and record of a new tour; null when a full history keeps it out.
maptype *lt_new() {
  unsigned char raw[MAPRECSIZ];
  lt_image(raw);
  maptype *m;
  if (nmaps >= MAXMAPS) {
    m = mapz[MAXMAPS - 1];
    worstdist = m->totdist;
    if (m->totdist <= totdist) return nullptr;
    nmaps = MAXMAPS - 1;
    lt_block();
    lt_record(raw, m->mapid);
    nmaps = MAXMAPS;
  } else {
    if (ntourmap >= INT16_MAX)
      errorg("logtour: %s is full (%d tour records); the tour was not recorded", mapbin,
             static_cast<int>(ntourmap));
    m = static_cast<maptype *>(calloc(1, sizeof(maptype)));
    if (!m) error("logtour: Out of memory");
    m->mapid = ntourmap;
    lt_record(raw, m->mapid);
    ++ntourmap;
    lt_words();
    mapz[nmaps++] = m;
  }
  m->nhit = -1;
  m->totdist = totdist;
  // A stable sort on mapsort's order: a new tour ranks after the recorded
  // tours of equal length.
  std::stable_sort(mapz, mapz + nmaps,
                   [](const maptype *x, const maptype *y) { return mapsort(&x, &y) < 0; });
  for (int r = 0; r < nmaps; ++r)
    if (mapz[r]->nhit == -1) {
      oldrank = static_cast<int16_t>(r);
      mapz[r]->nhit = 1;
      break;
    }
  lt_block();
  return m;
}

void lt_report() {
  if (oldrank == 0 && score > bestscore)
    snprintf(buf, sizeof buf, " %.150s, Rank %d, New Best Dist %ld", matfil, oldrank + 1,
             static_cast<long>(totdist));
  else
    snprintf(buf, sizeof buf, " %.150s, Rank %d, Dist %ld", matfil, oldrank + 1,
             static_cast<long>(totdist));
  if (video) {
    message(buf, msgwait);
    if (!msgwait && ckdelay > 0) delay(static_cast<unsigned>(ckdelay));
  } else {
    printf("%s\n", buf);
  }
}

void lt_tell(float drag, int kept) {
  if (!kept) {
    asclog(drag, 999);
    snprintf(buf, sizeof buf, "New tour found but %ld totdist not among %d best %ld",
             static_cast<long>(totdist), MAXMAPS, static_cast<long>(worstdist));
    message(buf, msgwait);
    if (video && !msgwait && ckdelay > 0) delay(static_cast<unsigned>(ckdelay));
    return;
  }
  asclog(drag, oldrank + 1);
  lt_report();
  bestscore = std::max(score, bestscore);
}

}  // namespace

void logtour(float drag) {
  lt_open();
  int kept = 1;
  if (ck_again()) {
    mapz[oldrank]->nhit++;
    lt_block();
  } else {
    kept = lt_new() != nullptr;
  }
  lt_close();
  lt_tell(drag, kept);
}

// A tour already recorded is found under the shared lock, so that check-ins
// at once compare side by side; one that is new is compared again under the
// exclusive lock, against the index as it stands then (another run may have
// recorded it meanwhile), before it is written.  When the index read last
// holds no tour of the same length, the shared look is passed over: the
// look under the exclusive lock finds a tour recorded since.  A hit to be
// counted is a write, so it is looked for under the exclusive lock alone.
int checkin(float drag, int hit) {
  bool samelength = false;
  for (int r = 0; r < nmaps; ++r) samelength = samelength || mapz[r]->totdist == totdist;
  if (samelength && !hit) {
    lt_open(0);
    int found = ck_again();
    lt_close();
    if (found) return CHECKIN_MATCHED;
  }
  lt_open(1);
  int found = ck_again();
  if (found && hit && mapz[oldrank]->nhit < INT16_MAX) {
    mapz[oldrank]->nhit++;
    lt_block();
  }
  int kept = found ? 0 : lt_new() != nullptr;
  lt_close();
  if (found) return CHECKIN_MATCHED;
  lt_tell(drag, kept);
  return kept ? CHECKIN_NEW : CHECKIN_OUT;
}
