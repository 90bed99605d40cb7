// refine.cpp: the refinement's stages in order, and the map's final turn.
// Each biconnected block of the pair graph is mapped alone and the maps
// are glued at the cities blocks share: a part hanging on the rest by one
// city would otherwise be seen by every outside pivot through that city
// alone, and crushed onto a curve.
#include <cmath>
#include <vector>

#include "rfnet.h"

namespace {

// The Success shown while a block is mapped: over the entries of the
// blocks done and the block in hand.
struct rf_caller {
  refine_progress progress;
  void *ctx;
  float err = 0, listed = 0;  // the blocks done
};

void rf_tell(const rf_net &net, const double *x, void *ctx) {
  auto *c = static_cast<rf_caller *>(ctx);
  float err, listed;
  rf_sums(net, x, &err, &listed);
  err += c->err;
  listed += c->listed;
  c->progress(c->ctx, listed != 0 ? 100 - 100 * err / listed : 100);
}

// Block b's map in the order of its cities (rewritten to breadth-first
// order for a large block).
std::vector<double> rf_block_map(const rf_net &net, std::vector<int> &cities,
                                 const std::vector<int> &pairs, std::vector<int> &local,
                                 rf_caller *caller) {
  rf_net part;
  rf_part_mapped(net, cities, pairs, local, &part);
  std::vector<double> x(2 * part.n, 0.0);
  if (part.n == 2) {
    double sum = 0;
    for (double d : part.ed) sum += d;
    x[2] = sum / static_cast<double>(part.ed.size());
  } else {
    rf_map_block(part, x.data(), caller->progress ? rf_tell : nullptr, caller);
  }
  if (caller->progress) {
    float err, listed;
    rf_sums(part, x.data(), &err, &listed);
    caller->err += err;
    caller->listed += listed;
  }
  return x;
}

}  // namespace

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

float refine_map(int n, int k, const int *nbr, const int *dist, const int first[3], float *xo,
                 float *yo, refine_progress progress, void *ctx) {
  if (n <= 0) return 0;
  rf_net net;
  rf_build(n, k, nbr, dist, &net);
  rf_blockset blocks = rf_blocks(net);
  std::vector<std::vector<double>> maps(blocks.cities.size());
  std::vector<int> local(n, -1);
  rf_caller caller{progress, ctx};
  for (size_t b = 0; b < maps.size(); b++)
    maps[b] = rf_block_map(net, blocks.cities[b], blocks.pairs[b], local, &caller);
  std::vector<double> x(2 * n, 0.0);  // a city without pairs stays at (0, 0)
  rf_glue(net, blocks, maps, x.data());
  rf_layout(net, -1, x.data());
  rf_orient(x.data(), n, first);
  if (first[0] >= 0 && first[0] < n) rf_layout(net, net.comp[first[0]], x.data());
  for (int i = 0; i < n; i++) {
    xo[i] = static_cast<float>(x[2 * i]);
    yo[i] = static_cast<float>(x[2 * i + 1]);
  }
  return refine_error(n, k, nbr, dist, xo, yo);
}
