// survey.cpp: the mapper's opening after the banner: the matrix choice, the
// network checks, the triangle survey and the coordinate file's name.
//
// Exported functions:
//   span(c1, c2): c1's kept distance to c2 (searched in c1's list only), -1
//       when c2 is not among c1's neighbours; pauses with --More-- (balk)
//       when the distance is 0.
//   tritest(d12, d23, d31, base, sides): *base the longest side (d12, then
//       d23 or d31 when strictly longer), *sides the sum of the other two;
//       returns base / sides, or 0 when sides is 0.
//   choosemat(): flist4 "*.MAT" (50 names) into matfil.  One name: "Only
//       tour data file found is %s".  Several: the numbered list (cord, width
//       20, paged) and "Select tour data file (1-%d): " until a line's
//       leading number is in range.  Fatal (status 2): "No *.MAT files
//       found"; a line read at end of input: "Program aborted".
//   cknetwork(): fatal "Unexpected index error.  j=%d, cid=%d" (both from 0)
//       for a city out of place; "Zero distance between cities %d and %d"
//       for each kept distance 0.
//   survey(): "Computing triangle inequalities", a "Dist City ..." line for
//       each triangle above the limit 1.1, "%.3f Average Triangle Ratio,
//       %.3f Peak Ratio"; fatal (status 2) "Non-Euclidian distance set --
//       Mapping will not be attempted" when the peak is above the limit.
//       Zeroes dx, dy, lastdx and lastdy of every city.
//   atr(): basesum / sidesum, 0 when no triangle was counted.
//   vxyname(): vxyfil from matfil; ".VXY", or ".MXY" with "%s already exists"
//       and "%s will be created instead" when the .VXY exists; otherwise
//       "An xy map will be constructed now for the %d cities.".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core.h"
#include "redmat.h"
#include "xyforge.h"

using namespace xyforge;

char vxyfil[FILNAMAX];
tritype *triz[NTRI];
float basesum, sidesum, peakratio;
int batch = 0;
int16_t refswi;

namespace {

constexpr double TRILIMIT = 1.1;  // one constant for the print and the verdict
constexpr int MATMAX = 50;

}  // namespace

namespace xyforge {
int span(citytype *c1, citytype *c2) {
  for (int k = 0; k < depth; ++k)
    if (c1->nz[k] == c2) {
      int d = diz[c1->cid][k];
      if (d == 0) balk();
      return d;
    }
  return -1;
}
}  // namespace xyforge

float tritest(float d12, float d23, float d31, float *base, float *sides) {
  *base = d12;
  if (d23 > *base) *base = d23;
  if (d31 > *base) *base = d31;
  if (*base == d12)
    *sides = d23 + d31;
  else if (*base == d23)
    *sides = d12 + d31;
  else
    *sides = d12 + d23;
  if (*sides == 0) return 0;  // no ratio without a detour; the survey skips it
  return *base / *sides;
}

namespace {

// The leading decimal number of a typed line, 0 when it has none.
long sv_number(const char *line) { return strtol(line, nullptr, 10); }

}  // namespace

void choosemat() {
  char *filz[MATMAX];
  int n = flist4("*.MAT", filz, MATMAX);
  if (n == 0) error("No *.MAT files found");
  if (n > 1 && noask) error("%d .MAT files here: name the one to map", n);
  long pick = 1;
  if (n == 1) {
    printf("Only tour data file found is %s\n", filz[0]);
  } else {
    for (;;) {
      cord(filz, n, 20, 1, 1);
      printf("Select tour data file (1-%d): ", n);
      redlin(buf, sizeof buf);
      pick = sv_number(buf);
      if (pick >= 1 && pick <= n) break;
    }
  }
  snprintf(matfil, sizeof matfil, "%s", filz[pick - 1]);
  for (int i = 0; i < n; ++i) free(filz[i]);
}

void cknetwork() {
  for (int j = 0; j < ncity; ++j) {
    citytype *c = citz[j];
    if (c->cid != j) error("Unexpected index error.  j=%d, cid=%d", j, c->cid);
    for (int k = 0; k < depth; ++k)
      if (diz[j][k] == 0)
        printf("Zero distance between cities %d and %d\n", j + 1, c->nz[k]->cid + 1);
  }
}

float atr() { return sidesum == 0 ? 0.0f : basesum / sidesum; }

namespace {

// The triangle of city j with its neighbours k and k+1.
void sv_triangle(int j, int k) {
  citytype *c1 = citz[j], *c2 = c1->nz[k], *c3 = c1->nz[k + 1];
  float d23 = static_cast<float>(span(c2, c3));
  if (d23 < 0) return;
  float d12 = diz[j][k], d31 = diz[j][k + 1];
  float base, sides;
  float eratio = tritest(d12, d23, d31, &base, &sides);
  if (sides == 0) return;  // two zero sides: no ratio, not counted
  if (eratio > peakratio) peakratio = eratio;
  basesum += base;
  sidesum += sides;
  if (eratio > TRILIMIT)
    printf("Dist City %d-%d = %.0f, City %d-%d = %.0f, City %d-%d = %.0f, eratio %.3f\n", j + 1,
           c2->cid + 1, static_cast<double>(d12), j + 1, c3->cid + 1, static_cast<double>(d31),
           c2->cid + 1, c3->cid + 1, static_cast<double>(d23), static_cast<double>(eratio));
}

}  // namespace

void survey() {
  basesum = sidesum = peakratio = 0;
  printf("\nComputing triangle inequalities\n");
  for (int j = 0; j < ncity; ++j) {
    dx[j] = dy[j] = lastdx[j] = lastdy[j] = 0;
    for (int k = 0; k + 1 < depth; ++k) sv_triangle(j, k);
  }
  printf("%.3f Average Triangle Ratio, %.3f Peak Ratio\n", static_cast<double>(atr()),
         static_cast<double>(peakratio));
  if (peakratio > TRILIMIT) error("Non-Euclidian distance set -- Mapping will not be attempted");
}

namespace {

// matfil with everything from its first "." replaced by ext.
void sv_setext(const char *ext) {
  snprintf(vxyfil, sizeof vxyfil, "%s", matfil);
  char *dot = strchr(vxyfil, '.');
  if (dot) *dot = '\0';
  size_t len = strlen(vxyfil);
  if (len + strlen(ext) >= sizeof vxyfil) len = sizeof vxyfil - strlen(ext) - 1;
  strcpy(vxyfil + len, ext);
}

}  // namespace

void vxyname() {
  sv_setext(".VXY");
  if (access(vxyfil, F_OK) == 0) {
    rsay("%s already exists", vxyfil);
    sv_setext(".MXY");
    printf("%s will be created instead", vxyfil);
  } else {
    printf("\nAn xy map will be constructed now for the %d cities.", ncity);
  }
}
