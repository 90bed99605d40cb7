// stats.h: the figures of TALYX's reports 2, 3 and 5 as plain functions of
// a neighbour table, for the reports themselves and for any program that
// shows the same figures (tspview's report page).  No globals, no exits.
//
//   tx_cvrow(diz, kcity, k)   report 2's row for depth k: the k nearest
//       distances of all kcity cities, their count, mean, sample standard
//       deviation and c.v. (0 for a mean of 0; s.d. 0 for one value).
//   tx_nrcount(diz, kcity, depth, dstmax, bucket)   report 3's counts: every
//       listed distance d in class (20*d - 1) / dstmax of 20, a distance
//       outside 0 to dstmax in the nearest end class.  dstmax and depth
//       must be above 0.
//   tx_linkadd(ids, kcity, i, table, bad)   report 5's count of the kcity
//       links of tour i into the kcity x kcity table, the link (a, b), a < b,
//       at a*kcity + b.  Returns -1; the offset of a counter already above
//       i (left as found); or -2 with *bad 1 or 2 when the link's first or
//       second city lies outside 0 to kcity-1 (the counts before it made).
//   tx_linkpct(used, linkmax)   the share of the possible links used, percent.
#pragma once
#include <cstdint>

#include "redmat.h"

struct tx_cv {
  int32_t n;
  double mean, sd, cv;
};
tx_cv tx_cvrow(const int16_t (*diz)[MAXDEPTH], int kcity, int k);
void tx_nrcount(const int16_t (*diz)[MAXDEPTH], int kcity, int depth, int dstmax,
                int16_t bucket[20]);
long tx_linkadd(const int16_t *ids, int kcity, int i, int16_t *table, int *bad);
double tx_linkpct(long used, long linkmax);
