// main.cpp: XYFORGE, the virtual-coordinate mapper.  One run, start to end:
// switches and help, the banner, the matrix choice, the load, the network
// checks and triangle survey, the coordinate file's name, a pause; then the
// placement (with /r, the refinement after it), the rotation dialogue and
// coordinate file, the plot and the starbursts, which end the program.
//
// Exported functions:
//   main(argc, argv): "/h", "/?", "-h" or "--help" shows XYFORGE.DOC and
//       ends with status 0; "--version" prints the version (status 0).  A
//       .MAT operand is the matrix, taken without the list ("%s not found",
//       status 2, when it names no file).  "/tour" or "/trip" answers a new
//       set's question (both: "Give /tour or /trip, not both", status 2).
//       A path is an operand, never switch text; a .MAT operand in another
//       folder runs the mapper there.
//       "/r" refines the map after the placement and fits the written
//       coordinates to whole units.  "/b", the batch run: no pause waits, a
//       new set needs "/tour" or "/trip", the map drawn headless, no
//       rotation dialogue (the map is accepted as placed, and refined first
//       with "/r"), no plot and no starbursts; after the coordinate file
//       "%s written: %d cities, %.3f%% Success" and status 0; an unknown
//       switch, an operand other than one .MAT file, or /tour or /trip that
//       disagrees with the registered set ends it with status 2, and so does
//       a question (batch: no list of files is shown).  Otherwise ends with status 1
//       after the starbursts (or when they are declined), 0 when the user
//       leaves at a "--More--" pause, 2 on every fatal error ("Out of memory
//       allocating triset" here, the others in the steps it calls), 255 for
//       a matrix whose lists are in neither order (2 in a batch run).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "gfx.h"
#include "redmat.h"
#include "suite_start.h"
#include "xyforge.h"

using namespace xyforge;

namespace {

const char *const xyknown = "b r tour trip";

// The switches beyond help, from the switch text in buf (before the file
// choice reuses buf).
void xy_switches() {
  batch = batchswi(buf);
  if (batch) {
    // The map is not looked at in a batch run: it is drawn headless, in
    // no window and not in the terminal either, and only drawn at all for
    // the pictures TSP_PNG asks for (no plot follows).
    setenv("TSP_SCREEN", "none", 1);
    const char *png = getenv("TSP_PNG");
    if (!png || !*png) gfx_unseen(1);
  }
}

// A batch run ends once the coordinate file is written.  The line gives
// the file's Success (whole units), and the shown map's after it when the
// two differ as shown.  Leaving graphics homes the text window's cursor, so
// the line is put back below the progress lines, where the cursor stood.
[[noreturn]] void xy_batchend() {
  char map[16], file[16];
  snprintf(map, sizeof map, "%.3f", static_cast<double>(100 - score));
  snprintf(file, sizeof file, "%.3f", static_cast<double>(100 - filescore()));
  int x = wherex(), y = wherey();
  graceful(0);
  gotoxy(x, y);
  if (strcmp(map, file) == 0)
    printf("%s written: %d cities, %s%% Success\n", vxyfil, static_cast<int>(ncity), file);
  else
    printf("%s written: %d cities, %s%% Success (map %s%%)\n", vxyfil, static_cast<int>(ncity),
           file, map);
  exit(0);
}

}  // namespace

int main(int argc, char **argv) {
  suite_start(&argc, argv, "xyforge", buf, xyknown);
  xy_switches();
  if (batch) opcheck(argc, argv, buf, xyknown, ".MAT");
  refswi = swihas(buf, "r");
  for (auto &t : triz) {
    t = static_cast<tritype *>(calloc(1, sizeof(tritype)));
    if (!t) error("Out of memory allocating triset");
  }
  printf("\nXYFORGE Rev 1.1 22-Dec-1991\n");
  if (!fileop(argc, argv, ".MAT", matfil, sizeof matfil)) choosemat();
  redmat(0, 1);
  if (batch) tripcheck();
  cknetwork();
  survey();
  vxyname();
  balk();
  placeall();
  if (refswi) refmap();
  rotation();
  if (refswi) refmap_units();
  writevxy();
  if (batch) xy_batchend();
  plotphase();
  burstphase();
}
