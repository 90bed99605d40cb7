// validate_test.cpp: span's two searches, ckedges' faults, howgood's score.
#include <gtest/gtest.h>

#include <cstring>

#include "conio.h"
#include "net.h"
#include "screen.h"

namespace {

// Four cities.  0 and 1 list each other with different values; 1 lists 2
// twice; 3 lists 1 twice and 1 does not list 3; 0 and 3 list neither other.
void four_cities() {
  net_build({{{1, 10}, {2, 20}, {2, 22}},
             {{0, 15}, {2, 25}, {2, 26}},
             {{0, 20}, {1, 25}, {3, 40}},
             {{1, 31}, {2, 41}, {1, 50}}});
}

class Validate : public ::testing::Test {
 protected:
  void TearDown() override { net_free(); }
};

TEST_F(Validate, SpanSearchesFirstListNearestFirstThenSecondListFarthestFirst) {
  four_cities();
  struct {
    int a, b, want;
  } cases[] = {
      {0, 1, 10},                          // both list the pair: the first city's value
      {1, 0, 15}, {1, 2, 25},              // the nearer of two places
      {2, 3, 40}, {3, 2, 41}, {1, 3, 50},  // only 3 lists 1: its list is searched farthest first
      {3, 1, 31}, {0, 3, -1},              // neither lists the other
      {3, 0, -1},
  };
  for (auto c : cases) EXPECT_EQ(span(citz[c.a], citz[c.b]), c.want) << c.a << "-" << c.b;
}

TEST_F(Validate, SpanToTheStargateIsZeroEitherWay) {
  net_ring(5, 1);
  for (int i = 0; i < ncity; ++i) {
    EXPECT_EQ(span(citz[i], stargate), 0);
    EXPECT_EQ(span(stargate, citz[i]), 0);
  }
  EXPECT_GT(span(citz[0], citz[1]), 0);
}

TEST_F(Validate, CkedgesPassesASoundRingAndALinkOutsideTheMatrix) {
  four_cities();
  net_tour({0, 1, 2, 3});  // 3-0 is listed by neither: dist -1 agrees with span
  EXPECT_EQ(citz[3]->dist, -1);
  ckedges("Error in former tour:");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mapped[i], 1);
}

using ring_fault = void (*)();

struct fault_case {
  const char *name;
  ring_fault damage;
  const char *message;
};

const fault_case fault_cases[] = {
    {"from-link", [] { citz[2]->from = citz[3]; },  // 1->to is 2, but 2->from is 3
     "Error in former tour: - Bad from-link \\(3\\) on city 2: expected 1"},
    {"twice",
     [] {
       net_tour({0, 1});
       net_tour({2, 3});
       firstcity = citz[2];
     },  // two rings
     "Error in former tour: city 3 mapped twice"},
    {"broken", [] { kcity = 3; },  // the walk of 3 steps ends at city 3, not at city 0
     "Error in former tour: tour broken"},
    {"distance", [] { citz[1]->dist = 99; },
     "Error in former tour: bad distance \\(99\\) between cities 2-3 \\(span 25\\)"},
};

TEST_F(Validate, CkedgesFaultsEndTheProgram) {
  for (const auto &fc : fault_cases) {
    four_cities();
    net_tour({0, 1, 2, 3});
    fc.damage();
    EXPECT_EXIT((con_reset(SCR_PLAIN, 2), ckedges("Error in former tour:")),
                ::testing::ExitedWithCode(2), fc.message)
        << fc.name;
    net_free();
  }
}

TEST_F(Validate, HowgoodNamesTheUnlistedPairBeforeItsFatalLine) {
  four_cities();
  strcpy(matfil, "FOUR.MAT");
  net_tour({0, 1, 2, 3});  // 3 -> 0: neither lists the other
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), howgood()), ::testing::ExitedWithCode(2),
              "City 4 -> 1 is not a listed link of FOUR\\.MAT \\(3 neighbours\\)\n"
              "(.|\n)*Unexpected distance \\(-1\\) passed to howgood\\(\\)");
}

TEST_F(Validate, HowgoodTotalsTheRingAndScoresAgainstTheBound) {
  // Two cities linked both ways: the ring total is twice the link.
  struct {
    int link;
    int32_t bound;
    int32_t total;
    float score;
  } cases[] = {
      {625, 1000, 1250, 80.0f},
      {400, 1000, 800, 80.0f},  // shorter than the bound: the ratio is turned over
      {500, 1000, 1000, 100.0f},
      {0, 1000, 0, 0.0f},  // a ring of total 0 scores 0
      {0, 0, 0, 0.0f},
  };
  for (auto c : cases) {
    net_build({{{1, c.link}}, {{0, c.link}}});
    net_tour({0, 1});
    bestpossible = c.bound;
    howgood();
    EXPECT_EQ(totdist, c.total);
    EXPECT_FLOAT_EQ(score, c.score) << c.link << " " << c.bound;
    net_free();
  }
}

}  // namespace
