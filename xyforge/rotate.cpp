// rotate.cpp: turning the finished map, and the coordinate file.
//
// Exported functions:
//   rtopol(ox, oy, x, y, r, a)  polar form of (x, y) about (ox, oy): the
//                   distance into *r, the angle into *a in [0, 2 pi), 0 when
//                   the distance is 0; ftopol of geom.cpp does it.
//   rotation()      shows "%d Cities %.3f%% Success.  Use arrows to rotate,
//                   F1 to accept" and reads keys: Left turns the map one
//                   degree counter-clockwise, Right one degree clockwise, F1
//                   accepts; other keys change nothing; Ctrl-C ends the run
//                   through graceful(1) (status 1, no coordinate file).  A
//                   batch run has no dialogue: the map is accepted as placed.
//                   The accepted map is shifted so that its truncated minima land
//                   at 0.5 and is redrawn on a clear screen.
//   rot_turn(step)  one turn by step radians about the truncated mean of the
//                   cities; the turned map is centred on the origin.
//   filescore()     the score of the coordinates as writevxy writes them,
//                   each through its "%7.0f" and read back; vx, vy and
//                   score are left as they were.
//   writevxy()      writes vxyfil (replacing any file of that name): a header
//                   line, "---", and "%3d %7.0f %7.0f" per city, CR LF line
//                   ends.  A file that cannot be created or written ends the
//                   run through errorg with "writevxy: Cannot create %s" or
//                   "writevxy: Cannot write %s" (status 2).
#include <cmath>
#include <cstdio>
#include <string>

#include "conio.h"
#include "core.h"
#include "gfx.h"
#include "vxy.h"
#include "xyforge.h"
#include "whole.h"

using namespace xyforge;

double ang, angstep;

// The mapper's name for the common services' ftopol: one body for both.
void rtopol(float ox, float oy, float x, float y, float *r, double *a) {
  ftopol(ox, oy, x, y, r, a);
}

void rot_turn(double step) {
  float sumx = 0, sumy = 0;
  for (int j = 0; j < ncity; j++) {
    sumx += vx[j];
    sumy += vy[j];
  }
  int ox = static_cast<int>(sumx / ncity), oy = static_cast<int>(sumy / ncity);
  for (int j = 0; j < ncity; j++) {
    rtopol(static_cast<float>(ox), static_cast<float>(oy), vx[j], vy[j], &radius, &ang);
    ang += step;
    vx[j] = static_cast<float>(radius * std::cos(ang));
    vy[j] = static_cast<float>(radius * std::sin(ang));
  }
  newdxy(-1);
}

namespace {

// The keys until F1.
void rot_dialogue() {
  snprintf(buf, sizeof buf, "%d Cities %.3f%% Success.  Use arrows to rotate, F1 to accept", ncity,
           100 - score);
  message(buf, 0);
  for (;;) {
    int key = getch();
    if (key == 3) graceful(1);
    if (key != 0) continue;
    int scan = getch();
    if (scan == KEY_F1) break;
    if (scan == KEY_LEFT) rot_turn(angstep);
    if (scan == KEY_RIGHT) rot_turn(-angstep);
  }
}

}  // namespace

void rotation() {
  cleardevice();
  newdxy(-1);
  angstep = std::acos(-1.0) / 180;
  if (!batch) rot_dialogue();
  for (int j = 0; j < ncity; j++) {
    vx[j] -= (xmin - 0.5);
    vy[j] -= (ymin - 0.5);
  }
  cleardevice();
  newdxy(-1);
}

void writevxy() {
  // Never left cut: whole under its name or not there, and on disk first.
  FILE *f = whole_open(vxyfil, true);
  if (!f) {
    sysreason(vxyfil);
    errorg("writevxy: Cannot create %s", vxyfil);
  }
  vxy_set v{matfil, {}};
  for (int j = 0; j < ncity; j++) v.pts.push_back(tsp_point{vx[j], vy[j], 0});
  std::string text = vxy_text(vxyfil, v);
  fwrite(text.data(), 1, text.size(), f);
  if (whole_close(f) != 0) errorg("writevxy: Cannot write %s", vxyfil);
}

float filescore() {
  static float keepx[CITYSLOTS], keepy[CITYSLOTS];
  float kept = score;
  for (int j = 0; j < ncity; j++) {
    keepx[j] = vx[j], keepy[j] = vy[j];
    char text[64];
    snprintf(text, sizeof text, "%7.0f %7.0f", vx[j], vy[j]);
    char *end = nullptr;
    vx[j] = strtof(text, &end);
    vy[j] = strtof(end, nullptr);
  }
  getscore();
  float written = score;
  for (int j = 0; j < ncity; j++) vx[j] = keepx[j], vy[j] = keepy[j];
  score = kept;
  return written;
}
