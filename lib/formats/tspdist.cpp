// tspdist.cpp: TSPLIB's distance functions, as its documentation defines
// them, and the explicit matrix formats.
//
// Exported functions:
//   tsp_nint(v): (int)(v + 0.5), the rounding TSPLIB calls nint.
//   dist_euc2d, dist_euc3d: nint of the Euclidean distance, computed as
//       TSPLIB writes it, sqrt(xd * xd + yd * yd).
//   dist_ceil2d: the same distance rounded up.
//   dist_man2d, dist_man3d: nint of the sum of the coordinate differences.
//   dist_max2d, dist_max3d: the largest nint of a coordinate difference.
//   dist_att: pseudo-Euclidean: r = sqrt((dx^2 + dy^2) / 10), t = nint(r),
//       t + 1 when t < r, else t.
//   dist_geo: x is latitude, y longitude, each DDD.MM (degrees, then
//       minutes as the fraction's first two digits); PI = 3.141592 and the
//       earth's radius RRR = 6378.388 as TSPLIB gives them; the distance is
//       (int)(RRR * acos(0.5 ((1 + q1) q2 - (1 - q1) q3)) + 1).
//   tsp_dist(t, a, b): the function of type t.
//   tsp_wtypename, tsp_wtypeof, tsp_wformatname, tsp_wformatof, tsp_dims:
//       the words of EDGE_WEIGHT_TYPE and EDGE_WEIGHT_FORMAT.
//   tsp_nweights(f, n), tsp_fullmatrix(f, n, w, full): an
//       EDGE_WEIGHT_SECTION's size and its n x n matrix; the triangular
//       forms are mirrored, a diagonal not given is 0.
#include <cmath>
#include <cstring>

#include "tsplib.h"

namespace {

const char *const WTYPES[] = {"EUC_2D", "EUC_3D", "CEIL_2D", "MAN_2D", "MAN_3D",
                              "MAX_2D", "MAX_3D", "ATT",     "GEO",    "EXPLICIT"};
const char *const WFORMATS[] = {"FULL_MATRIX",    "UPPER_ROW",      "LOWER_ROW",
                                "UPPER_DIAG_ROW", "LOWER_DIAG_ROW", "UPPER_COL",
                                "LOWER_COL",      "UPPER_DIAG_COL", "LOWER_DIAG_COL"};

}  // namespace

const char *tsp_wtypename(int t) { return t >= 0 && t < W_NONE ? WTYPES[t] : "?"; }
const char *tsp_wformatname(int f) { return f >= 0 && f < F_NONE ? WFORMATS[f] : "?"; }

int tsp_wtypeof(const std::string &word) {
  for (int t = 0; t < W_NONE; ++t)
    if (word == WTYPES[t]) return t;
  return W_NONE;
}

int tsp_wformatof(const std::string &word) {
  for (int f = 0; f < F_NONE; ++f)
    if (word == WFORMATS[f]) return f;
  return F_NONE;
}

int tsp_dims(int t) {
  if (t == W_EUC_3D || t == W_MAN_3D || t == W_MAX_3D) return 3;
  return t == W_EXPLICIT || t == W_NONE ? 0 : 2;
}

int64_t tsp_nint(double v) { return static_cast<int64_t>(v + 0.5); }

// TSPLIB's own expression, sqrt(xd * xd + yd * yd), not hypot: the two part
// at exact halves (142.5 comes out above or below), and every solver that
// reads the instance takes TSPLIB's.
namespace {
double euc2d(tsp_point a, tsp_point b) {
  double xd = a.x - b.x, yd = a.y - b.y;
  return std::sqrt(xd * xd + yd * yd);
}
}  // namespace

int64_t dist_euc2d(tsp_point a, tsp_point b) { return tsp_nint(euc2d(a, b)); }

int64_t dist_euc3d(tsp_point a, tsp_point b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return tsp_nint(std::sqrt(dx * dx + dy * dy + dz * dz));
}

int64_t dist_ceil2d(tsp_point a, tsp_point b) {
  return static_cast<int64_t>(std::ceil(euc2d(a, b)));
}

int64_t dist_man2d(tsp_point a, tsp_point b) {
  return tsp_nint(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

int64_t dist_man3d(tsp_point a, tsp_point b) {
  return tsp_nint(std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z));
}

namespace {

int64_t bigger(int64_t a, int64_t b) { return a > b ? a : b; }

}  // namespace

int64_t dist_max2d(tsp_point a, tsp_point b) {
  return bigger(tsp_nint(std::fabs(a.x - b.x)), tsp_nint(std::fabs(a.y - b.y)));
}

int64_t dist_max3d(tsp_point a, tsp_point b) {
  return bigger(dist_max2d(a, b), tsp_nint(std::fabs(a.z - b.z)));
}

int64_t dist_att(tsp_point a, tsp_point b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  double r = std::sqrt((dx * dx + dy * dy) / 10.0);
  int64_t t = tsp_nint(r);
  return static_cast<double>(t) < r ? t + 1 : t;
}

namespace {

// DDD.MM in radians: the whole degrees, then the fraction read as minutes
// (0.MM x 100 / 60 = 5 x 0.MM / 3 degrees).
double geo_rad(double v) {
  const double PI = 3.141592;
  double deg = std::trunc(v);
  double min = v - deg;
  return PI * (deg + 5.0 * min / 3.0) / 180.0;
}

}  // namespace

int64_t dist_geo(tsp_point a, tsp_point b) {
  const double RRR = 6378.388;
  double lat1 = geo_rad(a.x), lon1 = geo_rad(a.y);
  double lat2 = geo_rad(b.x), lon2 = geo_rad(b.y);
  double q1 = std::cos(lon1 - lon2);
  double q2 = std::cos(lat1 - lat2);
  double q3 = std::cos(lat1 + lat2);
  double c = 0.5 * ((1.0 + q1) * q2 - (1.0 - q1) * q3);
  // Rounding may carry the cosine a hair past 1 for points very close
  // together; acos would give no number there.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return static_cast<int64_t>(RRR * std::acos(c) + 1.0);
}

int64_t tsp_dist(int t, tsp_point a, tsp_point b) {
  switch (t) {
    case W_EUC_2D: return dist_euc2d(a, b);
    case W_EUC_3D: return dist_euc3d(a, b);
    case W_CEIL_2D: return dist_ceil2d(a, b);
    case W_MAN_2D: return dist_man2d(a, b);
    case W_MAN_3D: return dist_man3d(a, b);
    case W_MAX_2D: return dist_max2d(a, b);
    case W_MAX_3D: return dist_max3d(a, b);
    case W_ATT: return dist_att(a, b);
    case W_GEO: return dist_geo(a, b);
    default: return 0;
  }
}

long tsp_nweights(int f, int n) {
  long nn = n;
  switch (f) {
    case F_FULL_MATRIX: return nn * nn;
    case F_UPPER_ROW:
    case F_LOWER_ROW:
    case F_UPPER_COL:
    case F_LOWER_COL: return nn * (nn - 1) / 2;
    case F_NONE: return 0;
    default: return nn * (nn + 1) / 2;
  }
}

// The weights of a triangular format come row by row (or column by column)
// of one triangle; every (outer, inner) pair names one cell and its mirror.
// A column-wise upper triangle lists the cells a row-wise lower one lists,
// and so on, so each form is one of four walks.
void tsp_fullmatrix(int f, int n, const int64_t *w, int64_t *full) {
  memset(full, 0, sizeof(int64_t) * static_cast<size_t>(n) * static_cast<size_t>(n));
  if (f == F_FULL_MATRIX) {
    memcpy(full, w, sizeof(int64_t) * static_cast<size_t>(n) * static_cast<size_t>(n));
    return;
  }
  bool upper =
      f == F_UPPER_ROW || f == F_UPPER_DIAG_ROW || f == F_LOWER_COL || f == F_LOWER_DIAG_COL;
  bool diag = f == F_UPPER_DIAG_ROW || f == F_LOWER_DIAG_ROW || f == F_UPPER_DIAG_COL ||
              f == F_LOWER_DIAG_COL;
  long at = 0;
  for (int r = 0; r < n; ++r) {
    int from = upper ? (diag ? r : r + 1) : 0;
    int to = upper ? n : (diag ? r + 1 : r);
    for (int c = from; c < to; ++c) {
      full[static_cast<size_t>(r) * n + c] = w[at];
      full[static_cast<size_t>(c) * n + r] = w[at];
      ++at;
    }
  }
}
