// txout.cpp: TALYX's text files, every write, flush and close checked, so
// that a full disk ends the run instead of leaving short or empty files
// behind a report that seems to have worked.
//
// Exported functions:
//   txprintf(f, name, fmt, ...): formats into f as dosfprintf does (CR LF
//     line ends); fatal "Unable to write %s" with name (status 2) when the
//     text cannot be written.
//   txwrite(f, name, text, len): the bytes as they are, with the same fatal
//     report.
//   logprintf(fmt, ...): txprintf into the pass's log (logfp, logfil).
//   txclose(f, name): flushes and closes f; the same fatal report when
//     either fails or an earlier write to f failed unseen.
//   txcreate(name): name opened for writing, made when missing and not
//     emptied (null when it cannot be); txfinish(f, name) cuts it to what
//     was written and closes it as txclose does.  A file emptied and written
//     again is flushed by the file system when it is closed; one written
//     over in place is not.
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "core.h"
#include "talyx.h"

namespace {

__attribute__((format(printf, 3, 0))) void txvprintf(FILE *f, const char *name, const char *fmt,
                                                     va_list ap) {
  if (vdosfprintf(f, fmt, ap) < 0) error("Unable to write %s", name);
}

}  // namespace

void txprintf(FILE *f, const char *name, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  txvprintf(f, name, fmt, ap);
  va_end(ap);
}

void txwrite(FILE *f, const char *name, const char *text, size_t len) {
  if (fwrite(text, 1, len, f) != len) error("Unable to write %s", name);
}

void logprintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  txvprintf(logfp, logfil, fmt, ap);
  va_end(ap);
}

FILE *txcreate(const char *name) {
  int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE *f = fdopen(fd, "wb");
  if (!f) close(fd);
  return f;
}

void txfinish(FILE *f, const char *name) {
  long end = ftell(f);
  if (end < 0 || fflush(f) != 0 || ftruncate(fileno(f), end) != 0) {
    fclose(f);
    error("Unable to write %s", name);
  }
  txclose(f, name);
}

void txclose(FILE *f, const char *name) {
  bool ok = fflush(f) == 0 && !ferror(f);
  if (fclose(f) != 0) ok = false;
  if (!ok) error("Unable to write %s", name);
}
