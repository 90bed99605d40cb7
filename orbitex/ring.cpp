// ring.cpp: between the search's arrays and the library's ring.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "orbitex.h"
#include "tsubs.h"

orbitex::Net orbitex_net() {
  int n = kcity;
  std::vector<int> sp(static_cast<size_t>(n) * n, -1);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b) sp[static_cast<size_t>(a) * n + b] = span(citz[a], citz[b]);
  return orbitex::make_net(n, sp, trip ? ncity : -1);
}

namespace {

// The directed total of the cycle read forward (dir 1) or backward.
long rg_total(const std::vector<int> &order, int dir) {
  size_t n = order.size();
  long s = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    int a = order[i], b = order[j];
    s += dir > 0 ? span(citz[a], citz[b]) : span(citz[b], citz[a]);
  }
  return s;
}

}  // namespace

void orbitex_ring(const std::vector<int> &order) {
  size_t n = order.size();
  size_t at0 = 0;
  while (order[at0] != 0) ++at0;
  long fwd = rg_total(order, 1), back = rg_total(order, -1);
  int next = order[(at0 + 1) % n], prev = order[(at0 + n - 1) % n];
  // A pair listed at two distances makes the total depend on the direction;
  // always the shorter one, so that one cycle is recorded at one length.
  bool forward = fwd < back || (fwd == back && next <= prev);
  std::vector<int16_t> ids(order.begin(), order.end());
  if (!forward) std::reverse(ids.begin(), ids.end());
  ring_link(ids.data(), static_cast<int>(ids.size()));
  firstcity = citz[0];
  ckedges("orbitex:");
  howgood();
}

void orbitex_tourlog(const char *matname, char *out, size_t size) {
  char stem[9] = {};
  for (int i = 0; i < 8 && matname[i] && matname[i] != '.'; ++i) stem[i] = matname[i];
  snprintf(out, size, "%s.TLG", stem);
}
