// window.cpp: the exhaustive reordering of k consecutive cities between
// their fixed neighbours, as a Held-Karp over the window (2^k k^2 steps,
// the optimum of all k! orders).
#include <algorithm>
#include <limits>
#include "search.h"

namespace orbitex {

len_t best_window(const Net &net, Tour &tour, int i, int k) {
  int n = tour.n();
  if (k < 2 || k > 10 || k + 2 > n) return 0;
  std::vector<int> w(static_cast<size_t>(k));
  for (int j = 0; j < k; ++j) w[static_cast<size_t>(j)] = tour.t[(i + j) % n];
  int left = tour.t[(i - 1 + n) % n], right = tour.t[(i + k) % n];
  const len_t inf = std::numeric_limits<len_t>::max() / 4;
  size_t full = size_t{1} << k;
  std::vector<len_t> dp(full * static_cast<size_t>(k), inf);
  std::vector<int> from(full * static_cast<size_t>(k), -1);
  auto at = [&](size_t m, int j) { return m * static_cast<size_t>(k) + static_cast<size_t>(j); };
  for (int j = 0; j < k; ++j) dp[at(size_t{1} << j, j)] = net.c(left, w[static_cast<size_t>(j)]);
  for (size_t m = 1; m < full; ++m)
    for (int j = 0; j < k; ++j) {
      len_t d = dp[at(m, j)];
      if (d >= inf || !(m >> j & 1)) continue;
      for (int x = 0; x < k; ++x) {
        if (m >> x & 1) continue;
        size_t m2 = m | size_t{1} << x;
        len_t d2 = d + net.c(w[static_cast<size_t>(j)], w[static_cast<size_t>(x)]);
        if (d2 < dp[at(m2, x)]) {
          dp[at(m2, x)] = d2;
          from[at(m2, x)] = j;
        }
      }
    }
  len_t best = inf;
  int last = -1;
  for (int j = 0; j < k; ++j) {
    len_t d = dp[at(full - 1, j)] + net.c(w[static_cast<size_t>(j)], right);
    if (d < best) best = d, last = j;
  }
  len_t now = net.c(left, w[0]) + net.c(w[static_cast<size_t>(k - 1)], right);
  for (int j = 0; j + 1 < k; ++j)
    now += net.c(w[static_cast<size_t>(j)], w[static_cast<size_t>(j + 1)]);
  if (best >= now) return 0;
  std::vector<int> order(static_cast<size_t>(k));
  size_t m = full - 1;
  for (int j = k - 1; j >= 0; --j) {
    order[static_cast<size_t>(j)] = w[static_cast<size_t>(last)];
    int p = from[at(m, last)];
    m &= ~(size_t{1} << last);
    last = p;
  }
  std::vector<int> all = tour.t;
  for (int j = 0; j < k; ++j) all[static_cast<size_t>((i + j) % n)] = order[static_cast<size_t>(j)];
  tour = make_tour(net, all);
  return now - best;
}

}  // namespace orbitex
