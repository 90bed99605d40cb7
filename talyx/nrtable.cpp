// nrtable.cpp: report 3, the table of N cities against the distance r
// normalised to dstmax.
//
// Exported functions:
//   nrtable(): counts every listed distance d of the kcity cities in class
//     (20*d - 1) / dstmax of 20 and appends the four heading lines and one
//     row per class with r in per cent, the count, the running sum and its
//     per cent of kcity*depth.  With dstmax or depth 0 (or below) the classes
//     mean nothing: the headings are appended and no row.  A distance outside
//     0 to dstmax, which a loaded network does not hold, counts in the
//     nearest end class.
#include "core.h"
#include "stats.h"
#include "talyx.h"

void nrtable() {
  bool usable = dstmax > 0 && depth > 0;
  int16_t bucket[20] = {};
  if (usable) tx_nrcount(diz, kcity, depth, dstmax, bucket);
  logprintf("N(r) vs r, where r is normalized to dstmax = %d\n", dstmax);
  logprintf("and N is normalized to kcity = %d * %d neighbors each\n", kcity, depth);
  logprintf("   %%r     N  Nsum    %%N\n");
  logprintf("----- ----- ----- -----\n");
  if (!usable) return;
  int32_t nsum = 0;
  for (int b = 0; b < 20; ++b) {
    nsum += bucket[b];
    logprintf("%5d %5d %5ld %5.1f\n", 5 * (b + 1), bucket[b], static_cast<long>(nsum),
              100.0 * nsum / (static_cast<double>(kcity) * depth));
  }
}
