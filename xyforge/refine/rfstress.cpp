// rfstress.cpp: sparse stress majorization, the global shape.  The listed
// pairs hold the map together locally; a few pivots' shortest paths, each
// weighted by the cities it stands for, keep distant parts apart.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "rfnet.h"

namespace {

constexpr int STRESSPIVOTS = 10;
constexpr int MAXROUNDS = 200;
constexpr int CGMAX = 50;

double rf_weight(const rf_net &net, double d) {
  double f = std::max(d, net.dplus);
  return 1 / (f * f);
}

}  // namespace

// One term per listed pair: the weighted mean of its distances.
void rf_pairterms(const rf_net &net, rf_terms *t) {
  for (size_t p = 0; p < net.pa.size(); p++) {
    double w = 0, wd = 0;
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++) {
      double we = rf_weight(net, net.ed[e]);
      w += we;
      wd += we * net.ed[e];
    }
    t->a.push_back(net.pa[p]);
    t->b.push_back(net.pb[p]);
    t->w.push_back(w);
    t->t.push_back(wd / w);
  }
}

// Pivot p's terms to every city it reaches and does not list: target the
// shortest path, weight the number of cities of p's region within half that
// path (at least 1) over its square.  Each city's region is that of its
// nearest pivot, ties to the earlier.
void rf_pivotterms(const rf_net &net, const std::vector<int> &piv, const std::vector<double> &dist,
                   int s, rf_terms *t) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  int n = net.n;
  int np = std::min(s, static_cast<int>(piv.size()));
  std::vector<int> region(n, -1);
  for (int i = 0; i < n; i++) {
    double best = INF;
    for (int q = 0; q < np; q++)
      if (dist[static_cast<size_t>(q) * n + i] < best)
        best = dist[static_cast<size_t>(q) * n + i], region[i] = q;
  }
  std::vector<char> partner(n, 0);
  std::vector<double> near;
  for (int q = 0; q < np; q++) {
    const double *row = dist.data() + static_cast<size_t>(q) * n;
    int p = piv[q];
    near.clear();
    for (int i = 0; i < n; i++)
      if (region[i] == q) near.push_back(row[i]);
    std::sort(near.begin(), near.end());
    for (int e = net.aoff[p]; e < net.aoff[p + 1]; e++) partner[net.adj[e]] = 1;
    for (int i = 0; i < n; i++) {
      if (i == p || partner[i] || row[i] == INF) continue;
      double c = static_cast<double>(std::upper_bound(near.begin(), near.end(), row[i] / 2) -
                                     near.begin());
      t->a.push_back(p);
      t->b.push_back(i);
      t->w.push_back(std::max(c, 1.0) * rf_weight(net, row[i]));
      t->t.push_back(row[i]);
    }
    for (int e = net.aoff[p]; e < net.aoff[p + 1]; e++) partner[net.adj[e]] = 0;
  }
}

namespace {

// out = L v, L the weighted Laplacian of the terms, both coordinates.
void rf_laplace(const rf_terms &t, const double *v, double *out, int n) {
  std::fill(out, out + 2 * n, 0.0);
  for (size_t p = 0; p < t.a.size(); p++) {
    int a = t.a[p], b = t.b[p];
    double w = t.w[p];
    double dx = w * (v[2 * a] - v[2 * b]), dy = w * (v[2 * a + 1] - v[2 * b + 1]);
    out[2 * a] += dx;
    out[2 * a + 1] += dy;
    out[2 * b] -= dx;
    out[2 * b + 1] -= dy;
  }
}

double rf_dot(const std::vector<double> &u, const std::vector<double> &v) {
  double s = 0;
  for (size_t i = 0; i < u.size(); i++) s += u[i] * v[i];
  return s;
}

// One Guttman transform: L x' = B(x) x by conjugate gradients, started
// from x, the Laplacian's diagonal as preconditioner.
void rf_guttman(const rf_terms &t, const std::vector<double> &diag, int n, double *x) {
  std::vector<double> rhs(2 * n, 0.0), r(2 * n), z(2 * n), p(2 * n), q(2 * n);
  for (size_t e = 0; e < t.a.size(); e++) {
    int a = t.a[e], b = t.b[e];
    double len = rf_len(x, a, b);
    if (len == 0) continue;  // no direction: the term drops out of B
    double c = t.w[e] * t.t[e] / len;
    double dx = c * (x[2 * a] - x[2 * b]), dy = c * (x[2 * a + 1] - x[2 * b + 1]);
    rhs[2 * a] += dx;
    rhs[2 * a + 1] += dy;
    rhs[2 * b] -= dx;
    rhs[2 * b + 1] -= dy;
  }
  double limit = 1e-3 * std::sqrt(rf_dot(rhs, rhs));
  rf_laplace(t, x, q.data(), n);
  for (int i = 0; i < 2 * n; i++) {
    r[i] = rhs[i] - q[i];
    z[i] = diag[i / 2] > 0 ? r[i] / diag[i / 2] : 0;
  }
  p = z;
  double rz = rf_dot(r, z);
  for (int it = 0; it < CGMAX && std::sqrt(rf_dot(r, r)) > limit; it++) {
    rf_laplace(t, p.data(), q.data(), n);
    double pq = rf_dot(p, q);
    if (!(pq > 0)) break;
    double alpha = rz / pq;
    for (int i = 0; i < 2 * n; i++) {
      x[i] += alpha * p[i];
      r[i] -= alpha * q[i];
      z[i] = diag[i / 2] > 0 ? r[i] / diag[i / 2] : 0;
    }
    double rz2 = rf_dot(r, z);
    for (int i = 0; i < 2 * n; i++) p[i] = z[i] + rz2 / rz * p[i];
    rz = rz2;
  }
}

}  // namespace

void rf_major(const rf_net &net, double *x, rf_report rep, void *ctx) {
  int n = net.n;
  rf_terms t;
  rf_pairterms(net, &t);
  std::vector<int> all(n), piv;
  for (int i = 0; i < n; i++) all[i] = i;
  std::vector<double> dist, scratch(n, std::numeric_limits<double>::infinity());
  rf_pivots(net, all, std::min(STRESSPIVOTS, n), &piv, &dist, scratch);
  rf_pivotterms(net, piv, dist, STRESSPIVOTS, &t);
  std::vector<double> diag(n, 0.0);
  for (size_t e = 0; e < t.a.size(); e++) {
    diag[t.a[e]] += t.w[e];
    diag[t.b[e]] += t.w[e];
  }
  double stress = rf_stress(t, x);
  std::vector<double> keep(x, x + 2 * n);
  for (int round = 0; round < MAXROUNDS && stress > 0; round++) {
    rf_guttman(t, diag, n, x);
    double now = rf_stress(t, x);
    if (!(now < stress)) {  // risen: the last map stands
      std::copy(keep.begin(), keep.end(), x);
      break;
    }
    bool small = stress - now < 1e-4 * now;
    stress = now;
    std::copy(x, x + 2 * n, keep.begin());
    if (rep) rep(net, x, ctx);
    if (small) break;
  }
}
