// The linear common-links count against the pairwise method it replaces,
// and the link counting of the census.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "talyx.h"

namespace {

// The count from both tours' tables, as report 4 makes it.
int bothtables(const std::vector<int16_t> &p, const std::vector<int16_t> &q) {
  static adjtype pa, qa;
  adjmake(p.data(), &pa);
  adjmake(q.data(), &qa);
  return adjpair(p.data(), &pa, q.data(), &qa);
}

// Checks the fast count of links common to two tours against the pairwise countref, on random
// pairs and on cases worked by hand, and checks how linkadd tallies links in a kcity by kcity
// table. The tour pointers carry no length, so each test sets the global kcity before its calls.
// The helpers return arrays of CITYSLOTS entries, with zeros after the cities in use.
std::vector<int16_t> tour(std::initializer_list<int> ids) {
  std::vector<int16_t> t(CITYSLOTS, 0);
  std::copy(ids.begin(), ids.end(), t.begin());
  return t;
}

std::vector<int16_t> shuffled(int n, std::mt19937 &rng) {
  std::vector<int16_t> t(CITYSLOTS, 0);
  std::iota(t.begin(), t.begin() + n, static_cast<int16_t>(0));
  std::shuffle(t.begin(), t.begin() + n, rng);
  return t;
}

// A few 2-opt moves away from p, so that the pair shares many links.
std::vector<int16_t> near(const std::vector<int16_t> &p, int n, std::mt19937 &rng) {
  std::vector<int16_t> q = p;
  // Reversing a stretch changes at most two links, so three moves leave all but six or fewer in
  // common. Up to three cities there is only one cycle, and the moves are skipped.
  for (int m = 0; m < 3 && n > 3; ++m) {
    int a = static_cast<int>(rng() % static_cast<unsigned>(n)),
        b = static_cast<int>(rng() % static_cast<unsigned>(n));
    if (a > b) std::swap(a, b);
    std::reverse(q.begin() + a, q.begin() + b + 1);
  }
  return q;
}

TEST(CountCom, RandomToursMatchThePairwiseCount) {
  std::mt19937 rng(1234);
  for (int n : {1, 2, 3, 4, 5, 10, 57, 400, 401}) {
    kcity = static_cast<int16_t>(n);
    for (int trial = 0; trial < 40; ++trial) {
      std::vector<int16_t> p = shuffled(n, rng);
      std::vector<int16_t> q = trial % 2 ? near(p, n, rng) : shuffled(n, rng);
      int want = countref(p.data(), q.data());
      ASSERT_EQ(countcom(p.data(), q.data()), want) << "kcity " << n << " trial " << trial;
      ASSERT_EQ(countcom(q.data(), p.data()), countref(q.data(), p.data()));
      ASSERT_EQ(bothtables(p, q), want) << "kcity " << n << " trial " << trial;
    }
  }
}

TEST(CountCom, SameCycleGivesKcityWhateverStartAndDirection) {
  kcity = 6;
  std::vector<int16_t> p = tour({0, 5, 3, 1, 4, 2});
  for (auto q : {tour({0, 5, 3, 1, 4, 2}), tour({0, 2, 4, 1, 3, 5}), tour({3, 1, 4, 2, 0, 5}),
                 tour({4, 1, 3, 5, 0, 2})})
    EXPECT_EQ(countcom(p.data(), q.data()), 6);
  for (auto q : {tour({0, 5, 3, 1, 4, 2}), tour({0, 2, 4, 1, 3, 5}), tour({3, 1, 4, 2, 0, 5})})
    EXPECT_EQ(bothtables(p, q), 6);
}

struct special {
  const char *what;
  int k;
  std::vector<int16_t> p, q;
  int want;
};

TEST(CountCom, SpecialCasesCountAsThePairwiseMethod) {
  const special cases[] = {
      {"one 2-opt move keeps 4 of 6 links", 6, tour({0, 1, 2, 3, 4, 5}), tour({0, 2, 1, 3, 4, 5}),
       4},
      {"two of four links shared", 4, tour({0, 1, 2, 3}), tour({0, 2, 1, 3}), 2},
      {"a 2-city tour uses its one link twice", 2, tour({0, 1}), tour({1, 0}), 2},
      {"a 1-city tour links its city to itself", 1, tour({0}), tour({0}), 1},
      {"each repeated link of p counts", 4, tour({0, 1, 0, 1}), tour({0, 1, 2, 3}), 4},
      {"a repeated link of q counts once", 4, tour({0, 1, 2, 3}), tour({0, 1, 0, 1}), 1},
      {"ids outside the set in p", 4, tour({0, 1, 9, -3}), tour({0, 1, 2, 3}), 1},
      {"ids outside the set in q", 4, tour({0, 1, 2, 3}), tour({0, 1, 9, 3}), 2},
  };
  for (const special &c : cases) {
    kcity = static_cast<int16_t>(c.k);
    EXPECT_EQ(countref(c.p.data(), c.q.data()), c.want) << c.what;
    EXPECT_EQ(countcom(c.p.data(), c.q.data()), c.want) << c.what;
    EXPECT_EQ(bothtables(c.p, c.q), c.want) << c.what;
  }
}

TEST(CountCom, TableOfOneTourServesEveryPartner) {
  std::mt19937 rng(99);
  kcity = 120;
  std::vector<int16_t> q = shuffled(120, rng);
  static adjtype adj;
  // One table built from q serves all the partners below; it has to be rebuilt once q changes.
  adjmake(q.data(), &adj);
  ASSERT_EQ(adj.perm, 1);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<int16_t> p = near(q, 120, rng);
    EXPECT_EQ(adjcount(p.data(), q.data(), &adj), countref(p.data(), q.data()));
  }
  // The duplicate means q no longer visits every city once, which must clear perm.
  q[7] = q[8];
  adjmake(q.data(), &adj);
  EXPECT_EQ(adj.perm, 0);
}

TEST(LinkAdd, CountsEachUndirectedLinkAboveTheDiagonal) {
  kcity = 4;
  std::vector<int16_t> table(16, 0);
  std::vector<int16_t> a = tour({0, 1, 2, 3}), b = tour({0, 2, 1, 3});
  // The second argument is the number of tours already counted, the most a cell may hold before
  // this tour adds to it; -1 reports no conflict.
  EXPECT_EQ(linkadd(a.data(), 0, table.data()), -1);
  EXPECT_EQ(linkadd(b.data(), 1, table.data()), -1);
  // (0,1) (1,2) (2,3) (0,3) from a; (0,2) (1,2) (1,3) (0,3) from b.
  const std::vector<int16_t> want = {0, 1, 1, 2,  //
                                     0, 0, 2, 1,  //
                                     0, 0, 0, 1,  //
                                     0, 0, 0, 0};
  EXPECT_EQ(table, want);
}

TEST(LinkAdd, SecondUseOfALinkInOneTourIsReportedWhereItStands) {
  kcity = 2;
  std::vector<int16_t> table(4, 0);
  std::vector<int16_t> t = tour({0, 1});
  // The way back from 1 to 0 meets the cell just raised to 1. The result is that cell's index, 0 *
  // 2 + 1 = 1, and the count is not raised again.
  EXPECT_EQ(linkadd(t.data(), 0, table.data()), 1);
  EXPECT_EQ(table[1], 1);
}

TEST(LinkAddDeath, CityOutsideTheSetFailsTheCheck) {
  kcity = 4;
  std::vector<int16_t> table(16, 0);
  std::vector<int16_t> t = tour({0, 1, 2, 4});
  // The check ends the process, so the call runs in a child. Link 2 to 4 fails because ids stop at
  // 3.
  EXPECT_EXIT(linkadd(t.data(), 0, table.data()), testing::ExitedWithCode(3),
              "Assertion failed: a2 >= 0 && a2 < kcity, file census.cpp, line [0-9]+\n"
              "Abnormal program termination\n");
}

}  // namespace
