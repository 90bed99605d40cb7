// refine.h: the map refinement, a numerical core apart from the mapper's
// screen and globals.  Cities are 0 .. n-1; city i's neighbour list is
// nbr[i*k + s], dist[i*k + s] for slots s = 0 .. k-1 (nbr -1: no neighbour
// in that slot).  Coordinates go out as floats, in the units of the
// distances.
//
//   refine_map(n, k, nbr, dist, first, x, y, progress, ctx)
//       A map of every city whose distances match the listed ones.  Each
//       biconnected block of the pair graph is mapped alone (pivot MDS on
//       shortest paths, stochastic gradient descent on a sparse stress,
//       Levenberg-Marquardt on the listed pairs with unit weights, and
//       reweighted rounds towards the L1 error the score measures); a block
//       left with a group of badly fitted cities has the group mapped again
//       inside a ring of its neighbours, then other starts, each kept only
//       when the block's Success rises; the blocks are glued at the cities
//       they share.  It is turned so that first[0] lies at the origin,
//       first[1] on +X and first[2] above the axis (an index -1 is passed
//       over); components that no list joins lie side by side.  progress
//       (may be null) gets the Success so far (over the blocks mapped and
//       the block in hand) after each stage's step.  Returns the map error
//       in percent of the map written to x and y.
//   refine_error(n, k, nbr, dist, x, y)
//       The map error in percent over every listed entry, summed in single
//       precision exactly as the mapper's score sums it (Success is 100
//       minus it); 0 when the listed distances sum to 0.
//   refine_units(n, k, nbr, dist, x, y)
//       Whole-unit coordinates for the coordinate file: every city rounded,
//       then each moved to one of its 8 neighbouring unit positions while
//       that lowers the sum of |map - listed| over its entries (listed from
//       either side); at most 20 sweeps.
#pragma once

using refine_progress = void (*)(void *ctx, float success);

float refine_map(int n, int k, const int *nbr, const int *dist, const int first[3], float *x,
                 float *y, refine_progress progress, void *ctx);
float refine_error(int n, int k, const int *nbr, const int *dist, const float *x, const float *y);
void refine_units(int n, int k, const int *nbr, const int *dist, float *x, float *y);
