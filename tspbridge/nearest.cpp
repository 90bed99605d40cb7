// nearest.cpp: the sparse neighbour matrix of a .MAT file.
//
// Exported functions:
//   nb_scale(dist, f): every distance d becomes floor(f d + 0.5).
//   nb_choose(n, dist, k, m): the k nearest other nodes of each node,
//       nearest first, equal distances by the lower node number (k at most
//       n - 1).
//   nb_peakratio(m): the mapper's triangle survey over the kept lists: for
//       each city and each pair of consecutive neighbours (c2, c3) whose
//       distance c2's own list holds, the longest side over the sum of the
//       other two, in single precision as the mapper holds it; triangles
//       with two zero sides are not counted.  The largest such ratio.
//   nb_mattext(m): "N cities, K neighbors", then per city "City n" and its
//       pairs "id dist" (1-based), eight to a line, CR LF line ends: the
//       layout the loader reads.
#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "numtext.h"
#include "tspbridge.h"

void nb_scale(std::vector<int64_t> *dist, double f) {
  for (int64_t &d : *dist) d = static_cast<int64_t>(std::floor(f * static_cast<double>(d) + 0.5));
}

namespace {

// The k nearest of row i into ids and d, nearest first, ties by the lower
// number: the kept list grows by insertion, and since the nodes come in
// order of number, a node no nearer than the farthest of a full list can
// never enter it.  Most nodes are turned away with one comparison.
void nb_row(int n, int i, const int64_t *row, int k, int *ids, int64_t *d) {
  int kept = 0;
  for (int j = 0; j < n; ++j) {
    if (j == i) continue;
    int64_t dj = row[j];
    if (kept == k && dj >= d[k - 1]) continue;
    int at = kept < k ? kept++ : k - 1;
    for (; at > 0 && d[at - 1] > dj; --at) {
      d[at] = d[at - 1];
      ids[at] = ids[at - 1];
    }
    d[at] = dj;
    ids[at] = j;
  }
}

}  // namespace

void nb_choose(int n, const int64_t *dist, int k, nb_matrix *m) {
  m->n = n;
  m->k = k;
  m->ids.assign(static_cast<size_t>(n) * static_cast<size_t>(k), 0);
  m->d.assign(static_cast<size_t>(n) * static_cast<size_t>(k), 0);
  if (k <= 0) return;
  for (int i = 0; i < n; ++i)
    nb_row(n, i, dist + static_cast<size_t>(i) * n, k, m->ids.data() + static_cast<size_t>(i) * k,
           m->d.data() + static_cast<size_t>(i) * k);
}

namespace {

// c2's kept distance to c3, -1 when c3 is not in c2's list.
int64_t nb_listed(const nb_matrix &m, int c2, int c3) {
  for (int s = 0; s < m.k; ++s)
    if (m.ids[static_cast<size_t>(c2) * m.k + s] == c3)
      return m.d[static_cast<size_t>(c2) * m.k + s];
  return -1;
}

}  // namespace

double nb_peakratio(const nb_matrix &m) {
  float peak = 0;
  for (int j = 0; j < m.n; ++j)
    for (int s = 0; s + 1 < m.k; ++s) {
      size_t at = static_cast<size_t>(j) * m.k + s;
      int64_t d23 = nb_listed(m, m.ids[at], m.ids[at + 1]);
      if (d23 < 0) continue;
      float a = static_cast<float>(m.d[at]), b = static_cast<float>(d23),
            c = static_cast<float>(m.d[at + 1]);
      float base = std::max(a, std::max(b, c));
      float sides = a + b + c - base;
      if (sides == 0) continue;
      float ratio = base / sides;
      if (ratio > peak) peak = ratio;
    }
  return peak;
}

std::string nb_mattext(const nb_matrix &m) {
  std::string s = std::to_string(m.n) + " cities, " + std::to_string(m.k) + " neighbors\r\n";
  s.reserve(s.size() + static_cast<size_t>(m.n) * (16 + static_cast<size_t>(m.k) * 12));
  char pair[64];
  for (int i = 0; i < m.n; ++i) {
    s += "City " + std::to_string(i + 1) + "\r\n";
    for (int k = 0; k < m.k; ++k) {
      size_t at = static_cast<size_t>(i) * m.k + k;
      char *p = pair;
      if (k % 8) p = static_cast<char *>(memcpy(p, "  ", 2)) + 2;
      p = put_int(p, m.ids[at] + 1);
      *p++ = ' ';
      p = std::to_chars(p, pair + sizeof pair, m.d[at]).ptr;
      if (k % 8 == 7 || k + 1 == m.k) p = static_cast<char *>(memcpy(p, "\r\n", 2)) + 2;
      s.append(pair, static_cast<size_t>(p - pair));
    }
  }
  return s;
}
