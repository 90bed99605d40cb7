// rflm.cpp: Levenberg-Marquardt on the listed pairs, then reweighted rounds
// that lead the squared error towards the absolute error the score sums.
// Stress majorization alone crawls on nearest-neighbour graphs; these
// Gauss-Newton steps converge in a handful.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "rfnet.h"

namespace {

constexpr int CGMAX = 100;
constexpr int TRIES = 12;
constexpr int L1ROUNDS = 30;

// A city's x and y side by side: one product or sum does both, each
// rounded as the two scalar ones would be.
using rf_v2 = double __attribute__((vector_size(16)));

rf_v2 rf_at(const double *v, int i) {
  rf_v2 r;
  std::memcpy(&r, v + 2 * i, sizeof r);
  return r;
}

// A term as the products read it: one record, so that each term costs one
// stream of loads instead of five.
struct rf_lmterm {
  rf_v2 u;  // the unit direction, x and y
  double w;
  int a, b;
};

// Work arrays of the steps, kept across them.
struct rf_lmwork {
  std::vector<rf_lmterm> tm;  // the terms with their unit directions at x
  std::vector<double> g, blk, pre, r, z, p, q, delta, trial;
  const char *pin = nullptr;  // cities that stay where they are (null: none)
};

// A pinned city's rows held at 0, so that CG never moves it.
void rf_hold(const rf_lmwork &w, std::vector<double> &v) {
  if (!w.pin) return;
  for (size_t i = 0; i < v.size() / 2; i++)
    if (w.pin[i]) v[2 * i] = v[2 * i + 1] = 0;
}

double rf_dot(const std::vector<double> &u, const std::vector<double> &v) {
  double s = 0;
  for (size_t i = 0; i < u.size(); i++) s += u[i] * v[i];
  return s;
}

// out = (H + lambda (blockdiag H + tau I)) v, H the Gauss-Newton matrix of
// the terms with unit directions ux, uy.
void rf_apply(const rf_lmwork &w, double lambda, double tau, const std::vector<double> &vv,
              std::vector<double> &oo) {
  size_t n = vv.size() / 2;
  const double *v = vv.data(), *blk = w.blk.data();
  double *out = oo.data();
  for (size_t i = 0; i < n; i++) {
    const double *b = &blk[3 * i];
    out[2 * i] = lambda * ((b[0] + tau) * v[2 * i] + b[1] * v[2 * i + 1]);
    out[2 * i + 1] = lambda * (b[1] * v[2 * i] + (b[2] + tau) * v[2 * i + 1]);
  }
  // The pairs come sorted by their lower city: a's sums stay in registers
  // while a lasts, instead of a store and a reload of out[2a] for every
  // term, one waiting on the other.  The additions are the same, in the
  // same order (b is never a, so no term of the run touches a's row).
  const rf_lmterm *tm = w.tm.data(), *end = tm + w.tm.size();
  while (tm < end) {
    int a = tm->a;
    rf_v2 va = rf_at(v, a), oa = rf_at(out, a);
    for (; tm < end && tm->a == a; tm++) {
      rf_v2 pr = tm->u * (va - rf_at(v, tm->b));
      rf_v2 su = tm->w * (pr[0] + pr[1]) * tm->u;
      oa += su;
      rf_v2 ob = rf_at(out, tm->b) - su;
      std::memcpy(out + 2 * tm->b, &ob, sizeof ob);
    }
    std::memcpy(out + 2 * a, &oa, sizeof oa);
  }
}

// Directions, gradient and diagonal blocks at x.
void rf_linearize(const rf_terms &t, const double *x, int n, rf_lmwork &w) {
  size_t m = t.a.size();
  w.tm.resize(m);
  w.g.assign(2 * n, 0.0);
  w.blk.assign(3 * n, 0.0);
  for (size_t e = 0; e < m; e++) {
    int a = t.a[e], b = t.b[e];
    double dx = x[2 * a] - x[2 * b], dy = x[2 * a + 1] - x[2 * b + 1];
    double len = std::sqrt(dx * dx + dy * dy);
    double ux = 1, uy = 0;  // a zero length takes an arbitrary direction
    if (len > 0) ux = dx / len, uy = dy / len;
    w.tm[e] = {rf_v2{ux, uy}, t.w[e], a, b};
    double wr = t.w[e] * (len - t.t[e]);
    w.g[2 * a] += wr * ux;
    w.g[2 * a + 1] += wr * uy;
    w.g[2 * b] -= wr * ux;
    w.g[2 * b + 1] -= wr * uy;
    double bxx = t.w[e] * ux * ux, bxy = t.w[e] * ux * uy, byy = t.w[e] * uy * uy;
    for (int c : {a, b}) {
      w.blk[3 * c] += bxx;
      w.blk[3 * c + 1] += bxy;
      w.blk[3 * c + 2] += byy;
    }
  }
  rf_hold(w, w.g);
}

// z = M r at city i, M the inverted damped block; *rz gets r . z there.
inline void rf_precond(rf_lmwork &w, int i, double *rz) {
  const double *m = &w.pre[3 * i];
  w.z[2 * i] = m[0] * w.r[2 * i] + m[1] * w.r[2 * i + 1];
  w.z[2 * i + 1] = m[1] * w.r[2 * i] + m[2] * w.r[2 * i + 1];
  *rz += w.r[2 * i] * w.z[2 * i];
  *rz += w.r[2 * i + 1] * w.z[2 * i + 1];
}

// delta += alpha p and r -= alpha q, z = M r; returns r . r, *rz gets
// r . z.  The arrays never overlap: said so, the compiler keeps the pass
// free of overlap checks.
double rf_advance(rf_lmwork &w, int n, double alpha, double *rz) {
  double *__restrict dl = w.delta.data(), *__restrict r = w.r.data(), *__restrict z = w.z.data();
  const double *__restrict p = w.p.data(), *__restrict q = w.q.data();
  const double *__restrict pre = w.pre.data();
  double rr = 0, rzs = 0;
  for (int i = 0; i < n; i++) {
    for (int c = 2 * i; c < 2 * i + 2; c++) {
      dl[c] += alpha * p[c];
      r[c] -= alpha * q[c];
    }
    double r0 = r[2 * i], r1 = r[2 * i + 1];
    rr += r0 * r0;
    rr += r1 * r1;
    const double *m = pre + 3 * i;
    double z0 = m[0] * r0 + m[1] * r1, z1 = m[1] * r0 + m[2] * r1;
    z[2 * i] = z0;
    z[2 * i + 1] = z1;
    rzs += r0 * z0;
    rzs += r1 * z1;
  }
  *rz = rzs;
  return rr;
}

// delta for one damping: preconditioned CG from 0, the inverted damped
// 2 x 2 blocks as preconditioner.
void rf_solve(rf_lmwork &w, int n, double lambda, double tau) {
  w.pre.resize(3 * n);
  for (int i = 0; i < n; i++) {
    double a = (1 + lambda) * w.blk[3 * i] + lambda * tau, b = (1 + lambda) * w.blk[3 * i + 1];
    double c = (1 + lambda) * w.blk[3 * i + 2] + lambda * tau;
    double det = a * c - b * b;
    if (!(det > 0)) det = 1, a = c = 1, b = 0;  // a city without terms
    w.pre[3 * i] = c / det;
    w.pre[3 * i + 1] = -b / det;
    w.pre[3 * i + 2] = a / det;
  }
  w.delta.assign(2 * n, 0.0);
  w.r.resize(2 * n);
  w.z.resize(2 * n);
  w.q.resize(2 * n);
  for (int i = 0; i < 2 * n; i++) w.r[i] = -w.g[i];
  double rr = rf_dot(w.r, w.r), rz = 0;
  double limit = 1e-4 * std::sqrt(rr);
  for (int i = 0; i < n; i++) rf_precond(w, i, &rz);
  w.p = w.z;
  for (int it = 0; it < CGMAX && std::sqrt(rr) > limit; it++) {
    rf_apply(w, lambda, tau, w.p, w.q);
    rf_hold(w, w.q);
    double pq = rf_dot(w.p, w.q);
    if (!(pq > 0)) break;
    double alpha = rz / pq, rz2 = 0;
    // The step, the residual, its preconditioned form and both their dot
    // products in one pass; each sum is taken in index order, as rf_dot
    // takes it.
    rr = rf_advance(w, n, alpha, &rz2);
    for (int i = 0; i < 2 * n; i++) w.p[i] = w.z[i] + rz2 / rz * w.p[i];
    rz = rz2;
  }
}

// One accepted step on the terms, the damping raised until the stress
// falls; false when no try lowers it.  *stress: the stress at x, updated.
bool rf_step(const rf_terms &t, int n, double *x, double *lambda, double *stress, rf_lmwork &w) {
  double wsum = 0;
  for (double e : t.w) wsum += e;
  double tau = t.w.empty() ? 0 : 1e-6 * wsum / static_cast<double>(t.w.size());
  rf_linearize(t, x, n, w);
  w.trial.resize(2 * n);
  for (int tr = 0; tr < TRIES; tr++) {
    rf_solve(w, n, *lambda, tau);
    for (int i = 0; i < 2 * n; i++) w.trial[i] = x[i] + w.delta[i];
    double now = rf_stress(t, w.trial.data());
    if (now < *stress) {
      std::copy(w.trial.begin(), w.trial.end(), x);
      *stress = now;
      *lambda = std::max(*lambda / 4, 1e-7);
      return true;
    }
    *lambda *= 8;
  }
  return false;
}

// Unit weights: a pair listed from both sides counts twice, as in the score.
rf_terms rf_unitterms(const rf_net &net) {
  rf_terms t;
  for (size_t p = 0; p < net.pa.size(); p++) {
    int cnt = net.poff[p + 1] - net.poff[p];
    double sum = 0;
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++) sum += net.ed[e];
    t.a.push_back(net.pa[p]);
    t.b.push_back(net.pb[p]);
    t.w.push_back(cnt);
    t.t.push_back(sum / cnt);
  }
  return t;
}

}  // namespace

void rf_lm(const rf_net &net, double *x, int maxsteps, double stop, rf_report rep, void *ctx,
           const char *pin) {
  rf_terms t = rf_unitterms(net);
  rf_lmwork w;
  w.pin = pin;
  double lambda = 1e-2, stress = rf_stress(t, x);
  for (int step = 0; step < maxsteps && stress > 0; step++) {
    double before = stress;
    if (!rf_step(t, net.n, x, &lambda, &stress, w)) break;
    if (rep) rep(net, x, ctx);
    if (before - stress < stop * before) break;
  }
}

// Each round reweights every entry by 1 / sqrt(r^2 + eps^2), a smoothed
// absolute error, takes one step and halves eps.  The inner solves are not
// exact, so the error can rise: the best map seen is kept.
void rf_l1(const rf_net &net, double *x, rf_report rep, void *ctx, const char *pin) {
  int n = net.n;
  size_t np = net.pa.size();
  if (np == 0) return;
  double eps = 0;
  for (size_t p = 0; p < np; p++) {
    double len = rf_len(x, net.pa[p], net.pb[p]);
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++) eps += std::fabs(len - net.ed[e]);
  }
  eps /= static_cast<double>(net.ed.size());
  float best = 100 - rf_error(net, x);
  std::vector<double> keep(x, x + 2 * n);
  rf_terms t = rf_unitterms(net);
  rf_lmwork w;
  w.pin = pin;
  int idle = 0;
  for (int round = 0; round < L1ROUNDS && idle < 2 && eps > 0; round++) {
    for (size_t p = 0; p < np; p++) {
      double len = rf_len(x, net.pa[p], net.pb[p]), sw = 0, swd = 0;
      for (int e = net.poff[p]; e < net.poff[p + 1]; e++) {
        double r = len - net.ed[e], we = 1 / std::sqrt(r * r + eps * eps);
        sw += we;
        swd += we * net.ed[e];
      }
      t.w[p] = sw;
      t.t[p] = swd / sw;
    }
    double lambda = 1e-2, stress = rf_stress(t, x);
    rf_step(t, n, x, &lambda, &stress, w);
    float now = 100 - rf_error(net, x);
    idle = now - best < 0.0005f ? idle + 1 : 0;
    if (now > best) {
      best = now;
      std::copy(x, x + 2 * n, keep.begin());
    }
    if (rep) rep(net, x, ctx);
    eps = std::max(eps / 2, 1e-6 * net.dmean);
  }
  std::copy(keep.begin(), keep.end(), x);
}
