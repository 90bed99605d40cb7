// tspview_run.cpp: tspview's pictures of a 400-city set with 32 listed
// neighbours per city and 90 recorded tours.
//
//   BM_WholeRun/map|valley/svg|png   the program from start to exit:
//       `tspview map BENCH400.MAT --links --labels numbers -o OUT` and
//       `tspview valley BENCH400.MAT -o OUT`
//   BM_Draw/map|valley               the drawing description only
//   BM_Write/map|valley/svg|png|pdf  that drawing written: the SVG text, or
//       Cairo's painting and encoding
// The fixture and the pictures stay in $TMPDIR/tspview_bench for a look.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "inputs.h"
#include "matfile.h"
#include "tourgen.h"
#include "tspview.h"
#include "wholerun.h"

namespace {

constexpr int NCITY = 400;
constexpr int NTOUR = 90;

struct set_fx {
  std::string dir = wr_dir("tspview_bench");
  set_fx() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<mat_point> pts;
    for (int i = 0; i < NCITY; ++i) pts.push_back({std::round(u(rng)), std::round(u(rng))});
    wr_put(dir + "/BENCH400.MAT", mat_from_points(pts, 32));
    std::string vxy =
        "BENCH400 - Virtual XY coordinates for 400 cities.  See also BENCH400.MAT\r\n"
        "---\r\n";
    char line[64];
    for (int i = 0; i < NCITY; ++i) {
      snprintf(line, sizeof line, "%3d %7.0f %7.0f\r\n", i + 1, pts[static_cast<size_t>(i)].first,
               pts[static_cast<size_t>(i)].second);
      vxy += line;
    }
    wr_put(dir + "/BENCH400.VXY", vxy);
    std::mt19937 lr(11);
    std::vector<int32_t> lengths;
    for (int i = 0; i < NTOUR; ++i)
      lengths.push_back(100000 + 10 * i + static_cast<int32_t>(lr() % 500));
    wr_history(dir, "BENCH400.MAT", NCITY, lengths, near_tours(NCITY, NTOUR, NCITY));
  }
};

const set_fx &fx() {
  static set_fx f;
  return f;
}

int run_view(const set_fx &f, const std::vector<std::string> &args) {
  return wr_run(f.dir, "tspview", args, "", "/dev/null");
}

const char *const KINDS[] = {"map", "valley"};
const char *const FORMATS[] = {"svg", "png", "pdf"};

void BM_WholeRun(benchmark::State &st) {
  const set_fx &f = fx();
  std::string kind = KINDS[st.range(0)], out = kind + "." + FORMATS[st.range(1)];
  std::vector<std::string> args = {kind, "BENCH400.MAT", "-o", out};
  if (kind == "map") args.insert(args.end(), {"--links", "--labels", "numbers"});
  for (auto _ : st)
    if (run_view(f, args) != 0) st.SkipWithError("tspview failed");
  st.SetLabel(kind + " " + FORMATS[st.range(1)]);
}
BENCHMARK(BM_WholeRun)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The set, its places and tours, read once from the fixture.
struct view_fx {
  in_set s;
  std::vector<tv_point> xy;
  tv_mapopts o;
  view_fx() {
    std::string err, note, old = std::filesystem::current_path();
    std::filesystem::current_path(fx().dir);
    if (!in_load("BENCH400.MAT", true, &s, &err) || !in_places(s, "", "", &xy, &note, &err))
      fprintf(stderr, "tspview_bench: %s\n", err.c_str());
    std::filesystem::current_path(old);
    o.links = true;
    o.labels = TV_LABELS_NUMBERS;
  }
  tv_drawing draw(int kind) const {
    return kind == 0 ? tv_draw_map(s.set, xy, o) : tv_draw_valley(s.set, s.tours);
  }
};

const view_fx &vfx() {
  static view_fx f;
  return f;
}

void BM_Draw(benchmark::State &st) {
  const view_fx &f = vfx();
  for (auto _ : st) {
    tv_drawing d = f.draw(static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(d.marks.data());
  }
  st.SetLabel(KINDS[st.range(0)]);
}
BENCHMARK(BM_Draw)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State &st) {
  tv_drawing d = vfx().draw(static_cast<int>(st.range(0)));
  std::string bytes, err;
  for (auto _ : st) {
    if (st.range(1) == 0)
      bytes = tv_svg(d);
    else if (st.range(1) == 1)
      tv_png(d, &bytes, &err);
    else
      tv_pdf(d, &bytes, &err);
    benchmark::DoNotOptimize(bytes.data());
  }
  st.SetLabel(std::string(KINDS[st.range(0)]) + " " + FORMATS[st.range(1)] + ", " +
              std::to_string(d.marks.size()) + " marks, " + std::to_string(bytes.size()) +
              " bytes");
}
BENCHMARK(BM_Write)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
