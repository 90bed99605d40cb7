// draw.cpp: scaffolding until the map drawing is written.
#include "xyforge.h"

float vx[CITYSLOTS], vy[CITYSLOTS];
int16_t mapped[CITYSLOTS], lastdx[CITYSLOTS], lastdy[CITYSLOTS];
int16_t xmin, xmax, ymin, ymax, lastchosen;
double xf, yf;
