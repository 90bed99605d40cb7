/* talyx4.c: the floor of TALYX /4 with pairly: the set, the registry block
 * and the former tours read whole, common links of every pair by the tours'
 * neighbour tables, TALYX.TMP, the log and the transcript, pairly's report
 * made in the same process. */
#include "landscape.h"

static mat m;
static block b;
static pairs p;
static int16_t tour[90][402];
static int16_t nb[90][400][2];

int main(void) {
  readmat("BENCH400.MAT", &m);
  readblock(&b);
  long len;
  const unsigned char *maps = (const unsigned char *)slurp("TOURMAP.BIN", &len);
  int n = m.n, nt = b.nmaps;
  for (int t = 0; t < nt; ++t) {
    const unsigned char *r = maps + 804L * b.mapid[t];
    for (int k = 0; k < n; ++k) tour[t][k] = (int16_t)g16(r + 2 * k);
    for (int k = 0; k < n; ++k) {
      int c = tour[t][k];
      nb[t][c][0] = tour[t][k ? k - 1 : n - 1];
      nb[t][c][1] = tour[t][k + 1 < n ? k + 1 : 0];
    }
  }
  buf tr = {0}, tmp = {0}, log = {0};
  bstr(&tr, talyx_head);
  talyx_pick(&tr, "BENCH400.MAT");
  bprintf(&tr, "\n%d cities, %d former maps\n", n, nt);
  bprintf(&tr, "Min dist %d, max dist %d, in sparse %d-depth neighborhoods\n", m.dmin, m.dmax, m.k);
  bprintf(&log, "\r\nBENCH400.MAT\r\n%d dstmin, %d dstmax in sparse set of %d-depth neighbors\r\n",
          m.dmin, m.dmax, m.k);
  bprintf(&tr, "Comparing %d pairs of %d tour maps for common links\n", nt * (nt - 1) / 2, nt);
  for (int i = 0; i + 1 < nt; ++i)
    for (int j = i + 1; j < nt; ++j) {
      int c = 0;
      for (int k = 0; k < n; ++k) {
        int a = tour[i][k], z = tour[i][k + 1 < n ? k + 1 : 0];
        c += (nb[j][a][0] == z) | (nb[j][a][1] == z);
      }
      bint(&tr, i + 1, 3);
      bstr(&tr, "-");
      bint(&tr, j + 1, 0);
      bstr(&tr,
           j + 1 < 10 ? "       " : "    "); /* the tab and the blank, as the transcript has them */
      bint(&tr, c, 3);
      bstr(&tr, " comlinks\n");
      bint(&tmp, i + 1, 0);
      bstr(&tmp, " ");
      bint(&tmp, j + 1, 0);
      bstr(&tmp, " ");
      bint(&tmp, c, 0);
      bstr(&tmp, " ");
      bint(&tmp, b.len[i], 0);
      bstr(&tmp, " ");
      bint(&tmp, b.len[j], 0);
      bstr(&tmp, "\r\n");
      p.com[i + 1][j + 1] = c;
    }
  p.ntour = nt;
  p.npair = nt * (nt - 1) / 2;
  for (int r = 0; r < nt; ++r) p.len[r + 1] = b.len[r];
  bfile("TALYX.TMP", &tmp, 0);
  land_t l;
  landscape(&p, &l);
  landreport(&log, &p, &l);
  bfile("TALYX4.LOG", &log, 0);
  landline(&tr, &p, &l);
  bstr(&tr, "\nSee TALYX4.LOG\n");
  bwrite(1, &tr);
  return 0;
}
