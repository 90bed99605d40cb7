// report.h: tspview's report, one self-contained web page about a set: the
// summary, the map with the best tour, the table of recorded tours, the big
// valley and TALYX's statistics.  Plain data in, the page's text out; the
// statistics come from TALYX's own functions (stats.h), the pictures from
// the builders of tspview.h.
#pragma once
#include <string>
#include <vector>

#include "stats.h"
#include "tspview.h"

// TALYX's figures for a set, as its reports 1 to 5 would print them.
struct rp_stats {
  int kcity = 0, depth = 0, dstmin = 0, dstmax = 0;
  std::vector<tx_cv> cv;  // report 2, depth 1 .. depth
  std::vector<int> nr;    // report 3's 20 classes; empty when dstmax or depth is 0
  bool census = false;    // report 5 counted (false: a tour the table cannot hold)
  long used = 0, linkmax = 0;
  double pct = 0;          // used in percent of linkmax
  std::vector<long> uses;  // uses[c]: the links that c of the tours use, c = 0 .. tours
};
// The neighbour table as the loader leaves it (a trip set's stargate first
// in every list, its own row all 0) and TALYX's figures of it and the tours.
rp_stats rp_statistics(const tv_set &s, const std::vector<tv_tour> &tours);

// The map's Success, 100 less the mapper's score of these coordinates
// against the listed distances (a trip set's lists without the farthest
// neighbour, which the loader drops for the stargate).
double rp_success(const tv_set &s, const std::vector<tv_point> &xy);

// The counts of tspview compare for every ordered pair (A, B) of the first
// rows tours, A's row by row: entry a * rows + b.
std::vector<tv_counts> rp_pairs(const std::vector<tv_tour> &tours, size_t rows);

struct rp_input {
  tv_set set;
  std::vector<tv_tour> tours;  // every recorded tour, rank order
  std::vector<tv_point> xy;    // the map's coordinates
  long long bound = 0;         // the set's lower bound (the registry's, else the loader's)
  std::string coords;          // where they came from, for the summary
  std::string changed;         // when the history was last changed, "" for none
  std::string version;         // the suite's version
  int limit = 0;               // rows of the tours table, 0 for all
};
std::string rp_page(const rp_input &in);

// The style sheet and script of the page (report.css, report.js, embedded
// by the build).
extern const char *const rp_css;
extern const char *const rp_js;

// When the history in dir (TOURSET.BIN, TOURMAP.BIN) was last changed, as
// "2026-12-31 23:59 UTC"; "" when neither is there.
std::string rp_changed(const std::string &dir);
