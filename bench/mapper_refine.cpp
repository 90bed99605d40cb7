// mapper_refine.cpp: how long the map refinement takes, without the
// mapper around it.
//
// BM_Refine/n/k: n pseudo-random cities, each listing its k nearest with
// rounded distances, refined from the lists to the finished map.  The
// counters give the Success reached and the number of listed entries, so
// the time per entry shows that the cost follows the lists, not n squared.
// BM_Units/n/k: the whole-unit pass of the coordinate file on that map.
// Run by hand:
//   <build>/bin/refine_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "matfile.h"
#include "refine.h"

namespace {

struct bench_set {
  int n = 0, k = 0;
  std::vector<int> nbr, dist;
  int first[3] = {0, -1, -1};
};

std::vector<mat_point> bench_points(int n) {
  std::vector<mat_point> p;
  unsigned s = 7;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    return ((s >> 8) & 0xFFFF) / 65536.0;
  };
  // The density of the mapper's 400 cities in 20000 x 20000, kept for all n.
  double side = 20000 * std::sqrt(n / 400.0);
  for (int i = 0; i < n; i++) {
    double x = next() * side;
    p.emplace_back(x, next() * side);
  }
  return p;
}

const bench_set &bench_get(int n, int k) {
  static std::map<std::pair<int, int>, bench_set> sets;
  bench_set &b = sets[{n, k}];
  if (b.n) return b;
  std::vector<mat_pairs> lists = mat_lists(bench_points(n), k);
  b.n = n;
  b.k = k;
  for (const mat_pairs &l : lists)
    for (const auto &[id, d] : l) {
      b.nbr.push_back(id - 1);
      b.dist.push_back(d);
    }
  b.first[1] = b.nbr[0];
  b.first[2] = b.nbr[1];
  return b;
}

void BM_Refine(benchmark::State &state) {
  const bench_set &b =
      bench_get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<float> x(b.n), y(b.n);
  float err = 0;
  for (auto _ : state) {
    err = refine_map(b.n, b.k, b.nbr.data(), b.dist.data(), b.first, x.data(), y.data(), nullptr,
                     nullptr);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["success%"] = 100 - err;
  state.counters["entries"] = static_cast<double>(b.nbr.size());
}
BENCHMARK(BM_Refine)
    ->Args({400, 32})
    ->Args({400, 16})
    ->Args({1000, 16})
    ->Args({2000, 16})
    ->Args({2000, 32})
    ->Unit(benchmark::kMillisecond);

void BM_Units(benchmark::State &state) {
  const bench_set &b =
      bench_get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<float> x(b.n), y(b.n);
  refine_map(b.n, b.k, b.nbr.data(), b.dist.data(), b.first, x.data(), y.data(), nullptr, nullptr);
  std::vector<float> ux, uy;
  for (auto _ : state) {
    ux = x;
    uy = y;
    refine_units(b.n, b.k, b.nbr.data(), b.dist.data(), ux.data(), uy.data());
  }
  state.counters["success%"] =
      100 - refine_error(b.n, b.k, b.nbr.data(), b.dist.data(), ux.data(), uy.data());
}
BENCHMARK(BM_Units)->Args({400, 32})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
