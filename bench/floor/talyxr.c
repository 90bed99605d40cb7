/* talyxr.c: the floor of TALYX /1, /2, /3 and /5 (the report as the
 * argument) on BENCH400.MAT with its former tours: the transcript and the
 * log; /5 also LINKHIST.BIN and LINKS.SRT, the used links listed from the
 * counts in sorted order without a sort. */
#include <math.h>

#include "floor.h"

static mat m;
static block b;
static int16_t table[MAXC * MAXC];

static int bytext(const void *x, const void *y) {
  char a[8], b[8];
  snprintf(a, sizeof a, "%d", *(const int *)x);
  snprintf(b, sizeof b, "%d", *(const int *)y);
  return strcmp(a, b);
}

static int down(const void *x, const void *y) {
  long a = *(const long *)x, b = *(const long *)y;
  return a < b ? 1 : a > b ? -1 : 0;
}

static void hits(buf *log) {
  bprintf(log, "%d former tour maps and hits:\r\n", b.nmaps);
  bstr(log, " n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist\r\n");
  bstr(log, "-------------  -------------  -------------  -------------  -------------\r\n");
  int rows = (b.nmaps + 4) / 5;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 5; ++c) {
      int e = r + c * rows;
      if (e >= b.nmaps) break;
      bint(log, e + 1, 2);
      bint(log, b.hit[e], 3);
      bint(log, b.len[e], 8);
      if (c < 4 && e + rows < b.nmaps) bstr(log, "  ");
    }
    bstr(log, "\r\n");
  }
}

static void cv(buf *log) {
  bstr(log,
       "\r\nCoefficient of variation by depth\r\nDepth ndist      mean     s.d.    c.v.\r\n"
       "----- ----- --------- -------- -------\r\n");
  for (int k = 1; k <= m.k; ++k) {
    long n = (long)m.n * k;
    double sum = 0, dev = 0;
    for (int c = 0; c < m.n; ++c)
      for (int i = 0; i < k; ++i) sum += m.d[c][i];
    double mean = sum / n;
    for (int c = 0; c < m.n; ++c)
      for (int i = 0; i < k; ++i) dev += (mean - m.d[c][i]) * (mean - m.d[c][i]);
    double sd = sqrt(dev / (n - 1));
    bprintf(log, "%5d %5ld %9.0f %8.3f %7.3f\r\n", k, n, mean, sd, sd / mean);
  }
}

static void nr(buf *log) {
  int bucket[20] = {0};
  for (int c = 0; c < m.n; ++c)
    for (int i = 0; i < m.k; ++i) {
      int q = (20 * m.d[c][i] - 1) / m.dmax;
      ++bucket[q < 0 ? 0 : q > 19 ? 19 : q];
    }
  bprintf(log, "N(r) vs r, where r is normalized to dstmax = %d\r\n", m.dmax);
  bprintf(log, "and N is normalized to kcity = %d * %d neighbors each\r\n", m.n, m.k);
  bstr(log, "   %r     N  Nsum    %N\r\n----- ----- ----- -----\r\n");
  long nsum = 0;
  for (int q = 0; q < 20; ++q) {
    nsum += bucket[q];
    bprintf(log, "%5d %5d %5ld %5.1f\r\n", 5 * (q + 1), bucket[q], nsum,
            100.0 * nsum / ((double)m.n * m.k));
  }
}

static void census(buf *tr) {
  long len;
  const unsigned char *maps = (const unsigned char *)slurp("TOURMAP.BIN", &len);
  int n = m.n;
  bprintf(tr, "Identifying %ld links used in %d maps\n", (long)b.nmaps * n, b.nmaps);
  for (int t = 0; t < b.nmaps; ++t) {
    const unsigned char *r = maps + 804L * b.mapid[t];
    for (int p = 0; p < n; ++p) {
      int a1 = g16(r + 2 * p), a2 = g16(r + 2 * (p + 1 < n ? p + 1 : 0));
      ++table[a1 < a2 ? a1 * n + a2 : a2 * n + a1];
    }
    bstr(tr, "Map ");
    bint(tr, t + 1, 3);
    bstr(tr, " of ");
    bint(tr, b.nmaps, 0);
    bstr(tr, "\n");
  }
  bstr(tr, "Extracting links used\n");
  buf h = {0};
  for (long k = 0; k < (long)n * n; ++k) {
    unsigned char le[2] = {(unsigned char)table[k], (unsigned char)(table[k] >> 8)};
    bput(&h, (const char *)le, 2);
  }
  bfile("LINKHIST.BIN", &h, 0);
  /* LINKS.SRT holds the lines "%3d %3d-%d" in descending byte order: by
   * count, then first city (both fixed width), then the second city's
   * digits as text */
  int lexrank[MAXC + 1];
  int order[MAXC];
  for (int i = 0; i < n; ++i) order[i] = i + 1;
  qsort(order, (size_t)n, sizeof order[0], bytext);
  for (int i = 0; i < n; ++i) lexrank[order[i]] = i;
  long used = 0;
  static long key[MAXC * MAXC / 2];
  for (int a = 0; a + 1 < n; ++a)
    for (int z = a + 1; z < n; ++z) {
      int c = table[a * n + z];
      if (c) key[used++] = ((long)c << 40) | ((long)a << 20) | ((long)lexrank[z + 1] << 9) | z;
    }
  qsort(key, (size_t)used, sizeof key[0], down);
  buf srt = {0};
  for (long k = 0; k < used; ++k) {
    bint(&srt, key[k] >> 40, 3);
    bint(&srt, ((key[k] >> 20) & 0xfffff) + 1, 4);
    bstr(&srt, "-");
    bint(&srt, (key[k] & 511) + 1, 0);
    bstr(&srt, "\r\n");
  }
  bfile("LINKS.SRT", &srt, 0);
  bprintf(tr, "%ld of %ld (%.2f%%) possible links were used in %d maps\n", used,
          (long)n * (n - 1) / 2, 100.0 * used / ((long)n * (n - 1) / 2), b.nmaps);
}

int main(int argc, char **argv) {
  int opt = argc > 1 ? atoi(argv[1]) : 1;
  readmat("BENCH400.MAT", &m);
  readblock(&b);
  buf tr = {0}, log = {0};
  bstr(&tr, talyx_head);
  talyx_pick(&tr, "BENCH400.MAT");
  bprintf(&tr, "\n%d cities, %d former maps\n", m.n, b.nmaps);
  bprintf(&tr, "Min dist %d, max dist %d, in sparse %d-depth neighborhoods\n", m.dmin, m.dmax, m.k);
  bprintf(&log, "\r\nBENCH400.MAT\r\n%d dstmin, %d dstmax in sparse set of %d-depth neighbors\r\n",
          m.dmin, m.dmax, m.k);
  if (opt == 1) hits(&log);
  if (opt == 2) cv(&log);
  if (opt == 3) nr(&log);
  if (opt == 5) census(&tr);
  char name[16];
  snprintf(name, sizeof name, "TALYX%d.LOG", opt);
  bfile(name, &log, 0);
  bprintf(&tr, "\nSee %s\n", opt == 5 ? "LINKS.SRT" : name);
  bwrite(1, &tr);
  return 0;
}
