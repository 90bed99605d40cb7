// The whole search on small networks: exact optima, unlisted joins, the
// offers it makes and the same run from the same seed.
#include <gtest/gtest.h>
#include <set>
#include "netgen.h"
#include "solve.h"

using namespace orbitex;

namespace {

struct Record : Observer {
  long poll_limit = -1;  // kicks after which poll ends the run (-1: never)
  bool want_samples = false;
  std::vector<std::tuple<int, len_t, uint64_t>> offers;  // kind, length, hash
  std::vector<len_t> bests;
  const Net *net = nullptr;
  bool poll(const Tour &, const Progress &p) override {
    return poll_limit >= 0 && p.kicks >= poll_limit;
  }
  bool sampling() override { return want_samples; }
  void offer(const Tour &t, Offer kind, const Progress &) override {
    EXPECT_EQ(t.len, tour_length(*net, t.t));
    EXPECT_EQ(unlisted_links(*net, t), 0);
    offers.emplace_back(static_cast<int>(kind), t.len, t.hash);
  }
  void improved(const Tour &t, len_t, const std::vector<int> &, const Progress &) override {
    if (!bests.empty()) {
      EXPECT_LT(t.len, bests.back());
    }
    bests.push_back(t.len);
  }
};

TEST(OrbitexSolve, FindsTheExactOptimumOfSmallSets) {
  for (int n : {5, 8, 10, 12}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      for (int k : {n - 1, 4}) {
        Net net = make_net(n, random_span(n, k, seed * 31 + n), -1);
        Record rec;
        rec.net = &net;
        Params p;
        p.seed = seed;
        p.episodes = 3;
        p.stale = 200;
        Result r = solve(net, p, rec);
        len_t opt = held_karp(net);
        if (opt >= net.big) continue;  // no tour over the listed links
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.best.len, opt) << "n " << n << " k " << k << " seed " << seed;
      }
    }
  }
}

// Two dense clusters of 10 joined by the links a-b and c-d (and, with
// one_link, by a-b alone).
std::vector<int> two_clusters(bool one_link) {
  int n = 20;
  std::vector<int> sp(n * n, -1);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b && a / 10 == b / 10) sp[a * n + b] = 10 + (a * 7 + b * 7) % 13;
  auto join = [&](int a, int b, int d) { sp[a * n + b] = sp[b * n + a] = d; };
  join(2, 15, 900);
  if (!one_link) join(7, 11, 950);
  return sp;
}

TEST(OrbitexSolve, ClustersJoinedByTwoLinksGetATourOverListedLinksOnly) {
  Net net = make_net(20, two_clusters(false), -1);
  for (uint64_t seed : {1u, 2u, 3u}) {
    Record rec;
    rec.net = &net;
    Params p;
    p.seed = seed;
    p.episodes = 2;
    p.stale = 200;
    Result r = solve(net, p, rec);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(unlisted_links(net, r.best), 0);
    EXPECT_TRUE(r.best.succ(2) == 15 || r.best.pred(2) == 15);
    EXPECT_TRUE(r.best.succ(7) == 11 || r.best.pred(7) == 11);
    EXPECT_FALSE(rec.offers.empty());
  }
}

TEST(OrbitexSolve, NoHamiltonianCycleLeavesTheRunInvalidAndOffersNothing) {
  Net net = make_net(20, two_clusters(true), -1);
  Record rec;
  rec.net = &net;
  rec.poll_limit = 5000;
  Params p;
  p.stale = 500;
  Result r = solve(net, p, rec);
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(unlisted_links(net, r.best), 1);
  EXPECT_GT(r.starts, 1) << "randomised starts replace a start that stays invalid";
  EXPECT_TRUE(rec.offers.empty());
  EXPECT_TRUE(rec.bests.empty());
}

TEST(OrbitexSolve, TheSameSeedMakesTheSameOffers) {
  Net net = make_net(120, random_span(120, 10, 77), -1);
  auto run = [&](uint64_t seed) {
    Record rec;
    rec.net = &net;
    rec.want_samples = true;
    Params p;
    p.seed = seed;
    p.episodes = 4;
    p.stale = 300;
    Result r = solve(net, p, rec);
    EXPECT_EQ(r.episodes, 4);
    return rec.offers;
  };
  auto a = run(9), b = run(9), c = run(10);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(OrbitexSolve, OffersOncePerEpisodeAndEachEpisodeEndsWithItsBest) {
  Net net = make_net(100, random_span(100, 10, 5), -1);
  Record rec;
  rec.net = &net;
  rec.want_samples = true;
  Params p;
  p.episodes = 5;
  p.stale = 300;
  solve(net, p, rec);
  int finals = 0, samples = 0;
  std::set<uint64_t> seen;
  len_t best = -1;
  for (auto [kind, len, hash] : rec.offers) {
    if (kind == static_cast<int>(Offer::final)) {
      ++finals;
      EXPECT_GE(len, rec.bests.back());
      seen.clear();
      best = best < 0 ? len : std::min(best, len);
      continue;
    }
    samples += kind == static_cast<int>(Offer::sample);
    EXPECT_TRUE(seen.insert(hash).second) << "a tour offered twice in one episode";
  }
  EXPECT_EQ(finals, 5);
  EXPECT_GT(samples, 0);
  EXPECT_EQ(best, rec.bests.back()) << "the run's best ends an episode";
}

TEST(OrbitexSolve, PollEndsTheRunWithAFinalOffer) {
  Net net = make_net(60, random_span(60, 8, 8), -1);
  Record rec;
  rec.net = &net;
  rec.poll_limit = 64;
  Params p;
  Result r = solve(net, p, rec);
  EXPECT_EQ(r.kicks, 64);
  ASSERT_FALSE(rec.offers.empty());
  EXPECT_EQ(std::get<0>(rec.offers.back()), static_cast<int>(Offer::final));
  EXPECT_EQ(r.episodes, 1);
}

TEST(OrbitexSolve, ASetTooSmallToKickEndsAfterOneEpisode) {
  for (int n : {3, 4}) {
    Net net = make_net(n, random_span(n, n - 1, 2), -1);
    Record rec;
    rec.net = &net;
    Params p;
    Result r = solve(net, p, rec);
    EXPECT_EQ(r.episodes, 1);
    ASSERT_EQ(rec.offers.size(), 1u);
    EXPECT_EQ(std::get<0>(rec.offers[0]), static_cast<int>(Offer::final));
    EXPECT_EQ(r.best.len, held_karp(net));
  }
}

TEST(OrbitexSolve, ATripSetsStargateIsVisitedOnceAtNoCost) {
  int n = 13;  // 12 cities and the stargate 12
  std::vector<int> sp = random_span(n, 6, 4);
  for (int a = 0; a < n; ++a) sp[a * n + 12] = sp[12 * n + a] = a == 12 ? -1 : 0;
  Net net = make_net(n, sp, 12);
  Record rec;
  rec.net = &net;
  Params p;
  p.episodes = 3;
  Result r = solve(net, p, rec);
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.best.len, held_karp(net));
}

}  // namespace
