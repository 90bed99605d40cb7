// redmat.h: the city network, the .MAT reader and the TOURSET.BIN registry.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tourset.h"

// The limits of a set and the registry's layout: tourset.h.
inline constexpr int FILNAMAX = 256;  // room for a file name as it stands on disk

struct citytype {
  int16_t cid;             // 0-based id, equal to its index in citz
  int16_t hit;             // per-city counter of the tour programs
  int16_t dist;            // distance to the successor `to`, as span gives it; -1 if none
  citytype *nz[MAXDEPTH];  // neighbours, nearest first; 0 .. depth-1 used
  citytype *from;          // predecessor in the current tour
  citytype *to;            // successor in the current tour
};

struct pairtype {
  int16_t cid;
  int16_t dist;
};

// ---- city network: defined in network.cpp, filled by redmat() ----
extern int16_t ncity;                     // cities in the set, 1 to 400
extern int16_t kcity;                     // cities in a tour: ncity, or ncity+1 with the stargate
extern int16_t depth;                     // neighbours kept per city, at most 32 and ncity-1
extern citytype *citz[CITYSLOTS];         // city records by id; citz[ncity] is the stargate
extern int16_t diz[CITYSLOTS][MAXDEPTH];  // diz[i][k]: distance from i to citz[i]->nz[k]
extern int16_t dstmin, dstmax;            // smallest and largest listed distance
extern int16_t invert;                    // 1 when the distances were inverted
extern citytype *stargate;                // the extra city of a trip set
extern int32_t bestpossible;              // lower bound of any tour's length
extern float bestscore;                   // score of the best former tour, percent
extern int16_t dx[CITYSLOTS], dy[CITYSLOTS];  // screen position of each city (set by the drawer)
extern char buf[200];                         // the shared line buffer

// ---- tour sets: defined in network.cpp, filled by the registry steps of redmat() ----
extern char matfil[FILNAMAX];       // the chosen .MAT name (the registry holds 12 characters)
extern char setbin[13];             // "TOURSET.BIN", set by each program
extern char mapbin[13];             // "TOURMAP.BIN", set by each program
extern int32_t toursetblk;          // block size, 744, set by each program
extern int16_t ntourset, ntourmap;  // the two header words as last read or written
extern toursettype tourset;         // header of the current set
extern int16_t setid;               // block number of the current set; -1 for none
extern int16_t nmaps;               // former tours of the current set
extern maptype *mapz[MAXMAPS];      // the set's index entries, best first
extern maptype *map;                // the entry being worked on
extern int16_t trip;                // 1 for a trip set (Hamiltonian path)
extern char tword[5];               // "trip" or "tour"
// A new set's answer to the "tour" / "trip" question, set by a program's
// switches: TRIP_ASK asks it, 0 tour, 1 trip, TRIP_REFUSE ends the run with
// the fatal "%s is a new set: give /tour or /trip" (a batch run without one).
inline constexpr int TRIP_ASK = -1;
inline constexpr int TRIP_REFUSE = -2;
extern int16_t tripans;

// ---- redmat.cpp: redmat, pairsort, tripcheck ----
// A batch run's /tour or /trip (tripans) against the set as it is
// registered: "%s is registered as a %s: /%s does not apply" (status 2).
void tripcheck();
void redmat(int dump, int updatebin);
int pairsort(const void *a, const void *b);

// ---- matchoice.cpp, batchswi.cpp: what the programs of one set share ----
void matchoice();  // the .MAT file chosen from the list into matfil
// /b (1 returned): no pause, no question, a bounded lock wait; /tour or
// /trip answers a new set's question, and under /b without either a new set
// is refused.  "Give /tour or /trip, not both" (status 2).
int batchswi(const char *swiz);

// ---- pairfile.cpp: the pair on disk, shared by several runs and the solver ----
// An open file with the size and first bytes this run last saw or left.
struct pairfile {
  int fd = -1;
  const char *name = nullptr;
  long size = 0;
  int nhead = 0;  // bytes of head checked before each write
  unsigned char head[4] = {};
};
void pair_lock(int exclusive);  // the pair's advisory locks; nest
void pair_unlock();
inline constexpr int BATCH_LOCK_WAIT = 60;            // seconds a batch run waits for the lock
void pair_waitlimit(int seconds);                     // the wait without TSP_LOCK_WAIT; -1 for ever
void pf_real(const char *name, char *out, size_t n);  // name with its links followed
void pf_beside(const char *path, const char *leaf, char *out, size_t n);
int pf_open(pairfile *f, const char *name, int writable);  // 0 when missing
void pf_note(pairfile *f);                                 // the size as it is now
int pf_read(pairfile *f, long pos, void *p, size_t n);     // 1 when whole
void pf_write(pairfile *f, long pos, const void *p, size_t n);
void pf_sync(pairfile *f);
void pf_close(pairfile *f);
void pf_create(const char *name, const char *path, const char *temp, const void *bytes, size_t n);
void pf_unstale(const char *temp);
int pf_present(const char *path);  // 1 when the name stands (a link itself counts)
void pf_rename(const char *from, const char *to);
void pf_syncdir(const char *path);
long pf_filesize(const char *name);                                      // -1 when missing
void pf_cuthint(char *out, size_t n, const char *set, const char *map);  // a cut header's remedy

// ---- registry.cpp: re-reading the current set under the lock ----
void reg_reload(pairfile *f);

// ---- the loader's own steps, shared among its files (called by redmat only) ----
void reg_lookup(int updatebin);  // registry.cpp: the set's entry, the file left open
void reg_store(int updatebin);   // registry.cpp: the entry's city count, the file closed
void reg_bound();                // registry.cpp: bestpossible into a new entry
void mat_open();                 // matread.cpp: the .MAT reader
void mat_row1(long *count, long *nbrs);
void mat_city(int i);
void mat_close();
void deb_write();  // debdump.cpp: the .DEB dump
