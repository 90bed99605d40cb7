// draw.cpp: lines, the current position, rectangles, filled ellipses and
// flood fill on the screen model.  Coordinates are viewport-relative and
// every pixel goes through the clip test, so nothing lands off the screen.
//
// Exported functions:
//   line(x1, y1, x2, y2): Bresenham, both end points drawn, drawing colour;
//     the current position does not move.
//   moveto(x, y), lineto(x, y), getx(), gety(): the current position;
//     lineto draws from it and moves it to the end point.
//   rectangle(l, t, r, b): the outline.
//   fillellipse(x, y, xr, yr): the inside in the fill style, the rim in the
//     drawing colour; negative radii count as their size.
//   floodfill(x, y, border): fills, in the fill style, the 4-connected
//     region around (x, y) of pixels that are not the border colour, bounded
//     by the clip rectangle as well; nothing when the seed is outside it or
//     is itself the border colour.  Iterative, with a stack on the heap.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gfx_sys.h"

namespace {

// Endpoints this far off the screen are first cut back to a margin around
// it, so a wild coordinate costs no long walk through invisible pixels.
constexpr long long FAR = 1 << 16;

int clip_far(double *x1, double *y1, double *x2, double *y2) {
  const double lo = -4, hx = canvas.width + 4, hy = canvas.height + 4;
  double t0 = 0, t1 = 1, ddx = *x2 - *x1, ddy = *y2 - *y1;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {*x1 - lo, hx - *x1, *y1 - lo, hy - *y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return 0;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = t > t0 ? t : t0;
    else
      t1 = t < t1 ? t : t1;
  }
  if (t0 > t1) return 0;
  double ax = *x1 + t0 * ddx, ay = *y1 + t0 * ddy;
  *x2 = *x1 + t1 * ddx;
  *y2 = *y1 + t1 * ddy;
  *x1 = ax;
  *y1 = ay;
  return 1;
}

}  // namespace

void canvas_line(long long x1, long long y1, long long x2, long long y2, int color) {
  if (canvas_unseen) return;
  if (std::llabs(x1) > FAR || std::llabs(y1) > FAR || std::llabs(x2) > FAR ||
      std::llabs(y2) > FAR) {
    double a = static_cast<double>(x1), b = static_cast<double>(y1), c = static_cast<double>(x2),
           d = static_cast<double>(y2);
    if (!clip_far(&a, &b, &c, &d)) return;
    x1 = std::llround(a), y1 = std::llround(b);
    x2 = std::llround(c), y2 = std::llround(d);
  }
  int px = static_cast<int>(x1), py = static_cast<int>(y1), ex = static_cast<int>(x2),
      ey = static_cast<int>(y2);
  int ddx = std::abs(ex - px), ddy = -std::abs(ey - py);
  int sx = px < ex ? 1 : -1, sy = py < ey ? 1 : -1;
  int err = ddx + ddy;
  for (;;) {
    canvas_plot(px, py, color);
    if (px == ex && py == ey) break;
    int e2 = 2 * err;
    if (e2 >= ddy) err += ddy, px += sx;
    if (e2 <= ddx) err += ddx, py += sy;
  }
}

void line(int x1, int y1, int x2, int y2) {
  const long long ox = canvas.vp.left, oy = canvas.vp.top;
  canvas_line(ox + x1, oy + y1, ox + x2, oy + y2, canvas.color);
  canvas_touched();
}

void moveto(int x, int y) {
  canvas.cpx = x;
  canvas.cpy = y;
}

void lineto(int x, int y) {
  const long long ox = canvas.vp.left, oy = canvas.vp.top;
  canvas_line(ox + canvas.cpx, oy + canvas.cpy, ox + x, oy + y, canvas.color);
  moveto(x, y);
  canvas_touched();
}

int getx() { return canvas.cpx; }
int gety() { return canvas.cpy; }

void rectangle(int left, int top, int right, int bottom) {
  const long long ox = canvas.vp.left, oy = canvas.vp.top;
  const int c = canvas.color;
  canvas_line(ox + left, oy + top, ox + right, oy + top, c);
  canvas_line(ox + right, oy + top, ox + right, oy + bottom, c);
  canvas_line(ox + right, oy + bottom, ox + left, oy + bottom, c);
  canvas_line(ox + left, oy + bottom, ox + left, oy + top, c);
  canvas_touched();
}

namespace {

// Half the width of the ellipse's row dy, or -1 past its top and bottom.
long halfwidth(long dy, long xr, long yr) {
  if (dy < -yr || dy > yr) return -1;
  if (yr == 0) return xr;
  double f = static_cast<double>(dy) / static_cast<double>(yr);
  return static_cast<long>(std::floor(static_cast<double>(xr) * std::sqrt(1 - f * f) + 0.5));
}

}  // namespace

void fillellipse(int x, int y, int xradius, int yradius) {
  const long cx = static_cast<long>(canvas.vp.left) + x, cy = static_cast<long>(canvas.vp.top) + y;
  const long xr = std::labs(xradius), yr = std::labs(yradius);
  // Only rows and columns on the screen can show; the rest is skipped.
  long top = cy - yr < 0 ? -cy : -yr;
  long bot = cy + yr >= canvas.height ? canvas.height - 1 - cy : yr;
  for (long dy = top; dy <= bot; ++dy) {
    long hw = halfwidth(dy, xr, yr);
    long inner = std::min({hw - 1, halfwidth(dy - 1, xr, yr), halfwidth(dy + 1, xr, yr)});
    long from = std::max(-hw, -cx), to = std::min(hw, static_cast<long>(canvas.width) - 1 - cx);
    for (long dx = from; dx <= to; ++dx) {
      int px = static_cast<int>(cx + dx), py = static_cast<int>(cy + dy);
      if (std::labs(dx) <= inner)
        canvas_plotfill(px, py);
      else
        canvas_plot(px, py, canvas.color);
    }
  }
  canvas_touched();
}

void floodfill(int x, int y, int border) {
  static uint8_t seen[CANVAS_MAXH][CANVAS_MAXW];
  if (canvas_unseen) {
    canvas_touched();
    return;
  }
  const long long ax = static_cast<long long>(canvas.vp.left) + x,
                  ay = static_cast<long long>(canvas.vp.top) + y;
  border &= 15;
  if (ax >= canvas.width || ay >= canvas.height) return;
  x = static_cast<int>(ax);
  y = static_cast<int>(ay);
  if (!canvas_inclip(x, y) || canvas.pix[y][x] == border) return;
  auto open = [&](int px, int py) {
    return canvas_inclip(px, py) && !seen[py][px] && canvas.pix[py][px] != border;
  };
  for (int r = 0; r < canvas.height; ++r) std::fill(seen[r], seen[r] + canvas.width, 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int xl = sx, xr = sx;
    while (open(xl - 1, sy)) --xl;
    while (open(xr + 1, sy)) ++xr;
    // Marked before painting, so a fill colour equal to the border colour
    // never hides a pixel still to be tested.
    for (int px = xl; px <= xr; ++px) seen[sy][px] = 1;
    for (int px = xl; px <= xr; ++px) canvas_plotfill(px, sy);
    for (int ny : {sy - 1, sy + 1})
      for (int px = xl; px <= xr; ++px)
        if (open(px, ny) && (px == xl || !open(px - 1, ny))) stack.push_back({px, ny});
  }
  canvas_touched();
}
