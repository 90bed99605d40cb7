// lk.cpp: Lin-Kernighan on 2-opt flips.  From t1 the chain breaks (t1,t2),
// joins t2 to a candidate t3 and breaks (t3,t4) so that a flip closes the
// tour with (t4,t1); it goes on from t4.  Five alternatives are tried at the
// first level, three at the second, one deeper; the best prefix of a chain
// is kept when it gains, the rest undone.
#include <algorithm>
#include <array>
#include "search.h"

namespace orbitex {

namespace {

constexpr int kMaxDepth = 50;
constexpr int kBreadth[3] = {5, 3, 1};

constexpr int kMaxCand = 16;  // alternatives kept per level, at most

}  // namespace

Lk::Lk(const Net &net) : net_(net), mark_(static_cast<size_t>(net.n) * net.n, 0) {}

// One chain from t1 over both its tour neighbours; the gain when kept.
len_t Lk::improve(int t1, std::vector<int> *changed) {
  for (int side = 0; side < 2; ++side) {
    int t2 = side == 0 ? tour_->succ(t1) : tour_->pred(t1);
    moves_.clear();
    set(t1, t2, kRemoved);
    gain_ = 0;
    bool kept = step(1, t1, t2, net_.c(t1, t2), 0, 0);
    clear(t1, t2);
    for (const auto &m : moves_) clear(m[1], m[2]), clear(m[2], m[3]);
    if (kept) {
      for (const auto &m : moves_) changed->insert(changed->end(), m.begin(), m.end());
      return gain_;
    }
  }
  return 0;
}

int Lk::alternatives(int t1, int t2, len_t g, Alt *alts) {
  int k = 0;
  bool forward = tour_->succ(t1) == t2;
  int s2 = tour_->succ(t2), p2 = tour_->pred(t2);
  for (int t3 : net_.cand[static_cast<size_t>(t2)]) {
    len_t g1 = g - net_.c(t2, t3);
    if (g1 <= 0) break;  // candidates are cost ascending
    if (t3 == t1 || t3 == s2 || t3 == p2) continue;
    int t4 = forward ? tour_->pred(t3) : tour_->succ(t3);
    if (mark(t2, t3) == kRemoved || mark(t3, t4) == kAdded) continue;
    Alt a{t3, t4, g1 + net_.c(t3, t4)};
    // Insertion in value order, the earlier candidate first among equals.
    int j = k++;
    while (j > 0 && alts[j - 1].value < a.value) alts[j] = alts[j - 1], --j;
    alts[j] = a;
    if (k == kMaxCand) break;
  }
  return k;
}

// The best prefix so far gains best with its first depth moves applied.
bool Lk::step(int level, int t1, int t2, len_t g, len_t best, size_t depth) {
  Alt alts[kMaxCand];
  int k = level <= kMaxDepth ? alternatives(t1, t2, g, alts) : 0;
  k = std::min(k, kBreadth[std::min(level, 3) - 1]);
  for (int i = 0; i < k; ++i) {
    const Alt &a = alts[i];
    move2(net_, *tour_, t1, t2, a.t3, a.t4);
    moves_.push_back({t1, t2, a.t3, a.t4});
    set(t2, a.t3, kAdded);
    set(a.t3, a.t4, kRemoved);
    len_t close = a.value - net_.c(a.t4, t1);
    bool better = close > best;
    if (step(level + 1, t1, a.t4, a.value, better ? close : best, better ? moves_.size() : depth))
      return true;
    clear(t2, a.t3);
    clear(a.t3, a.t4);
    undo_last();
  }
  if (k > 0 || best <= 0) return false;
  while (moves_.size() > depth) {
    const auto &m = moves_.back();
    clear(m[1], m[2]);
    clear(m[2], m[3]);
    undo_last();
  }
  gain_ = best;
  return true;
}

void Lk::undo_last() {
  const auto &m = moves_.back();
  move2(net_, *tour_, m[0], m[3], m[2], m[1]);
  moves_.pop_back();
}

len_t Lk::descent(Tour &tour, Queue &queue, std::vector<int> *changed) {
  tour_ = &tour;
  std::vector<int> &ends = ends_;
  len_t total = 0;
  while (!queue.empty()) {
    int t1 = queue.pop();
    ends.clear();
    len_t g = improve(t1, &ends);
    if (g <= 0) continue;
    total += g;
    queue.push(t1);
    for (int c : ends) queue.push(c);
    if (changed) changed->insert(changed->end(), ends.begin(), ends.end());
  }
  return total;
}

len_t lk_descent(const Net &net, Tour &tour, Queue &queue, std::vector<int> *changed) {
  Lk lk(net);
  return lk.descent(tour, queue, changed);
}

}  // namespace orbitex
