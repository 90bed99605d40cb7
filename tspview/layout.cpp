// layout.cpp: the rigid fit of one map onto another, and round tick values
// for the valley's axes.
//
// The fit is the two-dimensional orthogonal Procrustes problem: with both
// point sets centred, the best turn has the angle atan2(sum of cross
// products, sum of dot products); the mirrored map (x negated) is fitted the
// same way and kept when it lies closer.
#include <cmath>

#include "tspview.h"

namespace {

struct ly_fit {
  double c, s;  // cos and sin of the turn
  double rss;   // residual sum of squares
};

tv_point ly_centre(const std::vector<tv_point> &p) {
  tv_point c{0, 0};
  for (const tv_point &q : p) c.x += q.x, c.y += q.y;
  double n = p.empty() ? 1.0 : static_cast<double>(p.size());
  return tv_point{c.x / n, c.y / n};
}

// The best turn of from (centred at cf, x times mirror) onto to (centred at ct).
ly_fit ly_turn(const std::vector<tv_point> &from, tv_point cf, const std::vector<tv_point> &to,
               tv_point ct, double mirror) {
  double dot = 0, cross = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    double ax = mirror * (from[i].x - cf.x), ay = from[i].y - cf.y;
    double bx = to[i].x - ct.x, by = to[i].y - ct.y;
    dot += ax * bx + ay * by;
    cross += ax * by - ay * bx;
  }
  double a = std::atan2(cross, dot);
  ly_fit f{std::cos(a), std::sin(a), 0};
  for (size_t i = 0; i < from.size(); ++i) {
    double ax = mirror * (from[i].x - cf.x), ay = from[i].y - cf.y;
    double ex = f.c * ax - f.s * ay - (to[i].x - ct.x);
    double ey = f.s * ax + f.c * ay - (to[i].y - ct.y);
    f.rss += ex * ex + ey * ey;
  }
  return f;
}

}  // namespace

std::vector<tv_point> tv_align(const std::vector<tv_point> &from, const std::vector<tv_point> &to,
                               double *rms) {
  tv_point cf = ly_centre(from), ct = ly_centre(to);
  ly_fit plain = ly_turn(from, cf, to, ct, 1.0), mirrored = ly_turn(from, cf, to, ct, -1.0);
  double mirror = mirrored.rss < plain.rss ? -1.0 : 1.0;
  const ly_fit &f = mirror < 0 ? mirrored : plain;
  std::vector<tv_point> out;
  for (const tv_point &p : from) {
    double ax = mirror * (p.x - cf.x), ay = p.y - cf.y;
    out.push_back(tv_point{f.c * ax - f.s * ay + ct.x, f.s * ax + f.c * ay + ct.y});
  }
  *rms = from.empty() ? 0.0 : std::sqrt(f.rss / static_cast<double>(from.size()));
  return out;
}

std::vector<double> tv_ticks(double lo, double hi, int want) {
  std::vector<double> t;
  if (!(hi > lo) || want < 1) return {lo};
  double raw = (hi - lo) / want, mag = std::pow(10.0, std::floor(std::log10(raw)));
  double step = mag;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * mag >= raw) {
      step = m * mag;
      break;
    }
  for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-9; v += step)
    t.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
  return t;
}
