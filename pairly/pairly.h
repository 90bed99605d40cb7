// pairly.h: pairly, the common-links report that TALYX runs after its
// report 4.  It reads the pair file TALYX.TMP (one line "i j common len_i
// len_j" per pair of former tours, ranks from 1, best first), appends a
// summary of the tour landscape to TALYX4.LOG and prints one line.
#pragma once
#include <cstdint>
#include <cstdio>

inline constexpr int PMAXTOUR = 90;  // former tours of a set, at most

// ---- readtmp.cpp: readtmp ----
extern int16_t ntour;                             // tours named in the pair file
extern int32_t npair;                             // its pair lines
extern int32_t lenz[PMAXTOUR + 1];                // length of each rank, 1-based
extern int16_t comz[PMAXTOUR + 1][PMAXTOUR + 1];  // common links of pair i < j; -1 unseen
void readtmp(const char *name);

// ---- stats.cpp: landscape ----
struct landtype {
  double mean, sd;             // common links over all pairs
  int cmin, cmax;              // their range
  int mini, minj, maxi, maxj;  // a pair at each end of the range
  double bmean;                // common links with rank 1, ranks 2 on
  int bmin, bmax;
  int rok;   // 1 when r is defined
  double r;  // correlation of length with common links with rank 1
};
extern landtype land;
void landscape();

// ---- report.cpp: report, scatter, summary ----
void report(FILE *f);
void scatter(FILE *f);
void summary();
