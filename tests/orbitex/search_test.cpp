// The search's moves and descents: every change keeps the arrays, the
// length and the hash exact, and every undo restores them.
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <random>
#include "netgen.h"
#include "search.h"

using namespace orbitex;

namespace {

void expect_exact(const Net &net, const Tour &t) {
  for (int i = 0; i < t.n(); ++i) ASSERT_EQ(t.pos[t.t[i]], i);
  EXPECT_EQ(t.len, tour_length(net, t.t));
  EXPECT_EQ(t.hash, tour_hash(net, t.t));
}

Tour shuffled(const Net &net, unsigned seed) {
  std::vector<int> o = identity_order(net.n);
  std::mt19937 rng(seed);
  std::shuffle(o.begin(), o.end(), rng);
  return make_tour(net, o);
}

// A random legal 2-opt exchange from a random city in a random direction.
std::array<int, 4> random_move(const Tour &t, std::mt19937 &rng) {
  int n = t.n();
  while (true) {
    int t1 = t.t[rng() % n];
    bool fwd = rng() % 2;
    int t2 = fwd ? t.succ(t1) : t.pred(t1);
    int t3 = t.t[rng() % n];
    if (t3 == t1 || t3 == t2 || t3 == t.succ(t2) || t3 == t.pred(t2)) continue;
    int t4 = fwd ? t.pred(t3) : t.succ(t3);
    return {t1, t2, t3, t4};
  }
}

TEST(OrbitexMoves, ChainsOfFlipsAreExactAndUndoRestoresEverything) {
  for (int n : {5, 6, 9, 40, 101}) {
    Net net = make_net(n, random_span(n, std::min(n - 1, 8), 7 + n), -1);
    std::mt19937 rng(n);
    for (int round = 0; round < 20; ++round) {
      Tour t = shuffled(net, static_cast<unsigned>(round));
      Tour start = t;
      std::vector<std::array<int, 4>> done;
      int sides = 0;
      for (int k = 0; k < 30; ++k) {
        auto m = random_move(t, rng);
        len_t expect =
            t.len + net.c(m[1], m[2]) + net.c(m[3], m[0]) - net.c(m[0], m[1]) - net.c(m[2], m[3]);
        bool was_fwd = t.succ(m[0]) == m[1];
        move2(net, t, m[0], m[1], m[2], m[3]);
        sides += was_fwd != (t.succ(m[0]) == m[3]);  // the direction turned
        EXPECT_EQ(t.len, expect);
        expect_exact(net, t);
        EXPECT_TRUE(t.succ(m[0]) == m[3] || t.pred(m[0]) == m[3]);
        EXPECT_TRUE(t.succ(m[1]) == m[2] || t.pred(m[1]) == m[2]);
        done.push_back(m);
      }
      if (n > 6) {
        EXPECT_GT(sides, 0) << "no flip reversed the other side";
      }
      for (auto it = done.rbegin(); it != done.rend(); ++it)
        move2(net, t, (*it)[0], (*it)[3], (*it)[2], (*it)[1]);
      EXPECT_EQ(t.len, start.len);
      EXPECT_EQ(t.hash, start.hash);
      // The same cycle, perhaps turned or started elsewhere: the same links.
      for (int c = 0; c < n; ++c) {
        std::array<int, 2> a{t.succ(c), t.pred(c)}, b{start.succ(c), start.pred(c)};
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
      }
    }
  }
}

TEST(OrbitexMoves, HashIgnoresStartAndDirection) {
  Net net = make_net(12, random_span(12, 5, 3), -1);
  std::vector<int> o = identity_order(12);
  uint64_t h = tour_hash(net, o);
  std::rotate(o.begin(), o.begin() + 5, o.end());
  EXPECT_EQ(tour_hash(net, o), h);
  std::reverse(o.begin(), o.end());
  EXPECT_EQ(tour_hash(net, o), h);
  std::swap(o[2], o[3]);
  EXPECT_NE(tour_hash(net, o), h);
}

TEST(OrbitexMoves, DoubleBridgeChangesFourLinksExactly) {
  Net net = make_net(30, random_span(30, 6, 5), -1);
  std::mt19937 rng(1);
  for (int k = 0; k < 200; ++k) {
    Tour t = shuffled(net, static_cast<unsigned>(k));
    Tour before = t;
    int s = rng() % 30;
    int o[3];
    do {
      for (int &x : o) x = 1 + rng() % 28;
      std::sort(o, o + 3);
    } while (o[0] == o[1] || o[1] == o[2]);
    std::vector<int> ends;
    double_bridge(net, t, s, o[0], o[1], o[2], &ends);
    expect_exact(net, t);
    EXPECT_EQ(ends.size(), 8u);
    int kept = 0;
    for (int c = 0; c < 30; ++c) kept += t.succ(c) == before.succ(c);
    EXPECT_EQ(kept, 26) << "A D C B keeps every link but the four cut";
  }
}

TEST(OrbitexDescent, LkGainIsTheLengthDropAndTheResultIsTwoOptOptimal) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    Net net = make_net(80, random_span(80, 10, seed), -1);
    Tour t = shuffled(net, seed);
    len_t before = t.len;
    Queue q(80);
    q.push_all(t);
    std::vector<int> changed;
    len_t gain = lk_descent(net, t, q, &changed);
    expect_exact(net, t);
    EXPECT_EQ(before - t.len, gain);
    EXPECT_GT(gain, 0);
    // No improving 2-opt exchange over the candidates is left.
    for (int t1 = 0; t1 < 80; ++t1)
      for (int fwd = 0; fwd < 2; ++fwd) {
        int t2 = fwd ? t.succ(t1) : t.pred(t1);
        for (int t3 : net.cand[t2]) {
          if (t3 == t1 || t3 == t.succ(t2) || t3 == t.pred(t2)) continue;
          int t4 = fwd ? t.pred(t3) : t.succ(t3);
          EXPECT_LE(net.c(t1, t2) + net.c(t3, t4) - net.c(t2, t3) - net.c(t4, t1), 0);
        }
      }
  }
}

TEST(OrbitexDescent, WeakDescentKeepsTheArraysExactAndNeverLengthens) {
  for (unsigned seed : {5u, 6u, 7u}) {
    Net net = make_net(60, random_span(60, 8, seed), -1);
    Tour t = shuffled(net, seed);
    len_t before = t.len;
    Queue q(60);
    q.push_all(t);
    len_t gain = weak_descent(net, t, q);
    expect_exact(net, t);
    EXPECT_EQ(before - t.len, gain);
    EXPECT_GT(gain, 0);
  }
}

TEST(OrbitexNet, CostsCandidatesAndTheStargate) {
  // 0-1 listed 10 from 0 and 14 from 1; 2 lists nobody, 1 lists 2 at 5;
  // city 3 is a trip's stargate at 0 from everyone.
  std::vector<int> sp = {-1, 10, -1, 0,  //
                         14, -1, 5,  0,  //
                         -1, 5,  -1, 0,  //
                         0,  0,  0,  -1};
  Net net = make_net(4, sp, 3);
  EXPECT_EQ(net.c(0, 1), 10);
  EXPECT_EQ(net.c(1, 0), 10);
  EXPECT_EQ(net.c(2, 1), 5);
  EXPECT_EQ(net.big, 4 * 15 + 1);
  EXPECT_EQ(net.c(0, 2), net.big);
  EXPECT_EQ(net.c(3, 2), 0);
  EXPECT_TRUE(net.cand[3].empty());
  EXPECT_EQ(net.cand[1], (std::vector<int>{3, 2, 0}));
  EXPECT_EQ(net.cand[0], (std::vector<int>{3, 1}));
}

TEST(OrbitexWindow, HeldKarpWindowMatchesAllOrders) {
  Net net = make_net(20, random_span(20, 19, 11), -1);
  std::mt19937 rng(3);
  for (int k = 0; k < 12; ++k) {
    Tour t = shuffled(net, static_cast<unsigned>(k));
    int i = rng() % 20;
    std::vector<int> w(7);
    for (int j = 0; j < 7; ++j) w[j] = t.t[(i + j) % 20];
    int left = t.t[(i + 19) % 20], right = t.t[(i + 7) % 20];
    auto path = [&](const std::vector<int> &v) {
      len_t s = net.c(left, v[0]) + net.c(v[6], right);
      for (int j = 0; j < 6; ++j) s += net.c(v[j], v[j + 1]);
      return s;
    };
    len_t now = path(w), best = now;
    std::vector<int> p = w;
    std::sort(p.begin(), p.end());
    int orders = 0;
    do best = std::min(best, path(p)), ++orders;
    while (std::next_permutation(p.begin(), p.end()));
    ASSERT_EQ(orders, 5040);
    len_t gain = best_window(net, t, i, 7);
    EXPECT_EQ(gain, now - best);
    expect_exact(net, t);
    std::vector<int> after(7);
    for (int j = 0; j < 7; ++j) after[j] = t.t[(i + j) % 20];
    EXPECT_EQ(path(after), best);
  }
}

TEST(OrbitexGreedy, TakesListedLinksAndVisitsEveryCityOnce) {
  Net net = make_net(50, random_span(50, 5, 21), -1);
  Rng rng(1);
  for (double jitter : {0.0, 0.3}) {
    Built b = greedy(net, jitter, rng);
    std::vector<int> o = b.order;
    std::sort(o.begin(), o.end());
    EXPECT_EQ(o, identity_order(50));
    EXPECT_EQ(b.links.size(), 50u);
    Tour t = make_tour(net, b.order);
    for (auto [a, c] : b.links) EXPECT_TRUE(t.succ(a) == c || t.pred(a) == c);
  }
}

}  // namespace
