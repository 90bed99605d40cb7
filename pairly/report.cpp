// report.cpp: what pairly writes.
//
// Exported functions:
//   report(f): appends the landscape report to f: a title, one row per tour
//     (rank, length, per cent above rank 1, common links with rank 1), the
//     figures of land, and the scatter plot.
//   scatter(f): a text plot of the tours of rank 2 on, length down against
//     common links with rank 1 across, in 50 columns: a row per tour for up
//     to 10 tours, else 10 rows of equal length spans (one when all lengths
//     are equal); a cell shows "*" for one tour, 2 to 9 for that many, "#"
//     for more.
//   summary(): the one console line.
#include <cstdio>
#include <cstring>

#include "core.h"
#include "pairly.h"

namespace {

void tourrows(FILE *f) {
  dosfprintf(f, "rank    length  excess%%  common with rank 1\n");
  for (int r = 1; r <= ntour; ++r) {
    char excess[16] = "      -";
    if (lenz[1] > 0)
      snprintf(excess, sizeof excess, "%7.2f", 100.0 * (lenz[r] - lenz[1]) / lenz[1]);
    if (r == 1)
      dosfprintf(f, "%4d %9ld  %s        -\n", r, static_cast<long>(lenz[r]), excess);
    else
      dosfprintf(f, "%4d %9ld  %s  %7d\n", r, static_cast<long>(lenz[r]), excess, comz[1][r]);
  }
}

const char *verdict() {
  if (land.r <= -0.5) return "shorter tours share more links with the best: a big valley";
  if (land.r >= 0.5) return "longer tours share more links with the best: no big valley";
  return "length and links shared with the best are hardly related";
}

void figures(FILE *f) {
  dosfprintf(f,
             "Common links, all %ld pairs: mean %.2f, s.d. %.2f, min %d (%d-%d), max %d (%d-%d)\n",
             static_cast<long>(npair), land.mean, land.sd, land.cmin, land.mini, land.minj,
             land.cmax, land.maxi, land.maxj);
  dosfprintf(f, "Common links with rank 1, ranks 2-%d: mean %.2f, min %d, max %d\n", ntour,
             land.bmean, land.bmin, land.bmax);
  if (land.rok)
    dosfprintf(f, "Correlation of length with common links with rank 1: r = %.3f\n  (%s)\n", land.r,
               verdict());
  else
    dosfprintf(f, "Correlation of length with common links with rank 1: not defined (%s)\n",
               ntour < 4 ? "needs 3 tours besides rank 1" : "no spread in length or links");
}

}  // namespace

void report(FILE *f) {
  dosfprintf(f, "\npairly: common links of %d former tours, %ld pairs, from TALYX.TMP\n", ntour,
             static_cast<long>(npair));
  tourrows(f);
  figures(f);
  scatter(f);
}

namespace {

constexpr int PLOTW = 50, PLOTH = 10;

int place(long v, long lo, long hi, int cells) {
  if (hi <= lo) return 0;
  return static_cast<int>(((v - lo) * (cells - 1) * 2 + (hi - lo)) / (2 * (hi - lo)));
}

void plotrow(FILE *f, long label, const int *cells) {
  char line[PLOTW + 1];
  int end = 0;
  for (int x = 0; x < PLOTW; ++x) {
    int n = cells[x];
    line[x] = n == 0 ? ' ' : n == 1 ? '*' : n <= 9 ? static_cast<char>('0' + n) : '#';
    if (n) end = x + 1;
  }
  line[end] = 0;
  dosfprintf(f, "%9ld |%s\n", label, line);
}

}  // namespace

// Few tours get a row each, labelled with its length; more share PLOTH rows
// labelled with the length at the middle of each row.
void scatter(FILE *f) {
  dosfprintf(f, "Length (down) against common links with rank 1 (across):\n");
  int cellz[PLOTH][PLOTW] = {};
  if (ntour - 1 <= PLOTH) {
    for (int r = 2; r <= ntour; ++r) {
      cellz[0][place(comz[1][r], land.bmin, land.bmax, PLOTW)] = 1;
      plotrow(f, lenz[r], cellz[0]);
      cellz[0][place(comz[1][r], land.bmin, land.bmax, PLOTW)] = 0;
    }
  } else {
    long lmin = lenz[2], lmax = lenz[2];
    for (int r = 2; r <= ntour; ++r) {
      if (lenz[r] < lmin) lmin = lenz[r];
      if (lenz[r] > lmax) lmax = lenz[r];
    }
    int rows = lmax > lmin ? PLOTH : 1;
    for (int r = 2; r <= ntour; ++r)
      ++cellz[place(lenz[r], lmin, lmax, rows)][place(comz[1][r], land.bmin, land.bmax, PLOTW)];
    for (int y = 0; y < rows; ++y)
      plotrow(f, rows > 1 ? lmin + ((lmax - lmin) * y * 2 + (rows - 1)) / (2 * (rows - 1)) : lmin,
              cellz[y]);
  }
  char rule[PLOTW + 1];
  memset(rule, '-', PLOTW);
  rule[PLOTW] = 0;
  dosfprintf(f, "%9s +%s\n", "", rule);
  dosfprintf(f, "%9s  %-*d%d\n", "", PLOTW - 1, land.bmin, land.bmax);
}

void summary() {
  char rtext[32] = "r undefined";
  if (land.rok) snprintf(rtext, sizeof rtext, "r = %.3f", land.r);
  printf("pairly: %d tours, common links %d-%d, mean %.2f, %s; see TALYX4.LOG\n", ntour, land.cmin,
         land.cmax, land.mean, rtext);
}
