// What one terminal frame costs: a 400-city picture made into symbol cells
// for a 100 x 40 terminal (256 colours), and into a sixel image.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tframe.h"

namespace {
uint8_t pix[469][640];

tframe_pic cities() {
  srand(7);
  for (int i = 0; i < 400; ++i) {
    // x stays in 5..634 and y in 5..463, so the 3 x 3 block around a city never leaves the array.
    int x = 5 + rand() % 630, y = 5 + rand() % 459;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) pix[y + dy][x + dx] = 15;
  }
  // The picture points into pix rather than owning its pixels.
  tframe_pic p{&pix[0][0], 640, 640, 469, 1.0, {}};
  // A grey ramp: colour 0 is black and colour 15 gives 15 * 17 = 255, white.
  for (int c = 0; c < 16; ++c)
    p.rgb[c][0] = p.rgb[c][1] = p.rgb[c][2] = static_cast<uint8_t>(c * 17);
  return p;
}

void frame(benchmark::State &st, const char *term) {
  tframe_pic p = cities();
  std::string var = std::string("TERM=") + term;
  // env points into var's own buffer, so var must stay alive and unchanged while env is used.
  char *env[] = {var.data(), nullptr};
  tframe_term t{100, 39, 10, 20, TFRAME_SYMBOLS, TFRAME_256};
  tframe_info *info = tframe_detect(env, false, &t);
  size_t bytes = 0;
  for (auto _ : st) {
    tframe f;
    tframe_render(p, t, info, &f);
    // Reset for each frame, so the counter reports one frame's size and not the sum over
    // iterations.
    bytes = 0;
    for (const std::string &l : f.lines) bytes += l.size();
    benchmark::DoNotOptimize(bytes);
  }
  st.counters["bytes"] = static_cast<double>(bytes);
  tframe_info_free(info);
}

void BM_TerminalFrameSymbols(benchmark::State &st) { frame(st, "xterm-256color"); }
void BM_TerminalFrameSixels(benchmark::State &st) { frame(st, "mlterm"); }
BENCHMARK(BM_TerminalFrameSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerminalFrameSixels)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
