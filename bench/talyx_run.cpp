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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "history.h"
#include "matfile.h"
#include "talyx.h"
#include "tourgen.h"

extern char **environ;

namespace {

constexpr int NCITY = 400;
constexpr int NTOUR = 90;

void put(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct set_fx {
  std::string dir;
  std::vector<std::vector<int16_t>> tours = near_tours(NCITY, NTOUR, NCITY);
  set_fx() {
    const char *t = getenv("TMPDIR");
    dir = std::string(t && *t ? t : "/tmp") + "/talyx_run_bench";
    std::filesystem::create_directories(dir);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<mat_point> pts;
    for (int i = 0; i < NCITY; ++i) pts.push_back({u(rng), u(rng)});
    put(dir + "/BENCH400.MAT", mat_from_points(pts, 10));
    hist_registry reg;
    hist_block b{NCITY, "BENCH400.MAT", 0, 0, {}};
    for (int i = 0; i < NTOUR; ++i) b.maps.push_back({100000 + 10 * i, 1, static_cast<int16_t>(i)});
    reg.blocks.push_back(b);
    reg.ntourmap = NTOUR;
    put(dir + "/TOURSET.BIN", hist_tourset_bytes(reg));
    put(dir + "/TOURMAP.BIN", hist_tourmap_bytes(tours));
    put(dir + "/keys", "1\n");
  }
};

const set_fx &fx() {
  static set_fx f;
  return f;
}

// talyx /4 in the set's folder, keys from a file, the transcript to a file.
int run_talyx(const set_fx &f) {
  std::string prog = std::string(SUITE_BIN_DIR) + "/talyx";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, (f.dir + "/keys").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, (f.dir + "/transcript").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char name[] = "talyx", sw[] = "/4";
  char *args[] = {name, sw, nullptr};
  std::string old = std::filesystem::current_path();
  std::filesystem::current_path(f.dir);
  pid_t pid;
  int rc = posix_spawn(&pid, prog.c_str(), &fa, nullptr, args, environ);
  std::filesystem::current_path(old);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
