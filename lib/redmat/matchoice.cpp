// matchoice.cpp: the choice of the distance matrix from the list of *.MAT
// files (at most 50), for the programs that take one set: with one file it
// is taken ("Found only one .MAT file %s"), with more the numbered list and
// "Select tour distance matrix .MAT file: (range 1-%d): " repeat until a
// whole line read holds a number in range.  The name goes to matfil.  None:
// "No tour distance matrix files *.MAT files found" (status 2).  A batch run
// (noask) cannot choose from several: it names that and ends (status 2).
#include <cstdio>
#include <cstdlib>

#include "core.h"
#include "redmat.h"

void matchoice() {
  constexpr int FILMAX = 50;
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
  snprintf(matfil, sizeof matfil, "%s", filz[pick - 1]);
  for (int i = 0; i < n; ++i) free(filz[i]);
}
