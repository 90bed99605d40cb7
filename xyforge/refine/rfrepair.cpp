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

int rf_stress_pivots(const rf_net &net, const rf_plan &plan) {
  if (plan.stress_pivots > 0) return plan.stress_pivots;
  return net.n < 1000 ? 30 : 10;
}

void rf_refit(const rf_net &net, const rf_plan &plan, double *x, rf_report rep, void *ctx) {
  if (plan.first_version)
    rf_lm(net, x, 100, 1e-7, rep, ctx);
  else
    rf_lm(net, x, 20, 1e-3, rep, ctx);
  rf_l1(net, x, rep, ctx);
}

float rf_success(const rf_net &net, const double *x) { return 100 - rf_error(net, x); }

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
    rel[i] = sum[i] > 0 ? err[i] / sum[i] : err[i] > 0 ? std::numeric_limits<double>::infinity() : 0;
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
    m.res += (at[0] - to[2 * i]) * (at[0] - to[2 * i]) + (at[1] - to[2 * i + 1]) * (at[1] - to[2 * i + 1]);
  }
  return m;
}

// Group g (bad cities) mapped again with its ring of neighbours and laid
// onto the ring's places in x; its new places go to y.  False when the
// group is skipped: its region is the whole block, or its ring has fewer
// than 3 cities.
bool rf_remap(const rf_net &net, const rf_plan &plan, const std::vector<int> &g,
              const std::vector<char> &bad, const double *x, std::vector<int> &local,
              std::vector<char> &in, double *y) {
  std::vector<int> region;
  for (int c : g) in[c] = 1, region.push_back(c);
  for (int c : g)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (!in[net.adj[e]]) in[net.adj[e]] = 1, region.push_back(net.adj[e]);
  std::vector<int> ring, pairs;
  for (int c : region)
    if (!bad[c]) ring.push_back(c);
  for (int c : region)
    for (int e = net.aoff[c]; e < net.aoff[c + 1]; e++)
      if (in[net.adj[e]] && c < net.adj[e]) pairs.push_back(net.apair[e]);
  for (int c : region) in[c] = 0;
  if (static_cast<int>(region.size()) == net.n || ring.size() < 3) return false;
  std::sort(region.begin(), region.end());
  rf_net part;
  rf_part_mapped(net, region, pairs, local, &part);
  std::vector<double> xr(2 * part.n, 0.0);
  rf_map1(part, plan, xr.data(), nullptr, nullptr);
  std::vector<int> &where = local;
  for (size_t i = 0; i < region.size(); i++) where[region[i]] = static_cast<int>(i);
  std::vector<double> from, to;
  for (int c : ring) {
    from.push_back(xr[2 * where[c]]);
    from.push_back(xr[2 * where[c] + 1]);
    to.push_back(x[2 * c]);
    to.push_back(x[2 * c + 1]);
  }
  rf_motion plain = rf_procrustes(from, to, 1), mirror = rf_procrustes(from, to, -1);
  const rf_motion &fit = mirror.res < plain.res ? mirror : plain;
  for (int c : g) fit.apply(xr[2 * where[c]], xr[2 * where[c] + 1], y + 2 * c);
  for (int c : region) where[c] = -1;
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
    rf_refit(net, plan, x, rep, ctx);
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
  rf_refit(net, plan, x, rep, ctx);
}

bool rf_repair(const rf_net &net, const rf_plan &plan, int rounds, double *x, rf_report rep,
               void *ctx) {
  bool kept = false;
  float now = rf_success(net, x);
  std::vector<int> local(net.n, -1);
  std::vector<char> in(net.n, 0);
  for (int round = 0; round < rounds; round++) {
    std::vector<char> bad = rf_bad(net, x);
    std::vector<double> y(x, x + 2 * net.n);
    bool treated = false;
    // Each group against the map as it stood at the round's start.
    for (const auto &g : rf_groups(net, bad))
      if (g.size() >= 3 && rf_remap(net, plan, g, bad, x, local, in, y.data())) treated = true;
    if (!treated) break;
    rf_refit(net, plan, y.data(), rep, ctx);
    float after = rf_success(net, y.data());
    if (!(after > now)) break;
    std::copy(y.begin(), y.end(), x);
    now = after;
    kept = true;
  }
  return kept;
}

void rf_map_block(const rf_net &net, double *x, rf_report rep, void *ctx) {
  rf_plan plan;
  rf_map1(net, plan, x, rep, ctx);
  rf_repair(net, plan, REPAIRS, x, rep, ctx);
  std::vector<double> best(x, x + 2 * net.n), y(2 * net.n);
  float top = rf_success(net, x);
  rf_plan other[2];
  other[0].stress_pivots = 10;
  other[0].seed = 2;
  other[1].first_version = true;
  for (const rf_plan &p : other) {
    if (rf_worst_group(net, best.data()) < 3) break;
    std::fill(y.begin(), y.end(), 0.0);
    rf_map1(net, p, y.data(), rep, ctx);
    rf_repair(net, p, REPAIRS, y.data(), rep, ctx);
    float s = rf_success(net, y.data());
    if (s > top) top = s, best = y;
  }
  std::copy(best.begin(), best.end(), x);
}
