// tourset.cpp: the TOURSET.BIN codec and its walker (tourset.h).  Nothing
// here ends the program: every refusal is a ts_status, and the caller gives
// the message its program has always given.
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "le.h"
#include "tourset.h"

void put_tswords(unsigned char out[TSWORDSIZ], int ntourset, int ntourmap) {
  le_put16(out, ntourset);
  le_put16(out + 2, ntourmap);
}

void get_tswords(const unsigned char in[TSWORDSIZ], int16_t *ntourset, int16_t *ntourmap) {
  *ntourset = le_get16(in);
  *ntourmap = le_get16(in + 2);
}

void put_tourset(unsigned char out[TOURSETSIZ], const toursettype *t) {
  memset(out, 0, TOURSETSIZ);
  le_put16(out, t->ncity);
  memcpy(out + 2, t->matfil, 14);
  le_put32(out + 16, t->bestpossible);
  le_put16(out + 20, t->nmaps);
  le_put16(out + 22, t->trip);
}

void get_tourset(const unsigned char in[TOURSETSIZ], toursettype *t) {
  t->ncity = le_get16(in);
  memcpy(t->matfil, in + 2, 14);
  t->bestpossible = le_get32(in + 16);
  t->nmaps = le_get16(in + 20);
  t->trip = le_get16(in + 22);
}

void put_maptype(unsigned char out[MAPTYPESIZ], const maptype *m) {
  le_put32(out, m->totdist);
  le_put16(out + 4, m->nhit);
  le_put16(out + 6, m->mapid);
}

void get_maptype(const unsigned char in[MAPTYPESIZ], maptype *m) {
  m->totdist = le_get32(in);
  m->nhit = le_get16(in + 4);
  m->mapid = le_get16(in + 6);
}

bool ts_named(const toursettype *t, const char *name) {
  char own[sizeof t->matfil + 1] = {};
  memcpy(own, t->matfil, sizeof t->matfil);
  return strcmp(own, name) == 0;
}

namespace {

bool ts_pread(void *ctx, long pos, void *p, size_t n) {
  int fd = *static_cast<int *>(ctx);
  size_t got = 0;
  while (got < n) {
    ssize_t k = pread(fd, static_cast<char *>(p) + got, n - got, static_cast<off_t>(pos + got));
    if (k <= 0) return false;
    got += static_cast<size_t>(k);
  }
  return true;
}

bool ts_fread(void *ctx, long pos, void *p, size_t n) {
  FILE *f = static_cast<FILE *>(ctx);
  return fseek(f, pos, SEEK_SET) == 0 && fread(p, 1, n, f) == n;
}

}  // namespace

ts_reader ts_filereader(FILE *f) {
  long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
  return ts_reader{ts_fread, f, size};
}

ts_reader ts_fdreader(int *fd) {
  struct stat st;
  long size = fstat(*fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
  return ts_reader{ts_pread, fd, size};
}

const char *ts_reason(ts_status s) {
  switch (s) {
    case TS_OK: return "sound";
    case TS_WORDS_CUT: return "header cut short";
    case TS_SETS_NEGATIVE: return "negative count of sets";
    case TS_MAPS_NEGATIVE: return "negative count of tour records";
    case TS_LAST_CUT: return "last block cut inside its header";
    case TS_BLOCK_CUT: return "block header cut short";
    case TS_NOT_FOUND: return "set not found";
    case TS_NMAPS_RANGE: return "former tours outside 0 to 90";
    case TS_NCITY_RANGE: return "cities outside 0 to 400";
    case TS_INDEX_CUT: return "index cut short";
  }
  return "unknown";
}

ts_status ts_words(const ts_reader &r, int16_t *ntourset, int16_t *ntourmap) {
  unsigned char w[TSWORDSIZ];
  if (!r.read(r.ctx, 0, w, sizeof w)) return TS_WORDS_CUT;
  get_tswords(w, ntourset, ntourmap);
  if (*ntourset < 0) return TS_SETS_NEGATIVE;
  if (*ntourmap < 0) return TS_MAPS_NEGATIVE;
  long last = ts_blockpos(*ntourset - 1);
  if (*ntourset > 0 && r.size > last && r.size < last + TOURSETSIZ) return TS_LAST_CUT;
  return TS_OK;
}

ts_status ts_head(const ts_reader &r, int s, toursettype *t) {
  if (ts_blockpos(s) >= r.size) {
    memset(t, 0, sizeof *t);
    return TS_OK;
  }
  unsigned char h[TOURSETSIZ];
  if (!r.read(r.ctx, ts_blockpos(s), h, sizeof h)) return TS_BLOCK_CUT;
  get_tourset(h, t);
  return TS_OK;
}

ts_status ts_find(const ts_reader &r, int ntourset, const char *name, int *setid, toursettype *t) {
  for (int s = 0; s < ntourset; ++s) {
    *setid = s;
    if (ts_blockpos(s) >= r.size) break;  // it and all after it are empty and unnamed
    if (ts_head(r, s, t) != TS_OK) return TS_BLOCK_CUT;
    if (ts_named(t, name)) return TS_OK;
  }
  *setid = -1;
  return TS_NOT_FOUND;
}

ts_status ts_check(const toursettype *t) {
  if (t->nmaps < 0 || t->nmaps > MAXMAPS) return TS_NMAPS_RANGE;
  if (t->ncity < 0 || t->ncity > MAXCITY) return TS_NCITY_RANGE;
  return TS_OK;
}

ts_status ts_index(const ts_reader &r, int setid, int nmaps, maptype *maps) {
  if (nmaps < 0 || nmaps > MAXMAPS) return TS_NMAPS_RANGE;
  unsigned char e[MAPTYPESIZ * MAXMAPS];
  size_t n = static_cast<size_t>(nmaps) * MAPTYPESIZ;
  if (n > 0 && !r.read(r.ctx, ts_blockpos(setid) + TOURSETSIZ, e, n)) return TS_INDEX_CUT;
  for (int k = 0; k < nmaps; ++k) get_maptype(e + MAPTYPESIZ * k, &maps[k]);
  return TS_OK;
}

ts_status ts_lookup(const ts_reader &r, const char *name, ts_set *out) {
  *out = ts_set();
  ts_status s = ts_words(r, &out->ntourset, &out->ntourmap);
  if (s == TS_OK) s = ts_find(r, out->ntourset, name, &out->setid, &out->head);
  if (s == TS_OK) s = ts_check(&out->head);
  if (s == TS_OK) s = ts_index(r, out->setid, out->head.nmaps, out->index);
  return s;
}
