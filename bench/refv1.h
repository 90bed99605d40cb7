// refv1.h: the refinement's first version, kept beside the present one so
// that the benchmarks measure both in one run: pivot MDS on the whole
// network, sparse stress majorization, LM to 100 steps and the L1 rounds.
#pragma once
#include <vector>

#include "rfnet.h"

inline float refine_map_v1(int n, int k, const int *nbr, const int *dist, const int first[3],
                           float *xo, float *yo) {
  if (n <= 0) return 0;
  rf_net net;
  rf_build(n, k, nbr, dist, &net);
  std::vector<double> x(2 * n, 0.0);
  rf_start(net, x.data());
  rf_major(net, x.data(), nullptr, nullptr);
  rf_lm(net, x.data(), 100, 1e-7, nullptr, nullptr);
  rf_l1(net, x.data(), nullptr, nullptr);
  rf_orient(x.data(), n, first);
  if (first[0] >= 0 && first[0] < n) rf_layout(net, net.comp[first[0]], x.data());
  for (int i = 0; i < n; i++) {
    xo[i] = static_cast<float>(x[2 * i]);
    yo[i] = static_cast<float>(x[2 * i + 1]);
  }
  return refine_error(n, k, nbr, dist, xo, yo);
}
