// globals.cpp: the run's state shared by the driver and the reports.
//
// Exported functions: none; the globals of the driver section of talyx.h.
#include "talyx.h"

int16_t option = 0;
char logfil[13] = "";
FILE *logfp = nullptr;
FILE *mapfp = nullptr;
int32_t linkmax = 0;
