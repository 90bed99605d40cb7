// orbitex.h: ORBITEX, the suite's tour solver: the glue between the search
// (search/, plain data) and the library's globals (the set, the ring, the
// check-in, the tour drawing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solve.h"

// The run's settings from the switches.
struct orbitex_opts {
  int seconds = 60;        // /tN: the budget in wall seconds
  long tours = 0;          // /nN: the budget in episodes instead (0: seconds)
  uint64_t seed = 0;       // /sN
  bool seeded = false;     // /s given
  int drag = 100;          // /dN: thousandths
  bool batch = false;      // /b
  bool trace = false;      // /m
  bool from_best = false;  // /f
};

// options.cpp: the switches of swiz (getswi's text) into opts; fatal
// "Give /tour or /trip, not both" and "Bad switch /%s: give a whole number".
orbitex_opts orbitex_options(const char *swiz);
// A switch of one letter followed by digits ("/t60"): 1 and its value.
int swival(const char *swiz, char letter, long long *value);

// coords.cpp: the set's coordinate file (NAME.VXY, else NAME.MXY) into
// x, y by city; false when there is none or it cannot be read (why).
bool orbitex_coords(const char *matname, std::vector<double> *x, std::vector<double> *y,
                    std::string *why);

// ring.cpp: the set's network for the search, and the ring from an order.
orbitex::Net orbitex_net();
// The order written into the ring (to, from, dist by span, firstcity city
// 0) in the direction whose total is the smaller (ties: city 0's successor
// with the lower id); then ckedges and howgood.
void orbitex_ring(const std::vector<int> &order);
// The tour log's name from the matrix's: NAME.TLG, 8.3.
void orbitex_tourlog(const char *matname, char *out, size_t size);

// screen.cpp: the tour's picture when the set has a coordinate file (and,
// in a batch run, TSP_PNG names pictures): video set, dx and dy scaled to
// the screen.  Otherwise one line says why and video stays 0.
void orbitex_screen(const orbitex_opts &o);

// watch.cpp: the run told to the user and to the history.
class Watch : public orbitex::Observer {
 public:
  Watch(const orbitex_opts &o, const orbitex::Net &net);
  bool poll(const orbitex::Tour &, const orbitex::Progress &) override;
  bool sampling() override;
  void offer(const orbitex::Tour &, orbitex::Offer, const orbitex::Progress &) override;
  void built(const orbitex::Built &) override;
  void improved(const orbitex::Tour &, orbitex::len_t, const std::vector<int> &,
                const orbitex::Progress &) override;
  void show_final(const orbitex::Tour &best);
  double elapsed() const;
  long checkins = 0;  // check-ins made (kept out by the filter not counted)

 private:
  void draw(const orbitex::Tour &t, orbitex::len_t before, const std::vector<int> &changed,
            int kick);
  void status_line(orbitex::len_t best, int episodes);
  const orbitex_opts &o_;
  const orbitex::Net &net_;
  double last_draw_ = -1;
  bool pending_ = false;  // a new best not drawn yet
  bool cleared_ = true;   // mapped no longer holds the drawn tour
  orbitex::Tour pend_tour_;
  orbitex::len_t pend_before_ = 0;
  std::vector<int> pend_changed_;
  bool first_ = true;
  int64_t t0ns_ = 0;
};
