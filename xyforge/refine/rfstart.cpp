// rfstart.cpp: the starting map, classical MDS on the shortest paths to a
// few pivots, one component at a time (between components the paths are
// infinite), then scaled to the listed distances and laid side by side.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "rfnet.h"

namespace {

constexpr int MDSPIVOTS = 20;

// The same starts on every run, so a map never depends on the moment.
void rf_seed(std::vector<double> &v, unsigned seed) {
  for (double &e : v) {
    seed = seed * 1103515245u + 12345u;
    e = static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0 - 0.5;
  }
}

double rf_norm(const std::vector<double> &v) {
  double s = 0;
  for (double e : v) s += e * e;
  return std::sqrt(s);
}

// The two leading eigenvectors of the symmetric k x k matrix m, by power
// iteration on two vectors kept orthogonal.  A second vector that vanishes
// (a component on a line) stays 0.
void rf_eigen2(const std::vector<double> &m, int k, std::vector<double> &v1,
               std::vector<double> &v2) {
  v1.assign(k, 0);
  v2.assign(k, 0);
  rf_seed(v1, 12345u);
  rf_seed(v2, 54321u);
  std::vector<double> w1(k), w2(k);
  for (int it = 0; it < 500; it++) {
    for (int a = 0; a < k; a++) {
      double s1 = 0, s2 = 0;
      for (int b = 0; b < k; b++) {
        s1 += m[a * k + b] * v1[b];
        s2 += m[a * k + b] * v2[b];
      }
      w1[a] = s1;
      w2[a] = s2;
    }
    double n1 = rf_norm(w1);
    if (n1 == 0) return;
    for (double &e : w1) e /= n1;
    double dot = 0;
    for (int a = 0; a < k; a++) dot += w1[a] * w2[a];
    for (int a = 0; a < k; a++) w2[a] -= dot * w1[a];
    double n2 = rf_norm(w2);
    if (n2 <= 1e-12 * n1)
      std::fill(w2.begin(), w2.end(), 0.0);
    else
      for (double &e : w2) e /= n2;
    double c1 = 0, c2 = 0;
    for (int a = 0; a < k; a++) c1 += w1[a] * v1[a], c2 += w2[a] * v2[a];
    bool done = 1 - std::fabs(c1) < 1e-10 && (n2 == 0 || 1 - std::fabs(c2) < 1e-10);
    v1 = w1;
    v2 = w2;
    if (done || n2 <= 1e-12 * n1) return;
  }
}

}  // namespace

void rf_mds(const std::vector<int> &cities, int k, const std::vector<double> &dist, double *x) {
  int m = static_cast<int>(cities.size());
  if (m == 1) {
    x[2 * cities[0]] = x[2 * cities[0] + 1] = 0;
    return;
  }
  // c[a*k + q]: the double-centred squared path from city a to pivot q.
  std::vector<double> c(static_cast<size_t>(m) * k), rowm(m, 0), colm(k, 0);
  double grand = 0;
  for (int a = 0; a < m; a++)
    for (int q = 0; q < k; q++) {
      double d = dist[static_cast<size_t>(q) * m + a];
      c[static_cast<size_t>(a) * k + q] = d * d;
      rowm[a] += d * d / k;
      colm[q] += d * d / m;
      grand += d * d / (static_cast<double>(m) * k);
    }
  for (int a = 0; a < m; a++)
    for (int q = 0; q < k; q++) {
      double &e = c[static_cast<size_t>(a) * k + q];
      e = -0.5 * (e - rowm[a] - colm[q] + grand);
    }
  std::vector<double> ctc(static_cast<size_t>(k) * k, 0);
  for (int a = 0; a < m; a++)
    for (int p = 0; p < k; p++)
      for (int q = 0; q < k; q++)
        ctc[p * k + q] += c[static_cast<size_t>(a) * k + p] * c[static_cast<size_t>(a) * k + q];
  std::vector<double> v1, v2;
  rf_eigen2(ctc, k, v1, v2);
  for (int a = 0; a < m; a++) {
    double s1 = 0, s2 = 0;
    for (int q = 0; q < k; q++) {
      s1 += c[static_cast<size_t>(a) * k + q] * v1[q];
      s2 += c[static_cast<size_t>(a) * k + q] * v2[q];
    }
    x[2 * cities[a]] = s1;
    x[2 * cities[a] + 1] = s2;
  }
}

// Each component scaled by the weighted least-squares fit of its map
// distances to its listed ones.
void rf_scale(const rf_net &net, double *x) {
  std::vector<double> num(net.ncomp, 0), den(net.ncomp, 0);
  for (size_t p = 0; p < net.pa.size(); p++) {
    double r = rf_len(x, net.pa[p], net.pb[p]);
    int cp = net.comp[net.pa[p]];
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++) {
      double d = net.ed[e], w = 1 / (std::max(d, net.dplus) * std::max(d, net.dplus));
      num[cp] += w * d * r;
      den[cp] += w * r * r;
    }
  }
  for (int i = 0; i < net.n; i++) {
    int cp = net.comp[i];
    if (den[cp] > 0) {
      x[2 * i] *= num[cp] / den[cp];
      x[2 * i + 1] *= num[cp] / den[cp];
    }
  }
}

void rf_start(const rf_net &net, double *x) {
  std::vector<std::vector<int>> members(net.ncomp);
  for (int i = 0; i < net.n; i++) members[net.comp[i]].push_back(i);
  std::vector<double> scratch(net.n, std::numeric_limits<double>::infinity());
  std::vector<int> piv;
  std::vector<double> dist;
  for (const auto &cities : members) {
    rf_pivots(net, cities, std::min(MDSPIVOTS, static_cast<int>(cities.size())), &piv, &dist,
              scratch);
    rf_mds(cities, static_cast<int>(piv.size()), dist, x);
  }
  rf_scale(net, x);
  rf_layout(net, -1, x);
}

// No listed pair joins two components, so where they sit does not change
// the score: each goes to the right of the last, the largest listed
// distance apart, their lowest cities level.  Component `keep` stays where
// it is (-1: the first starts at the origin).
void rf_layout(const rf_net &net, int keep, double *x) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  std::vector<double> lox(net.ncomp, INF), hix(net.ncomp, -INF), loy(net.ncomp, INF);
  for (int i = 0; i < net.n; i++) {
    int cp = net.comp[i];
    lox[cp] = std::min(lox[cp], x[2 * i]);
    hix[cp] = std::max(hix[cp], x[2 * i]);
    loy[cp] = std::min(loy[cp], x[2 * i + 1]);
  }
  std::vector<double> sx(net.ncomp, 0), sy(net.ncomp, 0);
  double cursor = keep >= 0 ? hix[keep] + net.dmax : 0, level = keep >= 0 ? loy[keep] : 0;
  for (int cp = 0; cp < net.ncomp; cp++) {
    if (cp == keep) continue;
    sx[cp] = cursor - lox[cp];
    sy[cp] = level - loy[cp];
    cursor += hix[cp] - lox[cp] + net.dmax;
  }
  for (int i = 0; i < net.n; i++) {
    x[2 * i] += sx[net.comp[i]];
    x[2 * i + 1] += sy[net.comp[i]];
  }
}
