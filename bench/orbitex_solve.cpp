// orbitex_solve.cpp: the tour search on one core, seed by seed.
//
//   ORBITEX_SETS=DIR orbitex_bench     also the .MAT files of DIR whose
//                                      names are in the table of published
//                                      optima, each to its optimum or 1 s
//   ORBITEX_LONG=S orbitex_bench --benchmark_filter=long
//                                      the best of 4 runs of S seconds on
//                                      each random set (how the best known
//                                      lengths below were found)
// Counters: at_best (runs that reached the target), worst_ms (the slowest
// run to it), gap_1s (percent above the best known after 1 s).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include "matfile.h"
#include "solve.h"

using namespace orbitex;
using Clock = std::chrono::steady_clock;

namespace {

// The directed span matrix of neighbour lists (1-based ids as in a .MAT).
std::vector<int> span_of(const std::vector<mat_pairs> &lists) {
  int n = static_cast<int>(lists.size());
  std::vector<int> sp(static_cast<size_t>(n) * n, -1);
  for (int a = 0; a < n; ++a)
    for (auto [id, d] : lists[static_cast<size_t>(a)]) {
      int &v = sp[static_cast<size_t>(a) * n + (id - 1)];
      if (v < 0) v = d;
    }
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      int &v = sp[static_cast<size_t>(a) * n + b];
      if (v < 0) v = sp[static_cast<size_t>(b) * n + a];
    }
  return sp;
}

std::vector<mat_pairs> read_mat(const std::string &path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  int n = std::atoi(line.c_str());
  std::vector<mat_pairs> lists(static_cast<size_t>(n));
  int city = -1;
  while (std::getline(in, line)) {
    if (line.rfind("City", 0) == 0) {
      city = std::atoi(line.c_str() + 4) - 1;
      continue;
    }
    std::istringstream ss(line);
    int id, d;
    while (ss >> id >> d) lists[static_cast<size_t>(city)].emplace_back(id, d);
  }
  return lists;
}

std::vector<mat_pairs> random_set(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 10000);
  std::vector<mat_point> p;
  for (int i = 0; i < 400; ++i) p.emplace_back(u(rng), u(rng));
  return mat_lists(p, 16);
}

class Until : public Observer {
 public:
  Until(len_t target, double seconds) : target_(target), limit_(seconds) {}
  bool poll(const Tour &, const Progress &) override { return hit_ || elapsed() > limit_; }
  void improved(const Tour &t, len_t, const std::vector<int> &, const Progress &) override {
    if (t.len <= target_ && !hit_) hit_ = true, at_ = elapsed();
    if (!gap_taken_ && elapsed() <= 1.0) best1_ = t.len;
  }
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - t0_).count(); }
  bool hit_ = false;
  double at_ = 0;
  len_t best1_ = 0;
  bool gap_taken_ = false;

 private:
  len_t target_;
  double limit_;
  Clock::time_point t0_ = Clock::now();
};

void to_target(benchmark::State &state, const std::vector<mat_pairs> &lists, len_t target,
               double seconds) {
  Net net = make_net(static_cast<int>(lists.size()), span_of(lists), -1);
  int hits = 0, runs = 0;
  double worst = 0, gap = 0;
  for (auto _ : state) {
    Params p;
    p.seed = static_cast<uint64_t>(runs + 1);
    Until u(target, seconds);
    Result r = solve(net, p, u);
    ++runs;
    if (u.hit_) ++hits, worst = std::max(worst, u.at_);
    gap =
        std::max(gap, 100.0 * static_cast<double>(u.best1_ - target) / static_cast<double>(target));
    benchmark::DoNotOptimize(r.best.len);
  }
  state.counters["at_best"] = hits;
  state.counters["runs"] = runs;
  state.counters["worst_ms"] = 1000 * worst;
  state.counters["gap_1s"] = gap;
}

// Best known lengths of the random sets (seeds 1, 2, 3): ORBITEX_LONG=60,
// four runs of 60 s on each set, all four ending at the same length.
const std::map<unsigned, len_t> kRandomBest = {{1, 146518}, {2, 148922}, {3, 151303}};

const std::map<std::string, len_t> kPublished = {
    {"BAYS29", 2020}, {"ATT48", 10628}, {"EIL51", 426},     {"BERLIN52", 7542},
    {"ST70", 675},    {"PR76", 108159}, {"KROA100", 21282}, {"LIN105", 14379},
    {"CH130", 6110},  {"CH150", 6528},  {"TSP225", 3916},   {"A280", 2579}};

class Longest : public Observer {
 public:
  explicit Longest(double s) : s_(s) {}
  bool poll(const Tour &, const Progress &) override {
    return std::chrono::duration<double>(Clock::now() - t0_).count() > s_;
  }

 private:
  double s_;
  Clock::time_point t0_ = Clock::now();
};

void long_runs(benchmark::State &state, unsigned seed, double seconds) {
  auto lists = random_set(seed);
  Net net = make_net(400, span_of(lists), -1);
  len_t best = 0;
  for (auto _ : state)
    for (uint64_t s = 101; s <= 104; ++s) {
      Params p;
      p.seed = s;
      Longest l(seconds);
      Result r = solve(net, p, l);
      if (best == 0 || r.best.len < best) best = r.best.len;
      std::fprintf(stderr, "random set %u, seed %llu: %lld\n", seed,
                   static_cast<unsigned long long>(s), static_cast<long long>(r.best.len));
    }
  state.counters["best"] = static_cast<double>(best);
}

}  // namespace

int main(int argc, char **argv) {
  if (const char *dir = std::getenv("ORBITEX_SETS"))
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
      std::string stem = e.path().stem().string();
      auto it = kPublished.find(stem);
      if (e.path().extension() != ".MAT" || it == kPublished.end()) continue;
      auto lists = read_mat(e.path().string());
      benchmark::RegisterBenchmark(
          ("G1/" + stem).c_str(),
          [lists, t = it->second](benchmark::State &s) { to_target(s, lists, t, 1.0); })
          ->Iterations(10)
          ->Unit(benchmark::kMillisecond);
    }
  for (auto [seed, best] : kRandomBest) {
    if (best > 0)
      benchmark::RegisterBenchmark(("G2/random400/" + std::to_string(seed)).c_str(),
                                   [seed = seed, best = best](benchmark::State &s) {
                                     to_target(s, random_set(seed), best, 5.0);
                                   })
          ->Iterations(10)
          ->Unit(benchmark::kMillisecond);
    if (const char *l = std::getenv("ORBITEX_LONG"))
      benchmark::RegisterBenchmark(
          ("long/random400/" + std::to_string(seed)).c_str(),
          [seed = seed, s = std::atof(l)](benchmark::State &st) { long_runs(st, seed, s); })
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
