// census.cpp: report 5, the census of every link the former tours use.
//
// Exported functions:
//   linkadd(ids, i, table): counts the kcity links of tour i into the
//     kcity x kcity table, the link (a, b), a < b, at a*kcity + b.  A city id
//     outside 0 to kcity-1 fails the consistency check: "Assertion failed:
//     %s, file %s, line %d" and "Abnormal program termination" on standard
//     error, status 3; during census the table counted so far is written
//     to histfil first.  Returns -1, or the offset of a counter that was
//     already above i (it is left as found).
//   census(): opens histfil, made when missing and written over from its
//     start, cut to the table's length (the fallback to the working directory asks
//     "Continue ?"; No ends the run with status 0; a TEMP path too long for
//     histfil is reported as "RAM disk file %s: path longer than 39
//     characters" and falls back the same way), counts all former tours
//     with a progress line each, writes the table to histfil as kcity*kcity
//     little-endian counters, lists the used links to LINKS.TMP, prints the
//     summary, and sorts LINKS.TMP into LINKS.SRT, most used first.  Fatal
//     (status 2): "Not able to open %s in working directory either", "Unable
//     to write %s" (histfil, LINKS.TMP), "Something wrong -- linkcount %d over expected
//     range %d at addr %ld" and "Tour map %d of rank %d missing from %s"
//     (for both the table is written as it stands first),
//     "Something wrong -- linkcount %d over range %d", "Can't open LINKS.TMP
//     for write output".
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conio.h"
#include "core.h"
#include "numtext.h"
#include "screen.h"
#include "stats.h"
#include "talyx.h"
#include "tsubs.h"

namespace {

// The table while tours are counted into it, so that a stop on a damaged
// record leaves it in histfil as it stands, as the counters of a file would.
FILE *histfp = nullptr;
const int16_t *histtab = nullptr;
long histcells = 0;

// A file left longer by an earlier run is cut to the table's length.
bool cutto(FILE *f, long size) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return false;
  return st.st_size <= size || ftruncate(fileno(f), size) == 0;
}

// The whole table, from the start of the file, as the counters stand.
// Returns 0, 1 when out of memory, 2 when the file cannot be written.
int histwrite(FILE *f, const int16_t *table, long cells) {
  size_t bytes = static_cast<size_t>(2 * cells);
  const void *raw = table;  // a little-endian host holds the file's bytes already
  unsigned char *made = nullptr;
  if constexpr (std::endian::native != std::endian::little) {
    made = static_cast<unsigned char *>(malloc(bytes + 1));
    if (!made) return 1;
    for (long k = 0; k < cells; ++k) le_put16(made + 2 * k, table[k]);
    raw = made;
  }
  bool ok = fseek(f, 0, SEEK_SET) == 0 && fwrite(raw, 1, bytes, f) == bytes && fflush(f) == 0 &&
            cutto(f, 2 * cells);
  free(made);
  return ok ? 0 : 2;
}

}  // namespace

namespace {

[[noreturn]] void checkfail(const char *cond, const char *file, int line) {
  if (histfp) histwrite(histfp, histtab, histcells);  // the stop is reported either way
  scr_flush();
  fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", cond, file, line);
  fputs("Abnormal program termination\n", stderr);
  exit(3);
}

}  // namespace

long linkadd(const int16_t *ids, int i, int16_t *table) {
  int bad = 0;
  long off = tx_linkadd(ids, kcity, i, table, &bad);
  // The check stays in release builds: a damaged record must not index the
  // table out of bounds.  It names the failed condition as an assertion does.
  if (bad == 1) checkfail("a1 >= 0 && a1 < kcity", __FILE_NAME__, __LINE__);
  if (bad == 2) checkfail("a2 >= 0 && a2 < kcity", __FILE_NAME__, __LINE__);
  return off < 0 ? -1 : off;
}

namespace {

// The counter file opened for reading and writing, made when missing, and
// not emptied: the table is written over it from its start, so that the file
// system need not flush a file truncated and written again when it closes.
FILE *histcreate(const char *path) {
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE *f = fdopen(fd, "r+b");
  if (!f) close(fd);
  // The table goes out in one piece: a buffer would only split it in two writes.
  if (f) setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

FILE *histopen() {
  FILE *f = histwant ? nullptr : histcreate(histfil);
  if (f) return f;
  // A TEMP path too long for histfil was never tried: say so, not that it failed.
  if (histwant)
    printf("RAM disk file %s: path longer than %d characters\n", histwant, HISTMAX);
  else
    printf("Can't open RAM disk file %s\n", histfil);
  free(histwant);
  histwant = nullptr;
  strcpy(histfil, "LINKHIST.BIN");
  printf("Instead, will use local directory, but response will be much slower\n");
  printf("Continue ?");
  if (!getyn(1)) exit(0);
  f = histcreate(histfil);
  if (!f) error("Not able to open %s in working directory either", histfil);
  return f;
}

void histput(FILE *f, const int16_t *table, long cells) {
  int rc = histwrite(f, table, cells);
  if (rc == 1) error("Out of memory writing %s", histfil);
  if (rc == 2) error("Unable to write %s", histfil);
}

void countall(FILE *f, int16_t *table, long cells) {
  rdindex();
  printf("Identifying %ld links used in %d maps\n", static_cast<long>(nmaps) * kcity, nmaps);
  for (int i = 0; i < nmaps; ++i) {
    if (!tourfetch(i, mapped)) {  // as at the other stops, the counts made stay in the file
      histput(f, table, cells);
      tourmissing(i);
    }
    long bad = linkadd(mapped, i, table);
    if (bad >= 0) {
      histput(f, table, cells);
      error("Something wrong -- linkcount %d over expected range %d at addr %ld", table[bad], i,
            2 * bad);
    }
    gotoxy(1, 25);
    clreol();
    cprintf("Map %3d of %d", i + 1, nmaps);
  }
  rdend();
  gotoxy(1, 25);
  clreol();
  printf("Extracting links used\n");
}

long listlinks(const int16_t *table) {
  FILE *lt = fopen("LINKS.TMP", "wb");
  if (!lt) error("Can't open LINKS.TMP for write output");
  // The list is made in memory and written in one piece.
  setvbuf(lt, nullptr, _IONBF, 0);
  // Sized first, so that the list is never copied while it grows.
  long lines = 0;
  for (int a = 0; a + 1 < kcity; ++a)
    for (int b = a + 1; b < kcity; ++b) lines += table[static_cast<long>(a) * kcity + b] != 0;
  std::string list;
  list.reserve(static_cast<size_t>(lines) * 24);
  long used = 0;
  for (int a = 0; a + 1 < kcity; ++a)
    for (int b = a + 1; b < kcity; ++b) {
      int c = table[static_cast<long>(a) * kcity + b];
      if (c < 0 || c > nmaps) error("Something wrong -- linkcount %d over range %d", c, nmaps);
      if (c == 0) continue;
      char line[48], *p = put_intw(line, c, 3);
      p = put_intw(p, a + 1, 4);
      *p++ = '-';
      p = put_int(p, b + 1);
      memcpy(p, "\r\n", 2);
      list.append(line, static_cast<size_t>(p + 2 - line));
      ++used;
    }
  txwrite(lt, "LINKS.TMP", list.data(), list.size());
  txclose(lt, "LINKS.TMP");
  return used;
}

}  // namespace

void census() {
  FILE *f = histopen();
  long cells = static_cast<long>(kcity) * kcity;
  int16_t *table = static_cast<int16_t *>(calloc(static_cast<size_t>(cells), sizeof(int16_t)));
  if (!table) error("Out of memory counting %ld links", cells);
  histfp = f;
  histtab = table;
  histcells = cells;
  countall(f, table, cells);
  histfp = nullptr;
  histput(f, table, cells);
  long used = listlinks(table);
  double pct = tx_linkpct(used, linkmax);
  char summary[120];
  snprintf(summary, sizeof summary, "%ld of %ld (%.2f%%) possible links were used in %d maps", used,
           static_cast<long>(linkmax), pct, nmaps);
  printf("%s\n", summary);
  txout_log();  // the pass's heading lines stand before the summary
  txout_line(summary);
  txclose(f, histfil);
  free(table);
  sortlinks("LINKS.TMP", "LINKS.SRT");
  remove("LINKS.TMP");
}
