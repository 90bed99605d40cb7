// draw.cpp: the map of placed cities on the graphics screen.
//
// Exported functions:
//   minmax()        bounding box of every city, placed or not (an unplaced
//                   city sits at (0, 0)), each extreme truncated toward zero
//                   into xmin, xmax, ymin, ymax; the scales xf, yf stretch it
//                   to the screen less a 20-pixel margin.  An extent of 0 in
//                   X or Y scales as an extent of 1, so a degenerate map is
//                   drawn rather than divided by zero.
//   vdx(v), vdy(v)  screen column and row of a map X or Y from the last
//                   minmax; map Y grows upwards on the screen.
//   newdxy(chosen)  erases the marks of the last redraw and draws every
//                   placed city, city `chosen` as a yellow disc (-1: none).
//                   Unplaced cities are neither erased nor drawn.
#include "core.h"
#include "gfx.h"
#include "xyforge.h"

using namespace xyforge;

float vx[CITYSLOTS], vy[CITYSLOTS];
namespace xyforge {
int16_t mapped[CITYSLOTS];
}
int16_t lastdx[CITYSLOTS], lastdy[CITYSLOTS];
int16_t xmin, xmax, ymin, ymax;
double xf, yf;
int16_t lastchosen = 0;

namespace {

// Truncation toward zero into 16 bits; a coordinate beyond the 16-bit range
// (or not a number) is held at the range's edge so the box stays ordered.
int16_t draw_trunc(float v) {
  if (!(v > -32768.0f)) return v != v ? 0 : -32768;
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

// The extent is taken in int: two 16-bit extremes can be 65535 apart.
double draw_scale(int span_px, int lo, int hi) {
  int extent = hi - lo;
  if (extent == 0) extent = 1;
  return static_cast<double>(span_px) / extent;
}

}  // namespace

void minmax() {
  float lox = vx[0], hix = vx[0], loy = vy[0], hiy = vy[0];
  for (int j = 1; j < ncity; j++) {
    if (vx[j] < lox) lox = vx[j];
    if (vx[j] > hix) hix = vx[j];
    if (vy[j] < loy) loy = vy[j];
    if (vy[j] > hiy) hiy = vy[j];
  }
  xmin = draw_trunc(lox);
  xmax = draw_trunc(hix);
  ymin = draw_trunc(loy);
  ymax = draw_trunc(hiy);
  xf = draw_scale(maxx - 40, xmin, xmax);
  yf = draw_scale(maxy - 40, ymin, ymax);
}

int vdx(float v) { return iround((v - xmin) * xf) + 20; }

int vdy(float v) { return (maxy - 20) - iround((v - ymin) * yf); }

namespace {

void draw_box(int x, int y) { rectangle(x - 1, y - 1, x + 1, y + 1); }

}  // namespace

void newdxy(int chosencid) {
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, BLACK);
  for (int j = 0; j < ncity; j++) {
    if (!mapped[j]) continue;
    if (j == lastchosen)
      fillellipse(lastdx[j], lastdy[j], 3, 3);
    else
      draw_box(lastdx[j], lastdy[j]);
  }
  setcolor(WHITE);
  setfillstyle(SOLID_FILL, YELLOW);
  minmax();
  gfx_marks_clear();
  for (int j = 0; j < ncity; j++) {
    if (!mapped[j]) continue;
    dx[j] = lastdx[j] = static_cast<int16_t>(vdx(vx[j]));
    dy[j] = lastdy[j] = static_cast<int16_t>(vdy(vy[j]));
    // The marks let the terminal show each city as one glyph.
    if (j == chosencid) {
      setcolor(YELLOW);
      fillellipse(dx[j], dy[j], 3, 3);
      setcolor(WHITE);
      gfx_mark(dx[j], dy[j], 3, YELLOW, 1);
    } else {
      draw_box(dx[j], dy[j]);
      gfx_mark(dx[j], dy[j], 1, WHITE, 0);
    }
  }
  lastchosen = static_cast<int16_t>(chosencid);
}
