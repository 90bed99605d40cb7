// rfblocks.cpp: the biconnected blocks of the pair graph, and the glue that
// puts their maps back together.  No listed pair joins two blocks, so the
// score is a sum over blocks: each is mapped alone, and joining the maps at
// the cities blocks share changes no listed length.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rfnet.h"

namespace {

// A city on the depth-first path: the pair it was reached by, and the next
// of its edges to look at.
struct rf_frame {
  int city, via, next;
};

void rf_emit(const rf_net &net, std::vector<int> &pairs, int upto, std::vector<char> &seen,
             rf_blockset *bs) {
  std::vector<int> block, cities;
  for (;;) {
    int p = pairs.back();
    pairs.pop_back();
    block.push_back(p);
    for (int c : {net.pa[p], net.pb[p]})
      if (!seen[c]) seen[c] = 1, cities.push_back(c);
    if (p == upto) break;
  }
  for (int c : cities) seen[c] = 0;
  std::sort(cities.begin(), cities.end());
  bs->cities.push_back(std::move(cities));
  bs->pairs.push_back(std::move(block));
}

}  // namespace

// Tarjan's depth-first search with a stack of pairs, iterative so that a
// long chain does not overflow the call stack.  A block is complete when a
// child's low point does not reach above its parent.
rf_blockset rf_blocks(const rf_net &net) {
  rf_blockset bs;
  int n = net.n, clock = 0;
  std::vector<int> disc(n, -1), low(n, 0), pairs;
  std::vector<char> seen(n, 0);
  std::vector<rf_frame> path;
  for (int root = 0; root < n; root++) {
    if (disc[root] >= 0 || net.aoff[root] == net.aoff[root + 1]) continue;
    disc[root] = low[root] = clock++;
    path.push_back({root, -1, net.aoff[root]});
    while (!path.empty()) {
      rf_frame &f = path.back();
      int u = f.city;
      if (f.next < net.aoff[u + 1]) {
        int e = f.next++, v = net.adj[e], p = net.apair[e];
        if (p == f.via) continue;
        if (disc[v] < 0) {
          pairs.push_back(p);
          disc[v] = low[v] = clock++;
          path.push_back({v, p, net.aoff[v]});
        } else if (disc[v] < disc[u]) {
          pairs.push_back(p);
          low[u] = std::min(low[u], disc[v]);
        }
        continue;
      }
      int via = f.via;
      path.pop_back();
      if (path.empty()) break;
      int w = path.back().city;
      low[w] = std::min(low[w], low[u]);
      if (low[u] >= disc[w]) rf_emit(net, pairs, via, seen, &bs);
    }
  }
  return bs;
}

// Each component from its largest block (ties by the order found), then
// breadth-first through shared cities: a block hung on a placed one at
// city c is moved so that its c lands on c and turned about c to point
// away from the placed block's centroid.  No mirror: it is free for the
// score, and the final turn deals with the mirror of the whole map.
void rf_glue(const rf_net &net, const rf_blockset &blocks,
             const std::vector<std::vector<double>> &maps, double *x) {
  int nb = static_cast<int>(blocks.cities.size());
  std::vector<int> off(net.n + 1, 0), of;
  for (const auto &cs : blocks.cities)
    for (int c : cs) off[c + 1]++;
  for (int i = 0; i < net.n; i++) off[i + 1] += off[i];
  of.resize(off[net.n]);
  std::vector<int> fill(off.begin(), off.end() - 1);
  for (int b = 0; b < nb; b++)
    for (int c : blocks.cities[b]) of[fill[c]++] = b;
  std::vector<int> root(net.ncomp, -1);
  for (int b = 0; b < nb; b++) {
    int cp = net.comp[blocks.cities[b][0]];
    if (root[cp] < 0 || blocks.cities[b].size() > blocks.cities[root[cp]].size()) root[cp] = b;
  }
  std::vector<char> placed(nb, 0);
  std::vector<double> cx(nb, 0), cy(nb, 0);  // placed centroids
  std::vector<int> queue;
  auto centre = [&](int b) {
    for (int c : blocks.cities[b]) cx[b] += x[2 * c], cy[b] += x[2 * c + 1];
    cx[b] /= static_cast<double>(blocks.cities[b].size());
    cy[b] /= static_cast<double>(blocks.cities[b].size());
    placed[b] = 1;
    queue.push_back(b);
  };
  for (int b : root) {
    if (b < 0) continue;
    const auto &cs = blocks.cities[b];
    for (size_t i = 0; i < cs.size(); i++) {
      x[2 * cs[i]] = maps[b][2 * i];
      x[2 * cs[i] + 1] = maps[b][2 * i + 1];
    }
    centre(b);
  }
  for (size_t q = 0; q < queue.size(); q++) {
    int b = queue[q];
    for (int c : blocks.cities[b])
      for (int e = off[c]; e < off[c + 1]; e++) {
        int h = of[e];
        if (placed[h]) continue;
        const auto &cs = blocks.cities[h];
        const std::vector<double> &m = maps[h];
        size_t at = 0;
        double gx = 0, gy = 0;
        for (size_t i = 0; i < cs.size(); i++) {
          if (cs[i] == c) at = i;
          gx += m[2 * i];
          gy += m[2 * i + 1];
        }
        gx = gx / static_cast<double>(cs.size()) - m[2 * at];
        gy = gy / static_cast<double>(cs.size()) - m[2 * at + 1];
        double px = x[2 * c], py = x[2 * c + 1], ox = px - cx[b], oy = py - cy[b];
        double turn = 0;
        if ((gx != 0 || gy != 0) && (ox != 0 || oy != 0))
          turn = std::atan2(oy, ox) - std::atan2(gy, gx);
        double ca = std::cos(turn), sa = std::sin(turn);
        for (size_t i = 0; i < cs.size(); i++) {
          if (i == at) continue;
          double dx = m[2 * i] - m[2 * at], dy = m[2 * i + 1] - m[2 * at + 1];
          x[2 * cs[i]] = px + ca * dx - sa * dy;
          x[2 * cs[i] + 1] = py + sa * dx + ca * dy;
        }
        centre(h);
      }
  }
}

void rf_part_mapped(const rf_net &net, std::vector<int> &cities, const std::vector<int> &pairs,
                    std::vector<int> &local, rf_net *part) {
  rf_part(net, cities, pairs, local, part);
  if (part->n < 1000) return;
  // Breadth-first from the lowest city, neighbours in increasing number:
  // the pairs of nearby cities then lie near each other in memory.
  std::vector<int> order, seen(part->n, 0);
  order.push_back(0);
  seen[0] = 1;
  for (size_t q = 0; q < order.size(); q++)
    for (int e = part->aoff[order[q]]; e < part->aoff[order[q] + 1]; e++)
      if (!seen[part->adj[e]]) seen[part->adj[e]] = 1, order.push_back(part->adj[e]);
  for (int i = 0; i < part->n; i++)
    if (!seen[i]) order.push_back(i);
  std::vector<int> renamed(order.size());
  for (size_t i = 0; i < order.size(); i++) renamed[i] = cities[order[i]];
  cities = renamed;
  rf_part(net, cities, pairs, local, part);
}
