// registry.cpp: the tour-set registry TOURSET.BIN.
//
// The layout of TOURSET.BIN and its walker are the codec's (tourset.h); these
// are the loader's steps over it, with their messages and the lock.
//
// Exported functions:
//   reg_lookup(updatebin): the set's entry, before the matrix is read.  With
//       updatebin, a missing or empty setbin is first made (pairfile.cpp's
//       lock held): a non-empty mapbin is renamed to TOURMAP.BAK, or the first
//       free of TOURMAP.B01..B99 ("Kept the former %s as %s"; none free is
//       fatal), an empty mapbin and the 4-byte registry are written under
//       temporary names and renamed into place, then "Created new %s and %s"
//       and the --More-- pause.  Without updatebin a missing or empty setbin
//       is fatal "%s not found".  Under the shared lock (a look; every change
//       takes it exclusive, and a registry already made is seen without it)
//       it reads the header words, finds the block named matfil, loads its
//       index into mapz and nmaps, sets trip and tword; or, with updatebin,
//       asks "tour" / "trip" with no lock held (a line read; ended input
//       ends the program with "Program aborted"; tripans 0 or 1 answers it
//       without asking, TRIP_REFUSE ends the run first with "%s is a new
//       set: give /tour or /trip"), then under the lock
//       repeats the search and registers the set only if it is still new,
//       writing its header (city count 0) before the raised count word.
//       Leaves the file open.
//   reg_store(updatebin): after the matrix's first row.  Writes the city
//       count into the header as it stands in the file when it differs
//       (updatebin; a count the lookup read equal is left, no lock taken;
//       otherwise looked at under the shared lock first) or
//       insists that the entry's ncity agrees; closes the file.
//   reg_bound(): once redmat has the lower bound, writes it into the header
//       of an entry created in this run; other entries keep what they hold.
//   reg_reload(f): with f open on setbin and the lock held, re-reads the
//       header words, the current set's header and its index.
// Fatal (error, status 2): "redmat: %s not found in %s but new entry
//   forbidden", "ncity in %s (%d) does not agree with %s (%d)", and the
//   registry's own: a file that cannot be created, opened, read or written,
//   and damage (a block cut inside its header, negative header words, nmaps
//   outside 0..90, ncity outside 0..400, a cut index, a block that no longer
//   holds the set it held).  A registry of 1 to 3 bytes, cut inside its
//   header words, is first told what to do (pf_cuthint).
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core.h"
#include "redmat.h"

namespace {

pairfile regf;   // TOURSET.BIN, open from reg_lookup to reg_store
int regnew = 0;  // 1 when this run created the current entry

const char SETTEMP[] = "TOURSET.NEW";  // a new registry before its rename
const char MAPTEMP[] = "TOURMAP.NEW";
const char MAPBAK[] = "TOURMAP.BAK";  // a history a new registry would orphan

bool reg_pread(void *ctx, long pos, void *p, size_t n) {
  return pf_read(static_cast<pairfile *>(ctx), pos, p, n) != 0;
}

// The walker's reader over the open pair file, through its checked reads.
ts_reader reg_reader(pairfile *f) { return ts_reader{reg_pread, f, f->size}; }

// A refusal of the walker as the loader has always reported it.
void reg_damaged(ts_status st, const pairfile *f) {
  switch (st) {
    case TS_OK:
    case TS_NOT_FOUND: return;
    case TS_SETS_NEGATIVE: error("redmat: %s damaged: %d sets", setbin, ntourset);
    case TS_MAPS_NEGATIVE: error("redmat: %s damaged: %d tour records", setbin, ntourmap);
    case TS_LAST_CUT:
      error("redmat: %s damaged: %d sets but only %ld bytes", setbin, ntourset, f->size);
    case TS_NMAPS_RANGE:
      error("redmat: %s damaged: %d former tours for %s", setbin, tourset.nmaps, matfil);
    case TS_NCITY_RANGE:
      error("redmat: %s damaged: %d cities for %s", setbin, tourset.ncity, matfil);
    default: error("redmat: %s damaged: %s", setbin, ts_reason(st));
  }
}

// An earlier backup is never written over: the history is kept under the
// first free name of TOURMAP.BAK, TOURMAP.B01 .. TOURMAP.B99 beside it.
void reg_bakname(const char *map, char *name, size_t n, char *path, size_t np) {
  snprintf(name, n, "%s", MAPBAK);
  for (int k = 1; pf_beside(map, name, path, np), pf_filesize(path) >= 0; ++k) {
    if (k > 99) error("redmat: no free name TOURMAP.BAK..TOURMAP.B99 to keep %s", mapbin);
    snprintf(name, n, "TOURMAP.B%02d", k);
  }
}

// A directory without the registry, or with the empty one an older
// build left when it was killed while making it.  The new pair appears whole
// or not at all; a history that the new registry would not know is kept.
// Each file is made where it really lies, so a pair that two folders reach
// through links stays one pair.  Temporary names left by a killed run are
// removed beside a good registry.
void reg_make() {
  char set[PATH_MAX], map[PATH_MAX], settemp[PATH_MAX], maptemp[PATH_MAX];
  pf_real(setbin, set, sizeof set);
  pf_real(mapbin, map, sizeof map);
  pf_beside(set, SETTEMP, settemp, sizeof settemp);
  pf_beside(map, MAPTEMP, maptemp, sizeof maptemp);
  // A registry appears whole (made under another name and renamed), so one
  // that is there with its words needs no lock to be seen, unless temporary
  // names are left to remove; only making one (or removing them) takes the
  // exclusive lock, and looks again under it.
  if (pf_filesize(setbin) > 0 && !pf_present(settemp) && !pf_present(maptemp)) return;
  pair_lock(1);
  if (pf_filesize(setbin) > 0) {
    pf_unstale(settemp);
    pf_unstale(maptemp);
    return pair_unlock();
  }
  if (pf_filesize(mapbin) > 0) {
    char bak[sizeof MAPBAK], bakpath[PATH_MAX];
    reg_bakname(map, bak, sizeof bak, bakpath, sizeof bakpath);
    pf_rename(map, bakpath);
    printf("Kept the former %s as %s\n", mapbin, bak);
  }
  pf_create(mapbin, map, maptemp, nullptr, 0);
  const unsigned char words[4] = {0, 0, 0, 0};
  pf_create(setbin, set, settemp, words, sizeof words);
  pf_syncdir(map);
  pf_syncdir(set);
  pair_unlock();
  printf("Created new %s and %s", setbin, mapbin);
  balk();
}

// The header words as they stand now, checked against the file's size.  The
// last block may lie wholly past the end (its count was raised by a run that
// stopped before writing it); one cut inside its header is damage.
void reg_words(pairfile *f) {
  pf_note(f);
  if (f->size > 0 && f->size < 4) {  // what to do, before the damage is named
    char hint[300];
    pf_cuthint(hint, sizeof hint, setbin, mapbin);
    printf("%s", hint);
  }
  ts_status st = ts_words(reg_reader(f), &ntourset, &ntourmap);
  if (st == TS_OK) {
    put_tswords(f->head, ntourset, ntourmap);  // the words as the walker read them
    f->nhead = TSWORDSIZ;
  }
  reg_damaged(st, f);
}

// The first block whose name equals matfil; -1 for none.
void reg_find(pairfile *f) {
  int s;
  ts_status st = ts_find(reg_reader(f), ntourset, matfil, &s, &tourset);
  setid = static_cast<int16_t>(st == TS_OK ? s : -1);
  reg_damaged(st, f);
}

void reg_settrip(int t) {
  trip = static_cast<int16_t>(t != 0);
  strcpy(tword, trip ? "trip" : "tour");
}

// The found set's mode and its former-tour index, in file order.  The
// entries are kept from one load to the next, so a re-read allocates nothing.
void reg_index(pairfile *f) {
  reg_damaged(ts_check(&tourset), f);
  nmaps = tourset.nmaps;
  reg_settrip(tourset.trip);
  maptype e[MAXMAPS];
  reg_damaged(ts_index(reg_reader(f), setid, nmaps, e), f);
  for (int r = 0; r < MAXMAPS; ++r) {
    if (r >= nmaps) {
      free(mapz[r]);
      mapz[r] = nullptr;
      continue;
    }
    if (!mapz[r]) mapz[r] = static_cast<maptype *>(calloc(1, sizeof(maptype)));
    if (!mapz[r]) error("redmat: Out of memory loading the index of %s", matfil);
    *mapz[r] = e[r];
  }
}

}  // namespace

void reg_reload(pairfile *f) {
  reg_words(f);
  if (setid < 0 || setid >= ntourset)
    error("redmat: %s damaged: %d sets, no block %d", setbin, ntourset, setid);
  reg_damaged(ts_head(reg_reader(f), setid, &tourset), f);
  if (!ts_named(&tourset, matfil))
    error("redmat: %s damaged: block %d no longer holds %s", setbin, setid, matfil);
  reg_index(f);
}

namespace {

// Ask until the line is one of the two words, in any case.
void reg_ask() {
  for (;;) {
    printf("Please enter \"tour\" or \"trip\": ");
    redlin(buf, sizeof buf);
    if (strcasecmp(buf, "tour") == 0) return reg_settrip(0);
    if (strcasecmp(buf, "trip") == 0) return reg_settrip(1);
  }
}

void reg_puthead(pairfile *f) {
  unsigned char h[TOURSETSIZ];
  put_tourset(h, &tourset);
  pf_write(f, ts_blockpos(setid), h, TOURSETSIZ);
  pf_sync(f);
}

// A new entry, asked for with no lock held and made under the lock once
// the search is repeated (another run may have registered the set meanwhile:
// then its entry is taken as found).  The header (city count 0 until
// reg_store) is written and synced before the raised count word, so the count never claims
// a block that the file does not hold.
void reg_new(int updatebin) {
  if (!updatebin) error("redmat: %s not found in %s but new entry forbidden\n", matfil, setbin);
  if (tripans == TRIP_REFUSE) error("%s is a new set: give /tour or /trip", matfil);
  rsay("No previous tour history found for %s", matfil);
  if (tripans >= 0) {
    reg_settrip(tripans);  // answered on the command line
  } else {
    printf("This set may be solved as a \"tour\" (Hamiltonian circuit)\n");
    printf("                    or as a \"trip\" (Hamiltonian path)\n\n");
    reg_ask();
  }
  int asked = trip;
  pair_lock(1);
  reg_words(&regf);
  reg_find(&regf);
  if (setid >= 0) {
    reg_index(&regf);
    return pair_unlock();
  }
  memset(&tourset, 0, sizeof tourset);
  memcpy(tourset.matfil, matfil, strnlen(matfil, sizeof tourset.matfil - 1));
  tourset.trip = static_cast<int16_t>(asked);
  nmaps = 0;
  setid = ntourset;
  reg_puthead(&regf);
  ++ntourset;
  unsigned char w[2];
  le_put16(w, ntourset);
  pf_write(&regf, 0, w, 2);
  pf_sync(&regf);
  pair_unlock();
  regnew = 1;
  printf("\nCreated an entry in %s for new %s %s", setbin, tword, matfil);
}

}  // namespace

void reg_lookup(int updatebin) {
  regnew = 0;
  if (updatebin) reg_make();
  pair_lock(0);  // reg_new writes under the exclusive lock, after reading again
  if (!pf_open(&regf, setbin, updatebin) || regf.size == 0) error("%s not found", setbin);
  reg_words(&regf);
  reg_find(&regf);
  if (setid >= 0) {
    reg_index(&regf);
    return pair_unlock();
  }
  pair_unlock();
  reg_new(updatebin);
}

namespace {

// Under the lock, the current set's header as it stands now with one field
// changed, written back when the change alters it; the index is re-read with
// it, so that nothing another run recorded meanwhile is written over.
// A field that already held the value when the entry was read (under the
// shared lock, by reg_lookup) is left as it is, no lock taken again: many
// check-ins at once then each look at the registry once before their write.
// Otherwise it is looked at under the shared lock, and nothing is written
// when it holds the value by now; a change takes the exclusive lock and
// reads again.
void reg_fix(int16_t *field16, int32_t *field32, int32_t value) {
  if ((field16 ? *field16 : *field32) == value) return;
  pair_lock(0);
  reg_reload(&regf);
  bool same = (field16 ? *field16 : *field32) == value;
  pair_unlock();
  if (same) return;
  pair_lock(1);
  reg_reload(&regf);
  int32_t was = field16 ? *field16 : *field32;
  if (field16)
    *field16 = static_cast<int16_t>(value);
  else
    *field32 = value;
  if (was != value) reg_puthead(&regf);
  pair_unlock();
}

}  // namespace

void reg_store(int updatebin) {
  if (updatebin)
    reg_fix(&tourset.ncity, nullptr, ncity);
  else if (tourset.ncity != ncity)
    error("ncity in %s (%d) does not agree with %s (%d)", matfil, ncity, setbin, tourset.ncity);
  pf_close(&regf);
}

void reg_bound() {
  if (!regnew) return;
  if (!pf_open(&regf, setbin, 1)) error("%s not found", setbin);
  reg_fix(nullptr, &tourset.bestpossible, bestpossible);
  pf_close(&regf);
  regnew = 0;
}
