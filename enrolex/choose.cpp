// choose.cpp: the choice of the tour file (the matrix's is the library's
// matchoice).
//
// Exported functions:
//   choosetor()  lists the *.TOR files and asks "Select appropriate .TOR tour
//                solution file:" (redint, default 1) until the number is in
//                range, even for a single file.  The name goes to torfil.
//                None: error "No *.TOR tour solution files found" (status 2).
#include <cstdio>
#include <cstdlib>

#include "core.h"
#include "enrolex.h"

namespace {

void ch_take(char *dst, size_t size, char **filz, int n, int pick) {
  snprintf(dst, size, "%s", filz[pick - 1]);
  for (int i = 0; i < n; ++i) free(filz[i]);
}

}  // namespace

void choosetor() {
  char *filz[FILMAX];
  int n = flist4("*.TOR", filz, FILMAX);
  if (n == 0) error("No *.TOR tour solution files found");
  int pick;
  for (;;) {
    cord(filz, n, 20, 1, 1);
    printf("Select appropriate .TOR tour solution file:");
    pick = redint(1);
    if (pick >= 1 && pick <= n) break;
  }
  ch_take(torfil, sizeof torfil, filz, n, pick);
}
