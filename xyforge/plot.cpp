// plot.cpp: scaffolding until the plot and starbursts are written.
#include <cstdlib>
#include "xyforge.h"

void plotphase() {}
void burstphase() { exit(1); }
