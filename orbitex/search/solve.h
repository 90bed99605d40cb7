// solve.h: the whole search over a network, told to an observer.
//
//   solve(net, params, observer, start)
//       Builds a tour (the greedy, or start when given), descends with
//       Lin-Kernighan, then kicks with a local double bridge whose span is
//       drag x n and descends again, keeping a tour that is not longer.
//       After params.stale kicks without a new best of the run an episode
//       ends and the next starts from the run's best with 4 kicks anywhere.
//       While the tour holds an unlisted link, kicks go to such a link, and
//       after stale kicks a randomised greedy start replaces it.  While
//       observer.sampling() says so, every 4th kick is a sampling step: a
//       kick anywhere on a copy and a weak descent, its tour only offered.
//       Local optima that differ from the tour their kick started from are
//       offered once per episode; an episode's best is offered as final.
//       observer.poll is asked every 16 kicks; true ends the run, whose
//       episode best is then offered as final.  With params.episodes > 0
//       the run ends after that many episodes, or after that many starts
//       when none found a tour over the listed links.
#pragma once
#include <cstdint>
#include <vector>
#include "search.h"

namespace orbitex {

enum class Offer { sample, local, final };

struct Params {
  uint64_t seed = 1;
  double drag = 0.1;  // the kick's span as a fraction of the tour; 0: anywhere
  long episodes = 0;  // 0: until poll ends the run
  int stale = 1000;   // kicks without a new best that end an episode
  int sample_every = 4;
};

struct Progress {
  long kicks = 0;
  int episodes = 0;  // episodes completed (each ends with a final offer)
  len_t best = 0;    // the run's best valid length so far (0: none yet)
  int kick_city = -1;
};

class Observer {
 public:
  virtual ~Observer() = default;
  virtual bool poll(const Tour &, const Progress &) { return false; }
  virtual bool sampling() { return false; }
  virtual void offer(const Tour &, Offer, const Progress &) {}
  virtual void built(const Built &) {}
  // A new best of the run: the tour, the ends of the links that changed.
  virtual void improved(const Tour &, len_t, const std::vector<int> &, const Progress &) {}
};

struct Result {
  Tour best;
  bool valid = false;  // best holds listed links only
  long kicks = 0;
  int episodes = 0;
  int starts = 0;  // constructions made
};

Result solve(const Net &net, const Params &params, Observer &observer,
             const std::vector<int> *start = nullptr);

}  // namespace orbitex
