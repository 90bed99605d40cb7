// drawtour.cpp: the current tour and its cities on the graphics screen, for
// programs that build and improve tours while the user watches.  Every
// operation that draws does nothing while video is 0.
//
// Exported functions:
//   drawtour(edgecolor, fillcolor): erases the 5 x 5 city marks and the tour
//     drawn last (the ids kept in mapped), then draws the ring from
//     firstcity in edgecolor; in a trip set the links through the stargate
//     (distance 0) are left out, so the tour shows as an open path.  A link
//     whose dist is negative or disagrees with span is reported as
//     "drawtour distance error: cx->dist %d", appended to the tour log and
//     shown through message with wait, and drawn anyway (from where the pen
//     stood, in edgecolor); a tour log that cannot be opened is passed
//     over.  fillcolor -1 labels every city from
//     the City lines of the .MAT file (no labels when it cannot be opened;
//     a City line naming no city of the set is passed over); any other
//     non-zero value fills the outside of a closed tour with wide dots.
//     Ends with drawrect.
//   drawsubtour(): the partial tour of nlink links from prime in red; a
//     closed tour (nlink equal to ncity) marks prime in yellow and says
//     "tour complete".
//   link(c1, c2, color): one link; nothing for a link through a trip set's
//     stargate.  A missing city or an id outside 0..ncity-1 ends the program
//     after "link error: bad cids -- Press key to exit" (exit status 1).
//   drawrect(): every real city as a white 3 x 3 square.
//   stamp(cx, color): one city's 3 x 3 square; on a monochrome screen red
//     is drawn as black, and red is the colour afterwards.
//   bigstamp(cx, color): one city's 3 x 3 and 5 x 5 squares.
//   update(nswap, tmethod, drag, gain): after an improvement step, scores
//     the ring (howgood), sets *gain to predist - totdist and shows the tour,
//     or without a graphics screen prints "%s, drag %3d, ntry %3d, %3d
//     swaps, %6ld gain, %6ld totdist\n" with the method's name (tmeth; "?"
//     for a method number outside 0..5).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "gfx.h"
#include "tsubsgfx.h"

namespace {

void draw_square(int cid, int half) {
  rectangle(dx[cid] - half, dy[cid] - half, dx[cid] + half, dy[cid] + half);
}

bool draw_isgate(const citytype *c) { return trip && stargate && c == stargate; }

// The tour log takes DOS line ends, as every text file of the suite.
void draw_logline(const char *text) {
  FILE *f = fopen(tourlog, "ab");
  if (!f) return;
  fprintf(f, "%s\r\n", text);
  fclose(f);
}

// The message line moves the pen and changes the colour; both are put back
// so that the tour goes on from where it was.
void draw_checklink(citytype *c) {
  if (c->dist >= 0 && span(c, c->to) == c->dist) return;
  char text[60];
  snprintf(text, sizeof text, "drawtour distance error: cx->dist %d", c->dist);
  draw_logline(text);
  int color = getcolor();
  message(text, msgwait);
  setcolor(color);
  moveto(dx[c->cid], dy[c->cid]);
}

void draw_erase() {
  setcolor(0);
  for (int j = 0; j < ncity; ++j) draw_square(j, 2);
  if (ntour <= 0) return;
  // mapped doubles as a marker table and a record image elsewhere, so an id
  // it holds is only trusted inside the city slots
  auto ok = [](int id) { return id >= 0 && id < CITYSLOTS; };
  if (ok(mapped[ncity - 1])) moveto(dx[mapped[ncity - 1]], dy[mapped[ncity - 1]]);
  for (int j = 0; j < kcity; ++j)
    if (ok(mapped[j])) lineto(dx[mapped[j]], dy[mapped[j]]);
}

void draw_ring(int edgecolor) {
  setcolor(edgecolor);
  citytype *c = firstcity;
  moveto(dx[c->cid], dy[c->cid]);
  for (int j = 0; j < kcity && c->to; ++j) {
    mapped[j] = c->cid;
    draw_checklink(c);
    int d = c->dist;
    c = c->to;
    if (trip && d == 0)
      moveto(dx[c->cid], dy[c->cid]);
    else
      lineto(dx[c->cid], dy[c->cid]);
  }
}

// One City line: "City" and then the number and the label, split at line
// ends, semicolons, commas and blanks.
void draw_label(char *text) {
  char *num = strtok(text, "\r\n;, ");
  if (!num) return;
  int n = atoi(num);
  if (n < 1 || n > ncity) return;
  char *label = strtok(nullptr, "\r\n;, ");
  outtextxy(dx[n - 1] + 2, dy[n - 1], label ? label : num);
}

void draw_labels() {
  FILE *f = fopen(matfil, "r");
  if (!f) return;
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  bool linestart = true;  // a piece of a longer line is no City line
  while (fgets(buf, 200, f)) {
    bool whole = strchr(buf, '\n') != nullptr;
    if (linestart && strncmp(buf, "City", 4) == 0) draw_label(buf + 4);
    linestart = whole;
  }
  fclose(f);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

}  // namespace

void drawtour(int edgecolor, int fillcolor) {
  if (!video || !firstcity) return;
  draw_erase();
  draw_ring(edgecolor);
  if (fillcolor == -1) {
    draw_labels();
  } else if (!trip && fillcolor != 0) {
    setfillstyle(WIDE_DOT_FILL, fillcolor);
    floodfill(maxx - 2, maxy - 11, edgecolor);
  }
  drawrect();
}

void drawsubtour() {
  if (!video) return;
  if (nlink == 0) {
    cleardevice();
    drawrect();
  }
  citytype *c = prime;
  for (int j = 0; j < nlink && c && c->to; ++j) {
    if (trip && c->to == stargate) {
      c = stargate->to;
    } else {
      link(c, c->to, 4);
      c = c->to;
    }
  }
  if (nlink == ncity) {
    stamp(prime, 14);
    message("tour complete", msgwait);
  }
}

void link(citytype *c1, citytype *c2, int color) {
  if (!video || draw_isgate(c1) || draw_isgate(c2)) return;
  if (!c1 || !c2 || c1->cid < 0 || c1->cid >= ncity || c2->cid < 0 || c2->cid >= ncity) {
    message("link error: bad cids -- Press key to exit", 1);
    graceful(1);
  }
  moveto(dx[c1->cid], dy[c1->cid]);
  setcolor(color);
  lineto(dx[c2->cid], dy[c2->cid]);
}

void drawrect() {
  if (!video) return;
  setcolor(15);
  for (int j = 0; j < ncity; ++j) draw_square(j, 1);
}

void stamp(citytype *cx, int color) {
  if (!video || !cx || draw_isgate(cx)) return;
  if (vidpac.mono && color == 4) {
    setcolor(0);
    draw_square(cx->cid, 1);
    setcolor(4);
  } else {
    setcolor(color);
    draw_square(cx->cid, 1);
  }
}

void bigstamp(citytype *cx, int color) {
  if (!video || !cx || draw_isgate(cx)) return;
  setcolor(color);
  draw_square(cx->cid, 1);
  draw_square(cx->cid, 2);
}

void update(int nswap, int tmethod, float drag, long *gain) {
  ++npass;
  howgood();
  *gain = predist - totdist;
  if (video) {
    drawtour(4, 0);
    return;
  }
  const char *name = tmethod >= 0 && tmethod < 6 ? tmeth[tmethod] : "?";
  printf("%s, drag %3d, ntry %3d, %3d swaps, %6ld gain, %6ld totdist\n", name,
         iround(drag * 1000.0), npass, nswap, *gain, static_cast<long>(totdist));
}
