// main.cpp: XYFORGE, the virtual-coordinate mapper.  One run, start to end:
// switches and help, the banner, the matrix choice, the load, the network
// checks and triangle survey, the coordinate file's name, a pause; then the
// placement (with /r, the refinement after it), the rotation dialogue and
// coordinate file, the plot and the starbursts, which end the program.
//
// Exported functions:
//   main(argc, argv): takes no operands; "/h", "/?", "-h" or "--help" shows
//       XYFORGE.DOC and ends with status 0.  "/r" refines the map after the
//       placement and fits the written coordinates to whole units.  Ends
//       with status 1 after the starbursts (or when they are declined), 0
//       when the user leaves at a "--More--" pause, 2 on every fatal error
//       ("Out of memory allocating triset" here, the others in the steps it
//       calls), 255 for a matrix whose lists are in neither order.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "redmat.h"
#include "xyforge.h"

int main(int argc, char **argv) {
  con_init();
  getswi(&argc, argv, buf);
  help(argv[0], buf);
  refswi = strstr(buf, "/r") != nullptr;
  for (auto &t : triz) {
    t = static_cast<tritype *>(calloc(1, sizeof(tritype)));
    if (!t) error("Out of memory allocating triset");
  }
  printf("\nXYFORGE Rev 1.1 22-Dec-1991\n");
  choosemat();
  strcpy(setbin, "TOURSET.BIN");
  strcpy(mapbin, "TOURMAP.BIN");
  toursetblk = 744;
  redmat(0, 1);
  cknetwork();
  survey();
  vxyname();
  balk();
  placeall();
  if (refswi) refmap();
  rotation();
  if (refswi) refmap_units();
  writevxy();
  plotphase();
  burstphase();
}
