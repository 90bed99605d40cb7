// txout.cpp: TALYX's text files, every write, flush and close checked, so
// that a full disk ends the run instead of leaving short or empty files
// behind a report that seems to have worked.
//
// Exported functions:
//   txprintf(f, name, fmt, ...): formats into f as dosfprintf does (CR LF
//     line ends); fatal "Unable to write %s" with name (status 2) when the
//     text cannot be written.
//   logprintf(fmt, ...): txprintf into the pass's log (logfp, logfil).
//   txclose(f, name): flushes and closes f; the same fatal report when
//     either fails or an earlier write to f failed unseen.
#include <cstdarg>
#include <cstdio>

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

void logprintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  txvprintf(logfp, logfil, fmt, ap);
  va_end(ap);
}

void txclose(FILE *f, const char *name) {
  bool ok = fflush(f) == 0 && !ferror(f);
  if (fclose(f) != 0) ok = false;
  if (!ok) error("Unable to write %s", name);
}
