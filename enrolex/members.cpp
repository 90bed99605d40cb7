// members.cpp: the membership checks of an imported tour.
//
// Exported functions:
//   ckcities()  over mapped[0..kcity-1]: prints "Error in %s - city %d
//               missing" for every city absent, in increasing order, then
//               "Error in %s - city %d listed twice" for every place whose id
//               recurs later, in order; returns the number of such lines.
//               The caller ends the program with status 255 when it is not 0.
#include <cstdio>

#include "enrolex.h"
#include "tsubs.h"

namespace {

int mb_find(int id, int from) {
  for (int s = from; s < kcity; ++s)
    if (mapped[s] == id) return s;
  return -1;
}

}  // namespace

// In one pass each id's last place: an id is missing when it has none, and
// a place's id recurs later when its last place lies further on.  An id
// outside the set (which the reader does not let through) is looked for
// place by place.
int ckcities() {
  static int16_t last[CITYSLOTS];
  for (int id = 0; id < kcity; ++id) last[id] = -1;
  for (int s = 0; s < kcity; ++s)
    if (mapped[s] >= 0 && mapped[s] < kcity) last[mapped[s]] = static_cast<int16_t>(s);
  int nerror = 0;
  for (int id = 0; id < kcity; ++id)
    if (last[id] < 0) {
      printf("Error in %s - city %d missing\n", torfil, id + 1);
      ++nerror;
    }
  for (int s = 0; s + 1 < kcity; ++s) {
    int id = mapped[s];
    bool again = id >= 0 && id < kcity ? last[id] > s : mb_find(id, s + 1) >= 0;
    if (again) {
      printf("Error in %s - city %d listed twice\n", torfil, id + 1);
      ++nerror;
    }
  }
  return nerror;
}
