// rotate.cpp: scaffolding until the rotation dialogue is written.
#include "xyforge.h"

double ang, angstep;
void rotation() {}
void writevxy() {}
