// tourio.cpp: checked file access for the tour history's records and its
// logs (the history's own writes go through pairfile.cpp).  A log line
// that is only half written is worse than none, so every write and close is
// checked and a failure ends the program.
//
// Exported functions:
//   tio_printf(f, who, name, fmt, ...)  formatted text; a failed write is
//                                  errorg "%s: write to %s failed" (who, name).
//   tio_close(f, who, name)        close; a failed close (lost buffered data)
//                                  is errorg "%s: closing %s failed".
//   tio_readrec(f, mapid, rec)     reads TOURMAP.BIN record mapid into
//                                  rec[0..401]; 1 when the whole record lies
//                                  in the file, 0 otherwise (never fatal).
//   tio_badid(rec)                 place of the first id of rec[0..kcity-1]
//                                  outside 0..kcity-1, or -1.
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

int tio_readrec(FILE *f, int mapid, int16_t rec[CITYSLOTS]) {
  unsigned char raw[MAPRECSIZ];
  if (mapid < 0 || fseek(f, static_cast<long>(MAPRECSIZ) * mapid, SEEK_SET) != 0) return 0;
  if (fread(raw, 1, MAPRECSIZ, f) != static_cast<size_t>(MAPRECSIZ)) return 0;
  for (int j = 0; j < CITYSLOTS; ++j) rec[j] = le_get16(raw + 2 * j);
  return 1;
}

int tio_badid(const int16_t *rec) {
  for (int j = 0; j < kcity; ++j)
    if (rec[j] < 0 || rec[j] >= kcity) return j;
  return -1;
}
