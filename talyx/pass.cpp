// pass.cpp: the matrix choice and one pass over a matrix.
//
// Exported functions:
//   choosemat(filz, nfil): shows the nfil names numbered and asks
//     "Select tour distance matrix file: (A=all): " until the line read
//     begins with "A" (any case; result 0, every matrix) or holds a number
//     from 1 to nfil (the result).  A line read at the end of the input ends
//     the run with "Program aborted" (status 2, redlin).
//   pass(name): "\nAnalyzing %s...\n"; loads the matrix with redmat(0, 0)
//     (its errors end the run, status 2); appends the two heading lines to
//     the log ("Can't append to %s", status 2); runs the option's report
//     ("bad option", status 2); frees the city records and closes the log
//     unless report 4 closed it already.  A failed write or close of the
//     log: "Unable to write %s" (status 2).  Under /o the pass's log lines
//     then go to standard output.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "talyx.h"

int choosemat(char **filz, int nfil) {
  for (;;) {
    cord(filz, nfil, 20, 1, 1);
    printf("Select tour distance matrix file: (A=all): ");
    char line[80];
    redlin(line, sizeof line);
    for (char *c = line; *c; ++c) *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
    if (line[0] == 'A') return 0;
    long k = atol(line);
    if (k >= 1 && k <= nfil) return static_cast<int>(k);
  }
}

namespace {

void report() {
  switch (option) {
    case 1: hitlist(); break;
    case 2: cvdepth(); break;
    case 3: nrtable(); break;
    case 4: commons(); break;
    case 5: census(); break;
    default: error("bad option");
  }
}

}  // namespace

void pass(const char *name) {
  snprintf(matfil, sizeof matfil, "%s", name);
  printf("\nAnalyzing %s...\n", matfil);
  redmat(0, 0);
  txout_mark();
  logfp = fopen(logfil, "ab");
  if (!logfp) error("Can't append to %s", logfil);
  logprintf("\n%s\n", matfil);
  logprintf("%d dstmin, %d dstmax in sparse set of %d-depth neighbors\n", dstmin, dstmax, depth);
  linkmax = static_cast<int32_t>(kcity) * (kcity - 1) / 2;
  report();
  for (int k = 0; k < kcity; ++k) {
    free(citz[k]);
    citz[k] = nullptr;
  }
  if (logfp) txclose(logfp, logfil);
  logfp = nullptr;
  txout_log();
}
