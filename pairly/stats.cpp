// stats.cpp: the landscape figures of the former tours.
//
// Exported functions:
//   landscape(): from comz and lenz (readtmp) fills land: the mean, sample
//     standard deviation and range of the common links over all pairs, with
//     a pair at each end; the mean and range of the common links of ranks 2
//     on with rank 1; and r, the correlation of those ranks' lengths with
//     their common links with rank 1.  r is defined (rok 1) for three tours
//     or more besides rank 1 whose lengths and counts both vary.
#include <cmath>

#include "pairly.h"

landtype land;

namespace {

void allpairs() {
  double sum = 0, sq = 0;
  land.cmin = 1 << 30;
  land.cmax = -1;
  for (int i = 1; i < ntour; ++i)
    for (int j = i + 1; j <= ntour; ++j) {
      int c = comz[i][j];
      sum += c;
      sq += static_cast<double>(c) * c;
      if (c < land.cmin) land.cmin = c, land.mini = i, land.minj = j;
      if (c > land.cmax) land.cmax = c, land.maxi = i, land.maxj = j;
    }
  land.mean = sum / npair;
  double var = npair > 1 ? (sq - sum * sum / npair) / (npair - 1) : 0.0;
  land.sd = var > 0 ? std::sqrt(var) : 0.0;
}

void withbest() {
  int n = ntour - 1;
  double sx = 0, sy = 0;
  land.bmin = 1 << 30;
  land.bmax = -1;
  for (int r = 2; r <= ntour; ++r) {
    int c = comz[1][r];
    sx += lenz[r];
    sy += c;
    if (c < land.bmin) land.bmin = c;
    if (c > land.bmax) land.bmax = c;
  }
  land.bmean = sy / n;
  double mx = sx / n, my = sy / n, sxy = 0, sxx = 0, syy = 0;
  for (int r = 2; r <= ntour; ++r) {
    double dx = lenz[r] - mx, dy = comz[1][r] - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  land.rok = n >= 3 && sxx > 0 && syy > 0;
  land.r = land.rok ? sxy / std::sqrt(sxx * syy) : 0.0;
}

}  // namespace

void landscape() {
  allpairs();
  withbest();
}
