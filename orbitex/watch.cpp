// watch.cpp: what the run shows and records.  New bests are drawn (or
// printed as the update line) at most 10 times a second; offers are
// filtered against the history in memory and then checked in: a sample or
// any other local optimum only when new (checkin), an episode's final tour
// with checkout and logtour, so that a repeat raises its hits.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "orbitex.h"
#include "gfx.h"
#include "tsubsgfx.h"

using namespace orbitex;

namespace {

int64_t wt_now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The rank a tour of this length takes among the recorded ones.
int wt_rank(long len) {
  int r = 1;
  for (int i = 0; i < nmaps; ++i) r += mapz[i]->totdist < len;
  return r;
}

}  // namespace

Watch::Watch(const orbitex_opts &o, const Net &net) : o_(o), net_(net), t0ns_(wt_now()) {}

double Watch::elapsed() const { return static_cast<double>(wt_now() - t0ns_) * 1e-9; }

bool Watch::poll(const Tour &, const Progress &) {
  double t = elapsed();
  if (pending_ && t - last_draw_ >= 0.1) {
    pending_ = false;
    draw(pend_tour_, pend_before_, pend_changed_, -1);
  }
  if (!o_.batch && kbhit()) {
    getch();
    return true;
  }
  return o_.tours == 0 && t >= o_.seconds;
}

bool Watch::sampling() { return nmaps < MAXMAPS; }

void Watch::offer(const Tour &t, Offer kind, const Progress &p) {
  bool final = kind == Offer::final;
  // A full history keeps out what is no shorter than its worst, without a
  // file opened; an episode's final tour of that very length may be a
  // repeat, whose hit counts.
  if (nmaps >= MAXMAPS) {
    long worst = mapz[MAXMAPS - 1]->totdist;
    if (t.len > worst || (!final && t.len == worst)) return;
  }
  int16_t keep[CITYSLOTS];
  memcpy(keep, mapped, sizeof keep);
  orbitex_ring(t.t);
  ntour = static_cast<int16_t>(p.episodes);
  float drag = static_cast<float>(o_.drag / 1000.0);
  if (final) {
    checkout();
    logtour(drag);
  } else {
    checkin(drag);
  }
  ++checkins;
  memcpy(mapped, keep, sizeof keep);
  cleared_ = true;  // the message line may have covered the picture
}

void Watch::built(const Built &b) {
  if (video) {
    cleardevice();
    drawrect();
    for (auto [x, y] : b.links) link(citz[x], citz[y], 4);
  }
  Tour t = make_tour(net_, b.order);
  if (unlisted_links(net_, t) > 0) return;  // no ring over unlisted joins
  orbitex_ring(b.order);
  if (totdist0 == 0) totdist0 = totdist;
  predist = totdist;
  long gain;
  update(0, 0, static_cast<float>(o_.drag / 1000.0), &gain);
  cleared_ = false;
}

void Watch::improved(const Tour &t, len_t before, const std::vector<int> &changed,
                     const Progress &p) {
  if (before == t.len) return;  // the first descent changed nothing
  if (first_ || elapsed() - last_draw_ >= 0.1) {
    first_ = false;
    pending_ = false;
    draw(t, before, changed, p.kick_city);
    return;
  }
  if (!pending_) pend_before_ = before;
  pending_ = true;
  pend_tour_ = t;
  pend_changed_ = changed;
}

void Watch::draw(const Tour &t, len_t before, const std::vector<int> &changed, int kick) {
  last_draw_ = elapsed();
  int16_t keep[CITYSLOTS];
  memcpy(keep, mapped, sizeof keep);
  orbitex_ring(t.t);
  if (totdist0 == 0) totdist0 = totdist;
  predist = before < net_.big ? static_cast<int32_t>(before) : totdist;
  memcpy(mapped, keep, sizeof keep);
  if (video && cleared_) {
    cleardevice();
    drawrect();
  }
  long gain;
  update(static_cast<int>(changed.size() / 4), 1, static_cast<float>(o_.drag / 1000.0), &gain);
  cleared_ = false;
  if (!video) return;
  for (int c : changed) bigstamp(citz[c], 14);
  if (kick >= 0) stamp(citz[kick], 4);
  status_line(totdist, ntour);
}

void Watch::status_line(len_t best, int episodes) {
  char text[120];
  snprintf(text, sizeof text, "%.60s tour %d best %ld rank %d drag %d %d s", matfil, episodes,
           static_cast<long>(best), wt_rank(static_cast<long>(best)), o_.drag,
           static_cast<int>(elapsed()));
  message(text, 0);
}

void Watch::show_final(const Tour &best) {
  if (pending_) draw(pend_tour_, pend_before_, pend_changed_, -1);
  pending_ = false;
  orbitex_ring(best.t);
  if (!video) return;
  cleardevice();
  drawrect();
  drawtour(15, -1);
}
