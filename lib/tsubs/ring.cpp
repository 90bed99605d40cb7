// ring.cpp: the tour ring built from a city order.
//
// Exported functions:
//   ring_link(ids, n): links citz[ids[0]] .. citz[ids[n-1]] into a ring in
//       that order, the last back to the first: to, from, and dist by span.
//       The ids are trusted (the caller checked them); n 0 links nothing.
#include "tsubs.h"

void ring_link(const int16_t *ids, int n) {
  for (int j = 0; j < n; ++j) {
    citytype *a = citz[ids[j]];
    citytype *b = citz[ids[(j + 1) % n]];
    a->to = b;
    a->dist = static_cast<int16_t>(span(a, b));
    b->from = a;
  }
}
