// dostext.cpp: text files as the DOS programs sharing the directory write
// and read them (dostext.h).
//
// Exported functions:
//   dosfprintf(f, fmt, ...), vdosfprintf(f, fmt, ap): format like fprintf
//     (no length limit) and write the text to f with every line feed written
//     as CR LF.  Return the bytes written, or -1 when the text cannot be
//     formatted or written.
//   dos_getc(f), dos_getline(f, line, size): the reading side: CR LF to LF,
//     1Ah ends the text.
//   dos_open(r, path), dos_fill(r), dos_close(r): the reader of dos_next, in
//     reads of up to 1 MiB.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "dostext.h"

namespace {

// The text in runs between its line feeds, each line feed as CR LF: a few
// writes to the stream per call instead of one per byte.
int dt_put(FILE *f, const char *s, int n) {
  int out = 0, run = 0;
  for (int k = 0; k <= n; ++k) {
    if (k < n && s[k] != '\n') continue;
    size_t len = static_cast<size_t>(k - run);
    if (len && fwrite(s + run, 1, len, f) != len) return -1;
    out += static_cast<int>(len);
    if (k < n) {
      if (fwrite("\r\n", 1, 2, f) != 2) return -1;
      out += 2;
    }
    run = k + 1;
  }
  return out;
}

}  // namespace

int vdosfprintf(FILE *f, const char *fmt, va_list ap) {
  char small[256];
  va_list again;
  va_copy(again, ap);
  int n = vsnprintf(small, sizeof small, fmt, ap);
  if (n < 0 || static_cast<size_t>(n) < sizeof small) {
    va_end(again);
    return n < 0 ? -1 : dt_put(f, small, n);
  }
  char *big = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
  int out = -1;
  if (big) {
    vsnprintf(big, static_cast<size_t>(n) + 1, fmt, again);
    out = dt_put(f, big, n);
    free(big);
  }
  va_end(again);
  return out;
}

int dosfprintf(FILE *f, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vdosfprintf(f, fmt, ap);
  va_end(ap);
  return n;
}

namespace {

constexpr size_t DOS_CHUNK = 1 << 20;

}  // namespace

bool dos_open(dos_reader *r, const char *path) {
  dos_close(r);
  r->fd = open(path, O_RDONLY | O_CLOEXEC);
  if (r->fd < 0) return false;
  r->buf = static_cast<char *>(malloc(DOS_CHUNK));
  if (!r->buf) {
    dos_close(r);
    return false;
  }
  r->end = false;
  return true;
}

bool dos_fill(dos_reader *r) {
  r->pos = r->len = 0;
  for (;;) {
    ssize_t n = read(r->fd, r->buf, DOS_CHUNK);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // a failed read ends the text, as it ends a stream's
      r->end = true;
      return false;
    }
    r->len = static_cast<size_t>(n);
    return true;
  }
}

void dos_close(dos_reader *r) {
  if (r->fd >= 0) close(r->fd);
  free(r->buf);
  *r = dos_reader{};
}

int dos_getc(FILE *f) {
  int ch = getc(f);
  if (ch == 0x1a) {
    ungetc(ch, f);
    return EOF;
  }
  return ch;
}

int dos_getline(FILE *f, char *line, int size) {
  int len = 0;
  while (len < size - 1) {
    int ch = dos_getc(f);
    if (ch == EOF) break;
    if (ch == '\r') {
      int next = dos_getc(f);
      if (next == '\n')
        ch = '\n';
      else if (next != EOF)
        ungetc(next, f);
    }
    line[len++] = static_cast<char>(ch);
    if (ch == '\n') break;
  }
  line[len] = '\0';
  return len;
}
