// reportstats.cpp: TALYX's figures and the map's Success for the report
// page, through TALYX's and the mapper's own functions.
#include <algorithm>
#include <cstdint>

#include "refine.h"
#include "report.h"

namespace {

// The loader's table: depth slots per city; a trip set's stargate (id n)
// becomes each list's first entry at 0, the farthest one dropping out.
std::vector<int16_t> rs_table(const tv_set &s, int kcity) {
  std::vector<int16_t> diz(static_cast<size_t>(kcity) * MAXDEPTH, 0);
  for (int i = 0; i < s.n; ++i)
    for (int q = 0; q < s.k && q < MAXDEPTH; ++q) {
      int slot = s.trip ? q + 1 : q;
      if (slot >= s.k) break;
      diz[static_cast<size_t>(i) * MAXDEPTH + static_cast<size_t>(slot)] =
          static_cast<int16_t>(s.d[static_cast<size_t>(i * s.k + q)]);
    }
  return diz;
}

void rs_census(const std::vector<tv_tour> &tours, rp_stats *st) {
  int kc = st->kcity;
  std::vector<int16_t> table(static_cast<size_t>(kc) * static_cast<size_t>(kc), 0);
  std::vector<int16_t> ids(CITYSLOTS, 0);
  for (size_t i = 0; i < tours.size(); ++i) {
    const std::vector<int> &ring = tours[i].ring;
    if (ring.size() != static_cast<size_t>(kc) || kc > CITYSLOTS) return;
    for (int p = 0; p < kc; ++p)
      ids[static_cast<size_t>(p)] = static_cast<int16_t>(ring[static_cast<size_t>(p)]);
    int bad = 0;
    if (tx_linkadd(ids.data(), kc, static_cast<int>(i), table.data(), &bad) != -1) return;
  }
  st->uses.assign(tours.size() + 1, 0);
  for (int a = 0; a + 1 < kc; ++a)
    for (int b = a + 1; b < kc; ++b) {
      int c = table[static_cast<size_t>(a) * static_cast<size_t>(kc) + static_cast<size_t>(b)];
      if (c < 0 || static_cast<size_t>(c) > tours.size()) return;
      ++st->uses[static_cast<size_t>(c)];
      st->used += c > 0;
    }
  st->linkmax = static_cast<long>(kc) * (kc - 1) / 2;
  st->pct = tx_linkpct(st->used, st->linkmax);
  st->uses[0] = st->linkmax - st->used;
  st->census = true;
}

}  // namespace

rp_stats rp_statistics(const tv_set &s, const std::vector<tv_tour> &tours) {
  rp_stats st;
  st.kcity = s.n + (s.trip ? 1 : 0);
  st.depth = s.k;
  for (size_t i = 0; i < s.d.size(); ++i) {
    int d = s.d[i];
    if (i == 0 || d < st.dstmin) st.dstmin = d;
    if (i == 0 || d > st.dstmax) st.dstmax = d;
  }
  std::vector<int16_t> flat = rs_table(s, st.kcity);
  const auto *diz = reinterpret_cast<const int16_t(*)[MAXDEPTH]>(flat.data());
  for (int k = 1; k <= st.depth; ++k) st.cv.push_back(tx_cvrow(diz, st.kcity, k));
  if (st.dstmax > 0 && st.depth > 0) {
    int16_t bucket[20];
    tx_nrcount(diz, st.kcity, st.depth, st.dstmax, bucket);
    st.nr.assign(bucket, bucket + 20);
  }
  rs_census(tours, &st);
  return st;
}

double rp_success(const tv_set &s, const std::vector<tv_point> &xy) {
  int k = s.trip ? s.k - 1 : s.k;
  if (s.n < 1 || k < 1 || xy.size() != static_cast<size_t>(s.n)) return 0;
  std::vector<int> nbr, dist;
  for (int i = 0; i < s.n; ++i)
    for (int q = 0; q < k; ++q) {
      nbr.push_back(s.nb[static_cast<size_t>(i * s.k + q)]);
      dist.push_back(s.d[static_cast<size_t>(i * s.k + q)]);
    }
  std::vector<float> x, y;
  for (const tv_point &p : xy)
    x.push_back(static_cast<float>(p.x)), y.push_back(static_cast<float>(p.y));
  return 100.0 -
         static_cast<double>(refine_error(s.n, k, nbr.data(), dist.data(), x.data(), y.data()));
}
