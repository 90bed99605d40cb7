// cvdepth.cpp: report 2, the coefficient of variation of the neighbour
// distances by depth.
//
// Exported functions:
//   cvdepth(): appends the three heading lines and, for every depth k from 1
//     to depth, the count, mean, sample standard deviation and c.v. of the k
//     nearest distances of all kcity cities (row k includes rows 1 to k-1).
//     A mean of 0 prints a c.v. of 0.000; a sample of one value has s.d. 0.
#include <cmath>

#include "core.h"
#include "talyx.h"

void cvdepth() {
  logprintf("\nCoefficient of variation by depth\n");
  logprintf("Depth ndist      mean     s.d.    c.v.\n");
  logprintf("----- ----- --------- -------- -------\n");
  for (int k = 1; k <= depth; ++k) {
    int32_t n = static_cast<int32_t>(kcity) * k;
    double sum = 0;
    for (int c = 0; c < kcity; ++c)
      for (int i = 0; i < k; ++i) sum += diz[c][i];
    double mean = sum / n;
    double dev = 0;
    for (int c = 0; c < kcity; ++c)
      for (int i = 0; i < k; ++i) dev += (mean - diz[c][i]) * (mean - diz[c][i]);
    double sd = n > 1 ? std::sqrt(dev / (n - 1)) : 0.0;
    double cv = mean != 0 ? sd / mean : 0.0;
    logprintf("%5d %5ld %9.0f %8.3f %7.3f\n", k, static_cast<long>(n), mean, sd, cv);
  }
}
