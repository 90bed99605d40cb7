/* floor.h: what the floor programs share: a file read whole, an output
 * buffer written with one write, whole numbers written by hand, the .MAT
 * text parsed in place, and a registry block of TOURSET.BIN.  Each floor is
 * the least a C program does to write the bytes its suite program writes on
 * the benchmark's fixture; it checks nothing the fixture does not need. */
#ifndef FLOOR_H
#define FLOOR_H

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static inline char *slurp(const char *path, long *len) {
  int fd = open(path, O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) exit(2);
  char *p = malloc((size_t)st.st_size + 1);
  long got = 0;
  while (got < st.st_size) {
    ssize_t n = read(fd, p + got, (size_t)(st.st_size - got));
    if (n <= 0) exit(2);
    got += n;
  }
  p[got] = 0;
  close(fd);
  *len = got;
  return p;
}

typedef struct {
  char *p;
  long n, cap;
} buf;

static inline void bput(buf *b, const char *s, long n) {
  if (b->n + n > b->cap) {
    b->cap = 2 * (b->n + n) + 4096;
    b->p = realloc(b->p, (size_t)b->cap);
  }
  memcpy(b->p + b->n, s, (size_t)n);
  b->n += n;
}
static inline void bstr(buf *b, const char *s) { bput(b, s, (long)strlen(s)); }

/* v right-aligned in at least w columns */
static inline void bint(buf *b, long v, int w) {
  char t[24];
  int k = 24;
  int neg = v < 0;
  unsigned long u = neg ? 0ul - (unsigned long)v : (unsigned long)v;
  do t[--k] = (char)('0' + u % 10);
  while (u /= 10);
  if (neg) t[--k] = '-';
  while (24 - k < w) t[--k] = ' ';
  bput(b, t + k, 24 - k);
}

static inline void bprintf(buf *b, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
#include <stdarg.h>
static inline void bprintf(buf *b, const char *fmt, ...) {
  char t[512];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(t, sizeof t, fmt, ap);
  va_end(ap);
  bput(b, t, n);
}

static inline void bwrite(int fd, const buf *b) {
  long at = 0;
  while (at < b->n) {
    ssize_t n = write(fd, b->p + at, (size_t)(b->n - at));
    if (n <= 0) exit(2);
    at += n;
  }
}

/* Written over in place and cut to length: a file truncated to nothing
 * and written again is flushed by ext4 when it is closed. */
static inline void bfile(const char *path, const buf *b, int append) {
  int fd = open(path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), 0644);
  if (fd < 0) exit(2);
  bwrite(fd, b);
  if (!append && ftruncate(fd, b->n) != 0) exit(2);
  close(fd);
}

/* ---- .MAT ---- */
enum { MAXC = 400, MAXK = 32 };
typedef struct {
  int n, k, dmin, dmax;
  int16_t id[MAXC][MAXK]; /* 0-based */
  int16_t d[MAXC][MAXK];
} mat;

static inline long num(const char **s) {
  const char *p = *s;
  while (*p == ' ' || *p == '\r' || *p == '\n') ++p;
  long v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  *s = p;
  return v;
}

static inline void nextline(const char **s) {
  const char *p = strchr(*s, '\n');
  *s = p ? p + 1 : *s + strlen(*s);
}

static inline void readmat(const char *path, mat *m) {
  long len;
  const char *s = slurp(path, &len);
  m->n = (int)num(&s);
  while (*s && (*s < '0' || *s > '9')) ++s;
  m->k = (int)num(&s);
  nextline(&s);
  m->dmin = 1 << 30;
  m->dmax = -1;
  for (int c = 0; c < m->n; ++c) {
    nextline(&s); /* City n */
    for (int j = 0; j < m->k; ++j) {
      m->id[c][j] = (int16_t)(num(&s) - 1);
      int d = (int)num(&s);
      m->d[c][j] = (int16_t)d;
      if (d < m->dmin) m->dmin = d;
      if (d > m->dmax) m->dmax = d;
    }
    nextline(&s);
  }
}

/* ---- TOURSET.BIN: the first block ---- */
typedef struct {
  int ncity, nmaps;
  int32_t len[90];
  int16_t hit[90], mapid[90];
} block;

static inline int g16(const unsigned char *p) { return (int16_t)(p[0] | p[1] << 8); }
static inline int32_t g32(const unsigned char *p) {
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                   (uint32_t)p[3] << 24);
}

static inline void readblock(block *b) {
  long len;
  const unsigned char *s = (const unsigned char *)slurp("TOURSET.BIN", &len);
  const unsigned char *k = s + 10;
  b->ncity = g16(k);
  b->nmaps = g16(k + 20);
  for (int r = 0; r < b->nmaps; ++r) {
    b->len[r] = g32(k + 24 + 8 * r);
    b->hit[r] = (int16_t)g16(k + 28 + 8 * r);
    b->mapid[r] = (int16_t)g16(k + 30 + 8 * r);
  }
}

/* The transcript's start for TALYX: the TEMP note, the list, the choice. */
static const char talyx_head[] =
    "Note: SET TEMP=D:\\TEMP not found in AUTOEXEC.BAT.\n"
    "      Local directory will be used instead of RAM for temporary files\n";

static inline void talyx_pick(buf *t, const char *name) {
  static const char rule[] = "\xe2\x94\x80"; /* U+2500 */
  for (int i = 0; i < 79; ++i) bstr(t, rule);
  bprintf(t, "\n 1) %-16s\n", name);
  for (int i = 0; i < 79; ++i) bstr(t, rule);
  bprintf(t, "\nSelect tour distance matrix file: (A=all): 1\n\nAnalyzing %s...\n", name);
}

#endif
