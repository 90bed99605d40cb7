// tourset.h: the tour-set registry TOURSET.BIN, and the limits of a set.
//
// TOURSET.BIN, every integer little-endian two's complement:
//
//   offset          size  field
//   0               2     ntourset   int16: number of tour-set blocks
//   2               2     ntourmap   int16: records allocated in TOURMAP.BIN,
//                                    also the next free mapid
//   4               6     spare, never read (a new file stops after byte 3)
//   10 + 744*s      744   block s, s = 0 .. ntourset-1 (ts_blockpos)
//
// A block (TOURSETBLK = 744 bytes): the 24-byte header, read and written as
// one unit, then at most 90 index entries of 8 bytes, best first.
//
//   0   2   ncity          int16: cities of the matrix
//   2   14  matfil         the matrix's name, NUL-terminated, at most 12
//                          characters; bytes after the NUL are not significant
//   16  4   bestpossible   int32: lower bound of a tour's length
//   20  2   nmaps          int16: former tours, 0 to 90
//   22  2   trip           int16: 1 trip (Hamiltonian path), 0 tour
//   24 + 8*r                index entry r, r = 0 .. nmaps-1:
//         0  4  totdist    int32: the tour's total distance
//         4  2  nhit       int16: times the tour was found
//         6  2  mapid      int16: its record in TOURMAP.BIN
//
// A block whose index was never written may end the file after its header;
// a block counted in the header words but lying wholly past the end of the
// file reads as an empty, unnamed block (a run stopped before writing it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

inline constexpr int MAXCITY = 400;    // cities in a set, at most
inline constexpr int MAXDEPTH = 32;    // neighbours kept per city, at most
inline constexpr int CITYSLOTS = 402;  // per-city slots: the stargate and a sentinel
inline constexpr int MAXMAPS = 90;     // former tours kept per set
inline constexpr int TOURSETSIZ = 24;  // bytes of a block header
inline constexpr int MAPTYPESIZ = 8;   // bytes of an index entry
inline constexpr int TOURSETBLK = TOURSETSIZ + MAXMAPS * MAPTYPESIZ;  // 744, bytes of a block
inline constexpr int TSWORDSIZ = 4;                                   // bytes of the header words

// The 24-byte block header of TOURSET.BIN, read and written as one unit.
struct toursettype {
  int16_t ncity;
  char matfil[14];
  int32_t bestpossible;
  int16_t nmaps;
  int16_t trip;
};

// One former-tour index entry, 8 bytes in the file.
struct maptype {
  int32_t totdist;
  int16_t nhit;
  int16_t mapid;
};

// Where block s starts.
inline long ts_blockpos(int s) { return 10L + static_cast<long>(s) * TOURSETBLK; }

// Encoding and decoding of the header words, a block header and an entry.
void put_tswords(unsigned char out[TSWORDSIZ], int ntourset, int ntourmap);
void get_tswords(const unsigned char in[TSWORDSIZ], int16_t *ntourset, int16_t *ntourmap);
void put_tourset(unsigned char out[TOURSETSIZ], const toursettype *t);
void get_tourset(const unsigned char in[TOURSETSIZ], toursettype *t);
void put_maptype(unsigned char out[MAPTYPESIZ], const maptype *m);
void get_maptype(const unsigned char in[MAPTYPESIZ], maptype *m);
// True when the header's name is name exactly (the bytes after its NUL
// not significant).
bool ts_named(const toursettype *t, const char *name);

// ---- the walker: reads the registry through the caller's reader ----
// A reader gives n bytes at pos (true when all were read) and the file's
// size; the caller keeps its own file access (a lock, a checked read).
struct ts_reader {
  bool (*read)(void *ctx, long pos, void *p, size_t n);
  void *ctx;
  long size;
};
// A ts_reader over an open descriptor (pread); size from fstat.
ts_reader ts_fdreader(int *fd);
// A ts_reader over an open stream (fseek, fread); size from its end.
ts_reader ts_filereader(FILE *f);

// Why a registry was refused; TS_OK for none.
enum ts_status {
  TS_OK,
  TS_WORDS_CUT,      // the file ends inside its header words
  TS_SETS_NEGATIVE,  // ntourset < 0
  TS_MAPS_NEGATIVE,  // ntourmap < 0
  TS_LAST_CUT,       // the last block ends inside its header
  TS_BLOCK_CUT,      // a block header could not be read
  TS_NOT_FOUND,      // no block of that name
  TS_NMAPS_RANGE,    // the block's nmaps outside 0 to 90
  TS_NCITY_RANGE,    // the block's ncity outside 0 to 400
  TS_INDEX_CUT,      // the block's index ends early
};
const char *ts_reason(ts_status s);  // a few words, as "index cut short"

// The header words, checked (TS_WORDS_CUT, TS_SETS_NEGATIVE, TS_MAPS_NEGATIVE,
// TS_LAST_CUT, in that order; the words are set when they were read).
ts_status ts_words(const ts_reader &r, int16_t *ntourset, int16_t *ntourmap);
// Block s's header; one wholly past the end is empty and unnamed.
ts_status ts_head(const ts_reader &r, int s, toursettype *t);
// The first of the ntourset blocks named name: *setid and its header
// (TS_NOT_FOUND, TS_BLOCK_CUT with *setid the block that was cut).
ts_status ts_find(const ts_reader &r, int ntourset, const char *name, int *setid, toursettype *t);
// A found header's counts in range (TS_NMAPS_RANGE, TS_NCITY_RANGE).
ts_status ts_check(const toursettype *t);
// The nmaps index entries of block setid (TS_INDEX_CUT).
ts_status ts_index(const ts_reader &r, int setid, int nmaps, maptype *maps);

// The whole walk: the block named name, checked, and its index.
struct ts_set {
  int16_t ntourset = 0, ntourmap = 0;
  int setid = -1;
  toursettype head = {};
  maptype index[MAXMAPS] = {};
};
ts_status ts_lookup(const ts_reader &r, const char *name, ts_set *out);
