// netgen.h: small networks for the search's tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#include "search.h"

// n random points in a 1000 square; each city lists its k nearest (rounded
// Euclidean), as a .MAT would; span from either side as the ring's span.
inline std::vector<int> random_span(int n, int k, unsigned seed,
                                    std::vector<double> *xy = nullptr) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<double> p(static_cast<size_t>(2 * n));
  for (double &v : p) v = u(rng);
  if (xy) *xy = p;
  auto d = [&](int a, int b) {
    return static_cast<int>(
        std::lround(std::hypot(p[2 * a] - p[2 * b], p[2 * a + 1] - p[2 * b + 1])));
  };
  std::vector<int> sp(static_cast<size_t>(n) * n, -1);
  for (int a = 0; a < n; ++a) {
    std::vector<int> o;
    for (int b = 0; b < n; ++b)
      if (b != a) o.push_back(b);
    std::stable_sort(o.begin(), o.end(), [&](int x, int y) { return d(a, x) < d(a, y); });
    for (int j = 0; j < k && j < static_cast<int>(o.size()); ++j)
      sp[static_cast<size_t>(a) * n + o[j]] = d(a, o[j]);
  }
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (sp[static_cast<size_t>(a) * n + b] < 0)
        sp[static_cast<size_t>(a) * n + b] = sp[static_cast<size_t>(b) * n + a];
  return sp;
}

inline std::vector<int> identity_order(int n) {
  std::vector<int> o(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) o[static_cast<size_t>(i)] = i;
  return o;
}

// The shortest tour by Held-Karp (n <= 13).
inline orbitex::len_t held_karp(const orbitex::Net &net) {
  int n = net.n;
  size_t full = size_t{1} << (n - 1);
  const orbitex::len_t inf = 1LL << 60;
  std::vector<orbitex::len_t> dp(full * n, inf);
  for (int j = 1; j < n; ++j) dp[(size_t{1} << (j - 1)) * n + j] = net.c(0, j);
  for (size_t m = 1; m < full; ++m)
    for (int j = 1; j < n; ++j) {
      orbitex::len_t v = dp[m * n + j];
      if (v >= inf) continue;
      for (int x = 1; x < n; ++x) {
        size_t bit = size_t{1} << (x - 1);
        if (m & bit) continue;
        orbitex::len_t w = v + net.c(j, x);
        if (w < dp[(m | bit) * n + x]) dp[(m | bit) * n + x] = w;
      }
    }
  orbitex::len_t best = inf;
  for (int j = 1; j < n; ++j) best = std::min(best, dp[(full - 1) * n + j] + net.c(j, 0));
  return best;
}
