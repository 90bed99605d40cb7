// procs.h: runs of the suite's programs started together in one directory,
// and the figures of a tour history that the concurrency and kill tests
// check.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history.h"
#include "run.h"

struct proc_spec {
  std::string prog;   // a path
  std::string input;  // standard input, then its end
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // added or replaced
  std::string dir;                         // where it runs, when not the common folder
};

// Starts every run at once (all are held at a gate until the last has been
// forked), waits for all of them for at most timeout_s seconds, and returns
// their results in order; runs still going then are killed and timed out.
std::vector<run_result> run_together(const std::vector<proc_spec> &jobs, const std::string &dir,
                                     int timeout_s = 120);

// The hexagon-like sets of the tests: n cities evenly on a circle, each
// listing all the others.
double ring_dist(int n, int a, int b);
int32_t tour_length(int n, const std::vector<int16_t> &ids);

// The first `count` distinct cycles through n cities (from city 0, one
// direction each), in a fixed order.
std::vector<std::vector<int16_t>> distinct_cycles(int n, int count);

// A cycle as it is recorded: from city 0, in the direction whose second city
// is the lower, so that the two walks of one cycle compare equal.
std::vector<int16_t> cycle_key(const std::vector<int16_t> &ids);

// A .TOR text listing the 0-based ids as 1-based city lines.
std::string tor_of(const std::vector<int16_t> &ids);

// One recorded tour as a reader sees it: length, hits and cycle.
struct seen_tour {
  int32_t totdist;
  int16_t nhit;
  std::vector<int16_t> cycle;
  bool operator==(const seen_tour &) const = default;
};
using seen_history = std::map<std::string, std::vector<seen_tour>>;  // by set, rank order

// Reads the pair in dir and checks it: the header words against the file,
// every rank ordered, every record id below ntourmap and inside TOURMAP.BIN
// and used once across all sets, every record a tour of the set's cities
// whose length is the one its entry claims.  Adds a failure for each fault
// and returns what the history holds (sets with no tours are left out).  A
// missing or empty TOURSET.BIN reads as an empty history.  ncity_of gives
// each set's city count.
seen_history read_history(const std::string &dir, const std::map<std::string, int> &ncity_of);
