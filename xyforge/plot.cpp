// plot.cpp: the mapper's last two phases: the titled map captured into a
// printer file, and the starbursts that show each neighbour pair's error.
//
// Exported functions:
//   plotphase(): asks "Create a plotfile ? [N] "; only a lower-case "y"
//     makes the plot: the title "%s, %d Cities, %.3f ATR, %.3f%% Success by
//     XYFORGE" (coordinate file, cities, Average Triangle Ratio, success)
//     is centred on the bottom line, cut to the screen's width when it is
//     wider, and the whole screen goes through capp at 100 dpi into the
//     file getprid names (mode 0, key wait at the end).  The capture's
//     errors and a key pressed during it end the program (capp).  With
//     CAP00 to CAP99 all taken, "No free capture file name CAP00..CAP99"
//     and its pause on the message line instead, and no capture.
//   burstphase(): redraws the map and asks "Starbursts ? [N] "; anything
//     but a lower-case "y" ends the program with status 1.  Then, city after
//     random city, "City %d" and a ray to each kept neighbour in colours
//     cycling 1..15, until a key ends the program with status 1; keys a
//     script leaves unread count once its input has ended, and Ctrl-C
//     counts as any key (status 1).  Never returns.
//   ray(c1, c2, rank, color, color2): from city c1 towards its neighbour
//     c2 (slot rank of c1's list): the matrix distance in color, then on to
//     c2's mark in color2 (yellow in the bursts: the map's error for the
//     pair); then every city's mark again, so crossed marks stay visible.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capp.h"
#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "xyforge.h"

using namespace xyforge;

namespace {

float vx1, vy1, vx2, vy2;  // the pair ray is drawing

// One key; an extended key is one key, its scan code read with it.
int plot_key() {
  int key = getch();
  if (key == 0) getch();
  return key;
}

// Centred on the assumption that every letter is as wide as "A", as in the
// fixed-width font; a title wider than the screen loses its end.
void plot_title(char *title) {
  int wa = textwidth("A");
  int len = static_cast<int>(strlen(title));
  while (len > 0 && len * wa > maxx + 1) title[--len] = '\0';
  int x = (maxx - len * wa) / 2;
  erase(0, maxy - 10, maxx, maxy);
  setcolor(15);
  outtextxy(x, maxy - 10, title);
  gfx_echo_line(title);
}

}  // namespace

void plotphase() {
  message("Create a plotfile ? [N] ", 0);
  if (plot_key() != 'y') return;
  getscore();
  char title[FILNAMAX + 100];
  snprintf(title, sizeof title, "%s, %d Cities, %.3f ATR, %.3f%% Success by XYFORGE", vxyfil,
           static_cast<int>(ncity), static_cast<double>(atr()), static_cast<double>(100 - score));
  plot_title(title);
  char capfil[16];
  int prid = getprid(capfil);
  if (!capfil[0]) {  // CAP00 to CAP99 are all taken: none is replaced
    message("No free capture file name CAP00..CAP99", 1);
    return;
  }
  int32_t pixels = 0;
  capp(capfil, prid, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
}

void ray(int c1, int c2, int rank, int color, int color2) {
  vx1 = vx[c1];
  vy1 = vy[c1];
  vx2 = vx[c2];
  vy2 = vy[c2];
  rtopol(vx1, vy1, vx2, vy2, &radius, &ang);
  truerad = diz[c1][rank];
  float px = static_cast<float>(vx1 + cos(ang) * truerad),
        py = static_cast<float>(vy1 + sin(ang) * truerad);
  setcolor(color);
  moveto(dx[c1], dy[c1]);
  lineto(vdx(px), vdy(py));
  setcolor(color2);
  lineto(dx[c2], dy[c2]);
  setcolor(15);
  for (int j = 0; j < ncity; ++j) rectangle(dx[j] - 1, dy[j] - 1, dx[j] + 1, dy[j] + 1);
}

namespace {

citytype *plot_city(int id) {
  for (int j = 0; j < ncity; ++j)
    if (citz[j] && citz[j]->cid == id) return citz[j];
  return citz[id];
}

void plot_burst(citytype *c, int color, int color2) {
  for (int k = 0; k < depth; ++k)
    if (c->nz[k]) ray(c->cid, c->nz[k]->cid, k, color, color2);
}

// Ctrl-C comes as the signal while the bursts draw (no key wait is open);
// there it ends the run as any other key does.
void burst_onintr(int) { graceful(1); }

}  // namespace

void burstphase() {
  cleardevice();
  newdxy(-1);
  message("Starbursts ? [N] ", 0);
  if (plot_key() != 'y') graceful(1);
  signal(SIGINT, burst_onintr);
  irand(-1, 0);
  char text[20];
  for (int n = 0;; n = (n + 1) % 15) {
    citytype *c = plot_city(irand(0, ncity - 1));
    snprintf(text, sizeof text, "City %d", c->cid + 1);
    message(text, 0);
    plot_burst(c, n + 1, 14);
    if (kbhit_last()) {  // nothing reads a key after the bursts
      plot_key();
      graceful(1);
      exit(1);
    }
    plot_burst(c, 0, 0);
  }
}
