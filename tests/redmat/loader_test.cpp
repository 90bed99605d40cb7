// The .MAT reader and the network redmat builds: layouts read alike, the
// cuts and warnings, the normalisations, the trip set's stargate, the bound,
// the score, the dump, and every fatal path of the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "redmat.h"
#include "rmtest.h"

namespace {

// Changes the first match only and hands s back unchanged when from does not occur, so a pattern
// that no longer fits the matrix text leaves a test loading the plain matrix.
std::string replaced(std::string s, const std::string &from, const std::string &to) {
  size_t p = s.find(from);
  if (p != std::string::npos) s.replace(p, from.size(), to);
  return s;
}

// Writes the pairs from up to, but not including, to as one list line with two blanks between
// pairs. The line end is added even for an empty range.
std::string pairs_text(const mat_pairs &l, size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < to; ++k)
    s += (k > from ? "  " : "") + std::to_string(l[k].first) + " " + std::to_string(l[k].second);
  return s + "\r\n";
}

// redmat leaves its network in globals, so row and network copy it into plain vectors. A test can
// then keep one load's network and compare it with the next one's after the globals have been
// overwritten.
class Loader : public RmTest {
 protected:
  // matrix as T.MAT, registered beforehand so that no question is asked
  void load(const std::string &matrix, int tripset = 0, const std::string &k = "",
            std::vector<hist_entry> maps = {}, int dump = 0) {
    write_file("T.MAT", matrix);
    hist_registry reg;
    // The block says 4 cities whatever the matrix holds. The 1 passed to redmat below lets it
    // rewrite a differing count; with 0 a difference would end the program.
    reg.blocks.push_back({4, "T.MAT", 0, static_cast<int16_t>(tripset), maps});
    write_file("TOURSET.BIN", hist_tourset_bytes(reg));
    keys(k);
    redmat(dump, 1);
  }
  // Packs neighbour index and distance into one number so that one comparison covers both: index 2
  // at distance 10 becomes 200010. The two parts stay distinct while distances lie within 0 to
  // 99999.
  std::vector<int> row(int i) {
    std::vector<int> r;
    for (int k = 0; k < depth; ++k) r.push_back(citz[i]->nz[k]->cid * 100000 + diz[i][k]);
    return r;
  }
  std::vector<std::vector<int>> network() {
    std::vector<std::vector<int>> n;
    for (int i = 0; i < ncity; ++i) n.push_back(row(i));
    return n;
  }
};

TEST_F(Loader, FourHundredCitiesLoad) {
  // 400 is the largest count the reader accepts; 401 is among the fatal cases further down.
  load(mat_ring(400, 8));
  EXPECT_EQ(ncity, 400);
  EXPECT_EQ(kcity, 400);
  EXPECT_EQ(depth, 8);
  EXPECT_EQ(citz[399]->cid, 399);
  EXPECT_EQ(citz[399]->nz[0]->cid, 0);  // the ring closes
  // In a tour set the slot after the last city is null. In a trip set the stargate takes that
  // slot.
  EXPECT_EQ(citz[400], nullptr);
  EXPECT_NE(out().find("\n400 cities, 0 former maps\n"), std::string::npos);
  EXPECT_NE(out().find("Min dist 16, max dist 63, in sparse 8-depth neighborhoods\n"),
            std::string::npos);
}

TEST_F(Loader, RowOneForms) {
  // Case, commas, blanks and a stray asterisk in row 1 make no difference. The last form declares
  // 0 neighbours while FOUR's list lines stay in place, and the load must still get past them.
  struct {
    const char *row1;
    int n, d;
  } cases[] = {
      {"4 CITIES, 2 neighbors", 4, 2}, {"4 Cities 2 neighbors", 4, 2},  {"  4,cities,2", 4, 2},
      {"4 cities*   2", 4, 2},         {"4 cities, 0 neighbors", 4, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.row1);
    load(replaced(FOUR, "4 cities, 2 neighbors", c.row1));
    EXPECT_EQ(ncity, c.n);
    EXPECT_EQ(depth, c.d);
  }
}

TEST_F(Loader, LineEndsAndEndOfFileCharacterReadAlike) {
  load(FOUR);
  auto want = network();
  std::string lf = FOUR;
  for (size_t p; (p = lf.find('\r')) != std::string::npos;) lf.erase(p, 1);
  std::string cut = std::string(FOUR).substr(0, std::string(FOUR).size() - 2);  // no last line end
  // The literal is split after \x1a because the 5 that follows is a hex digit too and would be
  // taken into the escape. Text behind that character must not reach the network.
  for (const std::string &m : {lf, std::string(FOUR) + "\x1a",
                               lf + "\x1a"
                                    "5 cities junk",
                               cut}) {
    load(m);
    EXPECT_EQ(network(), want);
  }
}

TEST_F(Loader, DepthCutWarnsAndPauses) {
  // 50 cities declaring 40: the 32nd pair ends the fourth list line, the rest
  // of that line is ignored
  auto lists = mat_lists(mat_ring_points(50), 40);
  std::string m = "50 cities, 40 neighbors\r\n";
  for (int i = 0; i < 50; ++i)
    m += "City " + std::to_string(i + 1) + "\r\n" + pairs_text(lists[i], 0, 8) +
         pairs_text(lists[i], 8, 16) + pairs_text(lists[i], 16, 24) + pairs_text(lists[i], 24, 40);
  // The blank answers the pause that follows the warning. With an empty key script the pause would
  // end the program and the guard would fail the test.
  load(m, 0, " ");
  EXPECT_EQ(depth, 32);
  // Slot 31 is the last pair kept. Looking at the last city also shows that the ignored pairs 33
  // to 40 of the 49 cities before it did not shift the reader's place in the file.
  EXPECT_EQ(diz[49][31], lists[49][31].second);
  EXPECT_EQ(citz[49]->nz[31]->cid + 1, lists[49][31].first);
  EXPECT_NE(out().find("Warning - only 32 close neighbors will be used per city, not 40"),
            std::string::npos);

  // ten cities declaring 12
  auto ten = mat_lists(mat_ring_points(10), 9);
  // Ten cities have only nine others, so the depth is cut to 9 and these three pairs fall away.
  // Their distance of 5000 would turn up in dstmax if the reader still counted them.
  for (auto &l : ten) l.insert(l.end(), {{1, 5000}, {2, 5000}, {3, 5000}});
  load(mat_text(ten, 12, 0), 0, " ");
  EXPECT_EQ(depth, 9);
  EXPECT_NE(out().find("Warning - only 9 close neighbors will be used per city, not 12"),
            std::string::npos);
  EXPECT_EQ(dstmax, ten[0][8].second);
}

TEST_F(Loader, UnexpectedCityIndexWarnsAndKeepsPosition) {
  load(replaced(FOUR, "City 4", "City 5"), 0, " ");
  EXPECT_NE(out().find("Warning: Unexpected city index (5) -- should be 4 in T.MAT"),
            std::string::npos);
  // The fourth record is city 4 by its position, whatever its label says: neighbours 3 and 2 are
  // stored as indexes 2 and 1.
  EXPECT_EQ(row(3), (std::vector<int>{2 * 100000 + 10, 1 * 100000 + 20}));
}

TEST_F(Loader, OneEmptyLineBeforeCitySkipped) {
  load(FOUR);
  auto want = network();
  // One empty line is the limit here; two in a row before a city line are a fatal case below.
  load(replaced(FOUR, "City 3", "\r\nCity 3"));
  EXPECT_EQ(network(), want);
}

TEST_F(Loader, ListSplitOverLinesLoadsAlike) {
  auto lists = mat_lists(mat_ring_points(13), 12);
  // Twelve neighbours are all that 13 cities allow, so no depth warning comes and the key script
  // can stay empty.
  load(mat_text(lists, 12, 0));
  auto want = network();
  load(mat_text(lists, 12, 8));
  EXPECT_EQ(network(), want);
  EXPECT_EQ(depth, 12);
}

TEST_F(Loader, NegativeLastDistanceOfFirstCityFlipsAll) {
  load(
      "3 cities, 2 neighbors\r\n"
      "City 1\r\n2 -10  3 -20\r\n"
      "City 2\r\n1 -10  3 -15\r\n"
      "City 3\r\n2 5  1 5\r\n");
  // The -20 that ends city 1's list decides for the whole matrix, so city 3's 5 becomes -5. The
  // flip has to precede the order check: -10, -20 falls, but 10, 20 rises, and so invert stays 0.
  EXPECT_NE(out().find("Flipped negative distances to positive\n"), std::string::npos);
  EXPECT_EQ(diz[0][1], 20);
  EXPECT_EQ(diz[1][1], 15);
  EXPECT_EQ(diz[2][0], -5);  // whatever the other values were
  EXPECT_EQ(invert, 0);
}

TEST_F(Loader, FallingListsAreInverted) {
  load(
      "4 cities, 3 neighbors\r\n"
      "City 1\r\n2 90  3 50  4 10\r\n"
      "City 2\r\n1 90  3 50  4 10\r\n"
      "City 3\r\n1 90  2 50  4 10\r\n"
      "City 4\r\n1 90  2 50  3 10\r\n");
  EXPECT_EQ(invert, 1);
  // Neighbours keep their listed places and only the distances change: 90, 50, 10 become 10, 50,
  // 90. The 100 in the formula equals the smallest plus the largest distance, so dstmin and dstmax
  // come out as 10 and 90 again.
  EXPECT_EQ(row(0), (std::vector<int>{1 * 100000 + 10, 2 * 100000 + 50, 3 * 100000 + 90}));
  EXPECT_EQ(dstmin, 10);
  EXPECT_EQ(dstmax, 90);
  EXPECT_NE(out().find("Neighbor distances not in nearest distance order.\n"
                       "Inverted all neighbor distances, by d' = 100 - d\n"),
            std::string::npos);
}

TEST_F(Loader, ListsInNeitherOrderEndWithStatus255) {
  std::string m =
      "3 cities, 2 neighbors\r\n"
      "City 1\r\n2 10  3 20\r\n"
      "City 2\r\n1 30  3 10\r\n"
      "City 3\r\n1 10  2 10\r\n";
  // City 1 rises from 10 to 20 while city 2 falls from 30 to 10, so neither reading fits all
  // lists. The load runs once for each message, in a child process each time, and ends with 255
  // where the reader's faults below end with 2.
  EXPECT_FATAL(load(m), 255,
               "Neighbor distances not all in in monotonic increasing or decreasing order");
  EXPECT_FATAL(load(m), 255,
               "Terminating at city 1, neighbor 1\nPlease revise distance matrix file T.MAT\n");
}

TEST_F(Loader, TripSetGetsTheStargate) {
  auto lists = mat_lists(mat_ring_points(6), 3);
  load(mat_text(lists, 3), 1);
  EXPECT_EQ(kcity, 7);
  ASSERT_NE(stargate, nullptr);
  EXPECT_EQ(citz[6], stargate);
  EXPECT_EQ(stargate->cid, 6);
  long sum = 0;
  for (int i = 0; i < 6; ++i) {
    // The stargate stands at distance 0 in slot 0 of every real city, which moves the listed
    // neighbours up by one: the nearest is now in slot 1.
    EXPECT_EQ(citz[i]->nz[0], stargate);
    EXPECT_EQ(diz[i][0], 0);
    EXPECT_EQ(citz[i]->nz[1]->cid + 1, lists[i][0].first);
    EXPECT_EQ(citz[i]->nz[2]->cid + 1, lists[i][1].first);
    EXPECT_EQ(diz[i][2], lists[i][1].second);
    sum += lists[i][0].second;
  }
  for (int k = 0; k < MAXDEPTH; ++k) EXPECT_EQ(diz[6][k], 0);
  // The bound adds each city's two shortest distances and halves the sum, since a leg is counted
  // from both its ends. Here one of the two is the stargate's 0, which leaves half the sum of the
  // nearest distances.
  EXPECT_EQ(bestpossible, sum / 2);
  EXPECT_STREQ(tword, "trip");
}

TEST_F(Loader, LowerBoundAndBestScore) {
  load(FOUR);
  // Each city of FOUR adds 10 + 20, so the bound is 4 * 30 / 2 = 60. With no former map there is
  // nothing to score.
  EXPECT_EQ(bestpossible, 60);
  EXPECT_EQ(bestscore, 0.0f);
  // The score is the smaller of bound and length as a percentage of the larger: 1000 / 1200 gives
  // 83.333, and a length under the bound gives 800 / 1000 = 80, not more than 100.
  struct {
    int totdist;
    float score;
  } cases[] = {{1200, 83.333f}, {800, 80.0f}, {1000, 100.0f}};
  // the two shortest distances of every city add up to 500: the bound is 1000
  const std::string m =
      "4 cities, 2 neighbors\r\n"
      "City 1\r\n2 200  3 300\r\n"
      "City 2\r\n1 200  4 300\r\n"
      "City 3\r\n4 200  1 300\r\n"
      "City 4\r\n3 200  2 300\r\n";
  for (auto &c : cases) {
    load(m, 0, "", {{c.totdist, 1, 0}});
    EXPECT_EQ(bestpossible, 1000);
    EXPECT_NEAR(bestscore, c.score, 0.001) << c.totdist;
  }
}

TEST_F(Loader, OneCitySet) {
  // A single city has no possible neighbour, so the depth is cut to 0 and a pause follows, whether
  // or not a list line is there.
  for (const char *m :
       {"1 cities, 3 neighbors\r\nCity 1\r\n", "1 cities, 3 neighbors\r\nCity 1\r\n2 5\r\n"}) {
    load(m, 0, " ");
    EXPECT_EQ(ncity, 1);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(bestpossible, 0);
    EXPECT_NE(out().find("Warning - only 0 close neighbors will be used per city, not 3"),
              std::string::npos);
  }
}

TEST_F(Loader, DumpShowsTheNetwork) {
  load(FOUR, 0, "", {}, 1);
  EXPECT_EQ(read_file("T.DEB"),
            "4 cities, 2 nearest neighbors each city\r\n"
            "(City names omitted.  See T.MAT)\r\n"
            "\r\nCity 1\r\n2 10  3 20  \r\n"
            "\r\nCity 2\r\n1 10  4 20  \r\n"
            "\r\nCity 3\r\n4 10  1 20  \r\n"
            "\r\nCity 4\r\n3 10  2 20  \r\n");
  EXPECT_TRUE(out().ends_with("Created T.DEB from T.MAT"));
  // a full line of eight pairs gets no second line end
  load(mat_ring(9, 8), 0, "", {}, 1);
  std::string deb = read_file("T.DEB");
  EXPECT_EQ(count_of(deb, "  \r\n"), 9);
  // A list's line end and the empty line before the next city make two line ends in a row. A third
  // would mean the full line had been closed twice.
  EXPECT_EQ(count_of(deb, "\r\n\r\n\r\n"), 0);
  // a neighbour count below 0 is not a multiple of 8: each city's entry
  // still closes with a line end
  load(replaced(FOUR, "2 neighbors", "-3 neighbors"), 0, "", {}, 1);
  EXPECT_EQ(count_of(read_file("T.DEB"), "\r\nCity 4\r\n\r\n"), 1);
}

// The array holds pointers, so pairsort is handed pointers to pointers. qsort need not keep equal
// elements in order, so the tie at distance 5 has to be settled by id: 1 before 3.
TEST(Pairsort, ByDistanceThenId) {
  pairtype a{3, 5}, b{1, 5}, c{2, 1};
  pairtype *v[] = {&a, &b, &c};
  qsort(v, 3, sizeof v[0], pairsort);
  EXPECT_EQ(v[0], &c);
  EXPECT_EQ(v[1], &b);
  EXPECT_EQ(v[2], &a);
}

TEST_F(Loader, ReaderFaultsAreFatal) {
  struct {
    std::string matrix, message;
  } cases[] = {
      {replaced(FOUR, "4 cities", "401 cities"), "Number of cities (401) out of range 1 to 400"},
      {replaced(FOUR, "4 cities", "0 cities"), "Number of cities (0) out of range 1 to 400"},
      {replaced(FOUR, "4 cities", "4 towns"),
       "Expected \"cities\" but read \"towns\" in T.MAT row 1"},
      {replaced(FOUR, ", 2 neighbors", ""), "redmat: neighbor count missing in T.MAT row 1"},
      {"", "redmat: T.MAT is empty"},
      {replaced(FOUR, "City 2", "\r\n\r\nCity 2"), "Expected \"City\" not \"\" in T.MAT"},
      {replaced(FOUR, "City 2", "Town 2"), "Expected \"City\" not \"Town\" in T.MAT"},
      {replaced(FOUR, "City 2", "City"), "redmat: city number missing for city 2 in T.MAT"},
      {replaced(FOUR, "2 10  3 20", "2 10  3\r\n20"),
       "redmat: dist to neighbor city 2 not found for city 1"},
      {replaced(FOUR, "2 10  3 20", "0 10  3 20"),
       "redmat: neighbor-city id -1 out of range 0 to 3 for city 1"},
      {replaced(FOUR, "2 10  3 20", "5 10  3 20"),
       "redmat: neighbor-city id 4 out of range 0 to 3 for city 1"},
      // numbers past a long's range: the id shown is the number less 1, exactly
      {replaced(FOUR, "2 10  3 20", "-99999999999999999999 5"),
       "redmat: neighbor-city id -100000000000000000000 out of range 0 to 3 for city 1"},
      {replaced(FOUR, "2 10  3 20", "99999999999999999999 5"),
       "redmat: neighbor-city id 99999999999999999998 out of range 0 to 3 for city 1"},
      {replaced(FOUR, "2 10  3 20", "-9223372036854775808 5"),
       "redmat: neighbor-city id -9223372036854775809 out of range 0 to 3 for city 1"},
      {replaced(FOUR, "2 10  3 20", "x10 5"),
       "redmat: neighbor-city id -1 out of range 0 to 3 for city 1"},
      // atol skips a tab before the digits as it skips a blank
      {replaced(FOUR, "2 10  3 20", "\t9 5"),
       "redmat: neighbor-city id 8 out of range 0 to 3 for city 1"},
      {replaced(FOUR, "2 10  3 20", "2 10  3 40000"),
       "redmat: dist 40000 to neighbor city 2 out of range for city 1"},
      // a distance past a long's range is held at its edge, as atol holds it
      {replaced(FOUR, "2 10  3 20", "2 10  3 99999999999999999999"),
       "redmat: dist 9223372036854775807 to neighbor city 2 out of range for city 1"},
      {replaced(FOUR, "2 10  3 20", "2 10  3 -99999999999999999999"),
       "redmat: dist -9223372036854775808 to neighbor city 2 out of range for city 1"},
      {replaced(FOUR, "2 10  3 20", "2 10  3 20" + std::string(189, ' ')),
       "redmat: input record too short or too long for city 1 in T.MAT"},
      {replaced(FOUR, "City 3\r\n4 10", "City 3\r\n\r\n4 10"),
       "redmat: input record too short or too long for city 3 in T.MAT"},
      {replaced(FOUR, "1 10  4 20", "1 10\r\n\r\n4 20"),
       "redmat: empty line in the neighbor list of city 2 in T.MAT"},
      {replaced(FOUR, "1 10  4 20", "1 10\r\n   \r\n4 20"),
       "redmat: empty line in the neighbor list of city 2 in T.MAT"},
      {std::string(FOUR).substr(0, std::string(FOUR).find("3 10  2 20")),
       "redmat: T.MAT ends in the neighbor list of city 4"},
      {std::string(FOUR).substr(0, std::string(FOUR).find("City 4")),
       "redmat: T.MAT ends before city 4"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.matrix);
    EXPECT_FATAL(load(c.matrix), 2, c.message);
  }
}

TEST_F(Loader, LongestFirstListLineStillLoads) {
  // 198 characters before the line end is the most a first list line holds
  std::string line = "2 10  3 20";
  line += std::string(198 - line.size(), ' ');
  load(replaced(FOUR, "2 10  3 20", line));
  // The second pair must survive the 188 blanks of padding behind it.
  EXPECT_EQ(diz[0][1], 20);
}

TEST_F(Loader, OverlongCityLineKeepsItsRecord) {
  // the label runs past the line length; the rest of that line is skipped
  load(FOUR);
  auto want = network();
  load(replaced(FOUR, "City 2", "City 2 " + std::string(300, 'x')));
  EXPECT_EQ(network(), want);
  // A label of megabytes: the file comes in reads of 1 MiB, here with the
  // label's CR as the last byte of the first read and its LF the first of
  // the next, then with both in the next, then over three reads; the
  // records around it are read as ever.
  const size_t chunk = size_t{1} << 20, before = std::string(FOUR).find("City 2") + 7;
  for (size_t n : {chunk - 1 - before, chunk - before, 3 * chunk}) {
    SCOPED_TRACE(n);
    load(replaced(FOUR, "City 2", "City 2 " + std::string(n, 'y')));
    EXPECT_EQ(network(), want);
  }
}

TEST_F(Loader, LoneCrStaysInItsLine) {
  // A CR counts as a line end only before an LF: in "\r\r\n" the first CR is
  // text, which the fields' numbers end before; the network is the same.
  load(FOUR);
  auto want = network();
  std::string doubled = FOUR;
  for (size_t at = 0; (at = doubled.find("\r\n", at)) != std::string::npos; at += 3)
    doubled.insert(at, "\r");
  load(doubled);
  EXPECT_EQ(network(), want);
  // A line whose CR stands alone is one line: "City 2\r3" is city 2.
  load(replaced(FOUR, "City 2\r\n", "City 2\r3\r\n"));
  EXPECT_EQ(network(), want);
}

TEST_F(Loader, MissingMatrixIsFatal) {
  // load would write T.MAT, so this test names a file that does not exist and calls redmat
  // directly.
  strcpy(matfil, "NOPE.MAT");
  EXPECT_FATAL(redmat(0, 1), 2, "NOPE.MAT not found");
}

}  // namespace
