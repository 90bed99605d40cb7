// place.cpp: scaffolding until the placement is written; the run ends after
// the pause, as it does before the mapper can place cities.
#include <cstdlib>
#include "xyforge.h"

int16_t denz[CITYSLOTS], clusradz[CITYSLOTS], nmapped, cid, ngot, nset;
citytype *cx, *gotz[NGOT];
float score, truerad, radius;

void placeall() { exit(0); }
