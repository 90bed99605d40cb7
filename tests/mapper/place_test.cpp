// The placement's rules: the map score, the record order, the first three
// cities, the choice of the next city, the candidate table and the average.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>

#include "conio.h"
#include "core.h"
#include "mapnet.h"
#include "screen.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

namespace {

// ---- getscore ----

struct score_case {
  const char *what;
  std::vector<mat_point> at;
  std::vector<int> placed;
  std::vector<mat_pairs> lists;
  double want;
};
void PrintTo(const score_case &c, std::ostream *os) { *os << c.what; }

const std::vector<mat_pairs> kTri = {{{2, 10}, {3, 20}}, {{1, 10}, {3, 15}}, {{2, 15}, {1, 20}}};
const std::vector<mat_pairs> kZero = {{{2, 0}, {3, 0}}, {{1, 0}, {3, 0}}, {{2, 0}, {1, 0}}};

class GetscoreTest : public ::testing::TestWithParam<score_case> {};

TEST_P(GetscoreTest, ErrorPercentOverPlacedNeighbourPairs) {
  const score_case &c = GetParam();
  net_load(c.lists, 2);
  for (size_t j = 0; j < c.at.size(); j++) {
    vx[j] = static_cast<float>(c.at[j].first);
    vy[j] = static_cast<float>(c.at[j].second);
  }
  for (int j : c.placed) mapped[j] = 1;
  getscore();
  EXPECT_NEAR(score, c.want, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, GetscoreTest,
    ::testing::Values(
        // Every pair is listed from both sides and counts twice:
        // true 2 * (10 + 20 + 15), error 2 * (2 + 0 + (sqrt(544) - 15)).
        score_case{"all placed",
                   {{0, 0}, {12, 0}, {0, 20}},
                   {0, 1, 2},
                   kTri,
                   100 * 2 * (2 + (std::sqrt(544.0) - 15)) / 90},
        score_case{
            "unplaced neighbour left out", {{0, 0}, {12, 0}, {0, 0}}, {0, 1}, kTri, 100.0 * 4 / 20},
        score_case{"exact map", {{0, 0}, {10, 0}, {0, 20}}, {0, 1}, kTri, 0},
        score_case{"zero distances only", {{0, 0}, {5, 0}, {0, 5}}, {0, 1, 2}, kZero, 0}),
    [](const auto &tp) {
      std::string n = tp.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// ---- trisort ----

TEST(Trisort, AscendingRatiosWithUndefinedRatiosLast) {
  tritype r[6] = {{0.7f, 1, 0}, {0.2f, 2, 0}, {NAN, 3, 0},
                  {0.5f, 4, 0}, {0.2f, 5, 0}, {1.3f, 6, 0}};
  tritype *p[6];
  for (int i = 0; i < 6; i++) p[i] = &r[i];
  EXPECT_EQ(trisort(&p[1], &p[0]), -1);
  EXPECT_EQ(trisort(&p[0], &p[1]), 1);
  EXPECT_EQ(trisort(&p[1], &p[4]), 0);
  qsort(p, 6, sizeof *p, trisort);
  std::vector<float> got;
  for (tritype *t : p) got.push_back(t->eratio);
  EXPECT_EQ(got[0], 0.2f);
  EXPECT_EQ(got[1], 0.2f);
  EXPECT_EQ(got[2], 0.5f);
  EXPECT_EQ(got[3], 0.7f);
  EXPECT_EQ(got[4], 1.3f);
  EXPECT_TRUE(std::isnan(got[5]));
}

// ---- the average of the best records ----

struct avg_case {
  const char *what;
  std::vector<float> ratios;  // record i's candidate is (i + 1, 10 * (i + 1))
  std::vector<int> taken;     // indexes of the records that make the mean
};
void PrintTo(const avg_case &c, std::ostream *os) { *os << c.what; }

class AverageTest : public ::testing::TestWithParam<avg_case> {};

TEST_P(AverageTest, MeanOfTheBestRecords) {
  const avg_case &c = GetParam();
  net_load({}, 0);
  nset = static_cast<int16_t>(c.ratios.size());
  for (size_t i = 0; i < c.ratios.size(); i++)
    *triz[i] = {c.ratios[i], static_cast<float>(i + 1), static_cast<float>(10 * (i + 1))};
  cid = 7;
  EXPECT_EQ(place_average(), static_cast<int>(c.taken.size()));
  double sx = 0, sy = 0;
  for (int i : c.taken) {
    sx += i + 1;
    sy += 10 * (i + 1);
  }
  EXPECT_NEAR(vx[7], sx / c.taken.size(), 1e-4);
  EXPECT_NEAR(vy[7], sy / c.taken.size(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Records, AverageTest,
    ::testing::Values(
        avg_case{"three then a poor one", {0.5f, 0.95f, 0.96f, 0.97f}, {0, 1, 2}},
        avg_case{"sorted first", {0.97f, 0.96f, 0.5f, 0.95f}, {2, 3, 1}},
        avg_case{"good ones all taken", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0, 1, 2, 3, 4}},
        avg_case{"stops at the first poor one after three",
                 {0.91f, 0.2f, 0.6f, 0.7f, 0.5f},
                 {1, 4, 2, 3}},
        avg_case{"ratio 0.9 itself is taken", {0.1f, 0.2f, 0.3f, 0.9f, 0.95f}, {0, 1, 2, 3}},
        avg_case{"fewer than three are all taken", {0.98f, 0.99f}, {0, 1}},
        avg_case{"at most ten",
                 {0.5f, 0.51f, 0.52f, 0.53f, 0.54f, 0.55f, 0.56f, 0.57f, 0.58f, 0.59f, 0.1f, 0.1f},
                 {10, 11, 0, 1, 2, 3, 4, 5, 6, 7}}),
    [](const auto &tp) {
      std::string n = tp.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      std::replace(n.begin(), n.end(), '.', '_');
      return n;
    });

// ---- the first three cities ----

// City 1 has the smallest cluster radius.  Of its neighbours after city 2,
// city 3 is not among city 2's neighbours and city 4 lies on the line of
// cities 1 and 2 (ratio 1.0), so city 5 becomes the third.
std::vector<mat_pairs> third_lists() {
  return {{{2, 10}, {3, 12}, {4, 14}, {5, 16}}, {{4, 4}, {1, 10}, {5, 12}, {6, 50}},
          {{1, 12}, {4, 30}, {5, 35}, {6, 45}}, {{2, 4}, {1, 14}, {5, 20}, {6, 48}},
          {{2, 12}, {1, 16}, {4, 20}, {6, 40}}, {{5, 40}, {3, 45}, {4, 48}, {2, 50}}};
}

TEST(FirstThree, ExactTriangleFromTheFirstQualifyingNeighbour) {
  net_load(third_lists(), 4);
  place_first3();
  EXPECT_EQ(nmapped, 3);
  EXPECT_EQ(score, 0);
  std::vector<int> placed;
  for (int j = 0; j < ncity; j++)
    if (mapped[j]) placed.push_back(j);
  EXPECT_EQ(placed, (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(vx[0], 0);
  EXPECT_EQ(vy[0], 0);
  EXPECT_EQ(vx[1], 10);
  EXPECT_EQ(vy[1], 0);
  EXPECT_NEAR(vx[4], 10.6, 1e-5);  // the upper crossing point
  EXPECT_NEAR(vy[4], std::sqrt(256 - 10.6 * 10.6), 1e-4);
  // Every kept neighbour of a placed city is counted, placed or not.
  EXPECT_EQ(denz[2], 1);
  EXPECT_EQ(denz[3], 3);
  EXPECT_EQ(denz[5], 2);
  EXPECT_EQ(clusradz[0], 16);
}

TEST(FirstThree, LowestIndexWinsEqualClusterRadius) {
  // Every city of a regular square has the same farthest neighbour.
  net_load(mat_lists({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 3), 3);
  place_first3();
  EXPECT_TRUE(mapped[0]);
  EXPECT_EQ(vx[0], 0);
  EXPECT_EQ(vy[0], 0);
}

// City 3, in slot 1, forms a triangle of ratio 199 / 201 with cities 1 and 2
// although its circles cross well; it is passed over for city 4 in slot 2.
TEST(FirstThree, NearlyFlatTriangleIsPassedOverThoughItsCirclesCross) {
  net_load({{{2, 100}, {3, 101}, {4, 120}},
            {{1, 100}, {4, 110}, {3, 199}},
            {{1, 101}, {4, 150}, {2, 199}},
            {{2, 110}, {1, 120}, {3, 150}}},
           3);
  place_first3();
  std::vector<int> placed;
  for (int j = 0; j < ncity; j++)
    if (mapped[j]) placed.push_back(j);
  EXPECT_EQ(placed, (std::vector<int>{0, 1, 3}));
}

struct unmappable_case {
  const char *what;
  std::vector<mat_pairs> lists;
  int depth;
};
void PrintTo(const unmappable_case &c, std::ostream *os) { *os << c.what; }

class UnmappableTest : public ::testing::TestWithParam<unmappable_case> {};

TEST_P(UnmappableTest, EndsTheRun) {
  const unmappable_case &c = GetParam();
  net_load(c.lists, c.depth);
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        place_first3();
      },
      ::testing::ExitedWithCode(2), "Unable to map first three cities");
}

std::vector<mat_pairs> no_third_lists() {
  std::vector<mat_pairs> l = third_lists();
  l[1] = {{4, 4}, {1, 10}, {3, 30}, {6, 50}};  // city 3 too long a side, city 5 gone
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, UnmappableTest,
    ::testing::Values(unmappable_case{"one_city", {{}}, 0},
                      unmappable_case{"two_cities", {{{2, 10}}, {{1, 10}}}, 1},
                      unmappable_case{"depth_one", mat_lists(net_points(5, 100, 3), 1), 1},
                      unmappable_case{"no_qualifying_neighbour", no_third_lists(), 4}),
    [](const auto &tp) { return std::string(tp.param.what); });

// ---- the choice of the next city ----

TEST(Choose, LargestCountThenSmallestRadiusAmongTheFirstFifteen) {
  net_load(std::vector<mat_pairs>(20), 0);
  for (int j = 0; j < 20; j++) {
    denz[j] = 2;
    clusradz[j] = 100;
  }
  denz[3] = 1;
  clusradz[3] = 1;  // smaller count: never looked at
  mapped[5] = 1;
  denz[5] = 9;                      // placed: never chosen
  clusradz[17] = 10;                // 16th of the count-2 cities: left out
  clusradz[12] = clusradz[9] = 50;  // equal radii: the earlier wins
  EXPECT_EQ(place_choose(), citz[9]);
  EXPECT_EQ(ngot, 15);
  EXPECT_EQ(gotz[14], citz[16]);

  for (int j = 0; j < 20; j++) denz[j] = -1;
  denz[18] = 0;  // the count search starts from 0
  EXPECT_EQ(place_choose(), citz[18]);
  denz[18] = -2;
  EXPECT_EQ(place_choose(), nullptr);  // every unplaced city blocked
}

// ---- the candidate table ----

// City 1 at the origin, unplaced; 16 placed cities on a rough arc about
// 1000 away, 6 degrees apart, so that every pair's circles cross well;
// every city keeps all 16 others.
class ClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pts = {{0, 0}};
    for (int i = 0; i < 16; i++) {
      double a = (6 * i - 45) * std::numbers::pi / 180, r = 1000 + 30 * std::sin(1.7 * i);
      pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    lists = mat_lists(pts, 16);
    net_load(lists, 16);
    for (int j = 1; j < 17; j++) {
      mapped[j] = 1;
      vx[j] = static_cast<float>(pts[j].first);
      vy[j] = static_cast<float>(pts[j].second);
    }
    nmapped = 16;
    cx = citz[0];
    cid = 0;
  }
  std::vector<mat_point> pts;
  std::vector<mat_pairs> lists;
};

TEST_F(ClusterTest, GatherTakesTheNearestFifteenPlacedNeighbours) {
  mapped[lists[0][3].first - 1] = 0;  // an unplaced one is passed over
  place_gather(cx);
  ASSERT_EQ(ngot, 15);
  std::vector<int> want;
  for (int k = 0; k < 16; k++)
    if (k != 3) want.push_back(lists[0][k].first - 1);
  for (int i = 0; i < 15; i++) EXPECT_EQ(gotz[i]->cid, want[i]) << i;
}

TEST_F(ClusterTest, FullTableKeepsTheBestTenAndGoesOn) {
  place_gather(cx);
  place_candidates();
  // 105 pairs, each with a record: 50, cut to 10; 40 more make 50, cut to
  // 10; the last 15 make 25.
  ASSERT_EQ(nset, 25);
  std::vector<float> all;
  for (int j = 0; j < 15; j++)
    for (int k = j + 1; k < 15; k++) {
      float base, sides;
      all.push_back(tritest(static_cast<float>(span(cx, gotz[j])),
                            static_cast<float>(span(gotz[j], gotz[k])),
                            static_cast<float>(span(cx, gotz[k])), &base, &sides));
    }
  std::sort(all.begin(), all.end());
  qsort(triz, nset, sizeof *triz, trisort);
  for (int i = 0; i < 10; i++) EXPECT_EQ(triz[i]->eratio, all[i]) << i;
  // Every record's candidate is the true spot, up to the rounding of the
  // matrix distances; so is their mean.
  for (int i = 0; i < nset; i++) EXPECT_LT(std::hypot(triz[i]->xcep, triz[i]->ycep), 15) << i;
  place_average();
  EXPECT_LT(std::hypot(vx[0], vy[0]), 3);
}

TEST_F(ClusterTest, PairWithoutRefereeLeavesNoRecord) {
  // Only two placed neighbours: nothing can tell the mirror images apart.
  for (int j = 1; j < 17; j++) mapped[j] = 0;
  mapped[lists[0][0].first - 1] = mapped[lists[0][1].first - 1] = 1;
  place_gather(cx);
  ASSERT_EQ(ngot, 2);
  place_candidates();
  EXPECT_EQ(nset, 0);
}

// ---- one pair's record ----

// City 0 is the city being placed; cities 1 .. m are placed at `at` and
// listed by city 0 in that order at the distances `dist`.  City 1 lists city
// 2 at d23 (not at all when d23 is negative), so (1, 2) is the only pair; the
// cities after them are its possible referees.
struct pair_case {
  const char *what;
  std::vector<mat_point> at;
  std::vector<int> dist;
  int d23;
  int records;
  mat_point want;  // the record's candidate
};
void PrintTo(const pair_case &c, std::ostream *os) { *os << c.what; }

class PairTest : public ::testing::TestWithParam<pair_case> {};

TEST_P(PairTest, RecordOfTheOnlyPair) {
  const pair_case &c = GetParam();
  int m = static_cast<int>(c.at.size());
  std::vector<mat_pairs> lists(m + 1, mat_pairs(m, {1, 999}));
  for (int i = 0; i < m; i++) lists[0][i] = {i + 2, c.dist[i]};
  if (c.d23 >= 0) lists[1][0] = {3, c.d23};
  net_load(lists, m);
  for (int j = 1; j <= m; j++) {
    mapped[j] = 1;
    vx[j] = static_cast<float>(c.at[j - 1].first);
    vy[j] = static_cast<float>(c.at[j - 1].second);
  }
  cx = citz[0];
  cid = 0;
  place_gather(cx);
  place_candidates();
  ASSERT_EQ(nset, c.records);
  if (!nset) return;
  EXPECT_NEAR(triz[0]->xcep, c.want.first, 0.01);
  EXPECT_NEAR(triz[0]->ycep, c.want.second, 0.01);
  double sides[3] = {static_cast<double>(c.dist[0]), static_cast<double>(c.d23),
                     static_cast<double>(c.dist[1])};
  double base = std::max({sides[0], sides[1], sides[2]});
  EXPECT_FLOAT_EQ(triz[0]->eratio,
                  static_cast<float>(base / (sides[0] + sides[1] + sides[2] - base)));
}

// Cities 1 and 2 at (-60, 80) and (60, 80), both 100 from city 0: its two
// possible spots are (0, 0) and (0, 160).  A city on the line y = 80 is as
// far from both and cannot referee.
const mat_point kC1{-60, 80}, kC2{60, 80}, kOnBisector{0, 80};

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTest,
    ::testing::Values(
        pair_case{"bisector_referee_passed_over_next_picks_the_lower_spot",
                  {kC1, kC2, kOnBisector, {0, -90}},
                  {100, 100, 80, 90},
                  120,
                  1,
                  {0, 0}},
        pair_case{"next_referee_picks_the_upper_spot",
                  {kC1, kC2, kOnBisector, {0, 250}},
                  {100, 100, 80, 90},
                  120,
                  1,
                  {0, 160}},
        pair_case{"no_referee_but_one_on_the_bisector",
                  {kC1, kC2, kOnBisector},
                  {100, 100, 80},
                  120,
                  0,
                  {}},
        pair_case{
            "pair_not_listed_by_its_first_city", {kC1, kC2, {0, -90}}, {100, 100, 90}, -1, 0, {}},
        // Cities 600 apart: radii of 301 cross 49 apart, below a tenth of
        // 600; radii of 302 cross 69.4 apart.
        pair_case{"spots_closer_than_a_tenth_of_the_pair",
                  {{-300, 0}, {300, 0}, {0, 50}},
                  {301, 301, 20},
                  600,
                  0,
                  {}},
        pair_case{"spots_a_tenth_of_the_pair_apart",
                  {{-300, 0}, {300, 0}, {0, 50}},
                  {302, 302, 20},
                  600,
                  1,
                  {0, std::sqrt(1204.0)}}),
    [](const auto &tp) { return std::string(tp.param.what); });

}  // namespace
