// tspview's plain functions: the common links and the valley's r against
// TALYX's and pairly's own code, the rigid fit, the .MAT reader, the tour
// checks and the SVG writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

#include "pairly.h"
#include "sources.h"
#include "talyx.h"
#include "tspview.h"

namespace {

std::vector<int> shuffled(int n, std::mt19937 &rng) {
  std::vector<int> t(static_cast<size_t>(n));
  std::iota(t.begin(), t.end(), 0);
  std::shuffle(t.begin(), t.end(), rng);
  return t;
}

// A few segment reversals away from p, so that the two share many links.
std::vector<int> near(std::vector<int> p, std::mt19937 &rng, int moves) {
  int n = static_cast<int>(p.size());
  for (int m = 0; m < moves; ++m) {
    int a = static_cast<int>(rng() % static_cast<unsigned>(n)),
        b = static_cast<int>(rng() % static_cast<unsigned>(n));
    if (a > b) std::swap(a, b);
    std::reverse(p.begin() + a, p.begin() + b + 1);
  }
  return p;
}

int talyx_count(const std::vector<int> &a, const std::vector<int> &b) {
  std::vector<int16_t> p(CITYSLOTS, 0), q(CITYSLOTS, 0);
  for (size_t i = 0; i < a.size(); ++i) p[i] = static_cast<int16_t>(a[i]);
  for (size_t i = 0; i < b.size(); ++i) q[i] = static_cast<int16_t>(b[i]);
  kcity = static_cast<int16_t>(a.size());
  return countcom(p.data(), q.data());
}

TEST(ViewCommon, EqualsTalyxCountOnRandomPairs) {
  std::mt19937 rng(20);
  for (int n : {1, 2, 3, 5, 12, 101, 401}) {
    std::vector<int> a = shuffled(n, rng);
    for (int moves : {0, 1, 3, 40}) {
      std::vector<int> b = near(a, rng, moves);
      EXPECT_EQ(tv_common(a, b), talyx_count(a, b)) << n << " cities, " << moves << " moves";
      EXPECT_EQ(tv_common(b, a), talyx_count(b, a));
    }
    std::vector<int> c = shuffled(n, rng);
    EXPECT_EQ(tv_common(a, c), talyx_count(a, c));
  }
}

TEST(ViewCommon, CompareCountsSplitEveryLink) {
  // 0-1-2-3-4-5 against 0-2-1-3-4-5: links 01, 23, 34, 45, 50 against
  // 02, 21, 13, 34, 45, 50.
  tv_tour a, b;
  a.ring = {0, 1, 2, 3, 4, 5};
  b.ring = {0, 2, 1, 3, 4, 5};
  tv_counts c = tv_compare_counts(a, b);
  EXPECT_EQ(c.common, 4);  // 12, 34, 45, 50
  EXPECT_EQ(c.only_a, 2);  // 01, 23
  EXPECT_EQ(c.only_b, 2);  // 02, 13
}

// pairly's landscape() on the same pair table.
double pairly_r(const std::vector<tv_tour> &t, int *rok) {
  memset(comz, 0xff, sizeof comz);
  ntour = static_cast<int16_t>(t.size());
  npair = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    lenz[i + 1] = static_cast<int32_t>(t[i].length);
    for (size_t j = i + 1; j < t.size(); ++j, ++npair)
      comz[i + 1][j + 1] = static_cast<int16_t>(talyx_count(t[i].ring, t[j].ring));
  }
  landscape();
  *rok = land.rok;
  return land.r;
}

TEST(ViewValley, REqualsPairlysOnRandomHistories) {
  std::mt19937 rng(7);
  for (int tours : {2, 3, 4, 10, 90}) {
    std::vector<tv_tour> t;
    std::vector<int> best = shuffled(60, rng);
    for (int r = 0; r < tours; ++r) {
      tv_tour x;
      x.ring = r == 0 ? best : near(best, rng, 1 + r % 7);
      x.length = 1000 + 13 * r + static_cast<long long>(rng() % 40);
      t.push_back(x);
    }
    tv_valley v = tv_landscape(t);
    int rok = 0;
    double r = pairly_r(t, &rok);
    EXPECT_EQ(v.rok, rok != 0) << tours << " tours";
    EXPECT_EQ(v.r, r) << tours << " tours";
    EXPECT_EQ(v.common[0], 60);
    EXPECT_EQ(v.excess[0], 0.0);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_EQ(v.common[i], talyx_count(best, t[i].ring));
  }
}

TEST(ViewAlign, UndoesATurnAMirrorAndAShift) {
  std::vector<tv_point> truth = {{0, 0}, {100, 0}, {100, 50}, {30, 80}, {-20, 40}};
  for (bool mirror : {false, true}) {
    std::vector<tv_point> moved;
    double a = 0.7;
    for (tv_point p : truth) {
      double x = mirror ? -p.x : p.x;
      moved.push_back(
          {std::cos(a) * x - std::sin(a) * p.y + 500, std::sin(a) * x + std::cos(a) * p.y - 300});
    }
    double rms = -1;
    std::vector<tv_point> back = tv_align(moved, truth, &rms);
    EXPECT_LT(rms, 1e-9);
    for (size_t i = 0; i < truth.size(); ++i) {
      EXPECT_NEAR(back[i].x, truth[i].x, 1e-9) << "mirror " << mirror;
      EXPECT_NEAR(back[i].y, truth[i].y, 1e-9);
    }
  }
}

TEST(ViewTicks, AreRoundAndCoverTheRange) {
  EXPECT_EQ(tv_ticks(0, 10, 5), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(tv_ticks(-0.3, 1.2, 3), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(tv_ticks(37, 96, 6), (std::vector<double>{40, 50, 60, 70, 80, 90}));
}

tv_set read_mat(const std::string &text) {
  tv_set s;
  std::string err;
  EXPECT_TRUE(src_mattext(text, "T.MAT", &s, &err)) << err;
  return s;
}

TEST(ViewMatText, ReadsListsLabelsAndTheLoadersOrder) {
  tv_set s = read_mat(
      "3 cities, 2 neighbors\r\nCity 1  Aberdeen \r\n2 10  3 20\r\nCity 2\r\n1 10\r\n3 30\r\n"
      "\r\ncity 3 *Cork\r\n1 20  2 30  1 99\r\n");
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.k, 2);
  EXPECT_EQ(s.labels, (std::vector<std::string>{"Aberdeen", "", "Cork"}));
  EXPECT_EQ(s.nb, (std::vector<int>{1, 2, 0, 2, 0, 1}));
  EXPECT_EQ(s.d, (std::vector<int>{10, 20, 10, 30, 20, 30}));
  EXPECT_EQ(tv_dist(s, 1, 2), 30);
  EXPECT_EQ(tv_bound(s), 60);  // (30 + 40 + 50) / 2

  // All negative: signs flipped.  Falling: d' = max + min - d.
  tv_set neg = read_mat(
      "3 cities, 2 neighbors\nCity 1\n2 -10 3 -20\nCity 2\n1 -10 3 -30\n"
      "City 3\n1 -20 2 -30\n");
  EXPECT_EQ(neg.d, s.d);
  tv_set fall = read_mat(
      "3 cities, 2 neighbors\nCity 1\n2 30 3 20\nCity 2\n1 30 3 10\n"
      "City 3\n1 20 2 10\n");
  EXPECT_EQ(fall.d, (std::vector<int>{10, 20, 10, 30, 20, 30}));
  // More neighbours than the cities less one are cut, as the loader cuts them.
  tv_set cut = read_mat("2 cities, 5 neighbors\nCity 1\n2 7\nCity 2\n1 7\n");
  EXPECT_EQ(cut.k, 1);
}

TEST(ViewMatText, RefusesWhatTheLoaderRefuses) {
  struct bad {
    const char *text, *err;
  } cases[] = {
      {"", "T.MAT line 0: the file is empty"},
      {"3 towns, 2 neighbors\n", "T.MAT line 1: expected \"N cities, K neighbors\""},
      {"401 cities, 2 neighbors\n", "T.MAT line 1: the city count is not 1 to 400"},
      {"2 cities, 1 neighbors\nTown 1\n", "T.MAT line 2: expected \"City 1\""},
      {"2 cities, 1 neighbors\nCity 2\n", "T.MAT line 2: expected \"City 1\""},
      {"2 cities, 1 neighbors\nCity 1\n3 7\n",
       "T.MAT line 3: neighbour 3 of city 1 is not a city of the set"},
      {"2 cities, 1 neighbors\nCity 1\n2 x\n",
       "T.MAT line 3: expected \"id distance\" pairs for city 1"},
      {"2 cities, 1 neighbors\nCity 1\n2 40000\n",
       "T.MAT line 3: distance 40000 does not fit 16 bits"},
      {"2 cities, 1 neighbors\nCity 1\n2 7\n", "T.MAT line 3: the file ends before city 2"},
      {"2 cities, 1 neighbors\nCity 1\n", "T.MAT line 2: the file ends inside the list of city 1"},
      {"3 cities, 2 neighbors\nCity 1\n2 10 3 20\nCity 2\n1 20 3 10\nCity 3\n1 10 2 30\n",
       "T.MAT: neighbour distances are not all in rising or falling order"},
  };
  for (const bad &c : cases) {
    tv_set s;
    std::string err;
    EXPECT_FALSE(src_mattext(c.text, "T.MAT", &s, &err)) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
  }
}

TEST(ViewRing, ChecksTheTourAgainstTheSet) {
  // A square 1-2-3-4, each city listing its two sides.
  tv_set s = read_mat(
      "4 cities, 2 neighbors\nCity 1\n2 10 4 10\nCity 2\n1 10 3 10\n"
      "City 3\n2 10 4 10\nCity 4\n1 10 3 10\n");
  std::vector<int> ring;
  long long len = 0;
  std::string err;
  ASSERT_TRUE(tv_ring(s, {1, 2, 3, 4}, "SQ.TOR", &ring, &len, &err)) << err;
  EXPECT_EQ(ring, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(len, 40);
  struct bad {
    std::vector<int> cities;
    const char *err;
  } cases[] = {
      {{1, 3, 2, 4}, "SQ.TOR: city 1 -> 3 is not a listed link"},
      {{1, 2, 3}, "SQ.TOR is a tour of 3 cities, not of T.MAT (4 cities)"},
      {{1, 2, 2, 4}, "SQ.TOR: city 2 comes twice"},
      {{1, 2, 3, 5}, "SQ.TOR: city 5 is not a city of T.MAT"},
  };
  for (const bad &c : cases) {
    EXPECT_FALSE(tv_ring(s, c.cities, "SQ.TOR", &ring, &len, &err));
    EXPECT_EQ(err, c.err);
  }
  // A trip set takes its path with or without the stargate (5).
  s.trip = true;
  ASSERT_TRUE(tv_ring(s, {2, 3, 4, 1}, "P.tour", &ring, &len, &err)) << err;
  EXPECT_EQ(ring, (std::vector<int>{1, 2, 3, 0, 4}));
  EXPECT_EQ(len, 30);
  ASSERT_TRUE(tv_ring(s, {5, 2, 3, 4, 1}, "P.TOR", &ring, &len, &err)) << err;
  EXPECT_EQ(len, 30);
}

TEST(ViewSvg, EscapesTextsAndKeepsClasses) {
  tv_drawing d;
  d.w = 100;
  d.h = 50;
  d.title = "a<b & \"c\"";
  tv_mark t;
  t.kind = TV_TEXT;
  t.cls = "label";
  t.pts = {{10.004, 20.5}};
  t.text = "x<y";
  t.filled = true;
  d.marks.push_back(t);
  std::string svg = tv_svg(d);
  EXPECT_NE(svg.find("<title>a&lt;b &amp; &quot;c&quot;</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<text class=\"label\" x=\"10\" y=\"20.5\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">x&lt;y</text>"), std::string::npos) << svg;
}

}  // namespace
