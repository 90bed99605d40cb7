// refine.cpp: the refinement's stages in order, and the map's final turn.
#include <cmath>
#include <vector>

#include "rfnet.h"

namespace {

struct rf_caller {
  refine_progress progress;
  void *ctx;
};

void rf_tell(const rf_net &net, const double *x, void *ctx) {
  auto *c = static_cast<rf_caller *>(ctx);
  c->progress(c->ctx, 100 - rf_error(net, x));
}

// The greedy placement's frame: first[0] at the origin, first[1] on +X,
// first[2] above the axis.  MDS returns any turn, half the time mirrored,
// and a mirror image is beyond the rotation dialogue's arrows.
void rf_orient(double *x, int n, const int first[3]) {
  auto ok = [n](int c) { return c >= 0 && c < n; };
  if (!ok(first[0])) return;
  double ox = x[2 * first[0]], oy = x[2 * first[0] + 1];
  double ca = 1, sa = 0;
  if (ok(first[1])) {
    double dx = x[2 * first[1]] - ox, dy = x[2 * first[1] + 1] - oy;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) ca = dx / len, sa = dy / len;
  }
  for (int i = 0; i < n; i++) {
    double dx = x[2 * i] - ox, dy = x[2 * i + 1] - oy;
    x[2 * i] = ca * dx + sa * dy;
    x[2 * i + 1] = -sa * dx + ca * dy;
  }
  if (ok(first[2]) && x[2 * first[2] + 1] < 0)
    for (int i = 0; i < n; i++) x[2 * i + 1] = -x[2 * i + 1];
}

}  // namespace

float refine_map(int n, int k, const int *nbr, const int *dist, const int first[3], float *xo,
                 float *yo, refine_progress progress, void *ctx) {
  if (n <= 0) return 0;
  rf_net net;
  rf_build(n, k, nbr, dist, &net);
  std::vector<double> x(2 * n, 0.0);
  rf_caller caller{progress, ctx};
  rf_report rep = progress ? rf_tell : nullptr;
  rf_start(net, x.data());
  if (rep) rep(net, x.data(), &caller);
  rf_major(net, x.data(), rep, &caller);
  rf_lm(net, x.data(), rep, &caller);
  rf_l1(net, x.data(), rep, &caller);
  rf_orient(x.data(), n, first);
  if (first[0] >= 0 && first[0] < n) rf_layout(net, net.comp[first[0]], x.data());
  for (int i = 0; i < n; i++) {
    xo[i] = static_cast<float>(x[2 * i]);
    yo[i] = static_cast<float>(x[2 * i + 1]);
  }
  return refine_error(n, k, nbr, dist, xo, yo);
}
