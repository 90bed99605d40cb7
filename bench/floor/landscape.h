/* landscape.h: the common-links report pairly appends to TALYX4.LOG and its
 * console line, from the pair counts and the lengths by rank (1-based). */
#ifndef LANDSCAPE_H
#define LANDSCAPE_H

#include <math.h>

#include "floor.h"

typedef struct {
  int ntour;
  long npair;
  long len[91];
  int com[91][91];
} pairs;

typedef struct {
  double mean, sd, bmean, r;
  int cmin, cmax, mini, minj, maxi, maxj, bmin, bmax, rok;
} land_t;

static void landscape(const pairs *p, land_t *l) {
  double sum = 0, sq = 0;
  l->cmin = 1 << 30;
  l->cmax = -1;
  for (int i = 1; i < p->ntour; ++i)
    for (int j = i + 1; j <= p->ntour; ++j) {
      int c = p->com[i][j];
      sum += c;
      sq += (double)c * c;
      if (c < l->cmin) l->cmin = c, l->mini = i, l->minj = j;
      if (c > l->cmax) l->cmax = c, l->maxi = i, l->maxj = j;
    }
  l->mean = sum / p->npair;
  double var = p->npair > 1 ? (sq - sum * sum / p->npair) / (p->npair - 1) : 0.0;
  l->sd = var > 0 ? sqrt(var) : 0.0;
  int n = p->ntour - 1;
  double sx = 0, sy = 0;
  l->bmin = 1 << 30;
  l->bmax = -1;
  for (int r = 2; r <= p->ntour; ++r) {
    int c = p->com[1][r];
    sx += p->len[r];
    sy += c;
    if (c < l->bmin) l->bmin = c;
    if (c > l->bmax) l->bmax = c;
  }
  l->bmean = sy / n;
  double mx = sx / n, my = sy / n, sxy = 0, sxx = 0, syy = 0;
  for (int r = 2; r <= p->ntour; ++r) {
    double dx = p->len[r] - mx, dy = p->com[1][r] - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  l->rok = n >= 3 && sxx > 0 && syy > 0;
  l->r = l->rok ? sxy / sqrt(sxx * syy) : 0.0;
}

static int place(long v, long lo, long hi, int cells) {
  if (hi <= lo) return 0;
  return (int)(((v - lo) * (cells - 1) * 2 + (hi - lo)) / (2 * (hi - lo)));
}

static void plotrow(buf *b, long label, const int *cells) {
  char line[51];
  int end = 0;
  for (int x = 0; x < 50; ++x) {
    int n = cells[x];
    line[x] = n == 0 ? ' ' : n == 1 ? '*' : n <= 9 ? (char)('0' + n) : '#';
    if (n) end = x + 1;
  }
  line[end] = 0;
  bprintf(b, "%9ld |%s\r\n", label, line);
}

/* the fixture has more than 10 tours and lengths that vary */
static void landreport(buf *b, const pairs *p, const land_t *l) {
  bprintf(b, "\r\npairly: common links of %d former tours, %ld pairs, from TALYX.TMP\r\n", p->ntour,
          p->npair);
  bstr(b, "rank    length  excess%  common with rank 1\r\n");
  for (int r = 1; r <= p->ntour; ++r) {
    bint(b, r, 4);
    bint(b, p->len[r], 10);
    bprintf(b, "  %7.2f", 100.0 * (p->len[r] - p->len[1]) / p->len[1]);
    if (r == 1)
      bstr(b, "        -\r\n");
    else {
      bint(b, p->com[1][r], 9);
      bstr(b, "\r\n");
    }
  }
  bprintf(b,
          "Common links, all %ld pairs: mean %.2f, s.d. %.2f, min %d (%d-%d), max %d (%d-%d)\r\n",
          p->npair, l->mean, l->sd, l->cmin, l->mini, l->minj, l->cmax, l->maxi, l->maxj);
  bprintf(b, "Common links with rank 1, ranks 2-%d: mean %.2f, min %d, max %d\r\n", p->ntour,
          l->bmean, l->bmin, l->bmax);
  const char *v = l->r <= -0.5  ? "shorter tours share more links with the best: a big valley"
                  : l->r >= 0.5 ? "longer tours share more links with the best: no big valley"
                                : "length and links shared with the best are hardly related";
  bprintf(b, "Correlation of length with common links with rank 1: r = %.3f\r\n  (%s)\r\n", l->r,
          v);
  bstr(b, "Length (down) against common links with rank 1 (across):\r\n");
  int cells[10][50] = {{0}};
  long lmin = p->len[2], lmax = p->len[2];
  for (int r = 2; r <= p->ntour; ++r) {
    if (p->len[r] < lmin) lmin = p->len[r];
    if (p->len[r] > lmax) lmax = p->len[r];
  }
  for (int r = 2; r <= p->ntour; ++r)
    ++cells[place(p->len[r], lmin, lmax, 10)][place(p->com[1][r], l->bmin, l->bmax, 50)];
  for (int y = 0; y < 10; ++y) plotrow(b, lmin + ((lmax - lmin) * y * 2 + 9) / 18, cells[y]);
  bstr(b, "          +--------------------------------------------------\r\n");
  bprintf(b, "%9s  %-*d%d\r\n", "", 49, l->bmin, l->bmax);
}

static void landline(buf *b, const pairs *p, const land_t *l) {
  bprintf(b, "pairly: %d tours, common links %d-%d, mean %.2f, r = %.3f; see TALYX4.LOG\n",
          p->ntour, l->cmin, l->cmax, l->mean, l->r);
}

#endif
