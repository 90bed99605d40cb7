// The map refinement's core: exact maps of small sets, components apart,
// cities at one place, sets the greedy placement blocks on, the turn to the
// greedy's first cities, the single-precision error and the unit pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mappts.h"
#include "refine.h"

namespace {

struct ref_set {
  int n = 0, k = 0;
  std::vector<int> nbr, dist;
};

// lists as mat_lists gives them (1-based ids), padded to k with -1.
ref_set ref_from(const std::vector<mat_pairs> &lists, int k) {
  ref_set s;
  s.n = static_cast<int>(lists.size());
  s.k = k;
  for (const mat_pairs &l : lists)
    for (int slot = 0; slot < k; slot++) {
      bool has = slot < static_cast<int>(l.size());
      s.nbr.push_back(has ? l[slot].first - 1 : -1);
      s.dist.push_back(has ? l[slot].second : 0);
    }
  return s;
}

struct ref_map {
  std::vector<float> x, y;
  float err = -1;
};

ref_map refine(const ref_set &s, std::vector<int> first = {0, -1, -1}) {
  ref_map m;
  m.x.assign(s.n, NAN);
  m.y.assign(s.n, NAN);
  m.err = refine_map(s.n, s.k, s.nbr.data(), s.dist.data(), first.data(), m.x.data(), m.y.data(),
                     nullptr, nullptr);
  return m;
}

double gap(const ref_map &m, int a, int b) { return std::hypot(m.x[a] - m.x[b], m.y[a] - m.y[b]); }

void expect_finite(const ref_map &m) {
  for (size_t i = 0; i < m.x.size(); i++)
    EXPECT_TRUE(std::isfinite(m.x[i]) && std::isfinite(m.y[i])) << "city " << i + 1;
}

// A 300 x 400 rectangle (diagonal 500), each corner listing the other three.
const std::vector<mat_point> kRect = {{0, 0}, {300, 0}, {300, 400}, {0, 400}};

TEST(Refine, RectangleExactAndTurnedToTheFirstCities) {
  ref_set s = ref_from(mat_lists(kRect, 3), 3);
  // City 3 at the origin, city 1 on +X, city 2 above the axis.
  ref_map m = refine(s, {2, 0, 1});
  expect_finite(m);
  EXPECT_LT(m.err, 1e-3);
  EXPECT_NEAR(m.x[2], 0, 1e-3);
  EXPECT_NEAR(m.y[2], 0, 1e-3);
  EXPECT_NEAR(m.x[0], 500, 1e-2);
  EXPECT_NEAR(m.y[0], 0, 1e-2);
  EXPECT_GT(m.y[1], 100);
  EXPECT_NEAR(gap(m, 1, 3), 500, 1e-2);
  EXPECT_FLOAT_EQ(m.err,
                  refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), m.x.data(), m.y.data()));
  // The same lists give the same map on every run.
  ref_map again = refine(s, {2, 0, 1});
  EXPECT_EQ(again.x, m.x);
  EXPECT_EQ(again.y, m.y);
}

TEST(Refine, ComponentsMappedEachAndLaidApart) {
  // Two triangles far apart and a city listing nobody, nobody listing it.
  std::vector<mat_pairs> lists = {{{2, 30}, {3, 40}},
                                  {{1, 30}, {3, 50}},
                                  {{1, 40}, {2, 50}},
                                  {{5, 60}, {6, 80}},
                                  {{4, 60}, {6, 100}},
                                  {{4, 80}, {5, 100}},
                                  {}};
  ref_set s = ref_from(lists, 2);
  ref_map m = refine(s, {0, 1, 2});
  expect_finite(m);
  EXPECT_LT(m.err, 1e-3);
  EXPECT_NEAR(gap(m, 3, 4), 60, 1e-2);
  EXPECT_NEAR(gap(m, 4, 5), 100, 1e-2);
  // Side by side to the right of the first city's triangle, at least the
  // largest listed distance apart, and nothing on top of anything.
  double right1 = std::max({m.x[0], m.x[1], m.x[2]});
  for (int i = 3; i < 7; i++) EXPECT_GE(m.x[i], right1 + 100 - 1e-2) << i + 1;
  EXPECT_GE(std::min(gap(m, 6, 3), std::min(gap(m, 6, 4), gap(m, 6, 5))), 100 - 1e-2);
}

TEST(Refine, TwoCitiesAtOnePlace) {
  // A jittered grid whose cities 1 and 2 share one place: distance 0 both ways.
  std::vector<mat_point> p = net_grid(5, 4, 100, 20, 3);
  p[1] = p[0];
  ref_set s = ref_from(mat_lists(p, 6), 6);
  ASSERT_EQ(s.nbr[0], 1);
  ASSERT_EQ(s.dist[0], 0);
  ref_map m = refine(s);
  expect_finite(m);
  EXPECT_LT(m.err, 0.5);
  EXPECT_LT(gap(m, 0, 1), 2.0);
}

TEST(Refine, ANegativeDistanceEnds) {
  // The loader keeps a negative distance when the first city's last one is
  // positive; the shortest paths must still end, and the map be a map.
  std::vector<mat_point> p = net_grid(5, 4, 100, 20, 3);
  ref_set s = ref_from(mat_lists(p, 6), 6);
  for (int i : {6, 7})
    for (int slot = 0; slot < 6; slot++)
      if (s.nbr[i * 6 + slot] == 13 - i) s.dist[i * 6 + slot] = -5;
  ASSERT_EQ(std::count(s.dist.begin(), s.dist.end(), -5), 2) << "cities 7 and 8 list each other";
  ref_map m = refine(s);
  expect_finite(m);
  EXPECT_LT(m.err, 5.0);
}

TEST(Refine, EverySingleCityAndTwoCities) {
  ref_map one = refine(ref_from({{}}, 1));
  EXPECT_EQ(one.err, 0);
  EXPECT_EQ(one.x[0], 0);
  EXPECT_EQ(one.y[0], 0);
  ref_map two = refine(ref_from({{{2, 70}}, {{1, 70}}}, 1), {0, 1, -1});
  EXPECT_LT(two.err, 1e-3);
  EXPECT_NEAR(two.x[1], 70, 1e-3);
  EXPECT_NEAR(two.y[1], 0, 1e-3);
}

// Sets on which the greedy placement blocks: a city that keeps only two
// placed neighbours, and a sparse grid at 5 neighbours.
struct blocked_case {
  const char *what;
  std::vector<mat_point> points;
  int k;
  double most;  // largest error in percent
};
void PrintTo(const blocked_case &c, std::ostream *os) { *os << c.what; }

class RefineBlocked : public ::testing::TestWithParam<blocked_case> {};

TEST_P(RefineBlocked, EveryCityPlacedClose) {
  const blocked_case &c = GetParam();
  ref_set s = ref_from(mat_lists(c.points, c.k), c.k);
  ref_map m = refine(s);
  expect_finite(m);
  EXPECT_LT(m.err, c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RefineBlocked,
    ::testing::Values(
        blocked_case{"two_known_neighbours", {{0, 0}, {30, 0}, {0, 40}, {15, -60}}, 2, 1e-3},
        blocked_case{"sparse_grid", net_grid(8, 6, 100, 30, 11), 5, 1.0}),
    [](const auto &tp) { return std::string(tp.param.what); });

TEST(Refine, ErrorSummedInSinglePrecision) {
  // 3-4-5 triangle with city 3 moved: one error of 1 on each of two
  // entries out of 2 * (3 + 4 + 5).
  ref_set s = ref_from({{{2, 3}, {3, 4}}, {{1, 3}, {3, 5}}, {{1, 4}, {2, 5}}}, 2);
  std::vector<float> x = {0, 3, 0}, y = {0, 0, 5};
  float want = 100 *
               (1.0f + 1.0f + static_cast<float>(std::sqrt(34.0)) - 5 +
                static_cast<float>(std::sqrt(34.0)) - 5) /
               24;
  EXPECT_FLOAT_EQ(refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), x.data(), y.data()), want);
  // Past 2^24 single precision drops the odd units: city 1 lists city 2 at
  // 30000 in 560 slots, then at 1 in 100 more, which the true sum loses.
  std::vector<int> nbr(660, 1), dist(660, 30000), none(660, -1);
  std::fill(dist.begin() + 560, dist.end(), 1);
  nbr.insert(nbr.end(), none.begin(), none.end());
  dist.insert(dist.end(), none.begin(), none.end());
  std::vector<float> bx = {0, 30000}, by = {0, 0};
  float got = refine_error(2, 660, nbr.data(), dist.data(), bx.data(), by.data());
  EXPECT_FLOAT_EQ(got, 100 * 2999900.0f / 16800000.0f);
  EXPECT_GT(std::fabs(got - 100 * 2999900.0 / 16800100.0), 5e-5);
}

TEST(Refine, UnitPassWholeAndNoWorseThanRounding) {
  // Small distances: rounding to whole units costs a point or more here.
  std::vector<mat_point> p = net_points(60, 60, 5);
  ref_set s = ref_from(mat_lists(p, 10), 10);
  ref_map m = refine(s);
  std::vector<float> rx = m.x, ry = m.y, ux = m.x, uy = m.y;
  for (size_t i = 0; i < rx.size(); i++)
    rx[i] = std::nearbyint(rx[i]), ry[i] = std::nearbyint(ry[i]);
  refine_units(s.n, s.k, s.nbr.data(), s.dist.data(), ux.data(), uy.data());
  float rounded = refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), rx.data(), ry.data());
  float units = refine_error(s.n, s.k, s.nbr.data(), s.dist.data(), ux.data(), uy.data());
  EXPECT_LT(units, rounded - 0.05f);
  for (size_t i = 0; i < ux.size(); i++) {
    EXPECT_EQ(ux[i], std::nearbyint(ux[i]));
    EXPECT_EQ(uy[i], std::nearbyint(uy[i]));
    // No city goes out as "-0".
    EXPECT_FALSE(ux[i] == 0 && std::signbit(ux[i])) << i + 1;
    EXPECT_FALSE(uy[i] == 0 && std::signbit(uy[i])) << i + 1;
  }
}

}  // namespace
