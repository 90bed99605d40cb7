// rfrepair.cpp: one block mapped whole.  The start, the stochastic stress
// descent, LM and the L1 rounds come first; a group of badly fitted cities
// left by them (most often a part folded over the line through the two
// cities that join it to the rest) is mapped again alone inside a ring of
// its neighbours and laid back onto the ring; a block still bad after that
// is mapped again from other starts.  Every change is kept only when the
// block's Success rises.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "rfnet.h"

namespace {

constexpr int STARTPIVOTS = 20;
constexpr int REPAIRS = 3;
// A block of NEAR cities or more refits a repair only within HOPS pairs of
// a changed length, so a round costs little more than the region it
// repairs: it takes up to NEAR_REPAIRS rounds, and another start only for
// a bad group of at least a hundredth of its cities.  A fold in a large
// block is mended over several cheap rounds, where each other start costs
// a whole new map and, for a small group, seldom finds a better one.
constexpr int NEAR = 500;
constexpr int HOPS = 3;
constexpr int NEAR_REPAIRS = 6;

// 30 stress pivots up to 5,000 cities: a block of a few thousand that
// folds with 10 folds less with 30 and needs fewer repairs, for a few
// more terms a city; from 5,000 on, 10 keep the cost of a city that of the
// first version's model.
int rf_stress_pivots(const rf_net &net, const rf_plan &plan) {
  if (plan.stress_pivots > 0) return plan.stress_pivots;
  return net.n < 5000 ? 30 : 10;
}

// LM and the L1 rounds after a new start or a repair.  The first
// version's start is refitted with the same cap of 20 steps: from a folded
// start LM crawls for dozens of steps and gains nothing.
void rf_refit(const rf_net &net, double *x, rf_report rep, void *ctx) {
  rf_lm(net, x, 20, 1e-3, rep, ctx);
  rf_l1(net, x, rep, ctx);
}

float rf_success(const rf_net &net, const double *x) { return 100 - rf_error(net, x); }

// The smallest bad group that earns the block another start.
int rf_restart_group(const rf_net &net) { return net.n < NEAR ? 3 : std::max(3, net.n / 100); }

// Each city's distance in pairs from the nearest end of a pair whose length
// y changed against x, up to HOPS + 1 (-1: farther).
std::vector<int> rf_reach(const rf_net &net, const double *x, const double *y) {
  std::vector<int> hop(net.n, -1), queue;
  double tiny = 1e-9 * std::max(net.dmean, 1.0);
  for (size_t p = 0; p < net.pa.size(); p++)
    if (std::fabs(rf_len(y, net.pa[p], net.pb[p]) - rf_len(x, net.pa[p], net.pb[p])) > tiny)
      for (int c : {net.pa[p], net.pb[p]})
        if (hop[c] < 0) hop[c] = 0, queue.push_back(c);
  for (size_t q = 0; q < queue.size(); q++) {
    int c = queue[q];
    if (hop[c] > HOPS) continue;
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (hop[net.adj[e]] < 0) hop[net.adj[e]] = hop[c] + 1, queue.push_back(net.adj[e]);
  }
  return hop;
}

// The refit of a repair y of the map x.  In a large block a repair changes
// lengths in a few places only, and the rest was fitted already: LM and
// the L1 rounds then move the cities within HOPS pairs of a changed length,
// against the next ring held where it is, at a fraction of a whole refit.
// When that would move most of the block, the whole block is refitted.
void rf_refit_near(const rf_net &net, const double *x, double *y, rf_report rep, void *ctx) {
  if (net.n < NEAR) return rf_refit(net, y, rep, ctx);
  std::vector<int> hop = rf_reach(net, x, y), cities, pairs;
  int moving = 0;
  for (int i = 0; i < net.n; i++)
    if (hop[i] >= 0) cities.push_back(i), moving += hop[i] <= HOPS;
  if (2 * moving > net.n) return rf_refit(net, y, rep, ctx);
  for (int c : cities)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++) {
      int v = net.adj[e];
      if (hop[v] >= 0 && c < v && (hop[c] <= HOPS || hop[v] <= HOPS)) pairs.push_back(net.apair[e]);
    }
  rf_net part;
  std::vector<int> local(net.n, -1);
  rf_part(net, cities, pairs, local, &part);
  std::vector<double> xp(2 * part.n);
  std::vector<char> pin(part.n);
  for (int i = 0; i < part.n; i++) {
    xp[2 * i] = y[2 * cities[i]];
    xp[2 * i + 1] = y[2 * cities[i] + 1];
    pin[i] = hop[cities[i]] > HOPS;
  }
  rf_lm(part, xp.data(), 20, 1e-3, nullptr, nullptr, pin.data());
  rf_l1(part, xp.data(), nullptr, nullptr, pin.data());
  for (int i = 0; i < part.n; i++) {
    y[2 * cities[i]] = xp[2 * i];
    y[2 * cities[i] + 1] = xp[2 * i + 1];
  }
  if (rep) rep(net, y, ctx);
}

// Bad cities: relative error above max(0.005, 15 x the median), a pair's
// entries counted at both its cities.  Fewer than 3: none.
std::vector<char> rf_bad(const rf_net &net, const double *x) {
  std::vector<double> err(net.n, 0), sum(net.n, 0);
  for (size_t p = 0; p < net.pa.size(); p++) {
    double len = rf_len(x, net.pa[p], net.pb[p]);
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++)
      for (int c : {net.pa[p], net.pb[p]}) {
        err[c] += std::fabs(len - net.ed[e]);
        sum[c] += net.ed[e];
      }
  }
  std::vector<double> rel(net.n);
  for (int i = 0; i < net.n; i++)
    rel[i] = sum[i] > 0   ? err[i] / sum[i]
             : err[i] > 0 ? std::numeric_limits<double>::infinity()
                          : 0;
  std::vector<double> sorted = rel;
  std::nth_element(sorted.begin(), sorted.begin() + net.n / 2, sorted.end());
  double tau = std::max(0.005, 15 * sorted[net.n / 2]);
  std::vector<char> bad(net.n, 0);
  int count = 0;
  for (int i = 0; i < net.n; i++)
    if (rel[i] > tau) bad[i] = 1, count++;
  if (count < 3) std::fill(bad.begin(), bad.end(), 0);
  return bad;
}

// The connected sets of bad cities, through pairs.
std::vector<std::vector<int>> rf_groups(const rf_net &net, const std::vector<char> &bad) {
  std::vector<std::vector<int>> groups;
  std::vector<char> seen(net.n, 0);
  for (int s = 0; s < net.n; s++) {
    if (!bad[s] || seen[s]) continue;
    std::vector<int> g{s};
    seen[s] = 1;
    for (size_t q = 0; q < g.size(); q++)
      for (int e = net.aoff[g[q]]; e < net.aoff[g[q] + 1]; e++) {
        int v = net.adj[e];
        if (bad[v] && !seen[v]) seen[v] = 1, g.push_back(v);
      }
    groups.push_back(std::move(g));
  }
  return groups;
}

// The rigid motion, mirror or not, that lays the ring's places in the
// region's own map (from) onto its places in the block's map (to).
struct rf_motion {
  double fx = 0, fy = 0, tx = 0, ty = 0, ca = 1, sa = 0, flip = 1, res = 0;
  void apply(double px, double py, double *out) const {
    double dx = px - fx, dy = flip * (py - fy);
    out[0] = tx + ca * dx - sa * dy;
    out[1] = ty + sa * dx + ca * dy;
  }
};

rf_motion rf_procrustes(const std::vector<double> &from, const std::vector<double> &to,
                        double flip) {
  rf_motion m;
  size_t r = from.size() / 2;
  for (size_t i = 0; i < r; i++) {
    m.fx += from[2 * i] / static_cast<double>(r);
    m.fy += from[2 * i + 1] / static_cast<double>(r);
    m.tx += to[2 * i] / static_cast<double>(r);
    m.ty += to[2 * i + 1] / static_cast<double>(r);
  }
  m.flip = flip;
  double cross = 0, dot = 0;
  for (size_t i = 0; i < r; i++) {
    double px = from[2 * i] - m.fx, py = flip * (from[2 * i + 1] - m.fy);
    double qx = to[2 * i] - m.tx, qy = to[2 * i + 1] - m.ty;
    cross += px * qy - py * qx;
    dot += px * qx + py * qy;
  }
  double theta = std::atan2(cross, dot);
  m.ca = std::cos(theta);
  m.sa = std::sin(theta);
  for (size_t i = 0; i < r; i++) {
    double at[2];
    m.apply(from[2 * i], from[2 * i + 1], at);
    m.res += (at[0] - to[2 * i]) * (at[0] - to[2 * i]) +
             (at[1] - to[2 * i + 1]) * (at[1] - to[2 * i + 1]);
  }
  return m;
}

// A group of bad cities and the cities one pair away from it, mapped
// alone: no pivot outside it can fold it.  place[c] is city c's index in
// cities (-1 outside the region).
struct rf_region {
  std::vector<int> group, cities, ring;
  std::vector<double> xr;
};

// False when the group is skipped: its region is the whole block, or its
// ring (the region's cities that are not bad) has fewer than 3 cities.
bool rf_region_map(const rf_net &net, const rf_plan &plan, const std::vector<int> &g,
                   const std::vector<char> &bad, std::vector<int> &local, std::vector<char> &in,
                   rf_region *r) {
  r->group = g;
  r->cities.clear();
  r->ring.clear();
  for (int c : g) in[c] = 1, r->cities.push_back(c);
  for (int c : g)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (!in[net.adj[e]]) in[net.adj[e]] = 1, r->cities.push_back(net.adj[e]);
  std::vector<int> pairs;
  for (int c : r->cities)
    if (!bad[c]) r->ring.push_back(c);
  for (int c : r->cities)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (in[net.adj[e]] && c < net.adj[e]) pairs.push_back(net.apair[e]);
  for (int c : r->cities) in[c] = 0;
  if (static_cast<int>(r->cities.size()) == net.n || r->ring.size() < 3) return false;
  std::sort(r->cities.begin(), r->cities.end());
  rf_net part;
  rf_part_mapped(net, r->cities, pairs, local, &part);
  r->xr.assign(2 * part.n, 0.0);
  rf_map1(part, plan, r->xr.data(), nullptr, nullptr);
  return true;
}

// The rigid motion, mirror or not, that lays the region's places of
// `fit` (in its own map) onto their places in x.
rf_motion rf_lay(const rf_region &r, const std::vector<int> &where, const std::vector<int> &fit,
                 const double *x) {
  std::vector<double> from, to;
  for (int c : fit) {
    from.push_back(r.xr[2 * where[c]]);
    from.push_back(r.xr[2 * where[c] + 1]);
    to.push_back(x[2 * c]);
    to.push_back(x[2 * c + 1]);
  }
  rf_motion plain = rf_procrustes(from, to, 1), mirror = rf_procrustes(from, to, -1);
  return mirror.res < plain.res ? mirror : plain;
}

// The group's cities moved to their places in the region's map, laid onto
// the ring's places in x; the new places go to y.
void rf_remap(const rf_region &r, std::vector<int> &where, const double *x, double *y) {
  for (size_t i = 0; i < r.cities.size(); i++) where[r.cities[i]] = static_cast<int>(i);
  rf_motion fit = rf_lay(r, where, r.ring, x);
  for (int c : r.group) fit.apply(r.xr[2 * where[c]], r.xr[2 * where[c] + 1], y + 2 * c);
  for (int c : r.cities) where[c] = -1;
}

// The parts the block falls into without the region's cities, largest
// first.
std::vector<std::vector<int>> rf_sides(const rf_net &net, const std::vector<int> &cut,
                                       std::vector<int> &side) {
  std::fill(side.begin(), side.end(), -1);
  for (int c : cut) side[c] = -2;
  std::vector<std::vector<int>> sides;
  for (int s = 0; s < net.n; s++) {
    if (side[s] != -1) continue;
    std::vector<int> part{s};
    side[s] = 0;
    for (size_t q = 0; q < part.size(); q++)
      for (int e = net.aoff[part[q]]; e < net.aoff[part[q] + 1]; e++)
        if (side[net.adj[e]] == -1) side[net.adj[e]] = 0, part.push_back(net.adj[e]);
    sides.push_back(std::move(part));
  }
  std::stable_sort(sides.begin(), sides.end(),
                   [](const auto &a, const auto &b) { return a.size() > b.size(); });
  for (size_t s = 0; s < sides.size(); s++)
    for (int c : sides[s]) side[c] = static_cast<int>(s);
  return sides;
}

// A region that cuts the block in parts is most often the seam of a fold:
// one part lies mirrored against the other, and a single motion of the
// whole ring fits neither.  The region's map is laid onto the ring cities
// next to the largest part, and its cities put at their places there;
// every other part next to 3 or more ring cities is then moved whole,
// mirrored or not, so that its ring cities meet the region's map.  False
// when the region cuts nothing.
bool rf_unfold(const rf_net &net, const rf_region &r, std::vector<int> &where, const double *x,
               double *y) {
  std::vector<int> side(net.n);
  std::vector<std::vector<int>> sides = rf_sides(net, r.cities, side);
  if (sides.size() < 2) return false;
  // Each ring city goes with the part it first meets.
  std::vector<std::vector<int>> ring(sides.size());
  for (int c : r.ring)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (side[net.adj[e]] >= 0) {
        ring[side[net.adj[e]]].push_back(c);
        break;
      }
  if (ring[0].size() < 3) return false;
  for (size_t i = 0; i < r.cities.size(); i++) where[r.cities[i]] = static_cast<int>(i);
  rf_motion base = rf_lay(r, where, ring[0], x);
  std::vector<double> laid(2 * r.cities.size());
  for (size_t i = 0; i < r.cities.size(); i++)
    base.apply(r.xr[2 * i], r.xr[2 * i + 1], &laid[2 * i]);
  bool moved = false;
  for (size_t s = 1; s < sides.size(); s++) {
    if (ring[s].size() < 3) continue;
    std::vector<double> from, to;
    for (int c : ring[s]) {
      from.push_back(x[2 * c]);
      from.push_back(x[2 * c + 1]);
      to.push_back(laid[2 * where[c]]);
      to.push_back(laid[2 * where[c] + 1]);
    }
    rf_motion plain = rf_procrustes(from, to, 1), mirror = rf_procrustes(from, to, -1);
    const rf_motion &fit = mirror.res < plain.res ? mirror : plain;
    for (int c : sides[s]) fit.apply(x[2 * c], x[2 * c + 1], y + 2 * c);
    moved = true;
  }
  if (moved)
    for (size_t i = 0; i < r.cities.size(); i++) {
      y[2 * r.cities[i]] = laid[2 * i];
      y[2 * r.cities[i] + 1] = laid[2 * i + 1];
    }
  for (int c : r.cities) where[c] = -1;
  return moved;
}

// y refitted; kept in x when the block's Success rises above *now.
bool rf_keep(const rf_net &net, std::vector<double> &y, double *x, float *now, rf_report rep,
             void *ctx) {
  rf_refit_near(net, x, y.data(), rep, ctx);
  float after = rf_success(net, y.data());
  if (!(after > *now)) return false;
  std::copy(y.begin(), y.end(), x);
  *now = after;
  return true;
}

}  // namespace

int rf_worst_group(const rf_net &net, const double *x) {
  size_t most = 0;
  for (const auto &g : rf_groups(net, rf_bad(net, x))) most = std::max(most, g.size());
  return static_cast<int>(most);
}

void rf_map1(const rf_net &net, const rf_plan &plan, double *x, rf_report rep, void *ctx) {
  if (plan.first_version) {
    rf_start(net, x);
    if (rep) rep(net, x, ctx);
    rf_major(net, x, rep, ctx);
    rf_refit(net, x, rep, ctx);
    return;
  }
  // One set of max-min pivots: the first 20 for the start, the first S for
  // the stress terms, one shortest-path search each.
  int m = net.n, s = rf_stress_pivots(net, plan);
  std::vector<int> all(m), piv;
  for (int i = 0; i < m; i++) all[i] = i;
  std::vector<double> dist, scratch(m, std::numeric_limits<double>::infinity());
  rf_pivots(net, all, std::min(std::max(STARTPIVOTS, s), m), &piv, &dist, scratch);
  rf_mds(all, std::min(STARTPIVOTS, static_cast<int>(piv.size())), dist, x);
  rf_scale(net, x);
  if (rep) rep(net, x, ctx);
  rf_terms t;
  rf_pairterms(net, &t);
  std::vector<char> pivot(t.a.size(), 0);
  rf_pivotterms(net, piv, dist, s, &t);
  pivot.resize(t.a.size(), 1);
  rf_sgd(t, pivot, plan.seed, x);
  if (rep) rep(net, x, ctx);
  rf_refit(net, x, rep, ctx);
}

bool rf_repair(const rf_net &net, const rf_plan &plan, int rounds, double *x, rf_report rep,
               void *ctx) {
  bool kept = false;
  float now = rf_success(net, x);
  std::vector<int> local(net.n, -1);
  std::vector<char> in(net.n, 0);
  for (int round = 0; round < rounds; round++) {
    std::vector<char> bad = rf_bad(net, x);
    std::vector<rf_region> regions;
    for (const auto &g : rf_groups(net, bad)) {
      if (g.size() < 3) continue;
      regions.emplace_back();
      if (!rf_region_map(net, plan, g, bad, local, in, &regions.back())) regions.pop_back();
    }
    if (regions.empty()) break;
    // Each group against the map as it stood at the round's start.
    std::vector<double> y(x, x + 2 * net.n);
    for (const rf_region &r : regions) rf_remap(r, local, x, y.data());
    if (rf_keep(net, y, x, &now, rep, ctx)) {
      kept = true;
      continue;
    }
    y.assign(x, x + 2 * net.n);
    bool moved = false;
    for (const rf_region &r : regions) moved = rf_unfold(net, r, local, x, y.data()) || moved;
    if (!moved || !rf_keep(net, y, x, &now, rep, ctx)) break;
    kept = true;
  }
  return kept;
}

void rf_map_block(const rf_net &net, double *x, rf_report rep, void *ctx) {
  rf_plan plan;
  rf_map1(net, plan, x, rep, ctx);
  rf_repair(net, plan, net.n < NEAR ? REPAIRS : NEAR_REPAIRS, x, rep, ctx);
  std::vector<double> best(x, x + 2 * net.n), y(2 * net.n);
  float top = rf_success(net, x);
  rf_plan other[2];
  other[0].stress_pivots = 10;
  other[0].seed = 2;
  other[1].first_version = true;
  for (const rf_plan &p : other) {
    if (rf_worst_group(net, best.data()) < rf_restart_group(net)) break;
    std::fill(y.begin(), y.end(), 0.0);
    rf_map1(net, p, y.data(), rep, ctx);
    rf_repair(net, p, REPAIRS, y.data(), rep, ctx);
    float s = rf_success(net, y.data());
    if (s > top) top = s, best = y;
  }
  std::copy(best.begin(), best.end(), x);
}
