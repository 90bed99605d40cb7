// rfunits.cpp: whole-unit coordinates for the coordinate file.  Rounding
// alone costs up to a point or more of Success on sets of small distances;
// a few sweeps of moves to neighbouring unit positions win most of it back.
#include <cmath>
#include <vector>

#include "refine.h"

namespace {

// Each city's entries from both sides, as (other city, listed distance).
struct rf_incident {
  std::vector<int> off, other, d;
};

rf_incident rf_incidence(int n, int k, const int *nbr, const int *dist) {
  rf_incident in;
  in.off.assign(n + 1, 0);
  for (int i = 0; i < n; i++)
    for (int s = 0; s < k; s++) {
      int j = nbr[i * k + s];
      if (j < 0 || j >= n || j == i) continue;
      in.off[i + 1]++;
      in.off[j + 1]++;
    }
  for (int i = 0; i < n; i++) in.off[i + 1] += in.off[i];
  in.other.resize(in.off[n]);
  in.d.resize(in.off[n]);
  std::vector<int> fill(in.off.begin(), in.off.end() - 1);
  for (int i = 0; i < n; i++)
    for (int s = 0; s < k; s++) {
      int j = nbr[i * k + s];
      if (j < 0 || j >= n || j == i) continue;
      in.other[fill[i]] = j;
      in.d[fill[i]++] = dist[i * k + s];
      in.other[fill[j]] = i;
      in.d[fill[j]++] = dist[i * k + s];
    }
  return in;
}

double rf_cost(const rf_incident &in, const float *x, const float *y, int i, double px, double py) {
  double c = 0;
  for (int e = in.off[i]; e < in.off[i + 1]; e++) {
    int j = in.other[e];
    double dx = px - x[j], dy = py - y[j];
    c += std::fabs(std::sqrt(dx * dx + dy * dy) - in.d[e]);
  }
  return c;
}

}  // namespace

void refine_units(int n, int k, const int *nbr, const int *dist, float *x, float *y) {
  // Adding 0 turns a rounded -0 into 0, which the file would print as "-0".
  for (int i = 0; i < n; i++) {
    x[i] = std::nearbyint(x[i]) + 0.0f;
    y[i] = std::nearbyint(y[i]) + 0.0f;
  }
  rf_incident in = rf_incidence(n, k, nbr, dist);
  // A city is looked at again only once it or a partner has moved: with
  // its surroundings unchanged it would stay where it is.
  std::vector<char> stale(n, 1);
  for (int sweep = 0; sweep < 20; sweep++) {
    bool moved = false;
    for (int i = 0; i < n; i++) {
      if (!stale[i]) continue;
      stale[i] = 0;
      double best = rf_cost(in, x, y, i, x[i], y[i]);
      int bx = 0, by = 0;
      for (int ox = -1; ox <= 1; ox++)
        for (int oy = -1; oy <= 1; oy++) {
          if (ox == 0 && oy == 0) continue;
          double c =
              rf_cost(in, x, y, i, static_cast<double>(x[i]) + ox, static_cast<double>(y[i]) + oy);
          if (c < best) best = c, bx = ox, by = oy;
        }
      if (bx == 0 && by == 0) continue;
      x[i] += static_cast<float>(bx);
      y[i] += static_cast<float>(by);
      stale[i] = 1;
      for (int e = in.off[i]; e < in.off[i + 1]; e++) stale[in.other[e]] = 1;
      moved = true;
    }
    if (!moved) break;
  }
}
