// hitlist.cpp: report 1, the distances and hits of the former tours.
//
// Exported functions:
//   hitlist(): reads the registry block of matfil straight from TOURSET.BIN,
//     under the directory's shared lock,
//     and appends "%d former tour maps and hits:\n", the two heading lines and
//     the entries in five columns, down the columns.  No block of that name:
//     nothing is appended.  Fatal (status 2): "Can't open %s" when the file
//     cannot be opened; "Can't read %d former tours of %s from %s" when the
//     block claims more than 90 entries or its entries end early.
#include <cstdio>
#include <cstring>

#include "core.h"
#include "talyx.h"

namespace {

// The block of matfil: header into t and entries into ents; 0 when none.  A
// registry too short for its words or for a block header holds none.
int findblock(FILE *f, toursettype *t, maptype *ents) {
  ts_reader r = ts_filereader(f);
  unsigned char words[TSWORDSIZ];
  if (!r.read(f, 0, words, sizeof words)) return 0;
  get_tswords(words, &ntourset, &ntourmap);
  int s;
  if (ts_find(r, ntourset, matfil, &s, t) != TS_OK) return 0;
  int n = t->nmaps;
  if (n > MAXMAPS || (n > 0 && ts_index(r, s, n, ents) != TS_OK))
    error("Can't read %d former tours of %s from %s", n, matfil, setbin);
  return 1;
}

void hitrows(const maptype *ents, int n) {
  int rows = (n + 4) / 5;
  for (int r = 0; r < rows; ++r) {
    char line[160] = "";
    for (int c = 0; c < 5; ++c) {
      int e = r + c * rows;
      if (e >= n) break;
      // An entry wider than its 15-character slot runs into the next slot,
      // whose entry then starts at its own place over the excess.
      snprintf(line + 15 * c, sizeof line - static_cast<size_t>(15 * c),
               c < 4 ? "%2d %2d %7ld  " : "%2d %2d %7ld", e + 1, ents[e].nhit,
               static_cast<long>(ents[e].totdist));
    }
    logprintf("%s\n", line);
  }
}

}  // namespace

void hitlist() {
  toursettype t;
  maptype ents[MAXMAPS];
  pair_lock(0);
  FILE *f = fopen(setbin, "rb");
  if (!f) error("Can't open %s", setbin);
  int found = findblock(f, &t, ents);
  fclose(f);
  pair_unlock();
  if (!found) return;
  int n = t.nmaps > 0 ? t.nmaps : 0;
  logprintf("%d former tour maps and hits:\n", t.nmaps);
  logprintf(" n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist\n");
  logprintf("-------------  -------------  -------------  -------------  -------------\n");
  hitrows(ents, n);
}
