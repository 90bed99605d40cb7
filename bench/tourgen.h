// tourgen.h: the former tours of the TALYX benchmarks.
//
// Local optima of one set share most of their links: each tour is a few
// segment reversals away from a common random tour.  A tour holds slots
// entries, the cities first and zeros after them (TOURMAP.BIN's records are
// wider than the set).
#ifndef TOURGEN_H
#define TOURGEN_H

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

inline std::vector<std::vector<int16_t>> near_tours(int ncity, int ntour, int slots) {
  std::mt19937 rng(2024);
  std::vector<int16_t> base(static_cast<size_t>(slots), 0);
  std::iota(base.begin(), base.begin() + ncity, static_cast<int16_t>(0));
  std::shuffle(base.begin(), base.begin() + ncity, rng);
  std::vector<std::vector<int16_t>> tours;
  for (int t = 0; t < ntour; ++t) {
    std::vector<int16_t> q = base;
    for (int m = 0; m < 30; ++m) {
      int a = static_cast<int>(rng() % static_cast<unsigned>(ncity));
      int b = static_cast<int>(rng() % static_cast<unsigned>(ncity));
      if (a > b) std::swap(a, b);
      std::reverse(q.begin() + a, q.begin() + b + 1);
    }
    tours.push_back(q);
  }
  return tours;
}

#endif
