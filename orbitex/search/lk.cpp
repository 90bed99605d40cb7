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

struct Alt {
  int t3, t4;
  len_t value;
};

class Chain {
 public:
  Chain(const Net &net, Tour &tour) : net_(net), tour_(tour) {}

  // One chain from t1 over both its tour neighbours; the gain when kept.
  len_t improve(int t1, std::vector<int> *changed) {
    for (int side = 0; side < 2; ++side) {
      int t2 = side == 0 ? tour_.succ(t1) : tour_.pred(t1);
      moves_.clear();
      added_.clear();
      removed_.assign(1, link(t1, t2));
      gain_ = 0;
      if (step(1, t1, t2, net_.c(t1, t2), 0, 0)) {
        for (const auto &m : moves_) changed->insert(changed->end(), m.begin(), m.end());
        return gain_;
      }
    }
    return 0;
  }

 private:
  static std::pair<int, int> link(int a, int b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
  }
  static bool holds(const std::vector<std::pair<int, int>> &v, std::pair<int, int> l) {
    return std::find(v.begin(), v.end(), l) != v.end();
  }

  std::vector<Alt> alternatives(int t1, int t2, len_t g) {
    std::vector<Alt> alts;
    bool forward = tour_.succ(t1) == t2;
    int s2 = tour_.succ(t2), p2 = tour_.pred(t2);
    for (int t3 : net_.cand[static_cast<size_t>(t2)]) {
      len_t g1 = g - net_.c(t2, t3);
      if (g1 <= 0) break;  // candidates are cost ascending
      if (t3 == t1 || t3 == s2 || t3 == p2) continue;
      int t4 = forward ? tour_.pred(t3) : tour_.succ(t3);
      if (holds(removed_, link(t2, t3)) || holds(added_, link(t3, t4))) continue;
      alts.push_back({t3, t4, g1 + net_.c(t3, t4)});
    }
    std::stable_sort(alts.begin(), alts.end(),
                     [](const Alt &a, const Alt &b) { return a.value > b.value; });
    return alts;
  }

  // The best prefix so far gains best with its first depth moves applied.
  bool step(int level, int t1, int t2, len_t g, len_t best, size_t depth) {
    std::vector<Alt> alts;
    if (level <= kMaxDepth) alts = alternatives(t1, t2, g);
    size_t breadth = static_cast<size_t>(kBreadth[std::min(level, 3) - 1]);
    if (alts.size() > breadth) alts.resize(breadth);
    for (const Alt &a : alts) {
      move2(net_, tour_, t1, t2, a.t3, a.t4);
      moves_.push_back({t1, t2, a.t3, a.t4});
      added_.push_back(link(t2, a.t3));
      removed_.push_back(link(a.t3, a.t4));
      len_t close = a.value - net_.c(a.t4, t1);
      bool better = close > best;
      if (step(level + 1, t1, a.t4, a.value, better ? close : best, better ? moves_.size() : depth))
        return true;
      removed_.pop_back();
      added_.pop_back();
      undo_last();
    }
    if (!alts.empty() || best <= 0) return false;
    while (moves_.size() > depth) undo_last();
    gain_ = best;
    return true;
  }

  void undo_last() {
    const auto &m = moves_.back();
    move2(net_, tour_, m[0], m[3], m[2], m[1]);
    moves_.pop_back();
  }

  const Net &net_;
  Tour &tour_;
  std::vector<std::array<int, 4>> moves_;
  std::vector<std::pair<int, int>> added_, removed_;
  len_t gain_ = 0;
};

}  // namespace

len_t lk_descent(const Net &net, Tour &tour, Queue &queue, std::vector<int> *changed) {
  Chain chain(net, tour);
  std::vector<int> ends;
  len_t total = 0;
  while (!queue.empty()) {
    int t1 = queue.pop();
    ends.clear();
    len_t g = chain.improve(t1, &ends);
    if (g <= 0) continue;
    total += g;
    queue.push(t1);
    for (int c : ends) queue.push(c);
    if (changed) changed->insert(changed->end(), ends.begin(), ends.end());
  }
  return total;
}

}  // namespace orbitex
