// search.h: the tour search, plain data in and out, apart from the
// solver's screen, files and globals.  Cities are 0 .. n-1.
//
//   make_net(n, span, stargate, ncand)
//       The search's network from the directed listed distances span[a*n+b]
//       (-1: b not in a's list and a not in b's, as the ring's span gives
//       it).  The cost of a pair is the smaller of its two directions when
//       either is listed, else big = n * (dstmax + 1) + 1, so that a tour
//       with fewer unlisted links is always shorter.  Each city gets its
//       ncand nearest listed partners as candidates (cost ascending, ties
//       by id); the stargate (-1: none) gets none of its own.
//   Tour: t[pos] and pos[city], its length under the costs and a hash of
//       its link set (the same for every start and both directions).
//   move2(net, tour, t1, t2, t3, t4)
//       The 2-opt exchange that breaks (t1,t2) and (t3,t4) and makes
//       (t2,t3) and (t4,t1); t2 = succ(t1) with t4 = pred(t3), or t2 =
//       pred(t1) with t4 = succ(t3).  The shorter side is reversed, so the
//       tour's direction may turn: callers re-read succ and pred.  It is
//       undone by move2(net, tour, t1, t4, t3, t2).
//   lk_descent(net, tour, queue, changed)
//       Lin-Kernighan on 2-opt flips from the queued cities until the
//       queue is empty; the ends of every changed link are appended to
//       changed.  Returns the gain.
//   weak_descent(net, tour, queue): 2-opt and Or-opt (segments of 1 to 3).
//   double_bridge(net, tour, s, o1, o2, o3, ends)
//       The cuts after positions s, s+o1, s+o2, s+o3 (0 < o1 < o2 < o3 <=
//       n-2); segments A B C D E become A D C B E.  The 8 cut ends go to
//       ends.
//   greedy(net, jitter, rng)
//       The greedy matching over the listed links (shortest first, costs
//       times 1 + jitter U(0,1)), its fragments joined end to end to the
//       nearest free end.  Returns the city order and the links in the
//       order taken.
//   best_window(net, tour, i, k)
//       The k cities from position i (k <= 10) put in their shortest order
//       between their fixed neighbours (Held-Karp over the window); returns
//       the gain.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orbitex {

using len_t = int64_t;

struct Net {
  int n = 0;
  int stargate = -1;
  int32_t big = 0;
  std::vector<int32_t> cost;           // n x n, symmetric
  std::vector<std::vector<int>> cand;  // candidates per city, cost ascending
  std::vector<uint64_t> salt;          // per city: odd random words
  int32_t c(int a, int b) const { return cost[static_cast<size_t>(a) * n + b]; }
  // The hash key of link {a, b}: the product of its ends' words, the same
  // both ways round.
  uint64_t key(int a, int b) const {
    return salt[static_cast<size_t>(a)] * salt[static_cast<size_t>(b)];
  }
};

Net make_net(int n, const std::vector<int> &span, int stargate, int ncand = 10);

struct Tour {
  std::vector<int> t, pos;
  len_t len = 0;
  uint64_t hash = 0;
  int n() const { return static_cast<int>(t.size()); }
  int succ(int c) const { return t[pos[c] + 1 == n() ? 0 : pos[c] + 1]; }
  int pred(int c) const { return t[pos[c] == 0 ? n() - 1 : pos[c] - 1]; }
};

Tour make_tour(const Net &net, const std::vector<int> &order);
len_t tour_length(const Net &net, const std::vector<int> &order);
uint64_t tour_hash(const Net &net, const std::vector<int> &order);
int unlisted_links(const Net &net, const Tour &tour);

void move2(const Net &net, Tour &tour, int t1, int t2, int t3, int t4);

// The cities waiting for a descent: each at most once, first in first out.
class Queue {
 public:
  explicit Queue(int n) : q_(static_cast<size_t>(n)), in_(static_cast<size_t>(n), 0) {}
  void push(int c);
  bool empty() const { return count_ == 0; }
  int pop();
  void push_all(const Tour &tour);

 private:
  std::vector<int> q_;  // a ring: a city is in it at most once
  size_t head_ = 0, count_ = 0;
  std::vector<char> in_;
};

len_t lk_descent(const Net &net, Tour &tour, Queue &queue, std::vector<int> *changed);

// The same descent with its work space (an n x n table of link marks) kept
// from one call to the next.
class Lk {
 public:
  explicit Lk(const Net &net);
  len_t descent(Tour &tour, Queue &queue, std::vector<int> *changed);

 private:
  struct Alt {
    int t3, t4;
    len_t value;
  };
  static constexpr uint8_t kAdded = 1, kRemoved = 2;
  uint8_t &mark(int a, int b) { return mark_[static_cast<size_t>(a) * net_.n + b]; }
  void set(int a, int b, uint8_t m) { mark(a, b) = mark(b, a) = m; }
  void clear(int a, int b) { set(a, b, 0); }
  len_t improve(int t1, std::vector<int> *changed);
  int alternatives(int t1, int t2, len_t g, Alt *alts);
  bool step(int level, int t1, int t2, len_t g, len_t best, size_t depth);
  void undo_last();

  const Net &net_;
  Tour *tour_ = nullptr;
  std::vector<uint8_t> mark_;  // each link's part in the chain: added, removed
  std::vector<std::array<int, 4>> moves_;
  std::vector<int> ends_;
  len_t gain_ = 0;
};
len_t weak_descent(const Net &net, Tour &tour, Queue &queue);

void double_bridge(const Net &net, Tour &tour, int s, int o1, int o2, int o3,
                   std::vector<int> *ends);

// A small fast generator: the same seed gives the same run everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next();
  int below(int m) { return static_cast<int>(next() % static_cast<uint64_t>(m)); }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t s_;
};

struct Built {
  std::vector<int> order;
  std::vector<std::pair<int, int>> links;  // the matching's links, then the joins
};
Built greedy(const Net &net, double jitter, Rng &rng);

len_t best_window(const Net &net, Tour &tour, int i, int k);

}  // namespace orbitex
