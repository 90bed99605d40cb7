// tsplib_test.cpp: tspbridge's readers and converters on their own: the
// distance functions against values worked out by hand, the explicit matrix
// forms, the neighbour order, the mapper's survey figure, and the refusals
// of the TSPLIB, tour and coordinate readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tspbridge.h"

namespace {

// One pair of points and the whole number expected for it. Points carry three coordinates
// throughout; the plane types are given 0 for the third.
struct dist_case {
  int type;
  tsp_point a, b;
  int64_t want;
};

TEST(TspDistance, EachFunctionMatchesHandWorkedValues) {
  const dist_case cases[] = {
      {W_EUC_2D, {0, 0, 0}, {3, 4, 0}, 5},
      {W_EUC_2D, {0, 0, 0}, {1, 1, 0}, 1},    // 1.414 rounds down
      {W_EUC_2D, {0, 0, 0}, {1.5, 2, 0}, 3},  // 2.5 rounds up
      {W_EUC_3D, {0, 0, 0}, {1, 2, 2}, 3},
      {W_EUC_3D, {0, 0, 0}, {1, 1, 1}, 2},   // 1.732
      {W_CEIL_2D, {0, 0, 0}, {1, 1, 0}, 2},  // 1.414 rounds up
      {W_CEIL_2D, {0, 0, 0}, {3, 4, 0}, 5},  // whole stays whole
      // TSPLIB's sqrt(xd * xd + yd * yd) where hypot rounds the other way:
      // 27.5 a hair below (hypot: 27.5, so 28), 11 a hair above (hypot: 11).
      {W_EUC_2D, {0.1, 0.6, 0}, {7.8, 27, 0}, 27},
      {W_CEIL_2D, {0.1, 0, 0}, {6.7, 8.8, 0}, 12},
      {W_MAN_2D, {0, 0, 0}, {1.2, 2.2, 0}, 3},  // 3.4
      {W_MAN_2D, {0, 0, 0}, {-1, 2.6, 0}, 4},   // 3.6
      {W_MAN_3D, {0, 0, 0}, {1, 2, 3.5}, 7},    // 6.5
      {W_MAX_2D, {0, 0, 0}, {3, -4.6, 0}, 5},   // max(3, nint 4.6)
      {W_MAX_3D, {0, 0, 0}, {1, 2, -7.4}, 7},
      {W_ATT, {0, 0, 0}, {10, 0, 0}, 4},                   // r = 3.162, nint 3 < r
      {W_ATT, {0, 0, 0}, {30, 40, 0}, 16},                 // r = 15.81, nint 16
      {W_ATT, {0, 0, 0}, {10, 30, 0}, 10},                 // r exactly 10
      {W_GEO, {0, 0, 0}, {0, 1, 0}, 112},                  // one degree of the equator: 111.32 + 1
      {W_GEO, {0, 0, 0}, {0, 0.5, 0}, 93},                 // 0.50 is 50 minutes, not half a degree
      {W_GEO, {10.3, 0, 0}, {0, 0, 0}, 1169},              // 10 degrees 30 minutes of a meridian
      {W_GEO, {48.08, 11.34, 0}, {52.31, 13.24, 0}, 506},  // Munich - Berlin
      {W_GEO, {-33.52, 151.13, 0}, {51.3, -0.07, 0}, 17014},  // Sydney - London
  };
  for (const dist_case &c : cases) {
    EXPECT_EQ(tsp_dist(c.type, c.a, c.b), c.want)
        << tsp_wtypename(c.type) << " (" << c.b.x << ", " << c.b.y << ")";
    EXPECT_EQ(tsp_dist(c.type, c.b, c.a), c.want) << tsp_wtypename(c.type) << " reversed";
  }
}

std::string instance(const std::string &head, const std::string &section) {
  return "NAME : t\nTYPE : TSP\n" + head + section + "EOF\n";
}

std::string explicit4(const std::string &format, const std::string &weights) {
  return instance(
      "DIMENSION : 4\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : " + format + "\n",
      "EDGE_WEIGHT_SECTION\n" + weights + "\n");
}

// d(i, j) of the four cities is the two city numbers side by side: 12, 13 ...
TEST(TspRead, EveryExplicitFormatGivesTheSameFourCityMatrix) {
  // The full matrix row by row, both halves filled and the diagonal 0. Since each weight spells
  // its two cities, a value in the wrong place shows at once which pair was misread.
  const std::vector<int64_t> want = {0, 12, 13, 14, 12, 0, 23, 24, 13, 23, 0, 34, 14, 24, 34, 0};
  const std::pair<const char *, const char *> forms[] = {
      {"FULL_MATRIX", "0 12 13 14\n12 0 23 24\n13 23 0 34\n14 24 34 0"},
      {"UPPER_ROW", "12 13 14\n23 24\n34"},
      {"LOWER_ROW", "12\n13 23\n14 24 34"},
      {"UPPER_DIAG_ROW", "0 12 13 14\n0 23 24\n0 34\n0"},
      {"LOWER_DIAG_ROW", "0\n12 0\n13 23 0\n14 24 34 0"},
      {"UPPER_COL", "12\n13 23\n14 24 34"},
      {"LOWER_COL", "12 13 14\n23 24\n34"},
      {"UPPER_DIAG_COL", "0\n12 0\n13 23 0\n14 24 34 0"},
      {"LOWER_DIAG_COL", "0 12 13 14 0 23 24 0 34 0"},  // numbers may run over lines freely
  };
  // By symmetry some forms share their text: UPPER_COL reads like LOWER_ROW, and LOWER_COL like
  // UPPER_ROW. Each pass uses a fresh instance, so nothing from the previous form can fill a gap.
  for (const auto &[format, weights] : forms) {
    tsp_instance in;
    std::string err, warn;
    ASSERT_TRUE(tsp_read(explicit4(format, weights), "four.tsp", &in, &err, &warn))
        << format << ": " << err;
    EXPECT_EQ(in.dist, want) << format;
  }
}

TEST(TspRead, CoordinatesKeywordsAndSkippedLines) {
  // The text mixes what a reader must bear: CR LF line ends, keywords with and without a blank
  // before the colon, nodes out of order, and an exponent in 3.0e0. The display coordinates at the
  // end differ from the real ones, so distances taken from them would fail the check.
  std::string text =
      "NAME: tri\r\nCOMMENT : three\r\nTYPE: TSP\r\nDIMENSION: 3\r\nEDGE_WEIGHT_TYPE : EUC_2D\r\n"
      "NODE_COORD_TYPE : TWOD_COORDS\r\nBEST KNOWN = 12\r\nNODE_COORD_SECTION\r\n"
      "3 0 4\r\n1 0 0\r\n2 3.0e0 0\r\nDISPLAY_DATA_SECTION\r\n1 0 0\r\n2 1 1\r\n3 2 2\r\nEOF\r\n";
  tsp_instance in;
  std::string err, warn;
  ASSERT_TRUE(tsp_read(text, "tri.tsp", &in, &err, &warn)) << err;
  EXPECT_EQ(in.name, "tri");
  // Nodes 1, 2 and 3 lie at (0, 0), (3, 0) and (0, 4), which gives 3, 4 and 5. The matrix follows
  // the node numbers, not the order of the lines.
  EXPECT_EQ(in.dist, (std::vector<int64_t>{0, 3, 4, 3, 0, 5, 4, 5, 0}));  // nodes in any order
  // An exact comparison: the one unknown line warns, while NODE_COORD_TYPE and
  // DISPLAY_DATA_SECTION pass without a word.
  EXPECT_EQ(warn, "tri.tsp line 7: skipped unknown line \"BEST KNOWN = 12\"\n");
}

// Every coordinate type's matrix holds the type's own function of each
// ordered pair, both ways round, on coordinates with fractions and signs.
TEST(TspRead, MatrixIsTheFunctionOfEveryOrderedPair) {
  for (int t = W_EUC_2D; t <= W_GEO; ++t) {
    SCOPED_TRACE(tsp_wtypename(t));
    std::string text = std::string("DIMENSION : 7\nEDGE_WEIGHT_TYPE : ") + tsp_wtypename(t) +
                       "\nNODE_COORD_SECTION\n";
    for (int i = 1; i <= 7; ++i) {
      char line[96];
      snprintf(line, sizeof line, "%d %.4f %.4f %.4f\n", i, 37.1 * i - 100.0 / i, -13.3 * i * i / 7,
               2.5 * (i % 3) - 0.3);
      text += line;
    }
    if (t != W_EUC_3D && t != W_MAN_3D && t != W_MAX_3D) {
      // two coordinates a line: drop the third
      std::string two;
      for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        std::string line = text.substr(at, eol - at);
        if (line.size() && isdigit(static_cast<unsigned char>(line[0])) &&
            line.find("DIM") == std::string::npos)
          line = line.substr(0, line.rfind(' '));
        two += line + "\n";
        at = eol + 1;
      }
      text = two;
    }
    tsp_instance in;
    std::string err, warn;
    ASSERT_TRUE(tsp_read(text + "EOF\n", "x.tsp", &in, &err, &warn)) << err;
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 7; ++j)
        EXPECT_EQ(in.dist[static_cast<size_t>(i) * 7 + j],
                  i == j
                      ? 0
                      : tsp_dist(t, in.pts[static_cast<size_t>(i)], in.pts[static_cast<size_t>(j)]))
            << i << "," << j;
  }
}

TEST(TspRead, RefusalsNameTheLineAndTheFault) {
  const std::string euc = "DIMENSION : 2\nEDGE_WEIGHT_TYPE : EUC_2D\n";
  // Each text has one fault, so the message can be tied to it. The strings with a NUL are built
  // with an explicit length, as a plain literal would end at the NUL and lose the part under test;
  // the messages show that byte as a question mark. In the asymmetric matrix the weight from 2 to
  // 4 is 5 and the one from 4 to 2 is 9.
  const std::pair<std::string, std::string> cases[] = {
      {instance("DIMENSION : 401\n", ""),
       "x.tsp line 3: DIMENSION 401: a .MAT holds at most 400 cities"},
      {instance("DIMENSION : 0\n", ""), "x.tsp line 3: DIMENSION \"0\" is not a number of nodes"},
      {instance("DIMENSION : 2x\n", ""), "line 3: DIMENSION \"2x\" is not a number of nodes"},
      {"TYPE : ATSP\n",
       "x.tsp line 1: TYPE \"ATSP\": only symmetric TSP instances can be converted"},
      {instance("DIMENSION : 2\nEDGE_WEIGHT_TYPE : XRAY1\n", ""),
       "line 4: EDGE_WEIGHT_TYPE \"XRAY1\" is not supported"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n3 1 1\n"),
       "line 7: node 3 in NODE_COORD_SECTION is outside 1 to 2"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n1 1 1\n"),
       "line 7: node 1 listed twice in NODE_COORD_SECTION"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2 nan 1\n"),
       "line 7: \"nan\" in NODE_COORD_SECTION is not a coordinate"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2 1e10 1\n"),
       "line 7: \"1e10\" in NODE_COORD_SECTION is not a coordinate"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2.5 1 1\n"),
       "line 7: \"2.5\" in NODE_COORD_SECTION is not a whole number"},
      // A NUL byte is part of the token, not its end.
      {instance(euc, std::string("NODE_COORD_SECTION\n1 0 0\n2 1 1\0x\n", 33)),
       "line 7: \"1?x\" in NODE_COORD_SECTION is not a coordinate"},
      {instance(euc, std::string("NODE_COORD_SECTION\n1 0 0\n2\0009 1 1\n", 33)),
       "line 7: \"2?9\" in NODE_COORD_SECTION is not a whole number"},
      {instance(std::string("DIMENSION : 2\0007\n", 16), ""),
       "line 3: DIMENSION \"2?7\" is not a number of nodes"},
      {"TYPE : TSP\n" + euc + "NODE_COORD_SECTION\n1 0 0\n2 1\n",
       "x.tsp line 7: the file ends inside NODE_COORD_SECTION"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2 1 1 7\n"),
       "line 7: number \"7\" outside any section"},
      {instance("EDGE_WEIGHT_TYPE : EUC_2D\n", "NODE_COORD_SECTION\n1 0 0\n"),
       "line 4: NODE_COORD_SECTION before DIMENSION"},
      {instance("DIMENSION : 2\n", ""), "x.tsp: no EDGE_WEIGHT_TYPE"},
      {instance(euc, ""), "x.tsp: no NODE_COORD_SECTION"},
      {instance("DIMENSION : 2\nEDGE_WEIGHT_TYPE : EXPLICIT\n", "EDGE_WEIGHT_SECTION\n0 1 1 0\n"),
       "line 5: EDGE_WEIGHT_SECTION needs EDGE_WEIGHT_TYPE EXPLICIT and an EDGE_WEIGHT_FORMAT "
       "first"},
      {explicit4("FULL_MATRIX", "0 1 2 3\n1 0 4 5\n2 4 0 6\n3 9 6 0"),
       "x.tsp: EDGE_WEIGHT_SECTION is not symmetric: nodes 2 and 4"},
      {explicit4("UPPER_ROW", "1 2 3\n4 -5\n6"),
       "line 8: weight -5 in EDGE_WEIGHT_SECTION is outside 0 to 1000000000"},
      {explicit4("SPIRAL", "1"), "line 5: EDGE_WEIGHT_FORMAT \"SPIRAL\" is not supported"},
      {instance(euc, "DEMAND_SECTION\n1 0\n"),
       "line 5: DEMAND_SECTION cannot be read in a TSP instance"},
      // The sections already read were sized by the first value.
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2 1 1\nDIMENSION : 300\n"),
       "line 8: DIMENSION 300 after DIMENSION 2"},
      {instance(euc, "NODE_COORD_SECTION\n1 0 0\n2 1 1\nEDGE_WEIGHT_TYPE : EUC_3D\n"),
       "line 8: EDGE_WEIGHT_TYPE EUC_3D after EDGE_WEIGHT_TYPE EUC_2D"},
      {explicit4("UPPER_ROW", "12 13 14\n23 24\n34\nEDGE_WEIGHT_FORMAT : FULL_MATRIX"),
       "line 10: EDGE_WEIGHT_FORMAT FULL_MATRIX after EDGE_WEIGHT_FORMAT UPPER_ROW"},
  };
  for (const auto &[text, want] : cases) {
    tsp_instance in;
    std::string err, warn;
    EXPECT_FALSE(tsp_read(text, "x.tsp", &in, &err, &warn)) << want;
    // A search and not an equality, so an expected text may leave out the file name in front.
    EXPECT_NE(err.find(want), std::string::npos) << "got: " << err << "\nwant: " << want;
  }
}

// Five cities of an explicit matrix in which city 3 lies at 5 from every
// other city and 1, 2, 4, 5 lie at 7 from each other.
TEST(Nearest, NearestFirstAndEqualDistancesByTheLowerNumber) {
  // All distances start at 7; the loop then clears the diagonal and sets row and column 3, index
  // 2, to 5. Index 2 itself is skipped, or city 3 would lie at 5 from itself.
  std::vector<int64_t> d(25, 7);
  for (int i = 0; i < 5; ++i) {
    d[static_cast<size_t>(i) * 5 + i] = 0;
    if (i != 2) d[static_cast<size_t>(i) * 5 + 2] = d[static_cast<size_t>(2) * 5 + i] = 5;
  }
  nb_matrix m;
  // Three of four neighbours are kept, so ties decide who is dropped. City 1 takes 3 at 5, then 2
  // and 4 at 7, and loses 5. City 3 has four at the same distance and keeps 1, 2 and 4. The ids
  // are stored from 0, in rows of three.
  nb_choose(5, d.data(), 3, &m);
  EXPECT_EQ(m.ids, (std::vector<int>{2, 1, 3, 2, 0, 3, 0, 1, 3, 2, 0, 1, 2, 0, 1}));
  EXPECT_EQ(m.d, (std::vector<int64_t>{5, 7, 7, 5, 7, 7, 5, 5, 5, 5, 7, 7, 5, 7, 7}));
  // The text numbers cities from 1, so id 2 appears as 3. The 38 characters reach into the first
  // pair of city 1's list and the start of its second.
  EXPECT_EQ(nb_mattext(m).substr(0, 38), "5 cities, 3 neighbors\r\nCity 1\r\n3 5  2 ");
}

// Against a full sort of every row by (distance, number), on matrices of
// few distinct values (many ties), of values in every order, of negative and
// of very large ones, for every k up to n - 1.
TEST(Nearest, ChoiceIsTheHeadOfTheFullSortOfEachRow) {
  std::mt19937 rng(5);
  for (int n : {2, 3, 9, 40}) {
    for (int64_t spread : {int64_t{3}, int64_t{1000}, int64_t{1} << 60}) {
      std::vector<int64_t> d(static_cast<size_t>(n) * n);
      for (int64_t &v : d)
        v = static_cast<int64_t>(rng() % 1000003) % spread - (spread > 1000 ? spread / 2 : 0);
      for (int k = 1; k < n; ++k) {
        nb_matrix m;
        nb_choose(n, d.data(), k, &m);
        for (int i = 0; i < n; ++i) {
          std::vector<std::pair<int64_t, int>> all;
          for (int j = 0; j < n; ++j)
            if (j != i) all.emplace_back(d[static_cast<size_t>(i) * n + j], j);
          std::sort(all.begin(), all.end());
          for (int s = 0; s < k; ++s) {
            size_t at = static_cast<size_t>(i) * k + s;
            ASSERT_EQ(m.ids[at], all[static_cast<size_t>(s)].second) << n << " " << k << " " << i;
            ASSERT_EQ(m.d[at], all[static_cast<size_t>(s)].first);
          }
        }
      }
    }
  }
}

TEST(Nearest, ScaleRoundsHalvesUpAndMatTextBreaksAfterEightPairs) {
  // Halves go up in both cases; rounding to the even neighbour would turn 2.5 into 2 and fail
  // here.
  std::vector<int64_t> d = {0, 3, 5, 10};
  nb_scale(&d, 0.5);
  EXPECT_EQ(d, (std::vector<int64_t>{0, 2, 3, 5}));  // 1.5 -> 2, 2.5 -> 3
  // Filled by hand and not by nb_choose: one city with nine neighbours cannot be chosen from a
  // real matrix, but it is the shortest list that needs a second line. The ninth pair goes there,
  // and the pairs within a line are parted by two blanks.
  nb_matrix m;
  m.n = 1;
  m.k = 9;
  for (int s = 0; s < 9; ++s) {
    m.ids.push_back(s + 1);
    m.d.push_back(100 + s);
  }
  EXPECT_EQ(nb_mattext(m),
            "1 cities, 9 neighbors\r\nCity 1\r\n"
            "2 100  3 101  4 102  5 103  6 104  7 105  8 106  9 107\r\n10 108\r\n");
}

// The survey's ratio: city 1's neighbours 2 and 3, both at 5, with 3 at 11
// in 2's list make a triangle of 11 / (5 + 5); when 2's list lacks 3 the
// triangle is not tested, and no other triangle here can be.
TEST(Nearest, PeakRatioIsTheMappersSurvey) {
  // Both vectors hold rows of k = 2 entries with ids from 0: city 1 has 2 and 3, city 2 has 3 at
  // 11 and 1 at 5. City 3's row names city 1 twice, which adds no further triangle.
  nb_matrix m;
  m.n = 3;
  m.k = 2;
  m.ids = {1, 2, 2, 0, 0, 0};
  m.d = {5, 5, 11, 5, 5, 5};
  EXPECT_FLOAT_EQ(static_cast<float>(nb_peakratio(m)), 1.1f);
  EXPECT_GT(nb_peakratio(m),
            1.1);  // 11/10 in single precision lies above the limit, as in the mapper
  // City 2's row now names city 1 twice, so the side from 2 to 3 cannot be found; with no triangle
  // tested the result is 0.
  m.ids = {1, 2, 0, 0, 0, 0};
  EXPECT_EQ(nb_peakratio(m), 0.0);
  m.ids = {1, 2, 2, 0, 0, 0};
  // The lists are complete again, but the sum under the fraction is 0 + 0, which must not be
  // divided by.
  m.d = {0, 0, 0, 0, 5, 5};  // two zero sides: no ratio, not counted
  EXPECT_EQ(nb_peakratio(m), 0.0);
}

TEST(TourRead, ATourReadsWithItsWarnings) {
  // Two cities share a line here, so the section is read by numbers and not by lines. The -1
  // closes it and is not stored as a city.
  std::string text =
      "NAME : t.tour\nTYPE : TOUR\nDIMENSION : 4\nBEST SOLUTION = 9\nTOUR_SECTION\n1\n3 "
      "2\n4\n-1\nEOF\n";
  tsp_tour t;
  std::string err, warn;
  ASSERT_TRUE(tour_read(text, "t.tour", &t, &err, &warn)) << err;
  EXPECT_EQ(t.nodes, (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(warn, "t.tour line 4: skipped unknown line \"BEST SOLUTION = 9\"\n");
  // The run of three hyphens in the file name comes out as one, which leaves the separator as the
  // only "---" in the text. The tour's own name follows in brackets, as it differs from the file
  // name passed in.
  EXPECT_EQ(tor_text(t, "t---x.tour"),
            "t-x.tour - TSPLIB tour of 4 cities (t.tour)\r\n---\r\n1 1\r\n2 3\r\n3 2\r\n4 4\r\n");
}

TEST(TourRead, RefusalsNameTheCity) {
  const std::string head = "TYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n";
  // A bad city is reported where it stands, even if the list also ends early, as in the case with
  // city 0. A missing city has no line of its own, so that message gives the counts instead.
  const std::pair<std::string, std::string> cases[] = {
      {head + "1\n2\n3\n2\n-1\n",
       "t.tour line 7: city 2 listed twice in TOUR_SECTION (first on line 5)"},
      {head + "1\n2\n3\n-1\n", "t.tour: city 4 missing from TOUR_SECTION (3 of 4 cities listed)"},
      {head + "1\n2\n5\n4\n-1\n", "t.tour line 6: city 5 in TOUR_SECTION is outside 1 to 4"},
      {head + "1\n0\n", "t.tour line 5: city 0 in TOUR_SECTION is outside 1 to 4"},
      {head + "1\ntwo\n", "t.tour line 5: \"two\" in TOUR_SECTION is not a node number"},
      {"TYPE : TOUR\nTOUR_SECTION\n1\n", "t.tour line 2: TOUR_SECTION before DIMENSION"},
      {"TYPE : TSP\n", "t.tour line 1: TYPE \"TSP\" is not a tour"},
      {"TYPE : TOUR\nDIMENSION : 4\nEOF\n", "t.tour: no TOUR_SECTION"},
      {"DIMENSION : 500\n", "t.tour line 1: DIMENSION 500: a .TOR holds at most 400 cities"},
  };
  for (const auto &[text, want] : cases) {
    tsp_tour t;
    std::string err, warn;
    EXPECT_FALSE(tour_read(text, "t.tour", &t, &err, &warn)) << want;
    // The whole message is compared, file name included, so each expected text must be complete.
    EXPECT_EQ(err, want);
  }
}

TEST(TourRead, TheSectionMayEndWithTheFile) {
  tsp_tour t;
  std::string err, warn;
  // Neither TYPE, -1, EOF nor a final line end is present; three cities for DIMENSION 3 are
  // enough.
  ASSERT_TRUE(tour_read("DIMENSION : 3\r\nTOUR_SECTION\r\n2\r\n3\r\n1", "t.tour", &t, &err, &warn))
      << err;
  // The order is kept as listed, starting at 2 and not turned to city 1.
  EXPECT_EQ(t.nodes, (std::vector<int>{2, 3, 1}));
}

// Two values test the number output: -0 must come out as a plain 0, and 12345678 with all its
// digits, not shortened or in exponent form.
const char VXY[] =
    "T.VXY - Virtual XY coordinates for 3 cities.  See also T.MAT\r\n---\r\n"
    "  1       1      -0\r\n  2     301       1\r\n  3 12345678     401\r\n";

TEST(VxyRead, TheMappersFileBecomesAnEuc2dInstance) {
  vxy_set v;
  std::string err;
  ASSERT_TRUE(vxy_read(VXY, "T.VXY", &v, &err)) << err;
  // The .MAT name is taken from the end of the header line and reappears in the COMMENT of the
  // instance.
  EXPECT_EQ(v.matfil, "T.MAT");
  EXPECT_EQ(vxy_tsptext(v, "T", "T.VXY"),
            "NAME : T\nCOMMENT : T.VXY, virtual coordinates of T.MAT\nTYPE : TSP\nDIMENSION : 3\n"
            "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n1 1 0\n2 301 1\n3 12345678 401\nEOF\n");
}

TEST(VxyRead, Refusals) {
  const std::string head = "T.VXY - Virtual XY coordinates for 2 cities.  See also T.MAT\n";
  // Unlike the nodes of a TSPLIB section, the cities here must come in rising order: a 3 in second
  // place is refused because 2 belongs there. Records are read by line, so a missing Y is noticed
  // on its own line.
  const std::pair<std::string, std::string> cases[] = {
      {"", "T.VXY: the file is empty"},
      {"12 cities, 8 neighbors\n", "T.VXY line 1: not a coordinate file"},
      {"T.VXY - Virtual XY coordinates for 401 cities.  See also T.MAT\n",
       "T.VXY line 1: the header's city count is not 1 to 400"},
      {head + "1 0 0\n", "T.VXY line 2: expected the \"---\" line"},
      {head + "---\n1 0 0\n", "T.VXY: the file ends after 1 of 2 cities"},
      {head + "---\n1 0 0\n3 1 1\n", "T.VXY line 4: city number \"3\" where 2 belongs"},
      {head + "---\n1 0 0\n2 1\n", "T.VXY line 4: city 2: expected number, X and Y"},
      {head + "---\n1 0 0\n2 1 inf\n",
       "T.VXY line 4: city 2: coordinates are not numbers of at most 1e9"},
  };
  for (const auto &[text, want] : cases) {
    vxy_set v;
    std::string err;
    EXPECT_FALSE(vxy_read(text, "T.VXY", &v, &err)) << want;
    EXPECT_NE(err.find(want), std::string::npos) << "got: " << err << "\nwant: " << want;
  }
}

TEST(Names, TheDefaultStem) {
  EXPECT_EQ(tb_stem("kroA100.tsp"), "KROA100");
  EXPECT_EQ(tb_stem("/x/y.z/berlin52.opt.tour"), "BERLIN52");
  EXPECT_EQ(tb_stem("verylongname.tsp"), "VERYLONG");
  EXPECT_EQ(tb_stem("noext"), "NOEXT");
  // Eight bytes at most, never part of a character: 日本語 is 9 bytes.
  EXPECT_EQ(tb_stem("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.tsp"), "\xe6\x97\xa5\xe6\x9c\xac");
  EXPECT_EQ(tb_stem("ab\xc3\x89\xc3\x89\xc3\x89.tsp"), "AB\xc3\x89\xc3\x89\xc3\x89");
}

}  // namespace
