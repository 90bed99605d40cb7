// rfnet.h: the refinement's own view of a neighbour network, shared by its
// stages.  Maps are 2n doubles, city i at (x[2i], x[2i+1]).
#pragma once
#include <vector>

#include "refine.h"

// The listed pairs: pair p joins cities pa[p] < pb[p] and carries one
// listed distance per entry (one from each side that lists it).  A part of
// a net (a block, a region) has no lists of its own: nbr and dist are null
// and its error is summed over its pairs' entries.
struct rf_net {
  int n = 0, k = 0;
  const int *nbr = nullptr, *dist = nullptr;  // the lists as given
  std::vector<int> pa, pb;
  std::vector<int> poff;  // pair p's distances: ed[poff[p]] .. ed[poff[p+1] - 1]
  std::vector<double> ed;
  std::vector<int> aoff, adj;  // shortest-path graph: city i's neighbours adj[aoff[i] ..]
  std::vector<double> alen;    //   and edge lengths, the smaller listed distance (at least 0)
  std::vector<int> apair;      //   and the pair of each edge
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

// How one block is mapped: the stress pivots and the shuffle's seed of the
// stochastic descent, or the first version's stages throughout.
struct rf_plan {
  int stress_pivots = 0;  // 0: 30 for a net under 5,000 cities, 10 from 5,000 on
  unsigned seed = 1;
  bool first_version = false;
};

void rf_build(int n, int k, const int *nbr, const int *dist, rf_net *net);
// The part of net on `cities` (its city i is net's cities[i]) with the
// pairs `pairs` of net, both ends among the cities.  local: net.n entries,
// all -1, and so left.
void rf_part(const rf_net &net, const std::vector<int> &cities, const std::vector<int> &pairs,
             std::vector<int> &local, rf_net *part);
// rf_part on the cities in the order they are mapped: as given (ascending),
// or for 1,000 cities or more breadth-first from the first, which cities
// is then rewritten to.
void rf_part_mapped(const rf_net &net, std::vector<int> &cities, const std::vector<int> &pairs,
                    std::vector<int> &local, rf_net *part);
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
// The error and listed sums of x as floats in the mapper's arithmetic: over
// the lists of a whole net, over the pairs' entries of a part.
void rf_sums(const rf_net &net, const double *x, float *err, float *listed);
float rf_error(const rf_net &net, const double *x);  // refine_error of x as floats
void rf_lists_sums(int n, int k, const int *nbr, const int *dist, const float *x, const float *y,
                   float *err, float *listed);

// The first version's stages, on a whole net or one block.
void rf_start(const rf_net &net, double *x);                            // pivot MDS per component
void rf_layout(const rf_net &net, int keep, double *x);                 // components side by side
void rf_major(const rf_net &net, double *x, rf_report rep, void *ctx);  // sparse stress
void rf_orient(double *x, int n, const int first[3]);                   // the greedy's frame
// Unit weights, at most maxsteps accepted steps, stopping at a relative
// fall below stop.  pin (n entries, may be null): cities left where they
// are, the others moved against them.
void rf_lm(const rf_net &net, double *x, int maxsteps, double stop, rf_report rep, void *ctx,
           const char *pin = nullptr);
void rf_l1(const rf_net &net, double *x, rf_report rep, void *ctx,
           const char *pin = nullptr);  // L1 rounds

// Pieces of the start and the stress model, shared by both versions.
// rf_mds: pivot MDS of the component `cities` from the first k rows of
// `dist` (rows of cities.size(), as rf_pivots gives them).
void rf_mds(const std::vector<int> &cities, int k, const std::vector<double> &dist, double *x);
void rf_scale(const rf_net &net, double *x);
void rf_pairterms(const rf_net &net, rf_terms *t);
// The terms of the first s pivots of piv, dist over every city of net.
void rf_pivotterms(const rf_net &net, const std::vector<int> &piv, const std::vector<double> &dist,
                   int s, rf_terms *t);

// Stochastic gradient descent on the terms, 15 epochs of an annealed step;
// a term whose a is a pivot (pivot[e]) moves only its b.
void rf_sgd(const rf_terms &t, const std::vector<char> &pivot, unsigned seed, double *x);
// The step of each epoch for the terms' weights.
std::vector<double> rf_sgd_steps(const rf_terms &t);

// A connected net of three or more cities mapped by the plan (start,
// stress, LM, L1 rounds).
void rf_map1(const rf_net &net, const rf_plan &plan, double *x, rf_report rep, void *ctx);
// A block mapped whole: rf_map1, the repair of badly fitted groups, and the
// other starts while a bad group is left.
void rf_map_block(const rf_net &net, double *x, rf_report rep, void *ctx);
// Up to `rounds` repairs of the map x by the plan; true when one was kept.
bool rf_repair(const rf_net &net, const rf_plan &plan, int rounds, double *x, rf_report rep,
               void *ctx);
// Every city's relative error and the largest group of badly fitted ones.
int rf_worst_group(const rf_net &net, const double *x);

// The biconnected blocks: each block's cities (ascending) and pairs.
struct rf_blockset {
  std::vector<std::vector<int>> cities, pairs;
};
rf_blockset rf_blocks(const rf_net &net);
// Places every block's map (maps[b], its cities in the order of
// blocks.cities[b]) into x, glued at the cities blocks share.
void rf_glue(const rf_net &net, const rf_blockset &blocks,
             const std::vector<std::vector<double>> &maps, double *x);
