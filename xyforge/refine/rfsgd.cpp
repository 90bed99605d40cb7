// rfsgd.cpp: stochastic gradient descent on the stress terms, the global
// shape of a block.  Each term in turn moves its cities part of the way to
// its target length; the step shrinks geometrically over the epochs, from
// one that lets the lightest term reach its target to a tenth of one for
// the heaviest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "rfnet.h"

namespace {

constexpr int EPOCHS = 15;
constexpr size_t CHUNK = 4096;
constexpr size_t WHOLE = 100000;  // more terms: shuffled chunk by chunk

// A term as one record, so that the shuffle moves it whole.
struct rf_rec {
  int a, b;
  int pivot;  // 1: a is a pivot and stays where it is
  double w, t;
};

// j uniform in 0 .. i from the top bits of one 32-bit draw.
size_t rf_draw(std::mt19937 &mt, size_t i) {
  return static_cast<size_t>((static_cast<uint64_t>(mt()) * (i + 1)) >> 32);
}

template <class T>
void rf_shuffle(T *v, size_t m, std::mt19937 &mt) {
  for (size_t i = m; i-- > 1;) std::swap(v[i], v[rf_draw(mt, i)]);
}

void rf_move(const rf_rec &e, double eta, double *x) {
  double dx = x[2 * e.a] - x[2 * e.b], dy = x[2 * e.a + 1] - x[2 * e.b + 1];
  double len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-12) {
    // Two cities at one place: push them apart along X, by a positive
    // amount whatever the target (a negative one included).
    dx = 1e-6 * (1 + std::fabs(e.t));
    dy = 0;
    len = dx;
  }
  double mu = std::min(eta * e.w, 1.0);
  double r = mu * (len - e.t) / (2 * len);
  if (e.pivot) {
    x[2 * e.b] += 2 * r * dx;
    x[2 * e.b + 1] += 2 * r * dy;
    return;
  }
  x[2 * e.a] -= r * dx;
  x[2 * e.a + 1] -= r * dy;
  x[2 * e.b] += r * dx;
  x[2 * e.b + 1] += r * dy;
}

}  // namespace

std::vector<double> rf_sgd_steps(const rf_terms &t) {
  std::vector<double> eta;
  if (t.w.empty()) return eta;
  auto [lo, hi] = std::minmax_element(t.w.begin(), t.w.end());
  double emax = 1 / *lo, emin = 0.1 / *hi;
  double lambda = std::log(emax / emin) / (EPOCHS - 1);
  for (int e = 0; e < EPOCHS; e++) eta.push_back(emax * std::exp(-lambda * e));
  return eta;
}

void rf_sgd(const rf_terms &t, const std::vector<char> &pivot, unsigned seed, double *x) {
  size_t m = t.a.size();
  std::vector<rf_rec> rec(m);
  for (size_t e = 0; e < m; e++) rec[e] = {t.a[e], t.b[e], pivot[e], t.w[e], t.t[e]};
  std::vector<double> eta = rf_sgd_steps(t);
  std::mt19937 mt(seed);
  bool blocked = m > WHOLE;
  // A full shuffle of millions of records misses the caches on every swap:
  // once shuffled whole, each epoch visits chunks in a shuffled order and
  // shuffles a chunk just before it visits it.
  std::vector<size_t> order;
  if (blocked) {
    rf_shuffle(rec.data(), m, mt);
    for (size_t c = 0; c < m; c += CHUNK) order.push_back(c);
  }
  for (double step : eta) {
    if (!blocked) {
      rf_shuffle(rec.data(), m, mt);
      for (const rf_rec &e : rec) rf_move(e, step, x);
      continue;
    }
    rf_shuffle(order.data(), order.size(), mt);
    for (size_t c : order) {
      size_t len = std::min(CHUNK, m - c);
      rf_shuffle(rec.data() + c, len, mt);
      for (size_t e = c; e < c + len; e++) rf_move(rec[e], step, x);
    }
  }
}
