// tspview_report.cpp: the report page of a 400-city set with 32 listed
// neighbours per city and 90 recorded tours.
//
//   BM_WholeRun        `tspview report BENCH400.MAT -o report.html`, start to exit
//   BM_Page            rp_page alone, from the set read once
//   BM_Statistics      TALYX's figures (reports 2, 3 and 5) alone
// The fixture and the page stay in $TMPDIR/tspview_report_bench for a look.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "history.h"
#include "matfile.h"
#include "report.h"
#include "sources.h"
#include "tourgen.h"
#include "wholerun.h"

namespace {

constexpr int NCITY = 400, NTOUR = 90;

void put(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct fixture {
  std::string dir;
  rp_input in;
  fixture() {
    const char *t = getenv("TMPDIR");
    dir = std::string(t && *t ? t : "/tmp") + "/tspview_report_bench";
    std::filesystem::create_directories(dir);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<mat_point> pts;
    for (int i = 0; i < NCITY; ++i) pts.push_back({std::round(u(rng)), std::round(u(rng))});
    put(dir + "/BENCH400.MAT", mat_from_points(pts, 32));
    std::string vxy =
        "BENCH400 - Virtual XY coordinates for 400 cities.  See also BENCH400.MAT\r\n---\r\n";
    for (int i = 0; i < NCITY; ++i)
      vxy += std::to_string(i + 1) + " " +
             std::to_string(static_cast<int>(pts[static_cast<size_t>(i)].first)) + " " +
             std::to_string(static_cast<int>(pts[static_cast<size_t>(i)].second)) + "\r\n";
    put(dir + "/BENCH400.VXY", vxy);
    hist_registry reg;
    hist_block b{NCITY, "BENCH400.MAT", 0, 0, {}};
    for (int i = 0; i < NTOUR; ++i)
      b.maps.push_back({100000 + 10 * i, static_cast<int16_t>(1 + i % 3), static_cast<int16_t>(i)});
    reg.blocks.push_back(b);
    reg.ntourmap = NTOUR;
    put(dir + "/TOURSET.BIN", hist_tourset_bytes(reg));
    put(dir + "/TOURMAP.BIN", hist_tourmap_bytes(near_tours(NCITY, NTOUR, NCITY)));
    std::string err, old = std::filesystem::current_path();
    bool registered = false;
    std::filesystem::current_path(dir);
    src_mat("BENCH400.MAT", &in.set, &err);
    src_coords("BENCH400.VXY", in.set, &in.xy, &err);
    src_history(&in.set, &registered, &in.bound, &in.tours, &err);
    std::filesystem::current_path(old);
    in.coords = "coordinates BENCH400.VXY";
  }
};

const fixture &fx() {
  static fixture f;
  return f;
}

int run_report(const fixture &f) {
  return wr_run(f.dir, "tspview", {"report", "BENCH400.MAT", "-o", "report.html"}, "", "/dev/null");
}

void BM_WholeRun(benchmark::State &st) {
  const fixture &f = fx();
  for (auto _ : st)
    if (run_report(f) != 0) st.SkipWithError("tspview report failed");
  st.SetLabel(std::to_string(std::filesystem::file_size(f.dir + "/report.html")) + " bytes");
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Page(benchmark::State &st) {
  const fixture &f = fx();
  std::string page;
  for (auto _ : st) {
    page = rp_page(f.in);
    benchmark::DoNotOptimize(page.data());
  }
  st.SetLabel(std::to_string(page.size()) + " bytes");
}
BENCHMARK(BM_Page)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State &st) {
  const fixture &f = fx();
  for (auto _ : st) {
    rp_stats s = rp_statistics(f.in.set, f.in.tours);
    benchmark::DoNotOptimize(s.used);
  }
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
