// screen.cpp: the set's coordinates scaled into the graphics screen as the
// mapper draws its map (a 20-pixel margin, Y upwards), the stargate at
// (0, 0).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core.h"
#include "orbitex.h"
#include "gfx.h"
#include "tsubsgfx.h"

namespace {

bool sc_picture(const orbitex_opts &o, std::vector<double> *x, std::vector<double> *y) {
  std::string why;
  if (!orbitex_coords(matfil, x, y, &why)) {
    printf("No picture of the tour: %s\n", why.c_str());
    return false;
  }
  if (static_cast<int>(x->size()) != ncity) {
    printf("No picture of the tour: the coordinate file holds %d cities, the set %d\n",
           static_cast<int>(x->size()), static_cast<int>(ncity));
    return false;
  }
  if (o.batch) {
    const char *png = getenv("TSP_PNG");
    if (!png || !*png) {
      printf("No picture of the tour: a batch run draws only for TSP_PNG\n");
      return false;
    }
    setenv("TSP_SCREEN", "none", 1);
  }
  return true;
}

}  // namespace

void orbitex_screen(const orbitex_opts &o) {
  std::vector<double> x, y;
  video = 0;
  if (!sc_picture(o, &x, &y)) return;
  vidinit();
  video = 1;
  auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
  auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
  double xf = (maxx - 40) / std::max(*xhi - *xlo, 1.0);
  double yf = (maxy - 40) / std::max(*yhi - *ylo, 1.0);
  for (int j = 0; j < ncity; ++j) {
    dx[j] = static_cast<int16_t>(iround((x[static_cast<size_t>(j)] - *xlo) * xf) + 20);
    dy[j] = static_cast<int16_t>((maxy - 20) - iround((y[static_cast<size_t>(j)] - *ylo) * yf));
  }
  if (trip) dx[ncity] = dy[ncity] = 0;
  cleardevice();
  drawrect();
}
