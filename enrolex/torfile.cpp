// torfile.cpp: reading the .TOR tour solution file into the tour ring.
//
// Exported functions:
//   readtor()        resets the ring of kcity cities (each city alone, hit and
//                    dist 0), skips the header up to and including the first
//                    line holding "---", links the first kcity city lines into
//                    the ring (dist by span) in the order listed, firstcity the
//                    first one, and stores their ids in mapped.  Returns the
//                    number of cities read.  Fatal through error (status 2):
//                    "Unable to open %s", "City %d in %s out of range 1-%d"
//                    (a line without a city number counts as city 0),
//                    "ERROR - Former tour %s contains %d cities, not %d expected".
// The file is read with the .TOR codec (tor.h); the ring is built by ring_link.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core.h"
#include "enrolex.h"
#include "tor.h"
#include "tsubs.h"

namespace {

void tor_reset() {
  for (int id = 0; id < kcity; ++id) {
    citytype *c = citz[id];
    c->cid = static_cast<int16_t>(id);
    c->hit = 0;
    c->dist = 0;
    c->from = c;
    c->to = c;
  }
}

}  // namespace

int readtor() {
  tor_reset();
  FILE *f = fopen(torfil, "rb");
  if (!f) error("Unable to open %s", torfil);
  std::vector<long> ids = tor_read(f, kcity);
  fclose(f);
  int citycount = static_cast<int>(ids.size());
  for (int j = 0; j < citycount; ++j) {
    long n = ids[static_cast<size_t>(j)];
    if (n < 1 || n > kcity) {
      int shown = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
      error("City %d in %s out of range 1-%d", shown, torfil, kcity);
    }
    mapped[j] = static_cast<int16_t>(n - 1);
  }
  if (citycount > 0) firstcity = citz[mapped[0]];
  ring_link(mapped, citycount);
  if (citycount != kcity)
    error("ERROR - Former tour %s contains %d cities, not %d expected", torfil, citycount, kcity);
  return citycount;
}
