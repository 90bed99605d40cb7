// debdump.cpp: the .DEB dump of the loaded network.
//
// Exported functions:
//   deb_write(): writes the network as redmat leaves it (after the bound) to
//       matfil with its last extension replaced by ".DEB" (appended when the
//       name has none), replacing any file of that name, with DOS line ends:
//         "%d cities, %d nearest neighbors each city"
//         "(City names omitted.  See %s)"
//       then per real city an empty line, "City %d" and its pairs "%d %d  "
//       (1-based id, distance), eight to a line.  Prints "Created %s from %s"
//       without a line end.  Fatal (status 2): "redmat: Cannot create %s",
//       "redmat: Cannot write %s".
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "redmat.h"

namespace {

FILE *debfp = nullptr;
char debfil[FILNAMAX + 4];

// Formatted text with each LF written as CR LF.
void deb_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void deb_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vdosfprintf(debfp, fmt, ap);
  va_end(ap);
  if (n < 0) error("redmat: Cannot write %s", debfil);
}

void deb_name() {
  snprintf(debfil, sizeof debfil, "%s", matfil);
  char *dot = strrchr(debfil, '.');
  if (dot) *dot = '\0';
  strcat(debfil, ".DEB");
}

void deb_city(int i) {
  deb_printf("\nCity %d\n", i + 1);
  for (int k = 0; k < depth; ++k) {
    deb_printf("%d %d  ", citz[i]->nz[k]->cid + 1, diz[i][k]);
    if ((k + 1) % 8 == 0) deb_printf("\n");
  }
  if (depth % 8 != 0) deb_printf("\n");
}

}  // namespace

void deb_write() {
  deb_name();
  debfp = fopen(debfil, "wb");
  if (!debfp) {
    sysreason(debfil);
    error("redmat: Cannot create %s", debfil);
  }
  deb_printf("%d cities, %d nearest neighbors each city\n", ncity, depth);
  deb_printf("(City names omitted.  See %s)\n", matfil);
  for (int i = 0; i < ncity; ++i) deb_city(i);
  if (fclose(debfp) != 0) error("redmat: Cannot write %s", debfil);
  debfp = nullptr;
  printf("Created %s from %s", debfil, matfil);
}
