// net.cpp: the search's cost table, candidate lists and link keys.
#include <algorithm>
#include "search.h"

namespace orbitex {

namespace {

uint64_t mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

Net make_net(int n, const std::vector<int> &span, int stargate, int ncand) {
  Net net;
  net.n = n;
  net.stargate = stargate;
  auto sp = [&](int a, int b) { return span[static_cast<size_t>(a) * n + b]; };
  int dstmax = 0;
  for (int v : span) dstmax = std::max(dstmax, v);
  net.big = n * (dstmax + 1) + 1;
  net.cost.assign(static_cast<size_t>(n) * n, net.big);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      int ab = sp(a, b), ba = sp(b, a);
      int32_t c = net.big;
      if (ab >= 0) c = ab;
      if (ba >= 0 && ba < c) c = ba;
      if (a == b) c = 0;
      net.cost[static_cast<size_t>(a) * n + b] = c;
    }
  net.salt.resize(static_cast<size_t>(n));
  for (int a = 0; a < n; ++a) net.salt[static_cast<size_t>(a)] = mix(static_cast<uint64_t>(a)) | 1;
  net.cand.assign(static_cast<size_t>(n), {});
  for (int a = 0; a < n; ++a) {
    if (a == stargate) continue;
    std::vector<int> &l = net.cand[static_cast<size_t>(a)];
    for (int b = 0; b < n; ++b)
      if (b != a && net.c(a, b) < net.big) l.push_back(b);
    std::stable_sort(l.begin(), l.end(), [&](int x, int y) { return net.c(a, x) < net.c(a, y); });
    if (static_cast<int>(l.size()) > ncand) l.resize(static_cast<size_t>(ncand));
  }
  return net;
}

}  // namespace orbitex
