// sampletours.cpp: tours for the README's sample report, made by the build.
//
//   tspview_sampletours SET.MAT COUNT
//
// Writes SET-01.TOR .. SET-COUNT.TOR in the current folder: local optima of
// the set under 2-opt moves over its listed links only, each from a random
// first tour (a fixed seed, so every build makes the same tours).  ENROLEX
// then records them as it records any tour.  Not installed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>

#include "sources.h"
#include "whole.h"

namespace {

constexpr long long UNLISTED = 1000000;  // the cost of a link the matrix lacks

long long cost(const tv_set &s, int a, int b) {
  int d = tv_dist(s, a, b);
  return d < 0 ? UNLISTED : d;
}

// First-improvement 2-opt until no move shortens the tour.
void twoopt(const tv_set &s, std::vector<int> *t) {
  int n = static_cast<int>(t->size());
  for (bool better = true; better;) {
    better = false;
    for (int i = 0; i + 2 < n; ++i)
      for (int j = i + 2; j < n && !(i == 0 && j == n - 1); ++j) {
        int a = (*t)[static_cast<size_t>(i)], b = (*t)[static_cast<size_t>(i + 1)];
        int c = (*t)[static_cast<size_t>(j)], d = (*t)[static_cast<size_t>((j + 1) % n)];
        if (cost(s, a, c) + cost(s, b, d) < cost(s, a, b) + cost(s, c, d)) {
          std::reverse(t->begin() + i + 1, t->begin() + j + 1);
          better = true;
        }
      }
  }
}

long long length(const tv_set &s, const std::vector<int> &t) {
  long long sum = 0;
  for (size_t i = 0; i < t.size(); ++i) sum += cost(s, t[i], t[(i + 1) % t.size()]);
  return sum;
}

// The tour from city 0, in the direction of its lower neighbour, so that a
// tour found twice is seen to be the same.
std::vector<int> canonical(std::vector<int> t) {
  std::rotate(t.begin(), std::find(t.begin(), t.end(), 0), t.end());
  if (t.size() > 2 && t[1] > t.back()) std::reverse(t.begin() + 1, t.end());
  return t;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: tspview_sampletours SET.MAT COUNT\n");
    return 2;
  }
  tv_set s;
  std::string err, mat = argv[1], stem = mat.substr(0, mat.rfind('.'));
  if (!src_mat(mat, &s, &err)) {
    fprintf(stderr, "tspview_sampletours: %s\n", err.c_str());
    return 1;
  }
  int want = atoi(argv[2]);
  std::mt19937 rng(20);
  std::set<std::vector<int>> found;
  for (int tries = 0; static_cast<int>(found.size()) < want && tries < 50 * want; ++tries) {
    std::vector<int> t(static_cast<size_t>(s.n));
    std::iota(t.begin(), t.end(), 0);
    std::shuffle(t.begin(), t.end(), rng);
    twoopt(s, &t);
    if (length(s, t) < UNLISTED) found.insert(canonical(t));
  }
  int k = 0;
  for (const std::vector<int> &t : found) {
    char name[64];
    snprintf(name, sizeof name, "%s-%02d.TOR", stem.c_str(), ++k);
    std::string text = "a local optimum of 2-opt\r\n---\r\n";
    for (size_t i = 0; i < t.size(); ++i)
      text += std::to_string(i + 1) + " " + std::to_string(t[i] + 1) + "\r\n";
    if (!whole_save(name, text, &err)) {
      fprintf(stderr, "tspview_sampletours: %s\n", err.c_str());
      return 1;
    }
  }
  printf("%d tours\n", k);
  return k == want ? 0 : 1;
}
