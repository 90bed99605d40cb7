// globals.cpp: the screen and pause globals of the common services.
#include "core.h"

int maxx = 0;
int maxy = 0;
int gdriv = 0;
int gmode = 0;
vidpac_t vidpac = {};
int nopause = 0;
int noask = 0;
