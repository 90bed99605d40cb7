// suite_start.cpp: the program prologue (contract in suite_start.h).
#include "suite_start.h"

#include <cstring>

#include "conio.h"
#include "core.h"
#include "redmat.h"
#include "suite_version.h"

static_assert(sizeof SUITE_SETBIN <= sizeof setbin && sizeof SUITE_MAPBIN <= sizeof mapbin);

void suite_start(int *argc, char **argv, const char *prog, char *swiz) {
  suite_version(*argc, argv, prog);
  con_init();
  getswi(argc, argv, swiz);
  help(argv[0], swiz);
  memcpy(setbin, SUITE_SETBIN, sizeof SUITE_SETBIN);
  memcpy(mapbin, SUITE_MAPBIN, sizeof SUITE_MAPBIN);
  toursetblk = SUITE_SETBLK;
}
