// links.cpp: the links of tours, their lengths, the common links of two
// tours and the big valley's figures.
//
// The common links are counted as TALYX's report 4 counts them (countcom):
// for every link of the first ring, its last city linking back to its
// first, one when the second ring joins the same two cities either way.  A
// trip set's rings hold the stargate, so its two links count too.  The
// valley's r is pairly's: the correlation of the lengths of ranks 2 on with
// their common links with rank 1, defined for three tours or more besides
// rank 1 whose lengths and counts both vary.
#include <cmath>
#include <cstdio>

#include "tspview.h"

int tv_dist(const tv_set &s, int a, int b) {
  if (a == s.n || b == s.n) return 0;  // the stargate
  for (int q = 0; q < s.k; ++q)
    if (s.nb[static_cast<size_t>(a * s.k + q)] == b) return s.d[static_cast<size_t>(a * s.k + q)];
  for (int q = 0; q < s.k; ++q)
    if (s.nb[static_cast<size_t>(b * s.k + q)] == a) return s.d[static_cast<size_t>(b * s.k + q)];
  return -1;
}

long long tv_bound(const tv_set &s) {
  long long sum = 0;
  for (int i = 0; i < s.n; ++i) {
    // A trip set's lists start with the stargate at 0, pushing the rest
    // down and the last one out.
    const int *d = s.d.data() + static_cast<size_t>(i) * static_cast<size_t>(s.k);
    if (s.trip)
      sum += s.k > 1 ? d[0] : 0;
    else
      sum += (s.k > 0 ? d[0] : 0) + (s.k > 1 ? d[1] : 0);
  }
  return sum / 2;
}

namespace {

bool lk_fail(std::string *err, const std::string &text) {
  *err = text;
  return false;
}

}  // namespace

bool tv_ring(const tv_set &s, const std::vector<int> &cities, const std::string &from,
             std::vector<int> *ring, long long *length, std::string *err) {
  int slots = s.n + (s.trip ? 1 : 0);
  size_t got = cities.size();
  if (got != static_cast<size_t>(slots) && !(s.trip && got == static_cast<size_t>(s.n)))
    return lk_fail(err, from + " is a tour of " + std::to_string(got) + " cities, not of " +
                            s.name + " (" + std::to_string(s.n) + " cities" +
                            (s.trip ? " and the stargate)" : ")"));
  std::vector<char> seen(static_cast<size_t>(slots), 0);
  ring->clear();
  for (int c : cities) {
    if (c < 1 || c > slots)
      return lk_fail(err, from + ": city " + std::to_string(c) + " is not a city of " + s.name);
    if (seen[static_cast<size_t>(c - 1)])
      return lk_fail(err, from + ": city " + std::to_string(c) + " comes twice");
    seen[static_cast<size_t>(c - 1)] = 1;
    ring->push_back(c - 1);
  }
  if (static_cast<int>(ring->size()) < slots) ring->push_back(s.n);  // the path's stargate
  *length = 0;
  for (size_t j = 0; j < ring->size(); ++j) {
    int a = (*ring)[j], b = (*ring)[(j + 1) % ring->size()];
    int d = ring->size() > 1 ? tv_dist(s, a, b) : 0;
    if (d < 0)
      return lk_fail(err, from + ": city " + std::to_string(a + 1) + " -> " +
                              std::to_string(b + 1) + " is not a listed link");
    *length += d;
  }
  return true;
}

tv_adjacency tv_adjacent(const std::vector<int> &ring) {
  tv_adjacency adj;
  size_t k = ring.size();
  int most = 0;
  for (int c : ring) most = c > most ? c : most;
  adj.prev.assign(static_cast<size_t>(most) + 1, -1);
  adj.next.assign(static_cast<size_t>(most) + 1, -1);
  for (size_t j = 0; j < k; ++j) {
    adj.prev[static_cast<size_t>(ring[j])] = ring[(j + k - 1) % k];
    adj.next[static_cast<size_t>(ring[j])] = ring[(j + 1) % k];
  }
  return adj;
}

bool tv_haslink(const tv_adjacency &adj, int x, int y) {
  if (x < 0 || static_cast<size_t>(x) >= adj.next.size()) return false;
  return adj.next[static_cast<size_t>(x)] == y || adj.prev[static_cast<size_t>(x)] == y;
}

int tv_common(const std::vector<int> &a, const std::vector<int> &b) {
  tv_adjacency adj = tv_adjacent(b);
  size_t k = a.size();
  int n = 0;
  for (size_t j = 0; j < k; ++j) n += tv_haslink(adj, a[j], a[(j + 1) % k]);
  return n;
}

tv_valley tv_landscape(const std::vector<tv_tour> &tours) {
  tv_valley v;
  if (tours.empty()) return v;
  double best = static_cast<double>(tours[0].length);
  for (const tv_tour &t : tours) {
    v.common.push_back(tv_common(tours[0].ring, t.ring));
    v.excess.push_back(best > 0 ? 100.0 * (static_cast<double>(t.length) - best) / best : 0.0);
  }
  // pairly's sums, in its order: lengths against common links, ranks 2 on.
  int n = static_cast<int>(tours.size()) - 1;
  if (n < 1) return v;
  double sx = 0, sy = 0;
  for (int r = 1; r <= n; ++r) {
    sx += static_cast<double>(tours[static_cast<size_t>(r)].length);
    sy += v.common[static_cast<size_t>(r)];
  }
  double mx = sx / n, my = sy / n, sxy = 0, sxx = 0, syy = 0;
  for (int r = 1; r <= n; ++r) {
    double dx = static_cast<double>(tours[static_cast<size_t>(r)].length) - mx;
    double dy = v.common[static_cast<size_t>(r)] - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  v.rok = n >= 3 && sxx > 0 && syy > 0;
  v.r = v.rok ? sxy / std::sqrt(sxx * syy) : 0.0;
  return v;
}
