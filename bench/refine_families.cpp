// refine_families.cpp: the map refinement on families of sets, each set's
// Success against that of the coordinates its lists came from.  Run by hand:
//   <build>/bin/refine_families [--seeds N] [--tsplib DIR] [--sets]
// --seeds: clustered seeds (each at K = 8, 10 and 16; default 100);
// --tsplib: DIR holds NAME_K.MAT (made by `tspbridge mat NAME.tsp -k K`)
// and NAME.tsp for the nine instances below; --sets: a line per set.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "refgen.h"
#include "refine.h"

namespace {

struct rf_row {
  double truth, success, ms;
};

rf_row rf_measure(const ref_set &s) {
  rf_row r{};
  std::vector<float> tx(s.n), ty(s.n), x(s.n), y(s.n);
  for (int i = 0; i < s.n; i++)
    tx[i] = static_cast<float>(s.truth[i].x), ty[i] = static_cast<float>(s.truth[i].y);
  r.truth = 100 - refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), tx.data(), ty.data());
  auto t0 = std::chrono::steady_clock::now();
  float err = refine_map(s.n, s.k, s.nbr.data(), s.dist.data(), s.first, x.data(), y.data(),
                         nullptr, nullptr);
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  r.success = 100 - err;
  return r;
}

void rf_family(const char *name, const std::vector<ref_set> &sets, bool each) {
  int ok = 0;
  double worst = 1e9, mean = 0, ms = 0, slowest = 0;
  for (const ref_set &s : sets) {
    rf_row r = rf_measure(s);
    ok += r.success >= r.truth - 0.05;
    worst = std::min(worst, r.success - r.truth);
    mean += (r.success - r.truth) / static_cast<double>(sets.size());
    ms += r.ms / static_cast<double>(sets.size());
    slowest = std::max(slowest, r.ms);
    if (each)
      std::printf("%-14s n %4d K %2d true %.3f refined %.3f  %7.1f ms\n", s.name.c_str(), s.n, s.k,
                  r.truth, r.success, r.ms);
  }
  std::printf("| %s | %zu | %d | %+.3f | %+.3f | %.1f | %.1f |\n", name, sets.size(), ok, worst,
              mean, ms, slowest);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  int seeds = 100;
  std::string tsplib;
  bool each = false;
  for (int a = 1; a < argc; a++) {
    if (!std::strcmp(argv[a], "--seeds") && a + 1 < argc)
      seeds = std::atoi(argv[++a]);
    else if (!std::strcmp(argv[a], "--tsplib") && a + 1 < argc)
      tsplib = argv[++a];
    else if (!std::strcmp(argv[a], "--sets"))
      each = true;
    else {
      std::fprintf(stderr, "usage: refine_families [--seeds N] [--tsplib DIR] [--sets]\n");
      return 2;
    }
  }
  std::printf(
      "| family | sets | >= true-0.05 | worst - true | mean - true | mean ms | slowest ms |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  if (!tsplib.empty()) {
    std::vector<ref_set> sets;
    for (const char *t :
         {"berlin52", "eil51", "pr76", "kroA100", "lin105", "ch130", "ch150", "tsp225", "a280"})
      for (int k : {8, 10, 16}) {
        ref_set s;
        std::string base = tsplib + "/" + t;
        if (!ref_read_mat(base + "_" + std::to_string(k) + ".MAT", &s)) {
          std::fprintf(stderr, "refine_families: cannot read %s_%d.MAT\n", base.c_str(), k);
          return 1;
        }
        s.truth = ref_read_tsp(base + ".tsp");
        if (static_cast<int>(s.truth.size()) != s.n) {
          std::fprintf(stderr, "refine_families: %s.tsp does not match\n", base.c_str());
          return 1;
        }
        s.name = std::string(t) + "/" + std::to_string(k);
        sets.push_back(std::move(s));
      }
    rf_family("TSPLIB", sets, each);
  }
  std::vector<ref_set> uni;
  for (int k = 8; k <= 32; k++) {
    uni.push_back(ref_lists(ref_uniform(400, 11), k));
    uni.back().name = "uniform/" + std::to_string(k);
  }
  rf_family("uniform 400", uni, each);
  for (int k : {8, 10, 16}) {
    std::vector<ref_set> fam;
    for (int seed = 1; seed <= seeds; seed++) {
      fam.push_back(ref_lists(ref_family(seed), k));
      fam.back().name = "mixed" + std::to_string(seed) + "/" + std::to_string(k);
    }
    rf_family(("clustered K=" + std::to_string(k)).c_str(), fam, each);
  }
  return 0;
}
