// refgen.h: neighbour lists for the map refinement's benchmarks, the same
// on every run.
//
//   ref_uniform(n, seed)     n cities uniform in a square of the mapper's
//                            density (400 in 20000 x 20000, kept for all n)
//   ref_clustered(n, c, lo, hi, seed)
//                            n cities in c Gaussian clusters in that square,
//                            each cluster's spread uniform in lo .. hi, each
//                            city in a cluster drawn uniformly
//   ref_family(seed)         a clustered set of 300-400 cities in 4-12
//                            clusters of spread 150-1500
//   ref_lists(points, k)     each city's k nearest (ties by lower number),
//                            distances rounded, by a grid search: linear in n
//   ref_read_mat(path, set)  the lists of a .MAT file; ref_read_tsp(path)
//                            a TSPLIB file's NODE_COORD_SECTION
#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ref_pt {
  double x, y;
};

struct ref_set {
  std::string name;
  int n = 0, k = 0;
  std::vector<int> nbr, dist;  // city i's slot s at i*k + s; -1: no neighbour
  std::vector<ref_pt> truth;   // the coordinates the lists came from
  int first[3] = {0, -1, -1};
};

inline double ref_side(int n) { return 20000 * std::sqrt(n / 400.0); }

inline std::vector<ref_pt> ref_uniform(int n, unsigned seed) {
  std::mt19937 mt(seed);
  std::uniform_real_distribution<double> u(0, ref_side(n));
  std::vector<ref_pt> p(n);
  for (ref_pt &q : p) q.x = u(mt), q.y = u(mt);
  return p;
}

inline std::vector<ref_pt> ref_clustered(int n, int c, double lo, double hi, unsigned seed) {
  std::mt19937 mt(seed);
  std::uniform_real_distribution<double> u(0, ref_side(n)), spread(lo, hi);
  std::vector<ref_pt> centre(c);
  std::vector<double> sigma(c);
  for (int i = 0; i < c; i++) centre[i] = {u(mt), u(mt)}, sigma[i] = spread(mt);
  std::uniform_int_distribution<int> pick(0, c - 1);
  std::normal_distribution<double> g(0, 1);
  std::vector<ref_pt> p(n);
  for (ref_pt &q : p) {
    int at = pick(mt);
    q.x = centre[at].x + sigma[at] * g(mt);
    q.y = centre[at].y + sigma[at] * g(mt);
  }
  return p;
}

inline std::vector<ref_pt> ref_family(unsigned seed) {
  std::mt19937 mt(seed * 7919u + 1);
  int n = std::uniform_int_distribution<int>(300, 400)(mt);
  int c = std::uniform_int_distribution<int>(4, 12)(mt);
  return ref_clustered(n, c, 150, 1500, mt());
}

inline ref_set ref_lists(const std::vector<ref_pt> &p, int k) {
  ref_set s;
  s.n = static_cast<int>(p.size());
  s.k = k;
  s.truth = p;
  double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300;
  for (const ref_pt &q : p)
    lox = std::min(lox, q.x), hix = std::max(hix, q.x), loy = std::min(loy, q.y),
    hiy = std::max(hiy, q.y);
  int g = std::max(1, static_cast<int>(std::sqrt(s.n / 2.0)));
  double cw = std::max((hix - lox) / g, 1e-9), ch = std::max((hiy - loy) / g, 1e-9);
  std::vector<std::vector<int>> cell(static_cast<size_t>(g) * g);
  auto cx = [&](double x) { return std::min(g - 1, static_cast<int>((x - lox) / cw)); };
  auto cy = [&](double y) { return std::min(g - 1, static_cast<int>((y - loy) / ch)); };
  for (int i = 0; i < s.n; i++) cell[static_cast<size_t>(cy(p[i].y)) * g + cx(p[i].x)].push_back(i);
  std::vector<std::pair<double, int>> near;
  for (int i = 0; i < s.n; i++) {
    int ix = cx(p[i].x), iy = cy(p[i].y);
    near.clear();
    // Rings of cells until k are found and the next ring is farther than
    // the k-th.
    for (int r = 0; r <= g; r++) {
      for (int yy = iy - r; yy <= iy + r; yy++)
        for (int xx = ix - r; xx <= ix + r; xx++) {
          if (yy < 0 || xx < 0 || yy >= g || xx >= g) continue;
          if (std::max(std::abs(yy - iy), std::abs(xx - ix)) != r) continue;
          for (int j : cell[static_cast<size_t>(yy) * g + xx])
            if (j != i) near.emplace_back(std::hypot(p[i].x - p[j].x, p[i].y - p[j].y), j);
        }
      if (static_cast<int>(near.size()) >= k) {
        std::nth_element(near.begin(), near.begin() + (k - 1), near.end());
        if (near[k - 1].first <= r * std::min(cw, ch)) break;
      }
    }
    std::sort(near.begin(), near.end());
    for (int slot = 0; slot < k; slot++) {
      bool has = slot < static_cast<int>(near.size());
      s.nbr.push_back(has ? near[slot].second : -1);
      s.dist.push_back(has ? static_cast<int>(std::lround(near[slot].first)) : 0);
    }
  }
  if (s.n > 1) s.first[1] = s.nbr[0], s.first[2] = k > 1 ? s.nbr[1] : -1;
  return s;
}

inline bool ref_read_mat(const std::string &path, ref_set *s) {
  std::ifstream in(path);
  std::string word;
  if (!(in >> s->n >> word >> s->k >> word)) return false;
  s->nbr.assign(static_cast<size_t>(s->n) * s->k, -1);
  s->dist.assign(static_cast<size_t>(s->n) * s->k, 0);
  int city = -1, slot = 0;
  while (in >> word) {
    if (word == "City") {
      in >> city;
      city--;
      slot = 0;
      continue;
    }
    int d;
    in >> d;
    if (city < 0 || city >= s->n || slot >= s->k) return false;
    s->nbr[static_cast<size_t>(city) * s->k + slot] = std::stoi(word) - 1;
    s->dist[static_cast<size_t>(city) * s->k + slot++] = d;
  }
  if (s->n > 1) s->first[1] = s->nbr[0], s->first[2] = s->k > 1 ? s->nbr[1] : -1;
  return true;
}

inline std::vector<ref_pt> ref_read_tsp(const std::string &path) {
  std::ifstream in(path);
  std::string line;
  std::vector<ref_pt> p;
  bool coords = false;
  while (std::getline(in, line)) {
    if (line.find("NODE_COORD_SECTION") != std::string::npos) {
      coords = true;
      continue;
    }
    if (!coords) continue;
    std::istringstream ls(line);
    int id;
    ref_pt q;
    if (!(ls >> id >> q.x >> q.y)) break;
    p.push_back(q);
  }
  return p;
}
