// talyx_run.cpp: TALYX /4 run whole, pairly included, on 400 cities and 90
// former tours, against the pairwise common-links count of the same tours in
// the same process.  The program's transcript goes to a file, as in
// `talyx /4 > log`.
//
// Exported functions: none; the benchmarks are
//   BM_Talyx4WholeRun        the program from start to exit, pairly included
//   BM_CommonLinksPairwise   every pair by comparing each link with all links
// The written TALYX.TMP is left in $TMPDIR/talyx_run_bench for comparing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "matfile.h"
#include "talyx.h"
#include "tourgen.h"
#include "wholerun.h"

namespace {

constexpr int NCITY = 400;
constexpr int NTOUR = 90;

struct set_fx {
  std::string dir = wr_dir("talyx_run_bench");
  std::vector<std::vector<int16_t>> tours = near_tours(NCITY, NTOUR, NCITY);
  set_fx() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<mat_point> pts;
    for (int i = 0; i < NCITY; ++i) pts.push_back({u(rng), u(rng)});
    wr_put(dir + "/BENCH400.MAT", mat_from_points(pts, 10));
    std::vector<int32_t> lengths;
    for (int i = 0; i < NTOUR; ++i) lengths.push_back(100000 + 10 * i);
    wr_history(dir, "BENCH400.MAT", NCITY, lengths, tours);
    wr_put(dir + "/keys", "1\n");
  }
};

const set_fx &fx() {
  static set_fx f;
  return f;
}

// talyx /4 in the set's folder, keys from a file, the transcript to a file.
int run_talyx(const set_fx &f) {
  return wr_run(f.dir, "talyx", {"/4"}, f.dir + "/keys", f.dir + "/transcript");
}

void BM_Talyx4WholeRun(benchmark::State &st) {
  const set_fx &f = fx();
  for (auto _ : st) {
    st.PauseTiming();
    std::filesystem::remove(f.dir + "/TALYX4.LOG");
    st.ResumeTiming();
    if (run_talyx(f) != 0) st.SkipWithError("talyx failed");
  }
}
BENCHMARK(BM_Talyx4WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommonLinksPairwise(benchmark::State &st) {
  const set_fx &f = fx();
  std::vector<std::vector<int16_t>> t = f.tours;
  for (auto &q : t) q.resize(CITYSLOTS, 0);
  kcity = NCITY;
  long total = 0;
  for (auto _ : st) {
    for (int i = 0; i + 1 < NTOUR; ++i)
      for (int j = i + 1; j < NTOUR; ++j)
        total += countref(t[static_cast<size_t>(i)].data(), t[static_cast<size_t>(j)].data());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CommonLinksPairwise)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
