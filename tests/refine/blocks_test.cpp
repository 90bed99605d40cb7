// The refinement's blocks and their glue, the stochastic descent's steps,
// the repair of badly fitted groups and degenerate lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "mappts.h"
#include "refine.h"
#include "rfnet.h"

namespace {

struct blk_set {
  int n = 0, k = 0;
  std::vector<int> nbr, dist;
  std::vector<mat_point> truth;
};

// Each city lists its k nearest among the cities `may(i, j)` allows, with
// rounded distances; slots left over are -1.
template <class Allow>
blk_set blk_lists(const std::vector<mat_point> &p, int k, Allow may) {
  blk_set s;
  s.n = static_cast<int>(p.size());
  s.k = k;
  s.truth = p;
  for (int i = 0; i < s.n; i++) {
    std::vector<std::pair<double, int>> c;
    for (int j = 0; j < s.n; j++)
      if (j != i && may(i, j))
        c.emplace_back(std::hypot(p[i].first - p[j].first, p[i].second - p[j].second), j);
    std::sort(c.begin(), c.end());
    for (int slot = 0; slot < k; slot++) {
      bool has = slot < static_cast<int>(c.size());
      s.nbr.push_back(has ? c[slot].second : -1);
      s.dist.push_back(has ? static_cast<int>(std::lround(c[slot].first)) : 0);
    }
  }
  return s;
}

// Lists naming exactly the given pairs (0-based), both ways, at their true
// lengths.
blk_set blk_pairs(const std::vector<mat_point> &p, const std::vector<std::pair<int, int>> &pairs) {
  std::vector<std::vector<int>> lists(p.size());
  for (auto [a, b] : pairs) lists[a].push_back(b), lists[b].push_back(a);
  size_t k = 1;
  for (const auto &l : lists) k = std::max(k, l.size());
  blk_set s;
  s.n = static_cast<int>(p.size());
  s.k = static_cast<int>(k);
  s.truth = p;
  for (int i = 0; i < s.n; i++)
    for (size_t slot = 0; slot < k; slot++) {
      bool has = slot < lists[i].size();
      int j = has ? lists[i][slot] : -1;
      s.nbr.push_back(j);
      s.dist.push_back(has ? static_cast<int>(std::lround(
                                 std::hypot(p[i].first - p[j].first, p[i].second - p[j].second)))
                           : 0);
    }
  return s;
}

float blk_true(const blk_set &s) {
  std::vector<float> x, y;
  for (const auto &q : s.truth)
    x.push_back(static_cast<float>(q.first)), y.push_back(static_cast<float>(q.second));
  return 100 - refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), x.data(), y.data());
}

struct blk_map {
  std::vector<float> x, y;
  float success = 0;
};

blk_map blk_refine(const blk_set &s) {
  blk_map m;
  m.x.assign(s.n, NAN);
  m.y.assign(s.n, NAN);
  int first[3] = {0, -1, -1};
  m.success = 100 - refine_map(s.n, s.k, s.nbr.data(), s.dist.data(), first, m.x.data(), m.y.data(),
                               nullptr, nullptr);
  return m;
}

// ---- Blocks ----

struct block_case {
  const char *what;
  std::vector<mat_point> points;
  std::vector<std::pair<int, int>> pairs;
  std::vector<std::vector<int>> blocks;  // each block's cities, in the order found
};
void PrintTo(const block_case &c, std::ostream *os) { *os << c.what; }

class RefineBlocks : public ::testing::TestWithParam<block_case> {};

TEST_P(RefineBlocks, SplitIntoBlocksAndGluedExactly) {
  const block_case &c = GetParam();
  blk_set s = blk_pairs(c.points, c.pairs);
  rf_net net;
  rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
  rf_blockset bs = rf_blocks(net);
  std::vector<std::vector<int>> got = bs.cities;
  std::vector<std::vector<int>> want = c.blocks;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  // Every pair in exactly one block.
  std::vector<int> seen(net.pa.size(), 0);
  for (const auto &ps : bs.pairs)
    for (int p : ps) seen[p]++;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
  // Glued back, every listed length is kept: the map is exact.
  blk_map m = blk_refine(s);
  for (int i = 0; i < s.n; i++)
    ASSERT_TRUE(std::isfinite(m.x[i]) && std::isfinite(m.y[i])) << "city " << i + 1;
  EXPECT_GT(m.success, 99.999f);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefineBlocks,
    ::testing::Values(
        block_case{"two_triangles_sharing_a_city",
                   {{0, 0}, {300, 0}, {100, 200}, {400, 300}, {100, 500}},
                   {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {2, 4}},
                   {{0, 1, 2}, {2, 3, 4}}},
        // A triangle, a bridge, a square with one diagonal, a bridge, a
        // triangle; and a city with no pairs at all.
        block_case{"chain_of_blocks",
                   {{0, 0},
                    {100, 0},
                    {50, 90},
                    {250, 90},
                    {400, 90},
                    {400, 240},
                    {250, 240},
                    {550, 300},
                    {700, 300},
                    {620, 420},
                    {900, 900}},
                   {{0, 1},
                    {1, 2},
                    {0, 2},
                    {2, 3},
                    {3, 4},
                    {4, 5},
                    {5, 6},
                    {3, 6},
                    {3, 5},
                    {5, 7},
                    {7, 8},
                    {8, 9},
                    {7, 9}},
                   {{0, 1, 2}, {2, 3}, {3, 4, 5, 6}, {5, 7}, {7, 8, 9}}},
        block_case{"a_path", {{0, 0}, {60, 0}, {60, 80}}, {{0, 1}, {1, 2}}, {{0, 1}, {1, 2}}}),
    [](const auto &tp) { return std::string(tp.param.what); });

TEST(RefineBlocks, AHungBlockPointsAwayFromItsParent) {
  // Two triangles sharing city 3 (index 2): glued, the second lies beyond
  // the shared city as seen from the first, not folded back onto it.
  blk_set s = blk_pairs({{0, 0}, {300, 0}, {100, 200}, {400, 300}, {100, 500}},
                        {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {2, 4}});
  blk_map m = blk_refine(s);
  double px = (m.x[0] + m.x[1] + m.x[2]) / 3, py = (m.y[0] + m.y[1] + m.y[2]) / 3;
  double cx = (m.x[2] + m.x[3] + m.x[4]) / 3, cy = (m.y[2] + m.y[3] + m.y[4]) / 3;
  double along = (cx - m.x[2]) * (m.x[2] - px) + (cy - m.y[2]) * (m.y[2] - py);
  double lens = std::hypot(cx - m.x[2], cy - m.y[2]) * std::hypot(m.x[2] - px, m.y[2] - py);
  EXPECT_NEAR(along / lens, 1.0, 1e-6);
}

// A wide, sparse cluster hanging on one city of a tight grid: every city of
// the cluster lists only the cluster and that city.
blk_set blk_hanging() {
  std::vector<mat_point> p = net_grid(4, 4, 100, 20, 3);
  int hook = 15, wide = 16;
  for (mat_point q : net_points(12, 1600, 3))
    p.emplace_back(p[hook].first + 100 - 800 + q.first, p[hook].second + 100 - 800 + q.second);
  return blk_lists(p, 6, [&](int i, int j) { return (i < wide) == (j < wide) || j == hook; });
}

TEST(RefineBlocks, AClusterHangingOnOneCityMappedAtTheTrueFigure) {
  blk_set s = blk_hanging();
  rf_net net;
  rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
  ASSERT_EQ(rf_blocks(net).cities.size(), 2u);
  float truth = blk_true(s);
  // The first version's stages on the whole net crush the cluster.
  std::vector<double> x(2 * s.n, 0.0);
  rf_start(net, x.data());
  rf_major(net, x.data(), nullptr, nullptr);
  rf_lm(net, x.data(), 100, 1e-7, nullptr, nullptr);
  rf_l1(net, x.data(), nullptr, nullptr);
  EXPECT_LT(100 - rf_error(net, x.data()), truth - 1);
  EXPECT_GE(blk_refine(s).success, truth - 0.05f);
}

// ---- The stochastic descent ----

TEST(RefineSgd, StepsFallGeometricallyBetweenTheWeights) {
  rf_terms t;
  for (double w : {0.5, 4.0, 0.02, 1.0}) {
    t.a.push_back(0);
    t.b.push_back(1);
    t.w.push_back(w);
    t.t.push_back(1);
  }
  std::vector<double> eta = rf_sgd_steps(t);
  ASSERT_EQ(eta.size(), 15u);
  EXPECT_DOUBLE_EQ(eta.front(), 1 / 0.02);
  EXPECT_NEAR(eta.back(), 0.1 / 4.0, 1e-12);
  for (size_t e = 1; e < eta.size(); e++)
    EXPECT_NEAR(eta[e] / eta[e - 1], eta[1] / eta[0], 1e-12) << e;
  EXPECT_TRUE(rf_sgd_steps(rf_terms{}).empty());
}

// Terms of a jittered grid's pairs, repeated to `copies` sets.
rf_terms sgd_terms(int copies, std::vector<double> *start) {
  blk_set s = blk_lists(net_grid(6, 5, 100, 20, 5), 6, [](int, int) { return true; });
  rf_net net;
  rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
  rf_terms one, t;
  rf_pairterms(net, &one);
  for (int c = 0; c < copies; c++) {
    t.a.insert(t.a.end(), one.a.begin(), one.a.end());
    t.b.insert(t.b.end(), one.b.begin(), one.b.end());
    t.w.insert(t.w.end(), one.w.begin(), one.w.end());
    t.t.insert(t.t.end(), one.t.begin(), one.t.end());
  }
  start->assign(2 * s.n, 0.0);
  std::mt19937 mt(9);
  for (double &v : *start) v = static_cast<double>(mt() % 1000);
  return t;
}

class RefineSgdSeed : public ::testing::TestWithParam<int> {};

TEST_P(RefineSgdSeed, SameSeedSameMapOtherSeedOtherMap) {
  // One set of terms, and more than 100,000 (shuffled chunk by chunk).
  std::vector<double> start;
  rf_terms t = sgd_terms(GetParam(), &start);
  std::vector<char> pivot(t.a.size(), 0);
  std::vector<double> a = start, b = start, c = start;
  rf_sgd(t, pivot, 1, a.data());
  rf_sgd(t, pivot, 1, b.data());
  rf_sgd(t, pivot, 2, c.data());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, start);
  for (double v : a) ASSERT_TRUE(std::isfinite(v));
  // The descent does its work: the stress falls far below the start's.
  EXPECT_LT(rf_stress(t, a.data()), 1e-2 * rf_stress(t, start.data()));
}

INSTANTIATE_TEST_SUITE_P(Terms, RefineSgdSeed, ::testing::Values(1, 1000));

TEST(RefineSgd, APivotTermMovesOnlyItsOtherCity) {
  rf_terms t;
  t.a = {0};
  t.b = {1};
  t.w = {1};
  t.t = {10};
  std::vector<double> x = {0, 0, 30, 40};
  rf_sgd(t, {1}, 1, x.data());
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(x[1], 0);
  EXPECT_NEAR(std::hypot(x[2], x[3]), 10, 1e-9);
}

// ---- The repair ----

// A jittered grid, and its map with the part right of the middle column
// mirrored in X: a fold along the middle, wrong on every pair across it.
// A grid of 500 cities or more is a large block, refitted near what the
// repair moves.
struct fold_case {
  const char *what;
  double shift;  // the fold's seam moved by this much from the middle
  int cols = 10, rows = 8;
};
void PrintTo(const fold_case &c, std::ostream *os) { *os << c.what; }

class RefineRepair : public ::testing::TestWithParam<fold_case> {};

TEST_P(RefineRepair, AFoldUnfoldedAndTheMapKeptOnlyWhenBetter) {
  const fold_case &c = GetParam();
  std::vector<mat_point> p = net_grid(c.cols, c.rows, 100, 25, 7);
  blk_set s = blk_lists(p, 8, [](int, int) { return true; });
  rf_net net;
  rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
  double seam = 50 * (c.cols - 1) + c.shift;
  std::vector<double> x;
  for (const auto &q : p) {
    x.push_back(q.first > seam ? 2 * seam - q.first + 60 : q.first);
    x.push_back(q.second);
  }
  float before = 100 - rf_error(net, x.data());
  ASSERT_GE(rf_worst_group(net, x.data()), 3);
  rf_plan plan;
  std::vector<double> kept = x;
  EXPECT_TRUE(rf_repair(net, plan, 3, kept.data(), nullptr, nullptr));
  float after = 100 - rf_error(net, kept.data());
  EXPECT_GT(after, before);
  EXPECT_GE(after, blk_true(s) - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Folds, RefineRepair,
                         ::testing::Values(fold_case{"middle", 0}, fold_case{"off_middle", 180},
                                           fold_case{"large_block", 0, 30, 20},
                                           fold_case{"large_block_off_middle", 700, 30, 20}),
                         [](const auto &tp) { return std::string(tp.param.what); });

// Disturbed true places that the repair cannot better come back exactly
// as they went in.
void blk_mend_untouched(const rf_net &net, const std::vector<mat_point> &p) {
  std::mt19937 mt(4);
  for (double noise : {0.0, 3.0, 40.0}) {
    std::vector<double> x;
    for (const auto &q : p) {
      x.push_back(q.first + noise * (static_cast<double>(mt() % 2001) / 1000 - 1));
      x.push_back(q.second + noise * (static_cast<double>(mt() % 2001) / 1000 - 1));
    }
    float before = 100 - rf_error(net, x.data());
    std::vector<double> y = x;
    rf_plan plan;
    bool kept = rf_repair(net, plan, 3, y.data(), nullptr, nullptr);
    float after = 100 - rf_error(net, y.data());
    if (kept)
      EXPECT_GT(after, before) << noise;
    else
      EXPECT_EQ(y, x) << noise;
  }
}

TEST(RefineRepair, NothingToMendLeavesTheMapAlone) {
  // The true places, and the true places a little disturbed: a map the
  // repair cannot better is returned exactly as it came, in a small block
  // and in a large one.
  for (int cols : {10, 30}) {
    std::vector<mat_point> p = net_grid(cols, cols == 10 ? 8 : 20, 100, 25, 7);
    blk_set s = blk_lists(p, 8, [](int, int) { return true; });
    rf_net net;
    rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
    blk_mend_untouched(net, p);
  }
}

// ---- LM with pinned cities ----

TEST(RefineLm, PinnedCitiesStayAndTheOthersFitAroundThem) {
  // The true places but for four cities in the middle, pushed away: LM and
  // the L1 rounds with every other city pinned leave those exactly where
  // they are and bring the four back.
  std::vector<mat_point> p = net_grid(6, 5, 100, 25, 11);
  blk_set s = blk_lists(p, 8, [](int, int) { return true; });
  rf_net net;
  rf_build(s.n, s.k, s.nbr.data(), s.dist.data(), &net);
  std::vector<int> loose = {8, 9, 14, 15};
  std::vector<char> pin(s.n, 1);
  std::vector<double> x;
  for (const auto &q : p) x.push_back(q.first), x.push_back(q.second);
  for (int c : loose) {
    pin[c] = 0;
    x[2 * c] += 60;
    x[2 * c + 1] -= 45;
  }
  std::vector<double> start = x;
  float before = 100 - rf_error(net, x.data());
  rf_lm(net, x.data(), 20, 1e-3, nullptr, nullptr, pin.data());
  rf_l1(net, x.data(), nullptr, nullptr, pin.data());
  for (int i = 0; i < s.n; i++)
    if (pin[i]) {
      EXPECT_EQ(x[2 * i], start[2 * i]) << i;
      EXPECT_EQ(x[2 * i + 1], start[2 * i + 1]) << i;
    }
  for (int c : loose)
    EXPECT_LT(std::hypot(x[2 * c] - p[c].first, x[2 * c + 1] - p[c].second), 5) << c;
  EXPECT_GT(100 - rf_error(net, x.data()), before);
  EXPECT_GE(100 - rf_error(net, x.data()), blk_true(s) - 0.05f);
}

// ---- Degenerate lists ----

TEST(RefineDegenerate, RandomListsGiveFiniteMaps) {
  // Cities at one place, pairs listed at 0 or at a negative distance, a
  // city listing itself or a neighbour outside the set, lists of any length.
  std::mt19937 mt(2027);
  for (int round = 0; round < 300; round++) {
    int n = 1 + static_cast<int>(mt() % 40), k = 1 + static_cast<int>(mt() % 8);
    std::vector<mat_point> p;
    for (int i = 0; i < n; i++) {
      if (i > 0 && mt() % 4 == 0)
        p.push_back(p[mt() % i]);
      else
        p.emplace_back(static_cast<double>(mt() % 500), static_cast<double>(mt() % 500));
    }
    blk_set s = blk_lists(p, k, [](int, int) { return true; });
    for (size_t e = 0; e < s.nbr.size(); e++) {
      switch (mt() % 12) {
        case 0: s.dist[e] = -1; break;
        case 1: s.dist[e] = -static_cast<int>(mt() % 100); break;
        case 2: s.dist[e] = 0; break;
        case 3: s.nbr[e] = static_cast<int>(e) / k; break;  // itself
        case 4: s.nbr[e] = n + static_cast<int>(mt() % 3); break;
        case 5: s.nbr[e] = -1; break;
        default: break;
      }
    }
    blk_map m = blk_refine(s);
    ASSERT_TRUE(std::isfinite(m.success)) << "round " << round;
    for (int i = 0; i < n; i++)
      ASSERT_TRUE(std::isfinite(m.x[i]) && std::isfinite(m.y[i]))
          << "round " << round << " city " << i + 1;
    refine_units(s.n, s.k, s.nbr.data(), s.dist.data(), m.x.data(), m.y.data());
    for (int i = 0; i < n; i++)
      ASSERT_TRUE(std::isfinite(m.x[i]) && std::isfinite(m.y[i])) << "round " << round;
  }
}

TEST(RefineDegenerate, TwoCitiesAtOnePlaceListedAtMinusOne) {
  // Inside a block of four, so that the stochastic descent meets the pair:
  // a nudge of 1 + t would be 0 here.
  blk_set s = blk_pairs({{0, 0}, {0, 0}, {100, 0}, {0, 100}},
                        {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}});
  for (size_t e = 0; e < s.nbr.size(); e++)
    if ((e / s.k == 0 && s.nbr[e] == 1) || (e / s.k == 1 && s.nbr[e] == 0)) s.dist[e] = -1;
  blk_map m = blk_refine(s);
  for (int i = 0; i < s.n; i++) EXPECT_TRUE(std::isfinite(m.x[i]) && std::isfinite(m.y[i])) << i;
  EXPECT_LT(std::hypot(m.x[0] - m.x[1], m.y[0] - m.y[1]), 2.0);
  EXPECT_GT(m.success, 98.0f);
}

}  // namespace
