// main.cpp: ENROLEX, the tour loader.  One run: switches and help, the
// banner, the .MAT and .TOR choices (a .MAT or .TOR operand is taken without
// its list; one that names no file ends the run with "%s not found"), the
// load of the set (registering it when new), the tour read from the .TOR
// file into the ring, the membership checks, the ring check and score, and
// the check-in: a tour equal to a recorded one is reported and nothing is
// written; any other is ranked and recorded.
//
// Exit statuses: 0 normal end or help; 2 every fatal error of the program and
// of the library routines it calls; 255 missing or repeated cities.
#include <cstdio>
#include <cstdlib>

#include "core.h"
#include "suite_start.h"
#include "enrolex.h"
#include "redmat.h"
#include "tsubs.h"

char torfil[FILNAMAX] = {};

int main(int argc, char **argv) {
  char swiz[SWIZSIZ];
  suite_start(&argc, argv, "enrolex", swiz);
  printf("\n");
  printf("ENROLEX (Load .TOR file) Rev 1.1 24-Dec-1991\n");
  if (!fileop(argc, argv, ".MAT", matfil, sizeof matfil)) choosemat();
  if (!fileop(argc, argv, ".TOR", torfil, sizeof torfil)) choosetor();
  redmat(0, 1);
  readtor();
  if (ckcities() > 0) exit(255);
  video = 0;
  ckedges("Error in former tour:");
  howgood();
  // The comparison and the recording are one step under the directory's
  // lock, so that a tour another run has just recorded is found as such.
  if (checkin(-1.0f)) {
    rsay("Tour %s matched former tour rank #%d exactly", torfil, oldrank + 1);
    printf("%s and %s were not modified.\n", setbin, mapbin);
  }
  return 0;
}
