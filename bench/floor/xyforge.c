/* xyforge.c: the floor of `xyforge /b BENCH400.MAT`: the set read whole,
 * the triangle survey, the placement one city at a time (the same steps and
 * single-precision figures as the mapper, nothing drawn), the shift of the
 * accepted map, BENCH400.VXY and the transcript. */
#include <math.h>

#include "floor.h"

enum { NTRI = 50, NGOT = 15, KEEPBEST = 10 };

typedef struct {
  float eratio, xcep, ycep;
} tri;

static mat m;
static int n, depth;
static int16_t mapped[MAXC], denz[MAXC], clusrad[MAXC];
static float vx[MAXC], vy[MAXC];
static int nmapped, cx, ngot, nset;
static int gotz[NGOT];
static tri tris[NTRI];
static tri *triz[NTRI];
static float score;

static int span(int a, int b) {
  for (int k = 0; k < depth; ++k)
    if (m.id[a][k] == b) return m.d[a][k];
  return -1;
}

static float tritest(float d12, float d23, float d31, float *base, float *sides) {
  *base = d12;
  if (d23 > *base) *base = d23;
  if (d31 > *base) *base = d31;
  if (*base == d12)
    *sides = d23 + d31;
  else if (*base == d23)
    *sides = d12 + d31;
  else
    *sides = d12 + d23;
  return *sides == 0 ? 0 : *base / *sides;
}

static float pdist(float x1, float y1, float x2, float y2) {
  double ddx = x2 - x1, ddy = y2 - y1;
  return (float)sqrt(ddx * ddx + ddy * ddy);
}

/* where two circles meet, every figure kept in single precision */
static int xcir2(float x1, float y1, float r1, float x2, float y2, float r2, float *s1, float *s2,
                 float *s3, float *s4) {
  *s1 = *s2 = *s3 = *s4 = 0;
  if (r1 < 0 || r2 < 0) return 0;
  double X1 = x1, Y1 = y1, R1 = r1, X2 = x2, Y2 = y2, R2 = r2;
  float k1 = (float)(2 * (X2 - X1)), k2 = (float)(2 * (Y2 - Y1));
  float k3 = (float)(R1 * R1 - R2 * R2 - X1 * X1 + X2 * X2 - Y1 * Y1 + Y2 * Y2);
  if (k1 == 0 && k2 == 0) return 0;
  float d;
  if (x1 == x2) {
    float y = (float)((double)k3 / k2), b = (float)(-2 * X1);
    float c = (float)((y - Y1) * (y - Y1) + X1 * X1 - R1 * R1);
    d = (float)((double)b * b - 4.0 * c);
    if (d < 0) return 0;
    double root = sqrt((double)d);
    *s1 = (float)((-b + root) / 2);
    *s2 = y;
    *s3 = (float)((-b - root) / 2);
    *s4 = y;
  } else if (k2 == 0) {
    float x = (float)((double)k3 / k1), b = (float)(-2 * Y1);
    float c = (float)((x - X1) * (x - X1) + Y1 * Y1 - R1 * R1);
    d = (float)((double)b * b - 4.0 * c);
    if (d < 0) return 0;
    double root = sqrt((double)d);
    *s1 = x;
    *s2 = (float)((-b + root) / 2);
    *s3 = x;
    *s4 = (float)((-b - root) / 2);
  } else {
    double K1 = k1, K2 = k2, K3 = k3;
    float a = (float)(K1 * K1 + K2 * K2);
    float b = (float)(2 * (Y1 * K1 * K2 - X1 * K2 * K2 - K1 * K3));
    float c = (float)(K2 * K2 * X1 * X1 + K3 * K3 - 2 * Y1 * K2 * K3 + K2 * K2 * Y1 * Y1 -
                      K2 * K2 * R1 * R1);
    d = (float)((double)b * b - 4.0 * a * c);
    if (d < 0) return 0;
    double root = sqrt((double)d);
    float xa = (float)((-b + root) / (2.0 * a)), ya = (float)((K3 - K1 * xa) / K2);
    float xb = (float)((-b - root) / (2.0 * a)), yb = (float)((K3 - K1 * xb) / K2);
    *s1 = xa;
    *s2 = ya;
    *s3 = xb;
    *s4 = yb;
  }
  return d == 0 ? 1 : 2;
}

static void upden(int c) {
  mapped[c] = 1;
  ++nmapped;
  for (int k = 0; k < depth; ++k) ++denz[m.id[c][k]];
}

static int trisort(const void *a, const void *b) {
  float ea = (*(tri *const *)a)->eratio, eb = (*(tri *const *)b)->eratio;
  if (ea < eb) return -1;
  if (ea > eb) return 1;
  if (ea == eb) return 0;
  return isnan(ea) - isnan(eb);
}

/* the error over the placed pairs, summed in the same order as the mapper */
static void getscore(void) {
  float truesum = 0, errsum = 0;
  for (int j = 0; j < n; ++j) {
    if (!mapped[j]) continue;
    for (int k = 0; k < depth; ++k) {
      int c = m.id[j][k];
      if (!mapped[c]) continue;
      float truerad = m.d[j][k], radius = pdist(vx[j], vy[j], vx[c], vy[c]);
      truesum += truerad;
      errsum += fabsf(radius - truerad);
    }
  }
  score = truesum != 0 ? 100 * errsum / truesum : 0;
}

static int lists(int a, int b) {
  for (int k = 0; k < depth; ++k)
    if (m.id[a][k] == b) return 1;
  return 0;
}

static void first3(void) {
  for (int j = 0; j < n; ++j) clusrad[j] = m.d[j][depth - 1];
  int first = 0, least = 32767;
  for (int j = 0; j < n; ++j)
    if (clusrad[j] < least) least = clusrad[j], first = j;
  upden(first);
  int c2 = m.id[first][0], d12 = span(first, c2);
  vx[c2] = (float)d12;
  upden(c2);
  for (int k = 1; k < depth; ++k) {
    int c3 = m.id[first][k];
    if (c3 == first || c3 == c2 || !lists(c2, c3)) continue;
    int d31 = span(first, c3), d23 = span(c2, c3);
    float base, sides, s1, s2, s3, s4;
    if (!(tritest(d12, d23, d31, &base, &sides) < 0.99)) continue;
    if (xcir2(0, 0, d31, d12, 0, d23, &s1, &s2, &s3, &s4) != 2) continue;
    vx[c3] = s1;
    vy[c3] = s2;
    upden(c3);
    return;
  }
  exit(2);
}

static int choose(void) {
  int most = 0;
  for (int j = 0; j < n; ++j)
    if (!mapped[j] && denz[j] > most) most = denz[j];
  ngot = 0;
  for (int j = 0; j < n && ngot < NGOT; ++j)
    if (!mapped[j] && denz[j] == most) gotz[ngot++] = j;
  if (ngot == 0) exit(2);
  int pick = gotz[0];
  for (int i = 1; i < ngot; ++i)
    if (clusrad[gotz[i]] < clusrad[pick]) pick = gotz[i];
  return pick;
}

static int referee(int j, int k, float p1x, float p1y, float p2x, float p2y, float *px, float *py) {
  for (int i = 0; i < ngot; ++i) {
    if (i == j || i == k) continue;
    int c3 = gotz[i];
    float roda = pdist(p1x, p1y, vx[c3], vy[c3]), rodb = pdist(p2x, p2y, vx[c3], vy[c3]);
    if (fabsf(roda - rodb) < 1) continue;
    float dref = (float)span(cx, c3);
    int first = fabsf(roda - dref) < fabsf(rodb - dref);
    *px = first ? p1x : p2x;
    *py = first ? p1y : p2y;
    return 1;
  }
  return 0;
}

static int pair(int j, int k, tri *t) {
  int c1 = gotz[j], c2 = gotz[k];
  int d23 = span(c1, c2);
  if (d23 < 0) return 0;
  int d12 = span(cx, c1), d31 = span(cx, c2);
  float s1, s2, s3, s4, px, py, base, sides;
  if (xcir2(vx[c1], vy[c1], d12, vx[c2], vy[c2], d31, &s1, &s2, &s3, &s4) != 2) return 0;
  if (pdist(s1, s2, s3, s4) < d23 / 10.0f) return 0;
  if (!referee(j, k, s1, s2, s3, s4, &px, &py)) return 0;
  t->eratio = tritest(d12, d23, d31, &base, &sides);
  t->xcep = px;
  t->ycep = py;
  return 1;
}

static int step(buf *tr, int c) {
  cx = c;
  ngot = 0;
  for (int k = 0; k < depth && ngot < NGOT; ++k)
    if (mapped[m.id[c][k]]) gotz[ngot++] = m.id[c][k];
  nset = 0;
  for (int j = 0; j < ngot; ++j)
    for (int k = j + 1; k < ngot; ++k) {
      if (!pair(j, k, triz[nset])) continue;
      if (++nset == NTRI) {
        qsort(triz, NTRI, sizeof *triz, trisort);
        nset = KEEPBEST;
      }
    }
  if (nset == 0) {
    bstr(tr, "Blocked!  Skipping ahead to try next city.\n");
    --denz[c];
    return 0;
  }
  qsort(triz, (size_t)nset, sizeof *triz, trisort);
  int limit = nset < KEEPBEST ? nset : KEEPBEST, taken = 0;
  float sumx = 0, sumy = 0;
  for (int i = 0; i < limit; ++i) {
    if (taken >= 3 && triz[i]->eratio > 0.9) break;
    sumx += triz[i]->xcep;
    sumy += triz[i]->ycep;
    ++taken;
  }
  vx[c] = sumx / taken;
  vy[c] = sumy / taken;
  upden(c);
  getscore();
  bprintf(tr, "City %d, %d of %d, %.3f%% Success\n", c + 1, nmapped, n, (double)(100 - score));
  return 1;
}

static int16_t trunc16(float v) {
  if (!(v > -32768.0f)) return v != v ? 0 : -32768;
  if (v >= 32767.0f) return 32767;
  return (int16_t)v;
}

int main(void) {
  readmat("BENCH400.MAT", &m);
  n = m.n;
  depth = m.k;
  for (int i = 0; i < NTRI; ++i) triz[i] = &tris[i];
  buf tr = {0};
  bstr(&tr, "\nXYFORGE Rev 1.1 22-Dec-1991\n");
  block b;
  readblock(&b);
  bprintf(&tr, "\n%d cities, %d former maps\n", n, b.nmaps);
  bprintf(&tr, "Min dist %d, max dist %d, in sparse %d-depth neighborhoods\n", m.dmin, m.dmax,
          depth);
  float basesum = 0, sidesum = 0, peak = 0;
  for (int j = 0; j < n; ++j)
    for (int k = 0; k + 1 < depth; ++k) {
      float d23 = (float)span(m.id[j][k], m.id[j][k + 1]);
      if (d23 < 0) continue;
      float base, sides, e = tritest(m.d[j][k], d23, m.d[j][k + 1], &base, &sides);
      if (sides == 0) continue;
      if (e > peak) peak = e;
      basesum += base;
      sidesum += sides;
    }
  bprintf(&tr, "\nComputing triangle inequalities\n%.3f Average Triangle Ratio, %.3f Peak Ratio\n",
          (double)(sidesum == 0 ? 0.0f : basesum / sidesum), (double)peak);
  bprintf(&tr, "\nAn xy map will be constructed now for the %d cities.\n", n);
  first3();
  while (nmapped < n) step(&tr, choose());
  float lox = vx[0], loy = vy[0];
  for (int j = 1; j < n; ++j) {
    if (vx[j] < lox) lox = vx[j];
    if (vy[j] < loy) loy = vy[j];
  }
  int16_t xmin = trunc16(lox), ymin = trunc16(loy);
  buf v = {0};
  bprintf(&v,
          "BENCH400.VXY - Virtual XY coordinates for %d cities.  See also BENCH400.MAT\r\n---\r\n",
          n);
  for (int j = 0; j < n; ++j) {
    vx[j] -= (xmin - 0.5);
    vy[j] -= (ymin - 0.5);
    bprintf(&v, "%3d %7.0f %7.0f\r\n", j + 1, (double)vx[j], (double)vy[j]);
  }
  bfile("BENCH400.VXY", &v, 0);
  /* the file's Success: the score over the coordinates as written (whole
   * units, "%.0f" rounds half to even as rint does), the map's in brackets
   * when the two differ as printed */
  char map[16], file[16];
  snprintf(map, sizeof map, "%.3f", (double)(100 - score));
  for (int j = 0; j < n; ++j) {
    vx[j] = (float)rint((double)vx[j]);
    vy[j] = (float)rint((double)vy[j]);
  }
  getscore();
  snprintf(file, sizeof file, "%.3f", (double)(100 - score));
  if (strcmp(map, file) == 0)
    bprintf(&tr, "BENCH400.VXY written: %d cities, %s%% Success\n", n, file);
  else
    bprintf(&tr, "BENCH400.VXY written: %d cities, %s%% Success (map %s%%)\n", n, file, map);
  bwrite(1, &tr);
  return 0;
}
