// net.h: small city networks built straight into the library's globals,
// and the registry state of one set, for unit tests of the tour routines.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "history.h"
#include "matfile.h"
#include "redmat.h"
#include "tsubs.h"

// lists[i] holds city i's neighbours as (0-based id, distance), nearest
// first; every list has the same length, which becomes depth.  A trip set
// gets the stargate (cid ncity) as every city's neighbour 0 at distance 0.
inline void net_build(const std::vector<std::vector<std::pair<int, int>>> &lists, int tripset = 0) {
  for (auto &c : citz) c = nullptr;
  ncity = static_cast<int16_t>(lists.size());
  trip = static_cast<int16_t>(tripset);
  kcity = static_cast<int16_t>(ncity + tripset);
  depth = static_cast<int16_t>(lists[0].size() + tripset);
  for (int i = 0; i < kcity; ++i) {
    citz[i] = static_cast<citytype *>(calloc(1, sizeof(citytype)));
    citz[i]->cid = static_cast<int16_t>(i);
  }
  stargate = tripset ? citz[ncity] : nullptr;
  for (auto &row : diz)
    for (auto &d : row) d = 0;
  for (int i = 0; i < ncity; ++i)
    for (size_t k = 0; k < lists[i].size(); ++k) {
      citz[i]->nz[k + tripset] = citz[lists[i][k].first];
      diz[i][k + tripset] = static_cast<int16_t>(lists[i][k].second);
    }
  for (int i = 0; i < ncity && tripset; ++i) citz[i]->nz[0] = stargate;
}

// n cities on a circle of radius 1000, each listing all the others.
inline void net_ring(int n, int tripset = 0) {
  std::vector<std::vector<std::pair<int, int>>> lists;
  for (const auto &l : mat_lists(mat_ring_points(n), n - 1)) {
    lists.emplace_back();
    for (auto [id, d] : l) lists.back().emplace_back(id - 1, d);
  }
  net_build(lists, tripset);
}

inline void net_free() {
  for (auto &c : citz) {
    free(c);
    c = nullptr;
  }
  stargate = nullptr;
}

// The ring through ids in that order, dist by span, firstcity the first.
inline void net_tour(const std::vector<int> &ids) {
  for (size_t j = 0; j < ids.size(); ++j) {
    citytype *a = citz[ids[j]];
    citytype *b = citz[ids[(j + 1) % ids.size()]];
    a->to = b;
    b->from = a;
    a->dist = static_cast<int16_t>(span(a, b));
  }
  firstcity = citz[ids[0]];
}

// The registry globals as redmat leaves them for block s of reg.
inline void net_registry(const hist_registry &reg, int s) {
  strcpy(setbin, "TOURSET.BIN");
  strcpy(mapbin, "TOURMAP.BIN");
  toursetblk = 744;
  ntourset = static_cast<int16_t>(reg.blocks.size());
  ntourmap = reg.ntourmap;
  setid = static_cast<int16_t>(s);
  const hist_block &b = reg.blocks[s];
  tourset = {};
  tourset.ncity = b.ncity;
  snprintf(tourset.matfil, sizeof tourset.matfil, "%s", b.matfil.c_str());
  snprintf(matfil, sizeof matfil, "%s", b.matfil.c_str());
  tourset.bestpossible = b.bestpossible;
  tourset.nmaps = static_cast<int16_t>(b.maps.size());
  tourset.trip = b.trip;
  nmaps = static_cast<int16_t>(b.maps.size());
  for (auto &m : mapz) {
    free(m);
    m = nullptr;
  }
  for (size_t r = 0; r < b.maps.size(); ++r) {
    mapz[r] = static_cast<maptype *>(calloc(1, sizeof(maptype)));
    *mapz[r] = {b.maps[r].totdist, b.maps[r].nhit, b.maps[r].mapid};
  }
}

inline void net_free_registry() {
  for (auto &m : mapz) {
    free(m);
    m = nullptr;
  }
  nmaps = 0;
}
