// tsubs.h: the tour history TOURMAP.BIN, validation and scoring of a tour,
// check-in and ranking, loading of former tours, and tour drawing, for the
// programs that work on tours.
#pragma once
#include <cstdint>
#include <cstdio>
#include "redmat.h"
#include "tourmap.h"

// ---- tour state: defined in tourstate.cpp ----
extern citytype *firstcity;        // where walks around the ring start
extern int32_t totdist;            // total distance of the ring (howgood)
extern float score;                // the ring's score in percent, at most 100 (howgood)
extern int16_t oldrank;            // 0-based rank the tour equals or became; -1 for none
extern int16_t mapped[CITYSLOTS];  // one TOURMAP.BIN record image / marker table
extern int16_t seq[CITYSLOTS];     // visiting order made by shuffle
extern int16_t trace;              // non-zero: checkout logs mismatches to MATCH.LOG
extern int16_t video;              // graphics screen in use
extern int16_t msgwait;            // pause flag handed to message (not wait: POSIX has a wait())
// How long the check-in's messages stay when msgwait is 0, in ms: 1000, as
// every dialogue shows them; a solver checking in tens of tours a second
// sets 0.
extern int16_t ckdelay;
extern char tourlog[13];      // the run's tour log file
extern int32_t t0;            // when the run started, seconds
extern int16_t ntour;         // tours completed in the run
extern int32_t totdist0;      // total distance of the run's starting tour
extern citytype *prime;       // start city of the partial tour being built
extern int16_t nlink;         // links of the partial tour
extern int32_t predist;       // tour distance before the current improvement step
extern int16_t npass;         // update calls so far
extern const char *tmeth[6];  // names of the improvement methods

// ---- validate.cpp: span, ckedges, howgood ----
int span(citytype *c1, citytype *c2);
void ckedges(const char *msg);
void howgood();

// ---- checkin.cpp: checkout, asclog, mapsort ----
int checkout();
int ck_again();  // the comparison repeated under the lock, silently
void asclog(float drag, int rank);
int mapsort(const void *a, const void *b);

// ---- logtour.cpp: logtour, checkin (the check-in under the directory's lock) ----
void logtour(float drag);
// checkin's results: recorded, equal to a recorded tour (nothing written
// unless hit), kept out of a full history (nothing written).
inline constexpr int CHECKIN_NEW = 0, CHECKIN_MATCHED = 1, CHECKIN_OUT = 2;
// With hit, a tour equal to a recorded one raises that tour's hit count.
int checkin(float drag, int hit = 0);

// ---- ring.cpp: the ring from a city order ----
void ring_link(const int16_t *ids, int n);

// ---- history.cpp: loadmap, histor, shuffle ----
void loadmap(int mapid, int loadcity);
void histor(int nlist);
void shuffle();

// ---- tourio.cpp: checked file access of the history's logs ----
void tio_printf(FILE *f, const char *who, const char *name, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
void tio_close(FILE *f, const char *who, const char *name);

// The routines that draw a tour (drawtour.cpp) are declared in tsubsgfx.h,
// which only the programs that link tsubsgfx can include.
