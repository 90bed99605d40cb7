// mappts.h: point sets for the mapper's fixtures, the same on every run.
#pragma once
#include <vector>

#include "matfile.h"

// Pseudo-random points in a square.
inline std::vector<mat_point> net_points(int n, double side, unsigned seed) {
  std::vector<mat_point> p;
  unsigned s = seed;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    return ((s >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < n; i++) {
    double x = next() * side;
    p.emplace_back(x, next() * side);
  }
  return p;
}

// A jittered grid: cols x rows points `step` apart, each moved by up to
// `jitter` in X and Y: city-like spacing without a regular lattice.
inline std::vector<mat_point> net_grid(int cols, int rows, double step, double jitter,
                                       unsigned seed) {
  std::vector<mat_point> p = net_points(cols * rows, 1, seed);
  for (int i = 0; i < cols * rows; i++) {
    p[i].first = (i % cols) * step + (p[i].first - 0.5) * 2 * jitter;
    p[i].second = (i / cols) * step + (p[i].second - 0.5) * 2 * jitter;
  }
  return p;
}
