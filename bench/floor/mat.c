/* mat.c: the floor of `tspbridge mat BENCH400.tsp -k 32`: the EUC_2D
 * instance read whole, the 32 nearest of every city by selection, the
 * triangle survey's peak ratio, BENCH400.MAT and the console line. */
#include <math.h>

#include "floor.h"

enum { K = 32 };
static double x[MAXC], y[MAXC];
static int ids[MAXC][K];
static long ds[MAXC][K];

static long listed(int c2, int c3) {
  for (int s = 0; s < K; ++s)
    if (ids[c2][s] == c3) return ds[c2][s];
  return -1;
}

int main(void) {
  long len;
  const char *s = slurp("BENCH400.tsp", &len);
  s = strstr(s, "NODE_COORD_SECTION");
  nextline(&s);
  int n = 0;
  char *end;
  while (*s >= '0' && *s <= '9') {
    strtol(s, &end, 10);
    x[n] = strtod(end, &end);
    y[n] = strtod(end, &end);
    ++n;
    s = end;
    nextline(&s);
  }
  long lo = 1L << 40, hi = -1;
  for (int i = 0; i < n; ++i) {
    long d[MAXC];
    for (int j = 0; j < n; ++j) d[j] = (long)(hypot(x[i] - x[j], y[i] - y[j]) + 0.5);
    int k = 0; /* insertion into the kept list, nearest first, ties by number */
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      if (k == K && d[j] >= ds[i][K - 1]) continue;
      int at = k < K ? k++ : K - 1;
      while (at > 0 && ds[i][at - 1] > d[j]) {
        ds[i][at] = ds[i][at - 1];
        ids[i][at] = ids[i][at - 1];
        --at;
      }
      ds[i][at] = d[j];
      ids[i][at] = j;
    }
    if (ds[i][0] < lo) lo = ds[i][0];
    if (ds[i][K - 1] > hi) hi = ds[i][K - 1];
  }
  float peak = 0;
  for (int j = 0; j < n; ++j)
    for (int t = 0; t + 1 < K; ++t) {
      long d23 = listed(ids[j][t], ids[j][t + 1]);
      if (d23 < 0) continue;
      float a = (float)ds[j][t], b = (float)d23, c = (float)ds[j][t + 1];
      float base = fmaxf(a, fmaxf(b, c)), sides = a + b + c - base;
      if (sides != 0 && base / sides > peak) peak = base / sides;
    }
  buf o = {0};
  bint(&o, n, 0);
  bstr(&o, " cities, 32 neighbors\r\n");
  for (int i = 0; i < n; ++i) {
    bstr(&o, "City ");
    bint(&o, i + 1, 0);
    bstr(&o, "\r\n");
    for (int k = 0; k < K; ++k) {
      if (k % 8) bstr(&o, "  ");
      bint(&o, ids[i][k] + 1, 0);
      bstr(&o, " ");
      bint(&o, ds[i][k], 0);
      if (k % 8 == 7) bstr(&o, "\r\n");
    }
  }
  bfile("BENCH400.MAT", &o, 0);
  printf(
      "BENCH400.MAT: %d cities, 32 neighbours per city, distances %ld to %ld; XYFORGE can map it "
      "(peak triangle ratio %.3f)\n",
      n, lo, hi, (double)peak);
  return 0;
}
