// solve.cpp: kicks, acceptance, episodes, sampling and offers.
#include "solve.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace orbitex {

namespace {

class Run {
 public:
  Run(const Net &net, const Params &p, Observer &obs)
      : net_(net), p_(p), obs_(obs), rng_(p.seed), queue_(net.n), lk_(net) {}

  Result go(const std::vector<int> *start) {
    Result r;
    construct(start, 0);
    ++r.starts;
    bool ended = false;  // the run stops just after an episode's final offer
    while (true) {
      if (kicks_ % 16 == 0 && obs_.poll(cur_, prog_)) break;
      if (!valid(cur_) && stale_ >= p_.stale) {
        // A tour budget counts the starts that found no tour as well.
        if (p_.episodes > 0 && r.starts >= p_.episodes) break;
        construct(nullptr, 0.3);
        ++r.starts;
        continue;
      }
      if (valid(cur_) && stale_ >= p_.stale) {
        end_episode();
        ended = true;
        if (p_.episodes > 0 && prog_.episodes >= p_.episodes) break;
        if (net_.n < 5) break;  // the first descent has seen every tour
        ended = false;
        restart();
        continue;
      }
      kick_step();
    }
    if (valid(cur_) && !ended) end_episode();
    r.best = best_;
    r.valid = valid(best_);
    r.kicks = kicks_;
    r.episodes = prog_.episodes;
    return r;
  }

 private:
  bool valid(const Tour &t) const { return t.len < net_.big; }
  int span() const {
    int n = net_.n;
    int l = p_.drag <= 0 ? n - 2 : std::max(8, static_cast<int>(std::lround(p_.drag * n)));
    return std::min(l, n - 2);
  }

  void construct(const std::vector<int> *start, double jitter) {
    if (start) {
      cur_ = make_tour(net_, *start);
    } else {
      Built b = greedy(net_, jitter, rng_);
      obs_.built(b);
      cur_ = make_tour(net_, b.order);
    }
    queue_.push_all(cur_);
    len_t before = cur_.len;
    descend(cur_);
    stale_ = 0;
    offered_.clear();
    consider(before, changed_);
  }

  void descend(Tour &t) {
    changed_.clear();
    lk_.descent(t, queue_, &changed_);
  }

  // A new best of the run is told; the episode's count of stale kicks
  // starts again.
  void consider(len_t before, const std::vector<int> &changed) {
    if (!have_best_ || cur_.len < best_.len) {
      best_ = cur_;
      have_best_ = true;
      stale_ = 0;
      if (valid(cur_)) {
        prog_.best = cur_.len;
        obs_.improved(cur_, before, changed, prog_);
      }
    }
  }

  // A kick of offsets within l after position s; three distinct cuts.
  void kick(Tour &t, int s, int l) {
    int o[3];
    do {
      for (int &x : o) x = 1 + rng_.below(l);
      std::sort(o, o + 3);
    } while (o[0] == o[1] || o[1] == o[2]);
    ends_.clear();
    double_bridge(net_, t, s, o[0], o[1], o[2], &ends_);
    for (int c : ends_) queue_.push(c);
  }

  int kick_place() {
    if (valid(cur_)) return rng_.below(net_.n);
    std::vector<int> bad;
    for (int i = 0; i < net_.n; ++i)
      if (net_.c(cur_.t[static_cast<size_t>(i)], cur_.succ(cur_.t[static_cast<size_t>(i)])) >=
          net_.big)
        bad.push_back(i);
    return bad[static_cast<size_t>(rng_.below(static_cast<int>(bad.size())))];
  }

  void kick_step() {
    prog_.kicks = ++kicks_;
    ++stale_;
    if (net_.n < 5) {
      stale_ = p_.stale;
      return;
    }
    if (valid(cur_) && obs_.sampling() && kicks_ % p_.sample_every == 0) {
      sample();
      return;
    }
    int s = kick_place();
    prog_.kick_city = cur_.t[static_cast<size_t>(s)];
    saved_ = cur_;
    kick(cur_, s, span());
    descend(cur_);
    if (cur_.len > saved_.len) {
      cur_ = saved_;
      return;
    }
    consider(saved_.len, changed_);
    if (cur_.hash != saved_.hash) offer(cur_, Offer::local);
  }

  void sample() {
    Tour t = cur_;
    kick(t, rng_.below(net_.n), net_.n - 2);
    weak_descent(net_, t, queue_);
    if (t.hash != cur_.hash) offer(t, Offer::sample);
  }

  void offer(const Tour &t, Offer kind) {
    if (!valid(t) || !offered_.insert(t.hash).second) return;
    obs_.offer(t, kind, prog_);
  }

  void end_episode() {
    ++prog_.episodes;
    obs_.offer(cur_, Offer::final, prog_);
  }

  void restart() {
    cur_ = best_;
    for (int k = 0; k < 4 && net_.n >= 5; ++k) kick(cur_, rng_.below(net_.n), net_.n - 2);
    len_t before = cur_.len;
    descend(cur_);
    stale_ = 0;
    offered_.clear();
    consider(before, changed_);
    offer(cur_, Offer::local);
  }

  const Net &net_;
  const Params &p_;
  Observer &obs_;
  Rng rng_;
  Queue queue_;
  Lk lk_;
  Tour cur_, best_, saved_;
  bool have_best_ = false;
  long kicks_ = 0;
  int stale_ = 0;
  Progress prog_;
  std::vector<int> changed_, ends_;
  std::unordered_set<uint64_t> offered_;
};

}  // namespace

Result solve(const Net &net, const Params &params, Observer &observer,
             const std::vector<int> *start) {
  Run run(net, params, observer);
  return run.go(start);
}

}  // namespace orbitex
