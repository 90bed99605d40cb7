// suite_start.cpp: the program prologue (contract in suite_start.h).
#include "suite_start.h"

#include <cstring>

#include "conio.h"
#include "core.h"
#include "redmat.h"
#include "suite_version.h"

static_assert(sizeof SUITE_SETBIN <= sizeof setbin && sizeof SUITE_MAPBIN <= sizeof mapbin);

void suite_start(int *argc, char **argv, const char *prog, char *swiz, const char *known,
                 void (*before_console)(const char *swiz)) {
  suite_version(*argc, argv, prog);
  // The switches are read before the console starts, so that one of them
  // may choose where the console goes.
  getswi(argc, argv, swiz, known);
  if (before_console) before_console(swiz);
  con_init();
  help(argv[0], swiz);
  memcpy(setbin, SUITE_SETBIN, sizeof SUITE_SETBIN);
  memcpy(mapbin, SUITE_MAPBIN, sizeof SUITE_MAPBIN);
  toursetblk = SUITE_SETBLK;
}
