// mapper_refine.cpp: how long the map refinement takes, without the
// mapper around it.
//
// BM_Refine/shape/n/k: n cities, uniform (shape 0) or in n/50 Gaussian
// clusters of spread 150-1500 (shape 1), each listing its k nearest with
// rounded distances, refined from the lists to the finished map.
// The counters give the Success reached, that of the coordinates the
// lists came from, and the number of listed entries, so the time per entry
// and per listed pair shows that the cost follows the lists, not n squared.
// BM_Units/n/k: the whole-unit pass of the coordinate file on that map.
// Run by hand:
//   <build>/bin/refine_bench
#include <benchmark/benchmark.h>

#include <map>
#include <tuple>
#include <vector>

#include "refgen.h"
#include "refine.h"
#include "rfnet.h"

namespace {

const ref_set &bench_get(int shape, int n, int k) {
  static std::map<std::tuple<int, int, int>, ref_set> sets;
  ref_set &b = sets[{shape, n, k}];
  if (b.n) return b;
  b = ref_lists(shape ? ref_clustered(n, std::max(4, n / 50), 150, 1500, 7) : ref_uniform(n, 7), k);
  return b;
}

void BM_Refine(benchmark::State &state) {
  const ref_set &b = bench_get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                               static_cast<int>(state.range(2)));
  std::vector<float> x(b.n), y(b.n);
  float err = 0;
  for (auto _ : state) {
    err = refine_map(b.n, b.k, b.nbr.data(), b.dist.data(), b.first, x.data(), y.data(), nullptr,
                     nullptr);
    benchmark::DoNotOptimize(x.data());
  }
  std::vector<float> tx(b.n), ty(b.n);
  for (int i = 0; i < b.n; i++)
    tx[i] = static_cast<float>(b.truth[i].x), ty[i] = static_cast<float>(b.truth[i].y);
  state.counters["success%"] = 100 - err;
  state.counters["true%"] =
      100 - refine_error(b.n, b.k, b.nbr.data(), b.dist.data(), tx.data(), ty.data());
  state.counters["entries"] = static_cast<double>(b.nbr.size());
  rf_net net;
  rf_build(b.n, b.k, b.nbr.data(), b.dist.data(), &net);
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(b.nbr.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_pair"] = benchmark::Counter(
      static_cast<double>(net.pa.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bench_args(benchmark::internal::Benchmark *b) {
  for (int shape : {0, 1}) {
    b->Args({shape, 400, 32});
    b->Args({shape, 400, 16});
    b->Args({shape, 2000, 16});
    b->Args({shape, 10000, 16});
    b->Args({shape, 50000, 16});
  }
}
BENCHMARK(BM_Refine)->Apply(bench_args)->Unit(benchmark::kMillisecond);

void BM_Units(benchmark::State &state) {
  const ref_set &b =
      bench_get(0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
