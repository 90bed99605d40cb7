// main.cpp: ORBITEX, the tour solver.  One run: switches and help, the
// banner, the .MAT choice (an operand is taken without the list), the load
// of the set (registered when new), in the dialogue the best former tours
// and a pause; the picture when the set has a coordinate file; the search
// for the budget (/tN seconds, /nN episodes) or until a key in the
// dialogue, its local optima checked in as it goes; the final tour drawn.
//
// Exit statuses: 0 the budget used or a key pressed, or help or version
// shown; 2 every fatal error (the library's), Ctrl-C in graphics mode; 4 no
// tour over the matrix's links found within the budget, nothing recorded;
// 255 a matrix whose lists are in no order (the loader's own).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "conio.h"
#include "core.h"
#include "orbitex.h"
#include "suite_start.h"
#include "tsubsgfx.h"

namespace {

uint64_t ob_clockseed() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint64_t>(ts.tv_sec % 100000) * 10000 +
         static_cast<uint64_t>(ts.tv_nsec / 100000) + static_cast<uint64_t>(getpid()) * 7919 % 9973;
}

// The set's best recorded tour as a city order, for /f.
bool ob_bestorder(std::vector<int> *order) {
  if (nmaps == 0) return false;
  loadmap(mapz[0]->mapid, 1);
  citytype *c = citz[0];
  for (int j = 0; j < kcity; ++j, c = c->to) order->push_back(c->cid);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  char swiz[SWIZSIZ];
  suite_start(&argc, argv, "orbitex", swiz);
  orbitex_opts o = orbitex_options(swiz);
  printf("\nORBITEX (Tour solver) Rev 1.1\n");
  if (!fileop(argc, argv, ".MAT", matfil, sizeof matfil)) matchoice();
  redmat(0, 1);
  if (o.batch) tripcheck();
  t0 = static_cast<int32_t>(time(nullptr));
  if (!o.seeded) o.seed = ob_clockseed();
  printf("Seed %llu\n", static_cast<unsigned long long>(o.seed));
  orbitex_tourlog(matfil, tourlog, sizeof tourlog);
  trace = o.trace;
  msgwait = 0;
  ckdelay = 0;
  if (!o.batch) {
    histor(10);
    balk();
  }
  orbitex::Net net = orbitex_net();
  orbitex_screen(o);
  Watch watch(o, net);
  orbitex::Params p;
  p.seed = o.seed;
  p.drag = o.drag / 1000.0;
  p.episodes = o.tours;
  std::vector<int> start;
  bool from = o.from_best && ob_bestorder(&start);
  if (from) totdist0 = totdist;  // the loaded tour, as howgood scored it
  orbitex::Result r = orbitex::solve(net, p, watch, from ? &start : nullptr);
  if (!r.valid) {
    graceful(0);
    printf("%s: no tour over the matrix's links found in %d s\n", matfil,
           static_cast<int>(watch.elapsed()));
    return 4;
  }
  watch.show_final(r.best);
  if (!o.batch) balk();
  graceful(0);
  printf("%s: %ld kicks, %d tours in %.1f s\n", matfil, r.kicks, r.episodes, watch.elapsed());
  return 0;
}
