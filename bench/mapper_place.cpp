// mapper_place.cpp: how long XYFORGE takes to map a full-size set.
//
// BM_MapAll: 400 pseudo-random cities with 32 neighbours each, placed from
// the first city on, redrawn after every city with its progress line, then
// accepted at the rotation screen (F1) and written to the coordinate file.
// BM_MapAllRefined: the same with /r: the placement, the refinement with
// its progress lines and redraw, F1, the unit pass and the file.
// BM_Redraw: one clear and redraw of the whole 400-city map.
// Graphics mode is entered once, outside the timing, since its start-up
// holds a fixed pause of the dialogue.  Run by hand:
//   <build>/bin/mapper_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "conio.h"
#include "core.h"
#include "gfx.h"
#include "keys.h"
#include "mapnet.h"
#include "screen.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

void load_set() {
  static const std::vector<mat_pairs> lists = mat_lists(net_points(400, 20000, 7), 32);
  net_load(lists, 32);
}

void start_graphics() {
  static bool on = false;
  if (on) return;
  con_init();
  con_reset(SCR_CAPTURE, -1);
  load_set();
  strcpy(matfil, "BENCH400.MAT");
  place_gfxstart();
  on = true;
}

void map_all(benchmark::State &state, bool refine) {
  start_graphics();
  char dir[] = "/tmp/mapper_benchXXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  snprintf(vxyfil, sizeof vxyfil, "%s/BENCH400.VXY", dir);
  refswi = refine;
  for (auto _ : state) {
    load_set();
    cleardevice();
    place_first3();
    place_loop();
    if (refine) refmap();
    key_script("\0;", 2);
    rotation();
    if (refine) refmap_units();
    writevxy();
    scr_capture_clear();
  }
  refswi = 0;
  if (nmapped != 400) state.SkipWithError("not every city was placed");
  state.counters["success%"] = 100 - score;
  unlink(vxyfil);
  rmdir(dir);
}

void BM_MapAll(benchmark::State &state) { map_all(state, false); }
BENCHMARK(BM_MapAll)->Unit(benchmark::kMillisecond);

void BM_MapAllRefined(benchmark::State &state) { map_all(state, true); }
BENCHMARK(BM_MapAllRefined)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State &state) {
  start_graphics();
  load_set();
  place_first3();
  place_loop();
  scr_capture_clear();
  for (auto _ : state) {
    cleardevice();
    newdxy(static_cast<int>(state.iterations() % 400));
  }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
