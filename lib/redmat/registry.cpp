// registry.cpp: the tour-set registry TOURSET.BIN.
//
// TOURSET.BIN, every integer little-endian two's complement:
//
//   offset          size  field
//   0               2     ntourset   int16: number of tour-set blocks
//   2               2     ntourmap   int16: records allocated in TOURMAP.BIN,
//                                    also the next free mapid
//   4               6     spare, never read (a new file stops after byte 3)
//   10 + 744*s      744   block s, s = 0 .. ntourset-1
//
// A block (toursetblk = 744 bytes): the 24-byte header, read and written as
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
// A block whose index was never written may end the file after its header.
//
// Exported functions:
//   put_tourset, get_tourset, put_maptype, get_maptype: encode and decode a
//       block header (24 bytes) and an index entry (8 bytes); logtour and
//       TALYX use them too.
//   reg_lookup(updatebin): steps R1 to R4 of redmat.  Opens setbin (creating
//       it with an empty mapbin: "Created new %s and %s" and the --More--
//       pause), finds the block named matfil, loads its index into mapz and
//       nmaps, sets trip and tword; or, with updatebin, registers a new set
//       after the "tour" / "trip" question (a line read; ended input ends the
//       program with "Program aborted"; tripans 0 or 1 answers it without
//       asking, TRIP_REFUSE ends the run first with "%s is a new set: give
//       /tour or /trip"), writing its header (city count 0) before the
//       raised count word.  Leaves the file open.
//   reg_store(updatebin): step R5.  Writes the header with ncity (updatebin)
//       or insists that the entry's ncity agrees; closes the file.
//   reg_bound(): once redmat has the lower bound, writes it into the header
//       of an entry created in this run; other entries keep what they hold.
// Fatal (error, status 2): "redmat: %s not found in %s but new entry
//   forbidden", "ncity in %s (%d) does not agree with %s (%d)", and the
//   registry's own: a file that cannot be created, opened, read or written,
//   and damage (header words that claim more than the file holds, a negative
//   ntourset, nmaps outside 0..90, ncity outside 0..400, a cut index).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "core.h"
#include "redmat.h"

static FILE *regfp = nullptr;   // open from R1 to R5
static int regnew = 0;          // 1 when this run created the current entry

void put_tourset(unsigned char out[TOURSETSIZ], const toursettype *t) {
  memset(out, 0, TOURSETSIZ);
  out[0] = uint8_t(t->ncity);
  out[1] = uint8_t(uint16_t(t->ncity) >> 8);
  memcpy(out + 2, t->matfil, 14);
  uint32_t bp = uint32_t(t->bestpossible);
  for (int b = 0; b < 4; ++b) out[16 + b] = uint8_t(bp >> (8 * b));
  out[20] = uint8_t(t->nmaps);
  out[21] = uint8_t(uint16_t(t->nmaps) >> 8);
  out[22] = uint8_t(t->trip);
  out[23] = uint8_t(uint16_t(t->trip) >> 8);
}

static int16_t reg_le16(const unsigned char *p) { return int16_t(p[0] | (p[1] << 8)); }

static int32_t reg_le32(const unsigned char *p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void get_tourset(const unsigned char in[TOURSETSIZ], toursettype *t) {
  t->ncity = reg_le16(in);
  memcpy(t->matfil, in + 2, 14);
  t->bestpossible = reg_le32(in + 16);
  t->nmaps = reg_le16(in + 20);
  t->trip = reg_le16(in + 22);
}

void put_maptype(unsigned char out[MAPTYPESIZ], const maptype *m) {
  uint32_t td = uint32_t(m->totdist);
  for (int b = 0; b < 4; ++b) out[b] = uint8_t(td >> (8 * b));
  out[4] = uint8_t(m->nhit);
  out[5] = uint8_t(uint16_t(m->nhit) >> 8);
  out[6] = uint8_t(m->mapid);
  out[7] = uint8_t(uint16_t(m->mapid) >> 8);
}

void get_maptype(const unsigned char in[MAPTYPESIZ], maptype *m) {
  m->totdist = reg_le32(in);
  m->nhit = reg_le16(in + 4);
  m->mapid = reg_le16(in + 6);
}

static long reg_blockpos(int s) { return 10L + long(s) * long(toursetblk); }

// Every seek and write is checked; a failure ends the run naming the file.
static void reg_write(long pos, const unsigned char *bytes, size_t n) {
  if (fseek(regfp, pos, SEEK_SET) != 0 || fwrite(bytes, 1, n, regfp) != n || fflush(regfp) != 0)
    error("redmat: Cannot write %s", setbin);
}

static void reg_read(long pos, unsigned char *bytes, size_t n, const char *what) {
  if (fseek(regfp, pos, SEEK_SET) != 0 || fread(bytes, 1, n, regfp) != n)
    error("redmat: %s damaged: %s cut short", setbin, what);
}

static void reg_putwords() {
  unsigned char w[4] = {uint8_t(ntourset), uint8_t(uint16_t(ntourset) >> 8), uint8_t(ntourmap),
                        uint8_t(uint16_t(ntourmap) >> 8)};
  reg_write(0, w, 4);
}

// R1 on a directory without the registry: an empty history, then the
// registry with its two header words only.
static void reg_create() {
  FILE *mf = fopen(mapbin, "wb");
  if (!mf || fclose(mf) != 0) error("redmat: Cannot create %s", mapbin);
  regfp = fopen(setbin, "w+b");
  if (!regfp) error("redmat: Cannot create %s", setbin);
  ntourset = 0;
  ntourmap = 0;
  reg_putwords();
  printf("Created new %s and %s", setbin, mapbin);
  balk();
}

// R1: open, and check that the header words fit the file.
static void reg_open() {
  if (access(setbin, F_OK) != 0) return reg_create();
  regfp = fopen(setbin, "r+b");
  if (!regfp) error("redmat: Cannot open %s", setbin);
  unsigned char w[4];
  reg_read(0, w, 4, "header");
  ntourset = reg_le16(w);
  ntourmap = reg_le16(w + 2);
  if (ntourset < 0) error("redmat: %s damaged: %d sets", setbin, ntourset);
  if (fseek(regfp, 0, SEEK_END) != 0) error("redmat: Cannot read %s", setbin);
  long size = ftell(regfp);
  if (ntourset > 0 && size < reg_blockpos(ntourset - 1) + TOURSETSIZ)
    error("redmat: %s damaged: %d sets but only %ld bytes", setbin, ntourset, size);
}

// R2: the first block whose name equals matfil; -1 for none.
static void reg_find() {
  setid = -1;
  for (int s = 0; s < ntourset; ++s) {
    unsigned char h[TOURSETSIZ];
    reg_read(reg_blockpos(s), h, TOURSETSIZ, "block header");
    get_tourset(h, &tourset);
    char name[15] = {};
    memcpy(name, tourset.matfil, 14);
    if (strcmp(name, matfil) == 0) {
      setid = int16_t(s);
      return;
    }
  }
}

static void reg_settrip(int t) {
  trip = int16_t(t != 0);
  strcpy(tword, trip ? "trip" : "tour");
}

// R3: the found set's mode and its former-tour index, in file order.
static void reg_load() {
  if (tourset.nmaps < 0 || tourset.nmaps > MAXMAPS)
    error("redmat: %s damaged: %d former tours for %s", setbin, tourset.nmaps, matfil);
  if (tourset.ncity < 0 || tourset.ncity > MAXCITY)
    error("redmat: %s damaged: %d cities for %s", setbin, tourset.ncity, matfil);
  nmaps = tourset.nmaps;
  reg_settrip(tourset.trip);
  unsigned char e[MAPTYPESIZ * MAXMAPS];
  if (nmaps > 0) reg_read(reg_blockpos(setid) + TOURSETSIZ, e, size_t(nmaps) * MAPTYPESIZ, "index");
  for (int r = 0; r < MAXMAPS; ++r) mapz[r] = nullptr;
  for (int r = 0; r < nmaps; ++r) {
    mapz[r] = static_cast<maptype *>(calloc(1, sizeof(maptype)));
    if (!mapz[r]) error("redmat: Out of memory loading the index of %s", matfil);
    get_maptype(e + MAPTYPESIZ * r, mapz[r]);
  }
}

// R4.4: ask until the line is one of the two words, in any case.
static void reg_ask() {
  for (;;) {
    printf("Please enter \"tour\" or \"trip\": ");
    redlin(buf, sizeof buf);
    if (strcasecmp(buf, "tour") == 0) return reg_settrip(0);
    if (strcasecmp(buf, "trip") == 0) return reg_settrip(1);
  }
}

static void reg_puthead();

// R4: a new entry.  Its header (city count 0 until R5) is written before the
// raised count word, so a matrix that fails before R5 never leaves a count
// that claims a block the file does not hold; the next run finds the entry.
static void reg_new(int updatebin) {
  if (!updatebin) error("redmat: %s not found in %s but new entry forbidden\n", matfil, setbin);
  if (tripans == TRIP_REFUSE) error("%s is a new set: give /tour or /trip", matfil);
  memset(&tourset, 0, sizeof tourset);
  memcpy(tourset.matfil, matfil, strnlen(matfil, sizeof tourset.matfil - 1));
  nmaps = 0;
  for (auto &m : mapz) m = nullptr;
  rsay("No previous tour history found for %s", matfil);
  if (tripans >= 0) {
    reg_settrip(tripans);   // answered on the command line
  } else {
    printf("This set may be solved as a \"tour\" (Hamiltonian circuit)\n");
    printf("                    or as a \"trip\" (Hamiltonian path)\n\n");
    reg_ask();
  }
  tourset.trip = trip;
  setid = ntourset;
  reg_puthead();
  ++ntourset;
  unsigned char w[2] = {uint8_t(ntourset), uint8_t(uint16_t(ntourset) >> 8)};
  reg_write(0, w, 2);
  regnew = 1;
  printf("\nCreated an entry in %s for new %s %s", setbin, tword, matfil);
}

void reg_lookup(int updatebin) {
  regnew = 0;
  reg_open();
  reg_find();
  if (setid >= 0) reg_load();
  else reg_new(updatebin);
}

static void reg_puthead() {
  unsigned char h[TOURSETSIZ];
  put_tourset(h, &tourset);
  reg_write(reg_blockpos(setid), h, TOURSETSIZ);
}

void reg_store(int updatebin) {
  if (updatebin) {
    tourset.ncity = ncity;
    reg_puthead();
  } else if (tourset.ncity != ncity) {
    error("ncity in %s (%d) does not agree with %s (%d)", matfil, ncity, setbin, tourset.ncity);
  }
  if (fclose(regfp) != 0) error("redmat: Cannot write %s", setbin);
  regfp = nullptr;
}

void reg_bound() {
  if (!regnew) return;
  regfp = fopen(setbin, "r+b");
  if (!regfp) error("redmat: Cannot open %s", setbin);
  tourset.bestpossible = bestpossible;
  reg_puthead();
  if (fclose(regfp) != 0) error("redmat: Cannot write %s", setbin);
  regfp = nullptr;
  regnew = 0;
}
