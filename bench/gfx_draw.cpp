// Drawing costs on the screen model, and what a window frame adds.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "dos.h"
#include "gfx_sys.h"

namespace {
int cx[400], cy[400];

void open_screen() {
  registerbgidriver(&EGAVGA_driver);
  registerbgifont(&small_font);
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  srand(7);
  for (int i = 0; i < 400; ++i) cx[i] = 5 + rand() % 630, cy[i] = 5 + rand() % 460;
}

// What the mapper does after each placed city: erase the old marks, draw
// the new ones with one yellow city, and rewrite the message line.
void BM_MapRedraw(benchmark::State &st) {
  open_screen();
  int k = 0;
  for (auto _ : st) {
    setcolor(0);
    setfillstyle(SOLID_FILL, 0);
    for (int i = 0; i < 400; ++i) rectangle(cx[i] - 1, cy[i] - 1, cx[i] + 1, cy[i] + 1);
    fillellipse(cx[k], cy[k], 3, 3);
    k = (k + 1) % 400;
    setcolor(15);
    for (int i = 0; i < 400; ++i) rectangle(cx[i] - 1, cy[i] - 1, cx[i] + 1, cy[i] + 1);
    setcolor(14);
    fillellipse(cx[k], cy[k], 3, 3);
    setcolor(15);
    setviewport(0, 469, 639, 479, 1);
    clearviewport();
    setviewport(0, 0, 639, 479, 1);
    outtextxy(0, 469, "City 123, 200 of 400, 99.123% Success");
  }
  closegraph();
}
BENCHMARK(BM_MapRedraw);

void BM_FloodFillScreen(benchmark::State &st) {
  open_screen();
  int c = 1;
  for (auto _ : st) {
    setfillstyle(SOLID_FILL, c);
    floodfill(320, 240, 15);
    c = c % 14 + 1;
  }
  closegraph();
}
BENCHMARK(BM_FloodFillScreen);

#ifdef SUITE_HAVE_SDL2
void BM_WindowFrame(benchmark::State &st) {
  setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
  open_screen();
  if (std::string(gfx_active->name) != "window") {
    st.SkipWithError("no window");
    closegraph();
    return;
  }
  for (auto _ : st) {
    putpixel(rand() % 640, rand() % 480, 15);
    gfx_active->present();
  }
  closegraph();
}
BENCHMARK(BM_WindowFrame);
#endif
}  // namespace

BENCHMARK_MAIN();
