// refmap.cpp: the mapper's side of the map refinement (/r).  The network's
// lists go to the numerical core as plain arrays; the refined map comes
// back into vx/vy with every city placed.
//
// Exported functions:
//   refmap()        after the placement loop: refines the map, showing
//                   "Refining map ... %.3f%% Success" at the start, at most
//                   four times a second while it runs and at its end; then
//                   every city is placed, the score is taken over the new
//                   map and the map is redrawn on a clear screen.
//   refmap_units()  before the coordinate file is written: whole-unit
//                   coordinates tuned to the matrix.
#include <chrono>
#include <cstdio>
#include <vector>

#include "core.h"
#include "gfx.h"
#include "refine.h"
#include "xyforge.h"

using namespace xyforge;

namespace {

using rm_clock = std::chrono::steady_clock;

// The lists as the core reads them: a neighbour outside the set (the
// stargate) is no neighbour.
void rm_lists(std::vector<int> &nbr, std::vector<int> &dist) {
  nbr.assign(static_cast<size_t>(ncity) * depth, -1);
  dist.assign(static_cast<size_t>(ncity) * depth, 0);
  for (int j = 0; j < ncity; j++)
    for (int k = 0; k < depth; k++) {
      const citytype *n = citz[j]->nz[k];
      if (n && n->cid >= 0 && n->cid < ncity) nbr[static_cast<size_t>(j) * depth + k] = n->cid;
      dist[static_cast<size_t>(j) * depth + k] = diz[j][k];
    }
}

struct rm_ticker {
  rm_clock::time_point last;
  bool shown = false;
};

void rm_show(float success) {
  snprintf(buf, sizeof buf, "Refining map ... %.3f%% Success", success);
  message(buf, 0);
}

void rm_progress(void *ctx, float success) {
  auto *t = static_cast<rm_ticker *>(ctx);
  rm_clock::time_point now = rm_clock::now();
  if (t->shown && now - t->last < std::chrono::milliseconds(250)) return;
  t->last = now;
  t->shown = true;
  rm_show(success);
}

}  // namespace

void refmap() {
  std::vector<int> nbr, dist;
  rm_lists(nbr, dist);
  std::vector<float> x(ncity), y(ncity);
  int first[3] = {firstz[0], firstz[1], firstz[2]};
  rm_ticker ticker;
  float err = refine_map(ncity, depth, nbr.data(), dist.data(), first, x.data(), y.data(),
                         rm_progress, &ticker);
  for (int j = 0; j < ncity; j++) {
    vx[j] = x[j];
    vy[j] = y[j];
    mapped[j] = 1;
  }
  nmapped = ncity;
  rm_show(100 - err);
  getscore();
  cleardevice();
  newdxy(-1);
}

void refmap_units() {
  std::vector<int> nbr, dist;
  rm_lists(nbr, dist);
  std::vector<float> x(vx, vx + ncity), y(vy, vy + ncity);
  refine_units(ncity, depth, nbr.data(), dist.data(), x.data(), y.data());
  for (int j = 0; j < ncity; j++) {
    vx[j] = x[j];
    vy[j] = y[j];
  }
}
