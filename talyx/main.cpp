// main.cpp: TALYX, the tour statistics program.
//
// Exported functions:
//   main(argc, argv): the whole run.  Switches and help ("/h", "/?"), TEMP,
//     the option ("/1" to "/5", searched in that order, else the menu and
//     "Option 1-5:"), the log "TALYX%d.LOG" removed, TOURMAP.BIN opened
//     read-only for the run, the matrix choice (a .MAT operand is the one
//     matrix, without the list), one pass per chosen matrix, "\nSee %s\n".
//     Fatal: "%s not found" (TOURMAP.BIN, then TOURSET.BIN, which an empty
//     file counts as, or the operand's file), "No *.MAT files found"; all
//     end with status 2 through error.  Normal end: status 0.  With "/o"
//     the report goes to standard output as well and the console to
//     standard error (stdout.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "suite_start.h"
#include "talyx.h"

namespace {

const char *const menu[] = {
    "",
    "TALYX (Tour Statistics) Rev 1.0 29-Nov-1991",
    "TALYX Menu:",
    "  1) Print list of distances and hits for each tour map",
    "  2) Compute coefficient of variation (c.v. = sigma / mean)",
    "     for distance versus depth (1..32)",
    "  3) Compute table of N cities vs. r distance, normalized, ",
    "     and then fractal dimension v, as in N(r) = r**v",
    "  4) List number of common links between former solutions.",
    "  5) Count and order all links used among n(n-1)/2 possible links.",
    "",
};

// The first of "/1" to "/5" present in the switch text, else 0.
int swiopt(const char *swiz) {
  static const char *const swi[] = {"/1", "/2", "/3", "/4", "/5"};
  for (int k = 0; k < 5; ++k)
    if (strstr(swiz, swi[k])) return k + 1;
  return 0;
}

int askopt() {
  for (const char *line : menu) puts(line);
  int k;
  do {
    printf("Option 1-5:");
    k = redint(1);
  } while (k < 1 || k > 5);
  return k;
}

// The matrix list and choice, and one pass per chosen matrix.
void passes() {
  char *filz[MATMAX];
  int nfil = flist4("*.MAT", filz, MATMAX);
  if (nfil == 0) error("No *.MAT files found");
  int pick = choosemat(filz, nfil);
  for (int k = 0; k < nfil; ++k)
    if (pick == 0 || pick == k + 1) pass(filz[k]);
  for (int k = 0; k < nfil; ++k) free(filz[k]);
}

}  // namespace

int main(int argc, char **argv) {
  char swiz[SWIZSIZ];
  // Under /o standard output carries the report alone, so the console
  // starts on standard error.
  suite_start(&argc, argv, "talyx", swiz, "1 2 3 4 5 o", [](const char *sw) {
    if (swihas(sw, "o")) txout_start();
  });
  gettemp();
  option = static_cast<int16_t>(swiopt(swiz));
  if (!option) option = static_cast<int16_t>(askopt());
  snprintf(logfil, sizeof logfil, "TALYX%c.LOG",
           static_cast<char>('0' + option));  // option is 1 to 5
  opfolder(argc, argv);  // a set in another folder: its pair, log and outputs are there
  remove(logfil);
  // The pair is only read here: opened read-only, never created or emptied.
  mapfp = fopen(mapbin, "rb");
  if (!mapfp) error("%s not found", mapbin);
  if (pf_filesize(setbin) <= 0) error("%s not found", setbin);
  char named[FILNAMAX];
  if (fileop(argc, argv, ".MAT", named, sizeof named))
    pass(named);
  else
    passes();
  fclose(mapfp);
  mapfp = nullptr;
  printf("\nSee %s\n", option == 5 ? "LINKS.SRT" : logfil);
  return 0;
}
