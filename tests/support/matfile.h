// matfile.h: .MAT problem-set texts for test fixtures, built in memory.
//
//   mat_text(lists, declared_depth, per_line)
//       Row 1 "N cities, K neighbors" (N = lists.size(), K = declared_depth),
//       then for each city "City n" and its pairs "id dist", per_line pairs
//       to a line (0: all on one line).  lists[i] holds city i+1's pairs,
//       1-based neighbour ids, nearest first as the file should list them.
//       Lines end in CR LF.  An empty list writes no list line at all.
//   mat_lists(points, depth)
//       The `depth` nearest other cities of each point with rounded
//       Euclidean distances (ties by lower id), as mat_text takes them.
//   mat_from_points(points, depth)
//       mat_text(mat_lists(points, depth), depth).
//   mat_ring(n, depth)
//       n points evenly on a circle of radius 1000: a small Euclidean set.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using mat_pairs = std::vector<std::pair<int, int>>;  // (1-based id, distance)
using mat_point = std::pair<double, double>;

inline std::string mat_text(const std::vector<mat_pairs> &lists, int declared_depth,
                            int per_line = 8) {
  std::string s = std::to_string(lists.size()) + " cities, " + std::to_string(declared_depth) +
                  " neighbors\r\n";
  for (size_t i = 0; i < lists.size(); ++i) {
    s += "City " + std::to_string(i + 1) + "\r\n";
    const mat_pairs &l = lists[i];
    for (size_t k = 0; k < l.size(); ++k) {
      bool first_on_line = per_line <= 0 ? k == 0 : k % per_line == 0;
      if (!first_on_line) s += "  ";
      s += std::to_string(l[k].first) + " " + std::to_string(l[k].second);
      bool last_on_line = k + 1 == l.size() || (per_line > 0 && (k + 1) % per_line == 0);
      if (last_on_line) s += "\r\n";
    }
  }
  return s;
}

inline std::vector<mat_pairs> mat_lists(const std::vector<mat_point> &points, int depth) {
  std::vector<mat_pairs> lists;
  for (size_t i = 0; i < points.size(); ++i) {
    mat_pairs all;
    for (size_t j = 0; j < points.size(); ++j) {
      if (j == i) continue;
      double d = std::hypot(points[i].first - points[j].first, points[i].second - points[j].second);
      all.emplace_back(static_cast<int>(j + 1), static_cast<int>(std::lround(d)));
    }
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    if (all.size() > static_cast<size_t>(std::max(depth, 0)))
      all.resize(static_cast<size_t>(std::max(depth, 0)));
    lists.push_back(all);
  }
  return lists;
}

inline std::string mat_from_points(const std::vector<mat_point> &points, int depth) {
  return mat_text(mat_lists(points, depth), depth);
}

inline std::vector<mat_point> mat_ring_points(int n) {
  std::vector<mat_point> p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * std::numbers::pi * i / n;
    p.emplace_back(1000 * std::cos(a), 1000 * std::sin(a));
  }
  return p;
}

inline std::string mat_ring(int n, int depth) { return mat_from_points(mat_ring_points(n), depth); }
