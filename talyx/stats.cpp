// stats.cpp: the figures of TALYX's reports 2, 3 and 5.  See stats.h.
#include "stats.h"

#include <cmath>

tx_cv tx_cvrow(const int16_t (*diz)[MAXDEPTH], int kcity, int k) {
  tx_cv r;
  r.n = static_cast<int32_t>(kcity) * k;
  double sum = 0;
  for (int c = 0; c < kcity; ++c)
    for (int i = 0; i < k; ++i) sum += diz[c][i];
  r.mean = sum / r.n;
  double dev = 0;
  for (int c = 0; c < kcity; ++c)
    for (int i = 0; i < k; ++i) dev += (r.mean - diz[c][i]) * (r.mean - diz[c][i]);
  r.sd = r.n > 1 ? std::sqrt(dev / (r.n - 1)) : 0.0;
  r.cv = r.mean != 0 ? r.sd / r.mean : 0.0;
  return r;
}

void tx_nrcount(const int16_t (*diz)[MAXDEPTH], int kcity, int depth, int dstmax,
                int16_t bucket[20]) {
  for (int b = 0; b < 20; ++b) bucket[b] = 0;
  for (int c = 0; c < kcity; ++c)
    for (int i = 0; i < depth; ++i) {
      int32_t b = (20 * static_cast<int32_t>(diz[c][i]) - 1) / dstmax;
      if (b < 0) b = 0;
      if (b > 19) b = 19;
      ++bucket[b];
    }
}

long tx_linkadd(const int16_t *ids, int kcity, int i, int16_t *table, int *bad) {
  for (int p = 0; p < kcity; ++p) {
    int a1 = ids[p];
    int a2 = ids[p + 1 < kcity ? p + 1 : 0];
    if (a1 < 0 || a1 >= kcity) return *bad = 1, -2;
    if (a2 < 0 || a2 >= kcity) return *bad = 2, -2;
    long off = a1 < a2 ? static_cast<long>(a1) * kcity + a2 : static_cast<long>(a2) * kcity + a1;
    if (table[off] < 0 || table[off] > i) return off;
    ++table[off];
  }
  return -1;
}

double tx_linkpct(long used, long linkmax) {
  return linkmax > 0 ? 100.0 * static_cast<double>(used) / static_cast<double>(linkmax) : 0.0;
}
