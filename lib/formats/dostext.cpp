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
//   dos_slurp(path, text): the whole file, for the .MAT parser.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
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

bool dos_slurp(const char *path, dos_file *text, bool *cut) {
  if (cut) *cut = false;
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // One more than the size: a read that fills the room is not the last.
  size_t room = (fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0) + 1;
  // A file too big for memory is refused as one that cannot be opened.
  text->bytes.reset(new (std::nothrow) char[room]);
  text->size = 0;
  for (;;) {
    if (text->bytes && text->size == room) {  // the file grew while it was read
      std::unique_ptr<char[]> more(new (std::nothrow) char[2 * room]);
      if (more) memcpy(more.get(), text->bytes.get(), room);
      text->bytes = std::move(more);
      room *= 2;
    }
    if (!text->bytes) {
      close(fd);
      text->size = 0;
      errno = ENOMEM;
      return false;
    }
    ssize_t n = read(fd, text->bytes.get() + text->size, room - text->size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // a failed read ends the text, as it ends a stream's
      if (n < 0 && cut) *cut = true;
      close(fd);
      return true;
    }
    text->size += static_cast<size_t>(n);
  }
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
