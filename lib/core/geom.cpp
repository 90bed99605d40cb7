// geom.cpp: plane geometry.
//
// Exported functions:
//  xcir2(x1, y1, r1, x2, y2, r2, &s1, &s2, &s3, &s4)  the points where two
//      circles meet: 0 none (a negative radius, one centre, or apart), 1 they
//      touch (both points are the touching point), 2 two points.  The first
//      point (s1, s2) has the larger x, or the larger y when the centres
//      share their y; with 0 all four are 0.  Every intermediate value is
//      kept in single precision, as the placement's figures were made with.
//  ftopol(ox, oy, x, y, &r, &ang)  (x, y) about (ox, oy) in polar form: the
//      distance and the angle from the positive x direction, 0 to 2 pi
//      (0 when the distance is 0).
#include <cmath>

#include "core.h"

namespace {

inline float gm_f(double v) { return static_cast<float>(v); }

}  // namespace

int xcir2(float x1, float y1, float r1, float x2, float y2, float r2, float *s1, float *s2,
          float *s3, float *s4) {
  *s1 = *s2 = *s3 = *s4 = 0;
  if (r1 < 0 || r2 < 0) return 0;
  double X1 = x1, Y1 = y1, R1 = r1, X2 = x2, Y2 = y2, R2 = r2;
  float k1 = gm_f(2 * (X2 - X1));
  float k2 = gm_f(2 * (Y2 - Y1));
  float k3 = gm_f(R1 * R1 - R2 * R2 - X1 * X1 + X2 * X2 - Y1 * Y1 + Y2 * Y2);
  if (k1 == 0 && k2 == 0) return 0;
  float d;
  if (x1 == x2) {
    float y = gm_f(static_cast<double>(k3) / k2);
    float b = gm_f(-2 * X1);
    float c = gm_f((y - Y1) * (y - Y1) + X1 * X1 - R1 * R1);
    d = gm_f(static_cast<double>(b) * b - 4.0 * c);
    if (d < 0) return 0;
    double root = std::sqrt(static_cast<double>(d));
    *s1 = gm_f((-b + root) / 2);
    *s2 = y;
    *s3 = gm_f((-b - root) / 2);
    *s4 = y;
  } else if (k2 == 0) {
    float x = gm_f(static_cast<double>(k3) / k1);
    float b = gm_f(-2 * Y1);
    float c = gm_f((x - X1) * (x - X1) + Y1 * Y1 - R1 * R1);
    d = gm_f(static_cast<double>(b) * b - 4.0 * c);
    if (d < 0) return 0;
    double root = std::sqrt(static_cast<double>(d));
    *s1 = x;
    *s2 = gm_f((-b + root) / 2);
    *s3 = x;
    *s4 = gm_f((-b - root) / 2);
  } else {
    double K1 = k1, K2 = k2, K3 = k3;
    float a = gm_f(K1 * K1 + K2 * K2);
    float b = gm_f(2 * (Y1 * K1 * K2 - X1 * K2 * K2 - K1 * K3));
    float c = gm_f(K2 * K2 * X1 * X1 + K3 * K3 - 2 * Y1 * K2 * K3 + K2 * K2 * Y1 * Y1 -
                   K2 * K2 * R1 * R1);
    d = gm_f(static_cast<double>(b) * b - 4.0 * a * c);
    if (d < 0) return 0;
    double root = std::sqrt(static_cast<double>(d));
    float xa = gm_f((-b + root) / (2.0 * a));
    float ya = gm_f((K3 - K1 * xa) / K2);
    float xb = gm_f((-b - root) / (2.0 * a));
    float yb = gm_f((K3 - K1 * xb) / K2);
    *s1 = xa;
    *s2 = ya;
    *s3 = xb;
    *s4 = yb;
  }
  return d == 0 ? 1 : 2;
}

void ftopol(float ox, float oy, float x, float y, float *r, double *ang) {
  double dx = static_cast<double>(x) - ox, dy = static_cast<double>(y) - oy;
  *r = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  if (*r == 0) {
    *ang = 0;
    return;
  }
  *ang = std::atan2(dy, dx);
  if (*ang < 0) *ang += 6.283185312;
}
