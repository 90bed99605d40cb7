// The mapper's triangle survey, its lookups and its checks, on sets loaded
// through redmat.
#include <gtest/gtest.h>

#include <string>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "redmat.h"
#include "rmtest.h"
#include "xyforge.h"

// The mapper's own span, score and mapped.
using namespace xyforge;

// The survey clears the drawer's last positions; the drawer is not linked.
int16_t lastdx[CITYSLOTS], lastdy[CITYSLOTS];

namespace {

// Each load replaces the set: it writes the matrix, registers it in TOURSET.BIN and runs the real
// loader, so the tests see the globals as redmat leaves them.
class Survey : public RmTest {
 protected:
  // matrix as T.MAT, registered beforehand as a tour (or trip) set
  void load(const std::string &matrix, int tripset = 0) {
    write_file("T.MAT", matrix);
    hist_registry reg;
    reg.blocks.push_back({0, "T.MAT", 0, static_cast<int16_t>(tripset), {}});
    write_file("TOURSET.BIN", hist_tourset_bytes(reg));
    redmat(0, 1);
    // Drops what the loader printed, so out() starts with the text of the call under test.
    scr_capture_clear();
  }
};

TEST(Tritest, LongestSideAndTheOtherTwo) {
  struct {
    float d12, d23, d31, base, sides, ratio;
  } cases[] = {
      {11, 5, 5, 11, 10, 1.1f}, {3, 4, 5, 5, 7, 5.0f / 7},
      {5, 5, 5, 5, 10, 0.5f},   {4, 6, 6, 6, 10, 0.6f},  // a tie for the longest side
      {0, 0, 0, 0, 0, 0},                                // no detour: no ratio
  };
  for (auto &c : cases) {
    // No case expects -1, so a tritest that leaves either result unset fails.
    float base = -1, sides = -1;
    EXPECT_EQ(tritest(c.d12, c.d23, c.d31, &base, &sides), c.ratio)
        << c.d12 << " " << c.d23 << " " << c.d31;
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(sides, c.sides);
  }
  float base, sides;
  EXPECT_GT(static_cast<double>(tritest(11, 5, 5, &base, &sides)),
            1.1);  // single precision rounds 11/10 up
}

TEST_F(Survey, EuclideanSetPasses) {
  load(mat_ring(12, 4));
  // Non-zero marks in slot 3; the zero sum below shows that the survey cleared the positions of
  // both the current and the last drawing.
  dx[3] = dy[3] = lastdx[3] = lastdy[3] = 7;
  survey();
  // The longest side is at least half the sum of the other two, so 0.5 is the ratio of an
  // equilateral triangle. A peak above it shows that some uneven triangle was counted.
  EXPECT_GT(peakratio, 0.5f);
  EXPECT_LE(peakratio, 1.1f);
  EXPECT_EQ(dx[3] + dy[3] + lastdx[3] + lastdy[3], 0);
  char line[80];
  snprintf(line, sizeof line, "%.3f Average Triangle Ratio, %.3f Peak Ratio\n",
           static_cast<double>(basesum / sidesum), static_cast<double>(peakratio));
  EXPECT_EQ(out(), std::string("\nComputing triangle inequalities\n") + line);
  EXPECT_EQ(out().find("Dist City"), std::string::npos);
}

TEST_F(Survey, ElevenFiveFiveIsRefused) {
  // All three cities see the same triangle, each from its own corner: the longest sides add up to
  // 33 and the others to 30, so average and peak are both 1.1.
  load(
      "3 cities, 2 neighbors\r\n"
      "City 1\r\n2 5  3 5\r\n"
      "City 2\r\n1 5  3 11\r\n"
      "City 3\r\n1 5  2 11\r\n");
  EXPECT_FATAL(survey(), 2,
               "Dist City 1-2 = 5, City 1-3 = 5, City 2-3 = 11, eratio 1.100\n"
               "Dist City 2-1 = 5, City 2-3 = 11, City 1-3 = 5, eratio 1.100\n");
  EXPECT_FATAL(survey(), 2,
               "1.100 Average Triangle Ratio, 1.100 Peak Ratio\n"
               "\n Non-Euclidian distance set -- Mapping will not be attempted ");
}

TEST_F(Survey, LookupIsOneDirectional) {
  // City 3 lists city 2 at 40, city 2 does not list city 3: city 1's
  // triangle is not tested (it would have the ratio 2).
  load(
      "4 cities, 2 neighbors\r\n"
      "City 1\r\n2 10  3 10\r\n"
      "City 2\r\n1 10  4 10\r\n"
      "City 3\r\n2 40  1 45\r\n"
      "City 4\r\n2 10  1 15\r\n");
  // The indices are 0-based: citz[2] is city 3. A span of -1 means not listed, which differs from
  // a listed distance of 0.
  EXPECT_EQ(span(citz[2], citz[1]), 40);
  EXPECT_EQ(span(citz[1], citz[2]), -1);
  survey();
  // City 3 gives 45 over 40 + 10 and city 4 gives 15 over 10 + 10; city 2's triangle drops out
  // because city 1 does not list city 4. The average is the quotient of the sums, 60/70 = 0.857,
  // not the mean of 0.9 and 0.75.
  EXPECT_FLOAT_EQ(basesum, 45 + 15);
  EXPECT_FLOAT_EQ(sidesum, 50 + 20);
  EXPECT_NE(out().find("0.857 Average Triangle Ratio, 0.900 Peak Ratio\n"), std::string::npos);
}

TEST_F(Survey, NothingCountedShowsZero) {
  struct {
    std::string matrix, keys;
  } cases[] = {
      {mat_ring(5, 1), ""},
      // every triangle has two zero sides; the zero lookups pause
      {"3 cities, 2 neighbors\r\nCity 1\r\n2 0  3 0\r\nCity 2\r\n1 0  3 5\r\nCity 3\r\n1 0  2 "
       "5\r\n",
       "  "},
  };
  for (auto &c : cases) {
    load(c.matrix);
    // The keys must be queued before the survey, which reads one at each pause: here at the
    // lookups 1-3 and 1-2, both 0.
    keys(c.keys);
    survey();
    // With both sums 0 a plain division would give NaN, which fails this comparison.
    EXPECT_EQ(atr(), 0.0f);
    EXPECT_NE(out().find("\n0.000 Average Triangle Ratio, 0.000 Peak Ratio\n"), std::string::npos);
    EXPECT_EQ(count_of(out(), "--More--"), static_cast<int>(c.keys.size()));
  }
}

TEST_F(Survey, TripSetNamesTheStargateInZeroDistanceLines) {
  // The stargate comes after the four real cities, hence number 5 in the lines below.
  load(mat_ring(4, 2), 1);
  cknetwork();
  EXPECT_EQ(out(),
            "Zero distance between cities 1 and 5\nZero distance between cities 2 and 5\n"
            "Zero distance between cities 3 and 5\nZero distance between cities 4 and 5\n");
  survey();  // the stargate lists no neighbours: no triangle through it
  EXPECT_EQ(sidesum, 0.0f);
}

TEST_F(Survey, CityOutOfPlaceIsFatal) {
  load(mat_ring(4, 2));
  // The check wants citz[j]->cid to equal j; slot 2 breaks that after a good load.
  citz[2]->cid = 5;
  EXPECT_FATAL(cknetwork(), 2, "Unexpected index error.  j=2, cid=5");
}

TEST_F(Survey, CoordinateFileName) {
  struct {
    const char *mat;
    bool vxy_exists;
    const char *name, *text;
  } cases[] = {
      {"T.MAT", false, "T.VXY", "\nAn xy map will be constructed now for the 4 cities."},
      {"A.B.MAT", false, "A.VXY", "\nAn xy map will be constructed now for the 4 cities."},
      {"T.MAT", true, "T.MXY", "T.MXY will be created instead"},
      {"NODOT", false, "NODOT.VXY", "\nAn xy map will be constructed now for the 4 cities."},
  };
  // vxyname is fed through its globals here, with no set loaded.
  ncity = 4;
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    strcpy(matfil, c.mat);
    // T.VXY stays on disk for the cases after this one, so the T.MAT case that needs it absent has
    // to come first.
    if (c.vxy_exists) write_file("T.VXY", "");
    scr_capture_clear();
    vxyname();
    EXPECT_STREQ(vxyfil, c.name);
    EXPECT_TRUE(out().ends_with(c.text)) << out();
    EXPECT_EQ(out().find("already exists") != std::string::npos, c.vxy_exists);
  }
}

}  // namespace
