// cvdepth.cpp: report 2, the coefficient of variation of the neighbour
// distances by depth.
//
// Exported functions:
//   cvdepth(): appends the three heading lines and, for every depth k from 1
//     to depth, the count, mean, sample standard deviation and c.v. of the k
//     nearest distances of all kcity cities (row k includes rows 1 to k-1).
//     A mean of 0 prints a c.v. of 0.000; a sample of one value has s.d. 0.
#include "core.h"
#include "stats.h"
#include "talyx.h"

void cvdepth() {
  logprintf("\nCoefficient of variation by depth\n");
  logprintf("Depth ndist      mean     s.d.    c.v.\n");
  logprintf("----- ----- --------- -------- -------\n");
  for (int k = 1; k <= depth; ++k) {
    tx_cv r = tx_cvrow(diz, kcity, k);
    logprintf("%5d %5ld %9.0f %8.3f %7.3f\n", k, static_cast<long>(r.n), r.mean, r.sd, r.cv);
  }
}
