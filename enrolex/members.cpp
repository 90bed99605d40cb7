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

int ckcities() {
  int nerror = 0;
  for (int id = 0; id < kcity; ++id)
    if (mb_find(id, 0) < 0) {
      printf("Error in %s - city %d missing\n", torfil, id + 1);
      ++nerror;
    }
  for (int s = 0; s + 1 < kcity; ++s)
    if (mb_find(mapped[s], s + 1) >= 0) {
      printf("Error in %s - city %d listed twice\n", torfil, mapped[s] + 1);
      ++nerror;
    }
  return nerror;
}
