// main.cpp: pairly, the common-links report after TALYX's report 4.
//
// Exported functions:
//   main(argc, argv): "/h", "/?", "-h" or "--help" shows PAIRLY.DOC and ends
//     with status 0.  Otherwise reads TALYX.TMP (never changing it), appends
//     the report to TALYX4.LOG, prints one summary line and ends with status
//     0.  Fatal (status 2, through error): the messages of readtmp, and
//     "pairly: can't append to TALYX4.LOG".
#include <cstdio>

#include "core.h"
#include "suite_start.h"
#include "pairly.h"

int main(int argc, char **argv) {
  char swiz[SWIZSIZ];
  suite_start(&argc, argv, "pairly", swiz);
  readtmp("TALYX.TMP");
  landscape();
  FILE *f = fopen("TALYX4.LOG", "ab");
  if (!f) error("pairly: can't append to TALYX4.LOG");
  report(f);
  if (fclose(f) != 0) error("pairly: can't append to TALYX4.LOG");
  summary();
  return 0;
}
