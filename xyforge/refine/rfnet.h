// rfnet.h: the refinement's own view of a neighbour network, shared by its
// stages.  Maps are 2n doubles, city i at (x[2i], x[2i+1]).
#pragma once
#include <vector>

#include "refine.h"

// The listed pairs: pair p joins cities pa[p] < pb[p] and carries one
// listed distance per entry (one from each side that lists it).
struct rf_net {
  int n = 0, k = 0;
  const int *nbr = nullptr, *dist = nullptr;  // the lists as given
  std::vector<int> pa, pb;
  std::vector<int> poff;  // pair p's distances: ed[poff[p]] .. ed[poff[p+1] - 1]
  std::vector<double> ed;
  std::vector<int> aoff, adj;  // shortest-path graph: city i's neighbours adj[aoff[i] ..]
  std::vector<double> alen;    //   and edge lengths, the smaller listed distance (at least 0)
  std::vector<int> comp;       // component of each city, numbered by their lowest city
  int ncomp = 0;
  double dplus = 1;            // smallest positive listed distance: the floor of weights
  double dmax = 0, dmean = 0;  // largest and mean listed distance
};

// Stress terms w (|x_a - x_b| - t)^2.
struct rf_terms {
  std::vector<int> a, b;
  std::vector<double> w, t;
};

using rf_report = void (*)(const rf_net &net, const double *x, void *ctx);

void rf_build(int n, int k, const int *nbr, const int *dist, rf_net *net);
// Shortest paths from src.  d (n entries) must be all infinity on entry;
// the cities reached are appended to reached, nearest first.
void rf_paths(const rf_net &net, int src, std::vector<double> &d, std::vector<int> &reached);
// Max-min pivots among the cities of `pool` (ascending), pool[0] first:
// each next pivot is the city farthest from the chosen ones (unreachable
// counts as infinitely far; ties by the lower city).  dist[q*m + i] gets
// pivot q's shortest path to pool[i] (m the pool's size; infinity when
// unreachable).  d: n entries, all infinity, and so left.
void rf_pivots(const rf_net &net, const std::vector<int> &pool, int count, std::vector<int> *piv,
               std::vector<double> *dist, std::vector<double> &d);
double rf_stress(const rf_terms &t, const double *x);
double rf_len(const double *x, int a, int b);
float rf_error(const rf_net &net, const double *x);  // refine_error of x as floats

void rf_start(const rf_net &net, double *x);                            // pivot MDS per component
void rf_layout(const rf_net &net, int keep, double *x);                 // components side by side
void rf_major(const rf_net &net, double *x, rf_report rep, void *ctx);  // sparse stress
void rf_lm(const rf_net &net, double *x, rf_report rep, void *ctx);     // unit weights
void rf_l1(const rf_net &net, double *x, rf_report rep, void *ctx);     // L1 rounds
