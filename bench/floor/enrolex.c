/* enrolex.c: the floor of `enrolex RING400.MAT RING400.TOR` (or the two
 * names given): the set and
 * the tour read whole, the tour's length from the lists, and the check-in
 * under one exclusive lock of the directory: a tour equal to a recorded one
 * of the same length is left alone, a new one ranked after the recorded
 * tours of equal length, its record appended, then the header words, then
 * the block, each synced. */
#include <sys/file.h>

#include "floor.h"

static mat m;
static int tour[MAXC];

static long linklen(int a, int b) {
  for (int j = 0; j < m.k; ++j)
    if (m.id[a][j] == b) return m.d[a][j];
  for (int j = 0; j < m.k; ++j)
    if (m.id[b][j] == a) return m.d[b][j];
  exit(2);
}

static void put16(unsigned char *p, int v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
}

static void put32(unsigned char *p, long v) {
  put16(p, (int)(v & 0xffff));
  put16(p + 2, (int)((v >> 16) & 0xffff));
}

static int same(const unsigned char *rec, int n) {
  int fwd = 1, back = 1;
  for (int j = 0; j < n; ++j) {
    fwd &= g16(rec + 2 * j) == tour[j];
    back &= g16(rec + 2 * j) == tour[(n - j) % n];
  }
  return fwd | back;
}

int main(int argc, char **argv) {
  const char *matname = argc > 2 ? argv[1] : "RING400.MAT";
  readmat(matname, &m);
  long len;
  const char *s = slurp(argc > 2 ? argv[2] : "RING400.TOR", &len);
  s = strstr(s, "---");
  nextline(&s);
  int n = m.n;
  for (int j = 0; j < n; ++j) {
    num(&s);
    tour[j] = (int)num(&s) - 1;
    nextline(&s);
  }
  int at0 = 0; /* the record starts at city 0 */
  while (tour[at0] != 0) ++at0;
  int rot[MAXC];
  for (int j = 0; j < n; ++j) rot[j] = tour[(at0 + j) % n];
  memcpy(tour, rot, sizeof(int) * (size_t)n);
  long total = 0;
  for (int j = 0; j < n; ++j) total += linklen(tour[j], tour[(j + 1) % n]);

  int dir = open(".", O_RDONLY | O_DIRECTORY);
  flock(dir, LOCK_EX);
  int set = open("TOURSET.BIN", O_RDWR), map = open("TOURMAP.BIN", O_RDWR);
  unsigned char head[4], blk[24 + 8 * 90];
  pread(set, head, 4, 0);
  pread(set, blk, 24, 10);
  int nmaps = g16(blk + 20), ntourmap = g16(head + 2);
  pread(set, blk + 24, 8 * (size_t)nmaps, 34);
  int rank = 0;
  for (int r = 0; r < nmaps; ++r) {
    long d = g32(blk + 24 + 8 * r);
    if (d == total) {
      unsigned char rec[804];
      pread(map, rec, sizeof rec, 804L * g16(blk + 30 + 8 * r));
      if (same(rec, n)) return 0;
    }
    if (d <= total) rank = r + 1;
  }
  unsigned char rec[804] = {0};
  for (int j = 0; j < n; ++j) put16(rec + 2 * j, tour[j]);
  pwrite(map, rec, sizeof rec, 804L * ntourmap);
  fdatasync(map);
  put16(head + 2, ntourmap + 1);
  pwrite(set, head, 4, 0);
  fdatasync(set);
  memmove(blk + 24 + 8 * (rank + 1), blk + 24 + 8 * rank, 8 * (size_t)(nmaps - rank));
  put32(blk + 24 + 8 * rank, total);
  put16(blk + 28 + 8 * rank, 1);
  put16(blk + 30 + 8 * rank, ntourmap);
  put16(blk + 20, nmaps + 1);
  pwrite(set, blk, 24 + 8 * (size_t)(nmaps + 1), 10);
  fdatasync(set);
  close(map);
  close(set);
  close(dir);

  buf tr = {0};
  bstr(&tr, "\nENROLEX (Load .TOR file) Rev 1.1 24-Dec-1991\n");
  bprintf(&tr, "\n%d cities, %d former maps\n", n, nmaps);
  bprintf(&tr, "Min dist %d, max dist %d, in sparse %d-depth neighborhoods\n", m.dmin, m.dmax, m.k);
  if (rank == 0)
    bprintf(&tr, " %s, Rank 1, New Best Dist %ld\n", matname, total);
  else
    bprintf(&tr, " %s, Rank %d, Dist %ld\n", matname, rank + 1, total);
  bwrite(1, &tr);
  return 0;
}
