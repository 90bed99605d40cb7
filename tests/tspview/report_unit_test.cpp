// The report page's parts that stand alone: the counts of every pair of
// tours, which the page's script shows, against tspview compare's.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "report.h"

namespace {

std::vector<tv_tour> shuffled_tours(int slots, int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<tv_tour> tours;
  std::vector<int> base(static_cast<size_t>(slots));
  for (int i = 0; i < slots; ++i) base[static_cast<size_t>(i)] = i;
  for (int t = 0; t < count; ++t) {
    tv_tour tour;
    tour.ring = base;
    for (int m = 0; m < t; ++m) {
      size_t a = rng() % base.size(), b = rng() % base.size();
      std::reverse(tour.ring.begin() + static_cast<long>(std::min(a, b)),
                   tour.ring.begin() + static_cast<long>(std::max(a, b)) + 1);
    }
    tours.push_back(tour);
  }
  return tours;
}

TEST(ReportPairs, EveryPairCountedAsCompareCountsIt) {
  // Tours of 9 cities, and of 9 with a trip set's stargate (id 9).
  for (int slots : {9, 10, 3}) {
    std::vector<tv_tour> tours = shuffled_tours(slots, 6, static_cast<unsigned>(slots));
    std::vector<tv_counts> got = rp_pairs(tours, 5);
    ASSERT_EQ(got.size(), 25u);
    for (size_t a = 0; a < 5; ++a)
      for (size_t b = 0; b < 5; ++b) {
        tv_counts want = tv_compare_counts(tours[a], tours[b]);
        EXPECT_EQ(got[a * 5 + b].common, want.common) << slots << ": " << a << "-" << b;
        EXPECT_EQ(got[a * 5 + b].only_a, want.only_a);
        EXPECT_EQ(got[a * 5 + b].only_b, want.only_b);
      }
    EXPECT_EQ(got[0].common, slots);  // a tour shares all its links with itself
  }
  EXPECT_TRUE(rp_pairs({}, 3).empty());
}

}  // namespace
