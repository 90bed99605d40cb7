// options.cpp: the solver's switches.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "orbitex.h"
#include "redmat.h"

int swival(const char *swiz, char letter, long long *value) {
  for (const char *p = strchr(swiz, '/'); p; p = strchr(p + 1, '/')) {
    if (p[1] != letter || !isdigit(static_cast<unsigned char>(p[2]))) continue;
    const char *q = p + 2;
    long long v = 0;
    while (isdigit(static_cast<unsigned char>(*q)) && v < 100000000000000000LL)
      v = v * 10 + (*q++ - '0');
    if (*q != '\0' && *q != '/') error("Bad switch /%c: give a whole number", letter);
    *value = v;
    return 1;
  }
  return 0;
}

orbitex_opts orbitex_options(const char *swiz) {
  orbitex_opts o;
  o.batch = batchswi(swiz);
  o.trace = swihas(swiz, "m");
  o.from_best = swihas(swiz, "f");
  o.seconds = o.batch ? 10 : 60;
  long long v;
  if (swival(swiz, 't', &v)) o.seconds = static_cast<int>(v > 1000000 ? 1000000 : v);
  if (swival(swiz, 'n', &v)) o.tours = static_cast<long>(v > 1000000000 ? 1000000000 : v);
  if (swival(swiz, 's', &v)) o.seed = static_cast<uint64_t>(v), o.seeded = true;
  if (swival(swiz, 'd', &v)) o.drag = static_cast<int>(v > 1000 ? 1000 : v);
  if (o.seconds < 1) error("Bad switch /t: give a whole number of seconds from 1");
  return o;
}
