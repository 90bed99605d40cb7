// talyx.h: TALYX, the tour statistics program.  One option per run, one pass
// per chosen matrix; each pass loads its matrix with redmat and runs the
// option's report into the run's log.
#pragma once
#include <cstdint>
#include <cstdio>
#include "redmat.h"

inline constexpr int HISTMAX = 39;  // longest histfil
inline constexpr int MATMAX = 50;   // matrices listed at most

// ---- driver state: defined in globals.cpp ----
extern int16_t option;             // the report, 1 to 5, for every pass
extern char logfil[13];            // "TALYX%d.LOG"
extern FILE *logfp;                // the log, open during a pass; null once closed
extern FILE *mapfp;                // TOURMAP.BIN, open for the whole run
extern char histfil[HISTMAX + 1];  // where report 5 keeps its counters
extern char *histwant;             // TEMP's path when too long for histfil, else null
extern int32_t linkmax;            // kcity*(kcity-1)/2, the possible links

// ---- txout.cpp: checked text output ("Unable to write %s", status 2) ----
void txprintf(FILE *f, const char *name, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
void txwrite(FILE *f, const char *name, const char *text, size_t len);
void logprintf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void txclose(FILE *f, const char *name);
FILE *txcreate(const char *name);  // for writing, not emptied: finish with txfinish
void txfinish(FILE *f, const char *name);

// ---- stdout.cpp: /o, the report on standard output ----
extern FILE *txout;  // the report's standard output under /o, else null
void txout_start();
void txout_mark();
void txout_log();
void txout_line(const char *text);

// ---- temp.cpp: gettemp ----
void gettemp();

// ---- pass.cpp: choosemat, pass ----
int choosemat(char **filz, int nfil);
void pass(const char *name);

// ---- hitlist.cpp, cvdepth.cpp, nrtable.cpp: reports 1 to 3 ----
void hitlist();
void cvdepth();
void nrtable();

// ---- tourread.cpp: rdtour ----
extern int16_t tourz[MAXMAPS][CITYSLOTS];  // the pass's former tours, rank order
void rdindex();
void rdend();
void rdtour(int rank, int16_t *ids);
int tourfetch(int rank, int16_t *ids);    // 0: the record is missing
[[noreturn]] void tourmissing(int rank);  // its fatal report

// ---- countcom.cpp: countcom, countref, adjmake, adjcount, adjpair ----
// A tour's links by city: the two tour neighbours of every city (the one
// before it and the one after it), usable only when the tour visits each of
// the kcity ids exactly once (perm set).
struct adjtype {
  int16_t perm;
  int16_t pred[CITYSLOTS], succ[CITYSLOTS];
};
int countcom(const int16_t *p, const int16_t *q);
int countref(const int16_t *p, const int16_t *q);
void adjmake(const int16_t *q, adjtype *adj);
int adjcount(const int16_t *p, const int16_t *q, const adjtype *adj);
int adjpair(const int16_t *p, const adjtype *padj, const int16_t *q, const adjtype *qadj);

// ---- commons.cpp, census.cpp: reports 4 and 5 ----
void commons();
void census();
// Count the links of tour i into the kcity x kcity table.  Returns -1, or the
// table offset of a counter found above i (the counts before it are made).
long linkadd(const int16_t *ids, int i, int16_t *table);

// ---- linksort.cpp: sortlinks ----
int sortlinks(const char *in, const char *out);

// ---- spawn.cpp: runpairly ----
void runpairly();
