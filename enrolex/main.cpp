// main.cpp: ENROLEX, the tour loader.  One run: switches and help, the
// banner, the .MAT and .TOR choices (a .MAT or .TOR operand is taken without
// its list; one that names no file ends the run with "%s not found"), the
// load of the set (registering it when new), the tour read from the .TOR
// file into the ring, the membership checks, the ring check and score, and
// the check-in: a tour equal to a recorded one is reported and nothing is
// written; any other is ranked and recorded.
//
// Switches: "/tour" or "/trip" answers a new set's question (both: "Give
// /tour or /trip, not both", status 2).  "/hit": a tour equal to a recorded
// one raises that tour's hit count ("Its hit count is now %d." instead of
// "... were not modified.").  "/b", the batch run of a solver's loop: no
// pause and no question (a new set needs /tour or /trip, the .TOR file must
// be named), a lock another program holds waited for at most
// BATCH_LOCK_WAIT seconds (TSP_LOCK_WAIT overrides), the command line
// checked first (opcheck), /tour or /trip
// against the set as registered (tripcheck), and one result line last:
//   "%s: recorded as rank %d of %d, %ld"  (the rank, the set's tours now,
//                                          the length)
//   "%s: matched rank %d"
//   "%s: not among the %d best (worst %ld)"
// each with status 0; every failure ends it with status 2.
//
// Exit statuses: 0 normal end or help; 2 every fatal error of the program and
// of the library routines it calls; 255 missing or repeated cities (2 in a
// batch run).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core.h"
#include "suite_start.h"
#include "enrolex.h"
#include "redmat.h"
#include "tsubs.h"

char torfil[FILNAMAX] = {};

namespace {

const char *const exknown = "b tour trip hit";
int batch = 0;
int hitswi = 0;

void ex_switches(const char *swiz) {
  batch = batchswi(swiz);
  hitswi = swihas(swiz, "hit");
}

// The .TOR operand as typed, for the result line: a .MAT in another folder
// turns a relative .TOR operand into a path from the starting folder.
std::string ex_typed(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    size_t n = argv[i] ? strlen(argv[i]) : 0;
    if (n > 4 && strcasecmp(argv[i] + n - 4, ".TOR") == 0) return argv[i];
  }
  return "";
}

void ex_result(const std::string &tor, int got) {
  if (got == CHECKIN_MATCHED) {
    rsay("Tour %s matched former tour rank #%d exactly", torfil, oldrank + 1);
    if (hitswi)
      printf("Its hit count is now %d.\n", mapz[oldrank]->nhit);
    else
      printf("%s and %s were not modified.\n", setbin, mapbin);
  }
  if (!batch) return;
  if (got == CHECKIN_NEW)
    printf("%s: recorded as rank %d of %d, %ld\n", tor.c_str(), oldrank + 1, nmaps,
           static_cast<long>(totdist));
  else if (got == CHECKIN_MATCHED)
    printf("%s: matched rank %d\n", tor.c_str(), oldrank + 1);
  else
    printf("%s: not among the %d best (worst %ld)\n", tor.c_str(), MAXMAPS,
           static_cast<long>(mapz[nmaps - 1]->totdist));
}

}  // namespace

int main(int argc, char **argv) {
  char swiz[SWIZSIZ];
  suite_start(&argc, argv, "enrolex", swiz, exknown);
  ex_switches(swiz);
  if (batch) opcheck(argc, argv, swiz, exknown, ".MAT .TOR");
  std::string typed = ex_typed(argc, argv);
  printf("\n");
  printf("ENROLEX (Load .TOR file) Rev 1.1 24-Dec-1991\n");
  if (!fileop(argc, argv, ".MAT", matfil, sizeof matfil)) matchoice();
  if (!fileop(argc, argv, ".TOR", torfil, sizeof torfil)) {
    if (batch) error("A batch run needs NAME.TOR on the command line");
    choosetor();
    typed = torfil;
  }
  redmat(0, 1);
  if (batch) tripcheck();
  readtor();
  if (ckcities() > 0) exit(batch ? 2 : 255);
  video = 0;
  ckedges("Error in former tour:");
  howgood();
  // The comparison and the recording are one step under the directory's
  // lock, so that a tour another run has just recorded is found as such.
  ex_result(typed, checkin(-1.0f, hitswi));
  return 0;
}
