// greedy.cpp: the start tour.  The greedy matching takes the listed links
// shortest first while both ends have fewer than two and no cycle closes;
// its fragments are then joined end to end, each time to the nearest free
// end, which may be an unlisted pair (left to the descent to remove).
#include <algorithm>
#include <numeric>
#include "search.h"

namespace orbitex {

namespace {

struct Edge {
  double w;
  int a, b;
};

int root(std::vector<int> &up, int x) {
  while (up[static_cast<size_t>(x)] != x)
    x = up[static_cast<size_t>(x)] = up[static_cast<size_t>(up[static_cast<size_t>(x)])];
  return x;
}

}  // namespace

Built greedy(const Net &net, double jitter, Rng &rng) {
  int n = net.n;
  Built out;
  if (n == 0) return out;
  std::vector<Edge> edges;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      int32_t c = net.c(a, b);
      if (c >= net.big) continue;
      double w = c;
      if (jitter > 0) w *= 1 + jitter * rng.unit();
      edges.push_back({w, a, b});
    }
  std::stable_sort(edges.begin(), edges.end(),
                   [](const Edge &x, const Edge &y) { return x.w < y.w; });
  std::vector<int> up(static_cast<size_t>(n)), deg(static_cast<size_t>(n), 0);
  std::iota(up.begin(), up.end(), 0);
  std::vector<std::vector<int>> adj(static_cast<size_t>(n));
  for (const Edge &e : edges) {
    if (deg[static_cast<size_t>(e.a)] >= 2 || deg[static_cast<size_t>(e.b)] >= 2) continue;
    int ra = root(up, e.a), rb = root(up, e.b);
    if (ra == rb) continue;
    up[static_cast<size_t>(ra)] = rb;
    ++deg[static_cast<size_t>(e.a)];
    ++deg[static_cast<size_t>(e.b)];
    adj[static_cast<size_t>(e.a)].push_back(e.b);
    adj[static_cast<size_t>(e.b)].push_back(e.a);
    out.links.emplace_back(e.a, e.b);
  }
  // Walk the fragments from the first free end, jumping to the nearest.
  std::vector<char> done(static_cast<size_t>(n), 0);
  auto walk = [&](int c) {
    int prev = -1;
    while (true) {
      done[static_cast<size_t>(c)] = 1;
      out.order.push_back(c);
      int nxt = -1;
      for (int x : adj[static_cast<size_t>(c)])
        if (x != prev && !done[static_cast<size_t>(x)]) nxt = x;
      if (nxt < 0) return c;
      prev = c;
      c = nxt;
    }
  };
  int start = 0;
  for (int c = 0; c < n; ++c)
    if (deg[static_cast<size_t>(c)] < 2) {
      start = c;
      break;
    }
  int last = walk(start);
  while (static_cast<int>(out.order.size()) < n) {
    int best = -1;
    for (int c = 0; c < n; ++c)
      if (!done[static_cast<size_t>(c)] && deg[static_cast<size_t>(c)] < 2 &&
          (best < 0 || net.c(last, c) < net.c(last, best)))
        best = c;
    out.links.emplace_back(last, best);
    last = walk(best);
  }
  out.links.emplace_back(last, start);
  return out;
}

}  // namespace orbitex
