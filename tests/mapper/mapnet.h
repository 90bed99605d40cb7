// mapnet.h: an in-memory city network for the mapper's unit tests and
// benchmark, loaded straight into the library's globals the way the matrix
// reader leaves them (records by id, nearest neighbour first).
#pragma once
#include <cstring>
#include <vector>

#include "mappts.h"
#include "xyforge.h"

inline citytype net_cities[CITYSLOTS];
inline tritype net_records[NTRI];

// lists[i]: city i+1's (1-based id, distance) pairs, as mat_lists gives them;
// every list holds `d` pairs.  The placement state starts empty.
inline void net_load(const std::vector<mat_pairs> &lists, int d) {
  std::memset(net_cities, 0, sizeof net_cities);
  std::memset(diz, 0, sizeof diz);
  ncity = static_cast<int16_t>(lists.size());
  depth = static_cast<int16_t>(d);
  for (int i = 0; i < ncity; i++) {
    net_cities[i].cid = static_cast<int16_t>(i);
    citz[i] = &net_cities[i];
  }
  for (int i = 0; i < ncity; i++)
    for (int k = 0; k < d; k++) {
      citz[i]->nz[k] = citz[lists[i][k].first - 1];
      diz[i][k] = static_cast<int16_t>(lists[i][k].second);
    }
  for (int j = 0; j < CITYSLOTS; j++) {
    vx[j] = vy[j] = 0;
    xyforge::mapped[j] = denz[j] = clusradz[j] = 0;
  }
  nmapped = 0;
  for (int i = 0; i < NTRI; i++) triz[i] = &net_records[i];
}
