// choose.cpp: the choice of the distance matrix and of the tour file.
//
// Exported functions:
//   choosemat()  lists the *.MAT files (at most 50); with one it is taken
//                ("Found only one .MAT file %s"), with more the numbered list
//                and "Select tour distance matrix .MAT file: (range 1-%d): "
//                repeat until a whole line read holds a number in range.  The
//                name goes to matfil.  None: error "No tour distance matrix
//                files *.MAT files found" (status 2).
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

void choosemat() {
  char *filz[FILMAX];
  int n = flist4("*.MAT", filz, FILMAX);
  if (n == 0) error("No tour distance matrix files *.MAT files found");
  if (n > 1 && noask) error("%d .MAT files here: name the set on the command line", n);
  long pick = 1;
  if (n == 1) {
    printf("Found only one .MAT file %s\n", filz[0]);
  } else {
    // No default here: an empty line asks again.
    for (;;) {
      cord(filz, n, 20, 1, 1);
      printf("Select tour distance matrix .MAT file: (range 1-%d): ", n);
      char line[80];
      redlin(line, sizeof line);
      pick = strtol(line, nullptr, 10);
      if (pick >= 1 && pick <= n) break;
    }
  }
  ch_take(matfil, sizeof matfil, filz, n, static_cast<int>(pick));
}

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
