// tourio.cpp: checked file access for the tour history's logs (the history's own writes go through
// pairfile.cpp).  A log line that is only half written is worse than none, so every write and close
// is checked and a failure ends the program.
//
// Exported functions:
//   tio_printf(f, who, name, fmt, ...)  formatted text; a failed write is
//                                  errorg "%s: write to %s failed" (who, name).
//   tio_close(f, who, name)        close; a failed close (lost buffered data)
//                                  is errorg "%s: closing %s failed".
// The records themselves are read with the codec of tourmap.h.
// All fatal exits have status 2.
#include <cstdarg>
#include <cstdio>

#include "core.h"
#include "tsubs.h"

void tio_printf(FILE *f, const char *who, const char *name, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = vfprintf(f, fmt, ap);
  va_end(ap);
  if (r < 0) errorg("%s: write to %s failed", who, name);
}

void tio_close(FILE *f, const char *who, const char *name) {
  if (fclose(f) != 0) errorg("%s: closing %s failed", who, name);
}
