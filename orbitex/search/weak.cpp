// weak.cpp: the weak descent of the sampling steps: 2-opt over the
// candidates, then Or-opt, segments of 1 to 3 cities moved next to a
// candidate of either end in either orientation.
#include <algorithm>
#include "search.h"

namespace orbitex {

namespace {

bool two_opt(const Net &net, Tour &tour, int t1, std::vector<int> *ends) {
  for (int side = 0; side < 2; ++side) {
    int t2 = side == 0 ? tour.succ(t1) : tour.pred(t1);
    len_t g = net.c(t1, t2);
    for (int t3 : net.cand[static_cast<size_t>(t2)]) {
      len_t g1 = g - net.c(t2, t3);
      if (g1 <= 0) break;
      if (t3 == t1 || t3 == tour.succ(t2) || t3 == tour.pred(t2)) continue;
      int t4 = side == 0 ? tour.pred(t3) : tour.succ(t3);
      if (g1 + net.c(t3, t4) - net.c(t4, t1) <= 0) continue;
      move2(net, tour, t1, t2, t3, t4);
      ends->insert(ends->end(), {t1, t2, t3, t4});
      return true;
    }
  }
  return false;
}

// The segment of k cities from position p moved between x and its
// neighbour y (neither in the segment), reversed when rev.
void or_apply(const Net &net, Tour &tour, int p, int k, int x, int y, bool rev) {
  int n = tour.n();
  std::vector<int> seg, rest;
  for (int j = 0; j < k; ++j) seg.push_back(tour.t[(p + j) % n]);
  for (int j = k; j < n; ++j) rest.push_back(tour.t[(p + j) % n]);
  if (tour.succ(x) != y) std::swap(x, y);  // x before y in the tour's direction
  if (rev) std::reverse(seg.begin(), seg.end());
  std::vector<int> order;
  for (int c : rest) {
    order.push_back(c);
    if (c == x) order.insert(order.end(), seg.begin(), seg.end());
  }
  tour = make_tour(net, order);
}

bool or_opt(const Net &net, Tour &tour, int c0, std::vector<int> *ends) {
  int n = tour.n();
  for (int k = 1; k <= 3 && k + 2 < n; ++k)
    for (int back = 0; back < k; ++back) {
      int p = (tour.pos[c0] - back + n) % n;
      int a = tour.t[p], b = tour.t[(p + k - 1) % n];
      int prev = tour.pred(a), next = tour.succ(b);
      len_t cut = static_cast<len_t>(net.c(prev, a)) + net.c(b, next) - net.c(prev, next);
      if (cut <= 0) continue;
      auto inside = [&](int c) { return (tour.pos[c] - p + n) % n < k; };
      for (int end = 0; end < 2; ++end) {
        int e = end == 0 ? a : b;
        for (int x : net.cand[static_cast<size_t>(e)]) {
          if (net.c(e, x) >= cut) break;
          if (inside(x)) continue;
          for (int y : {tour.succ(x), tour.pred(x)}) {
            if (inside(y)) continue;
            // e lies next to x; the other end next to y.
            int f = e == a ? b : a;
            len_t add = static_cast<len_t>(net.c(x, e)) + net.c(f, y) - net.c(x, y);
            if (add >= cut) continue;
            bool x_first = tour.succ(x) == y;
            // Forward order after x is a..b; e = a keeps it when x comes first.
            bool rev = (e == a) != x_first;
            or_apply(net, tour, p, k, x, y, rev);
            ends->insert(ends->end(), {prev, next, a, b, x, y});
            return true;
          }
        }
      }
    }
  return false;
}

}  // namespace

len_t weak_descent(const Net &net, Tour &tour, Queue &queue) {
  len_t start = tour.len;
  std::vector<int> ends;
  while (!queue.empty()) {
    int c = queue.pop();
    ends.clear();
    if (!two_opt(net, tour, c, &ends) && !or_opt(net, tour, c, &ends)) continue;
    queue.push(c);
    for (int e : ends) queue.push(e);
  }
  return start - tour.len;
}

}  // namespace orbitex
